// The toolkit's reference archives and what they were written from: the GO
// surfaces read and converted the way the reference harness did, the stamp
// it wrote with, and the archives' files.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nurbs_surface.h"
#include "write_stamp.h"

namespace archive_test {

// A spline surface as a GO file holds it: direction 1 runs fastest, the
// coefficients are homogeneous when rational.
struct GoSurface {
  int dimension = 0;
  bool rational = false;
  int count1 = 0, order1 = 0, count2 = 0, order2 = 0;
  std::vector<double> knots1, knots2, coefficients;
};

// Throws unless the file holds a three-dimensional spline surface.
GoSurface read_go_surface(const std::string& path);

enum class SurfaceKind {
  projected,    // non-rational, from the projected vertices
  homogeneous,  // rational, from the homogeneous vertices (a rational GO surface only)
};

// The harness's conversion: direction 0 is the GO file's second direction, the
// end knots are dropped, CV(i, j) is vertex (j, i) with its 2nd and 3rd
// coordinates exchanged.
std::unique_ptr<ON_NurbsSurface> harness_surface(const GoSurface& go, SurfaceKind kind);

// The harness's surface of a GO file in the reference folder.
std::unique_ptr<ON_NurbsSurface> reference_surface(const std::string& go_file, SurfaceKind kind);

on3dm::WriteStamp reference_stamp(const std::string& user = "refuser");

// Sets the write stamp for the lifetime of the guard.
class StampOverride {
public:
  explicit StampOverride(const on3dm::WriteStamp& stamp) { on3dm::set_write_stamp_override(&stamp); }
  ~StampOverride() { on3dm::set_write_stamp_override(nullptr); }
  StampOverride(const StampOverride&) = delete;
  StampOverride& operator=(const StampOverride&) = delete;
};

std::string reference_path(const std::string& name);
// The bytes of a file in the reference folder; throws when it is missing.
std::string reference_file(const std::string& name);

// A reference archive the toolkit wrote, and what it wrote it from.
struct ToolkitArchive {
  const char* go_file;
  int version;
  const char* user;
  SurfaceKind kind;
  const char* reference;
};

std::ostream& operator<<(std::ostream& out, const ToolkitArchive& archive);

// Every reference archive that holds a surface.
const std::vector<ToolkitArchive>& toolkit_archives();

// A test name from a reference archive's file name: "worked-v-1.3dm" gives "worked_v_1".
std::string test_name_of(const std::string& reference);

// Names each case of a parameterised test after its `reference` archive.
struct NamedAfterReference {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return test_name_of(info.param.reference);
  }
};

}  // namespace archive_test
