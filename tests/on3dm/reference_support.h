// Shared by the archive tests: GO surfaces read the way the reference harness
// reads them, archive files, the reference stamp and the dump tool.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "on3dm.h"
#include "write_stamp.h"

namespace reference {

// A spline surface as a GO file holds it (direction 1 runs fastest).
struct GoSurface {
  int dimension = 0;
  bool rational = false;
  int count1 = 0, order1 = 0, count2 = 0, order2 = 0;
  std::vector<double> knots1, knots2, coefficients;
};

inline GoSurface read_go_surface(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  GoSurface go;
  int class_type, major, minor, patch, rational;
  in >> class_type >> major >> minor >> patch >> go.dimension >> rational;
  go.rational = rational != 0;
  in >> go.count1 >> go.order1;
  go.knots1.resize(go.count1 + go.order1);
  for (double& knot : go.knots1) in >> knot;
  in >> go.count2 >> go.order2;
  go.knots2.resize(go.count2 + go.order2);
  for (double& knot : go.knots2) in >> knot;
  go.coefficients.resize(static_cast<std::size_t>(go.count1) * go.count2 * (go.dimension + (go.rational ? 1 : 0)));
  for (double& c : go.coefficients) in >> c;
  if (!in || class_type != 200 || go.dimension != 3) throw std::runtime_error("bad GO surface " + path);
  return go;
}

enum class SurfaceKind {
  projected,    // non-rational, from the projected vertices
  homogeneous,  // rational, from the homogeneous vertices
};

// Direction 0 is the GO file's second direction, the end knots are dropped,
// CV(i, j) is vertex (j, i) with its 2nd and 3rd coordinates exchanged.
inline std::unique_ptr<ON_NurbsSurface> build_surface(const GoSurface& go, SurfaceKind kind) {
  const bool rational = kind == SurfaceKind::homogeneous && go.rational;
  auto surface = std::make_unique<ON_NurbsSurface>(3, rational, go.order2, go.order1, go.count2, go.count1);
  for (int k = 0; k < go.order2 + go.count2 - 2; ++k) surface->SetKnot(0, k, go.knots2[k + 1]);
  for (int k = 0; k < go.order1 + go.count1 - 2; ++k) surface->SetKnot(1, k, go.knots1[k + 1]);
  const int stride = go.rational ? 4 : 3;
  for (int i = 0; i < go.count2; ++i) {
    for (int j = 0; j < go.count1; ++j) {
      const double* c = &go.coefficients[static_cast<std::size_t>(j + go.count1 * i) * stride];
      const double w = go.rational ? c[3] : 1.0;
      if (rational)
        surface->SetCV(i, j, ON_4dPoint(c[0], c[2], c[1], w));
      else
        surface->SetCV(i, j, ON_3dPoint(c[0] / w, c[2] / w, c[1] / w));
    }
  }
  return surface;
}

inline std::unique_ptr<ON_NurbsSurface> reference_surface(const std::string& go_file, SurfaceKind kind) {
  return build_surface(read_go_surface(std::string(GO3DM_REF_DIR) + "/" + go_file), kind);
}

inline on3dm::WriteStamp reference_stamp(const std::string& user = "refuser") {
  return on3dm::WriteStamp{user, 1296650096, "Feb  2 2011", "12:34:56"};
}

// Sets the write stamp for the lifetime of the guard.
class StampOverride {
public:
  explicit StampOverride(const on3dm::WriteStamp& stamp) { on3dm::set_write_stamp_override(&stamp); }
  ~StampOverride() { on3dm::set_write_stamp_override(nullptr); }
  StampOverride(const StampOverride&) = delete;
  StampOverride& operator=(const StampOverride&) = delete;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string reference_file(const std::string& name) {
  return read_file(std::string(GO3DM_REF_DIR) + "/" + name);
}

// A path of its own for every test, so that tests may run in parallel.
inline std::string temp_path(const std::string& suffix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "go3dm-" + name + "-" + suffix;
}

// Writes the archive as the converter does: into a FILE opened "wb".
inline bool write_archive_file(const std::string& path, int version, const ON_NurbsSurface& surface) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr) throw std::runtime_error("cannot create " + path);
  bool written;
  {
    ON_BinaryFile archive(ON::write3dm, fp);
    written = ON_WriteOneObjectArchive(archive, version, surface);
  }
  const bool closed = std::fclose(fp) == 0;
  return written && closed;
}

// Offset of the first byte in which two archives differ, or -1.
inline long first_difference(const std::string& a, const std::string& b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < common; ++k)
    if (a[k] != b[k]) return static_cast<long>(k);
  return a.size() == b.size() ? -1 : static_cast<long>(common);
}

struct ToolResult {
  int exit_status = -1;
  std::string output;
};

inline ToolResult run_dump_tool(const std::string& arguments) {
  ToolResult result;
  const std::string command = std::string("'") + GO3DM_DUMP_TOOL + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) result.output.append(block, got);
  const int status = pclose(pipe);
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

}  // namespace reference
