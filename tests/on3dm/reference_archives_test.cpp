// Whole archives against the ones the toolkit wrote for the same surfaces.
#include <string>

#include <gtest/gtest.h>

#include "reference_support.h"

namespace {

using reference::SurfaceKind;

struct ReferenceCase {
  const char* go_file;
  int version;
  const char* user;
  SurfaceKind kind;
  const char* archive;
};

std::ostream& operator<<(std::ostream& out, const ReferenceCase& c) {
  return out << c.archive;
}

const ReferenceCase kWrittenCases[] = {
    {"worked.g2", 2, "refuser", SurfaceKind::projected, "worked-v2.3dm"},
    {"worked.g2", 3, "refuser", SurfaceKind::projected, "worked-v3.3dm"},
    {"worked.g2", 4, "refuser", SurfaceKind::projected, "worked-v4.3dm"},
    {"worked.g2", 5, "refuser", SurfaceKind::projected, "worked-v5.3dm"},
    {"worked.g2", 50, "refuser", SurfaceKind::projected, "worked-v50.3dm"},
    {"worked.g2", 60, "refuser", SurfaceKind::projected, "worked-v60.3dm"},
    {"worked.g2", 1, "refuser", SurfaceKind::projected, "worked-v1.3dm"},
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

class ReferenceArchive : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceArchive, IsReproducedByteForByteWithTheReferenceStamp) {
  const ReferenceCase& c = GetParam();
  const auto surface = reference::reference_surface(c.go_file, c.kind);
  ASSERT_TRUE(surface->IsValid());
  const std::string path = reference::temp_path("ours.3dm");
  {
    reference::StampOverride stamp(reference::reference_stamp(c.user));
    ASSERT_TRUE(reference::write_archive_file(path, c.version, *surface));
  }
  const std::string ours = reference::read_file(path);
  const std::string theirs = reference::reference_file(c.archive);
  ASSERT_FALSE(theirs.empty());
  const long offset = reference::first_difference(ours, theirs);
  EXPECT_EQ(offset, -1) << "first difference at offset " << offset << " (ours " << ours.size()
                        << " bytes, reference " << theirs.size() << " bytes)\n"
                        << reference::run_dump_tool("--diff --strict " + reference::quoted(std::string(GO3DM_REF_DIR) + "/" + c.archive) +
                                                    " " + reference::quoted(path))
                               .output;
  const reference::ToolResult check = reference::run_dump_tool("--check " + reference::quoted(path));
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_P(ReferenceArchive, EqualsTheReferenceWithTheSystemStamp) {
  const ReferenceCase& c = GetParam();
  const auto surface = reference::reference_surface(c.go_file, c.kind);
  ASSERT_TRUE(surface->IsValid());
  const std::string path = reference::temp_path("system.3dm");
  ASSERT_TRUE(reference::write_archive_file(path, c.version, *surface));
  const reference::ToolResult check = reference::run_dump_tool("--check " + reference::quoted(path));
  EXPECT_EQ(check.exit_status, 0) << check.output;
  const reference::ToolResult diff = reference::run_dump_tool(
      "--diff " + reference::quoted(std::string(GO3DM_REF_DIR) + "/" + c.archive) + " " + reference::quoted(path));
  EXPECT_EQ(diff.exit_status, 0) << diff.output;
}

INSTANTIATE_TEST_SUITE_P(Toolkit, ReferenceArchive, ::testing::ValuesIn(kWrittenCases),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                           std::string name = info.param.archive;
                           name = name.substr(0, name.size() - 4);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// The toolkit's empty archives: a refused version, or a surface the validity
// test refuses (which is then not written at all).
struct EmptyCase {
  const char* go_file;
  int version;
  const char* archive;
  bool surface_valid;
};

std::ostream& operator<<(std::ostream& out, const EmptyCase& c) {
  return out << c.archive;
}

class EmptyReference : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyReference, WritesNothingAndFails) {
  const EmptyCase& c = GetParam();
  ASSERT_TRUE(reference::reference_file(c.archive).empty());
  const auto surface = reference::reference_surface(c.go_file, SurfaceKind::projected);
  ASSERT_EQ(surface->IsValid(), c.surface_valid);
  const std::string path = reference::temp_path("empty.3dm");
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  bool written = false;
  if (surface->IsValid()) {
    reference::StampOverride stamp(reference::reference_stamp());
    ON_BinaryFile archive(ON::write3dm, fp);
    written = ON_WriteOneObjectArchive(archive, c.version, *surface);
  }
  ASSERT_EQ(std::fclose(fp), 0);
  EXPECT_FALSE(written);
  EXPECT_TRUE(reference::read_file(path).empty());
}

const EmptyCase kEmptyCases[] = {
    {"worked.g2", 55, "worked-v55.3dm", true},
    {"invalid.g2", 3, "invalid-v3.3dm", false},
    {"invalid.g2", 5, "invalid-v5.3dm", false},
};

INSTANTIATE_TEST_SUITE_P(Toolkit, EmptyReference, ::testing::ValuesIn(kEmptyCases),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) {
                           std::string name = info.param.archive;
                           name = name.substr(0, name.size() - 4);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// The toolkit wrote this one; a stored version of 70 or more is refused here.
TEST(RefusedReference, VersionAboveSixtyIsNoLongerWritten) {
  ASSERT_EQ(reference::reference_file("worked-v2147483640.3dm").size(), 3033u);
  const auto surface = reference::reference_surface("worked.g2", SurfaceKind::projected);
  const std::string path = reference::temp_path("refused.3dm");
  EXPECT_FALSE(reference::write_archive_file(path, 2147483640, *surface));
  EXPECT_TRUE(reference::read_file(path).empty());
}

}  // namespace
