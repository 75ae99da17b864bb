/*
 * Rebuilds what the toolkit's reference archives were written from. It reads GO text files into
 * GoSurface, converts them to ON_NurbsSurface the way the reference harness did, and supplies a
 * fixed write stamp. It also locates and reads the reference files. reference_surface chains the
 * reading and the conversion. toolkit_archives lists the parameter cases, and operator<< and
 * test_name_of give those cases their printed form and their test names.
 */
#include "reference_support.h"

#include <fstream>
#include <stdexcept>

#include "test_support.h"

namespace archive_test {

GoSurface read_go_surface(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  GoSurface go;
  int class_type = 0, major = 0, minor = 0, auxiliary = 0, rational = 0;
  in >> class_type >> major >> minor >> auxiliary >> go.dimension >> rational;
  go.rational = rational != 0;
  in >> go.count1 >> go.order1;
  go.knots1.resize(go.count1 + go.order1);
  for (double& knot : go.knots1) in >> knot;
  in >> go.count2 >> go.order2;
  go.knots2.resize(go.count2 + go.order2);
  for (double& knot : go.knots2) in >> knot;
  go.coefficients.resize(static_cast<std::size_t>(go.count1) * go.count2 * (go.dimension + (go.rational ? 1 : 0)));
  for (double& c : go.coefficients) in >> c;
  // Only three-dimensional surfaces pass, so harness_surface can build with dimension 3 and rely
  // on a stride of 3 or 4.
  if (!in || class_type != 200 || go.dimension != 3) throw std::runtime_error("bad GO surface " + path);
  return go;
}

std::unique_ptr<ON_NurbsSurface> harness_surface(const GoSurface& go, SurfaceKind kind) {
  // The surface is rational only when the homogeneous kind is asked for and the GO surface is
  // rational; every other case builds a non-rational surface.
  const bool rational = kind == SurfaceKind::homogeneous && go.rational;
  auto surface = std::make_unique<ON_NurbsSurface>(3, rational, go.order2, go.order1, go.count2, go.count1);
  // Order+count-2 knots per direction, starting at GO index 1, so both end knots are dropped.
  for (int k = 0; k < go.order2 + go.count2 - 2; ++k) surface->SetKnot(0, k, go.knots2[k + 1]);
  for (int k = 0; k < go.order1 + go.count1 - 2; ++k) surface->SetKnot(1, k, go.knots1[k + 1]);
  const int stride = go.rational ? 4 : 3;
  for (int i = 0; i < go.count2; ++i) {
    for (int j = 0; j < go.count1; ++j) {
      // Vertex (j, i) in GO order, with j, the direction-1 index, running fastest; the stride
      // follows the file's rational flag.
      const double* c = &go.coefficients[static_cast<std::size_t>(j + go.count1 * i) * stride];
      // With a weight of 1, the division below leaves non-rational coordinates unchanged. For
      // example, homogeneous (2, 4, 6, 2) projects to (1, 3, 2) once the 2nd and 3rd coordinates
      // are exchanged.
      const double w = go.rational ? c[3] : 1.0;
      if (rational)
        surface->SetCV(i, j, ON_4dPoint(c[0], c[2], c[1], w));
      else
        surface->SetCV(i, j, ON_3dPoint(c[0] / w, c[2] / w, c[1] / w));
    }
  }
  return surface;
}

std::unique_ptr<ON_NurbsSurface> reference_surface(const std::string& go_file, SurfaceKind kind) {
  return harness_surface(read_go_surface(reference_path(go_file)), kind);
}

on3dm::WriteStamp reference_stamp(const std::string& user) {
  // Fixed values make the written bytes reproducible against the references.
  return on3dm::WriteStamp{user, 1296650096, "Feb  2 2011", "12:34:56"};
}

std::string reference_path(const std::string& name) {
  return std::string(GO3DM_REF_DIR) + "/" + name;
}

std::string reference_file(const std::string& name) {
  return test_support::read_file(reference_path(name));
}

std::ostream& operator<<(std::ostream& out, const ToolkitArchive& archive) {
  return out << archive.reference;
}

const std::vector<ToolkitArchive>& toolkit_archives() {
  // Built once, on the first call. Only rational.g2 appears with the homogeneous kind.
  static const std::vector<ToolkitArchive> archives = {
      {"worked.g2", 1, "refuser", SurfaceKind::projected, "worked-v1.3dm"},
      {"worked.g2", 2, "refuser", SurfaceKind::projected, "worked-v2.3dm"},
      {"worked.g2", 3, "refuser", SurfaceKind::projected, "worked-v3.3dm"},
      {"worked.g2", 4, "refuser", SurfaceKind::projected, "worked-v4.3dm"},
      {"worked.g2", 5, "refuser", SurfaceKind::projected, "worked-v5.3dm"},
      {"worked.g2", 50, "refuser", SurfaceKind::projected, "worked-v50.3dm"},
      {"worked.g2", 60, "refuser", SurfaceKind::projected, "worked-v60.3dm"},
      {"worked.g2", 0, "refuser", SurfaceKind::projected, "worked-v0.3dm"},
      {"worked.g2", -1, "refuser", SurfaceKind::projected, "worked-v-1.3dm"},
      {"worked.g2", 3, "", SurfaceKind::projected, "worked-emptyuser-v3.3dm"},
      {"worked.g2", 5, "", SurfaceKind::projected, "worked-emptyuser-v5.3dm"},
      {"unclamped.g2", 3, "refuser", SurfaceKind::projected, "unclamped-v3.3dm"},
      {"unclamped.g2", 5, "refuser", SurfaceKind::projected, "unclamped-v5.3dm"},
      {"rational.g2", 3, "refuser", SurfaceKind::projected, "rational-v3.3dm"},
      {"rational.g2", 5, "refuser", SurfaceKind::projected, "rational-v5.3dm"},
      {"rational.g2", 3, "refuser", SurfaceKind::homogeneous, "rational-rat-v3.3dm"},
      {"rational.g2", 5, "refuser", SurfaceKind::homogeneous, "rational-rat-v5.3dm"},
      {"big.g2", 3, "refuser", SurfaceKind::projected, "big-v3.3dm"},
      {"big.g2", 5, "refuser", SurfaceKind::projected, "big-v5.3dm"},
  };
  return archives;
}

std::string test_name_of(const std::string& reference) {
  // Cuts at the last ".3dm".
  std::string name = reference.substr(0, reference.rfind(".3dm"));
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

}  // namespace archive_test
