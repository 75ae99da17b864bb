// Writes one-object archives of a few surfaces at versions 2 to 6, each with a
// JSON file of what it holds, for the rhino3dm read-back test.
// Usage: write_interop_archives OUTPUT_DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "on3dm.h"

namespace {

// One surface to write, with `name` used as the prefix of its file names. The case owns its
// surface.
struct SurfaceCase {
  const char* name;
  std::unique_ptr<ON_NurbsSurface> surface;
};

std::unique_ptr<ON_NurbsSurface> worked_surface() {
  // Order 3 with 5 control points in the first direction and order 4 with 4 in the second. The
  // knots are clamped only in the second direction.
  auto s = std::make_unique<ON_NurbsSurface>(3, false, 3, 4, 5, 4);
  const double knots0[] = {0, 0, 1, 2, 3, 3};
  const double knots1[] = {0, 0, 0, 1, 1, 1};
  for (int k = 0; k < 6; ++k) s->SetKnot(0, k, knots0[k]);
  for (int k = 0; k < 6; ++k) s->SetKnot(1, k, knots1[k]);
  // i runs over the first direction's 5 points and j over the second's 4. CV (i, j) lies at (j,
  // 0.5·i·j + 0.25, i).
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) s->SetCV(i, j, ON_3dPoint(j, 0.5 * i * j + 0.25, i));
  return s;
}

// Non-uniform, unclamped knots and coordinates that are not short binary fractions.
std::unique_ptr<ON_NurbsSurface> uneven_surface() {
  // Every knot value and coordinate here is set explicitly, so the JSON written with %.17g can be
  // compared with what the archive reader returns.
  auto s = std::make_unique<ON_NurbsSurface>(3, false, 2, 3, 3, 4);
  const double knots0[] = {0.1, 1.0 / 3.0, 0.7, 2.0};
  const double knots1[] = {-1.5, -0.25, 0.0, 1e-3, 2.5};
  for (int k = 0; k < 4; ++k) s->SetKnot(0, k, knots0[k]);
  for (int k = 0; k < 5; ++k) s->SetKnot(1, k, knots1[k]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) s->SetCV(i, j, ON_3dPoint(std::sin(i + 0.1 * j), j / 7.0, -1e5 * i + j));
  return s;
}

// A quarter cylinder with homogeneous control points.
std::unique_ptr<ON_NurbsSurface> rational_surface() {
  // Both dimension and rational are set, so each CV is four doubles (x·w, y·w, z·w, w).
  auto s = std::make_unique<ON_NurbsSurface>(3, true, 2, 3, 2, 3);
  const double knots0[] = {0, 1};
  const double knots1[] = {0, 0, 1, 1};
  for (int k = 0; k < 2; ++k) s->SetKnot(0, k, knots0[k]);
  for (int k = 0; k < 4; ++k) s->SetKnot(1, k, knots1[k]);
  // With w = √0.5, the middle CV (w, w·z, w, w) projects to (1, z, 1). The end CVs (1, z, 0) and
  // (0, z, 1) carry weight 1, so each row is a quarter circle of radius 1 in x and z, at height y
  // = z, which is 0 or 2.
  const double w = std::sqrt(0.5);
  for (int i = 0; i < 2; ++i) {
    const double z = 2.0 * i;
    s->SetCV(i, 0, ON_4dPoint(1, z, 0, 1));
    s->SetCV(i, 1, ON_4dPoint(w, w * z, w, w));
    s->SetCV(i, 2, ON_4dPoint(0, z, 1, 1));
  }
  return s;
}

// Seventeen significant digits are enough for the printed text to read back as the same double,
// for example 1.0/3.0 prints as 0.33333333333333331.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Knots are listed per direction. Points are nested as [i][j], first direction outermost. Each
// point is the four doubles of s.CV: homogeneous coordinates and weight when the surface is
// rational, and the coordinates followed by a weight of 1 when it is not.
std::string describe(const ON_NurbsSurface& s, const std::string& file, int version) {
  std::string json = "{\"file\":\"" + file + "\",\"version\":" + std::to_string(version) +
                     ",\"archiveVersion\":" + std::to_string(on3dm::stored_archive_version(version)) +
                     ",\"rational\":" + (s.IsRational() ? "true" : "false") + ",\"orders\":[" +
                     std::to_string(s.Order(0)) + "," + std::to_string(s.Order(1)) + "],\"counts\":[" +
                     std::to_string(s.CVCount(0)) + "," + std::to_string(s.CVCount(1)) + "],\"knots\":[";
  for (int dir = 0; dir < 2; ++dir) {
    json += dir ? ",[" : "[";
    for (int k = 0; k < s.KnotCount(dir); ++k) json += (k ? "," : "") + number(s.Knot(dir, k));
    json += "]";
  }
  json += "],\"points\":[";
  for (int i = 0; i < s.CVCount(0); ++i) {
    json += i ? ",[" : "[";
    for (int j = 0; j < s.CVCount(1); ++j) {
      const double* cv = s.CV(i, j);
      json += j ? ",[" : "[";
      json += number(cv[0]) + "," + number(cv[1]) + "," + number(cv[2]) + "," + number(s.IsRational() ? cv[3] : 1.0);
      json += "]";
    }
    json += "]";
  }
  return json + "]}\n";
}

// fclose runs even when fwrite fell short, so the file is always closed. Success needs both steps
// to succeed.
bool write_text(const std::string& path, const std::string& text) {
  std::FILE* fp = std::fopen(path.c_str(), "w");
  if (fp == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  return std::fclose(fp) == 0 && written;
}

// The inner block destroys the archive before fclose.
bool write_archive(const std::string& path, int version, const ON_NurbsSurface& surface) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr) return false;
  bool written;
  {
    ON_BinaryFile archive(ON::write3dm, fp);
    written = ON_WriteOneObjectArchive(archive, version, surface);
  }
  return std::fclose(fp) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code error;
  // The error is not checked. If the directory cannot be made, the first write fails and the
  // program reports it there.
  std::filesystem::create_directories(dir, error);
  SurfaceCase cases[] = {{"worked", worked_surface()}, {"uneven", uneven_surface()}, {"rational", rational_surface()}};
  for (const SurfaceCase& c : cases) {
    // An invalid surface stops the whole run before any of its archives is written.
    if (!c.surface->IsValid()) {
      std::fprintf(stderr, "%s: the surface is not valid\n", c.name);
      return 1;
    }
    // Each case gives five pairs of files, such as worked-v2.3dm with worked-v2.json through
    // worked-v6.
    for (int version = 2; version <= 6; ++version) {
      const std::string base = std::string(c.name) + "-v" + std::to_string(version);
      if (!write_archive(dir + "/" + base + ".3dm", version, *c.surface) ||
          !write_text(dir + "/" + base + ".json", describe(*c.surface, base + ".3dm", version))) {
        std::fprintf(stderr, "%s: cannot write\n", base.c_str());
        return 1;
      }
    }
  }
  return 0;
}
