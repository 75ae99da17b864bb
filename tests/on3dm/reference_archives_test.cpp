// Whole archives against the ones the toolkit wrote for the same surfaces.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "reference_support.h"
#include "test_support.h"

namespace {

using namespace archive_test;

class ReferenceArchive : public ::testing::TestWithParam<ToolkitArchive> {};

// The stamp must be the reference's own for the bytes to match. On a mismatch, the dump tool's
// strict diff of the two files is attached as the failure message.
TEST_P(ReferenceArchive, IsReproducedByteForByteWithTheReferenceStamp) {
  const ToolkitArchive& c = GetParam();
  const auto surface = reference_surface(c.go_file, c.kind);
  ASSERT_TRUE(surface->IsValid());
  test_support::TempDir dir;
  const std::string path = dir.file("ours.3dm");
  WrittenArchive ours;
  {
    // The override lasts only for the write; its destructor clears it, so the checks that follow
    // and any later test see the system stamp.
    StampOverride stamp(reference_stamp(c.user));
    ours = write_one_object_file(path, c.version, *surface);
  }
  ASSERT_TRUE(ours.written);
  const std::string theirs = reference_file(c.reference);
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ("", describe_difference(theirs, ours.bytes))
      << dump_tool_accepts({"--diff", "--strict", reference_path(c.reference), path}).message();
  EXPECT_TRUE(dump_tool_accepts({"--check", path}));
}

// Under the system stamp the bytes cannot equal the reference. Only the dump tool's check and its
// non-strict diff are asserted.
TEST_P(ReferenceArchive, EqualsTheReferenceWithTheSystemStamp) {
  const ToolkitArchive& c = GetParam();
  const auto surface = reference_surface(c.go_file, c.kind);
  ASSERT_TRUE(surface->IsValid());
  test_support::TempDir dir;
  const std::string path = dir.file("system.3dm");
  ASSERT_TRUE(write_one_object_file(path, c.version, *surface).written);
  EXPECT_TRUE(dump_tool_accepts({"--check", path}));
  EXPECT_TRUE(dump_tool_accepts({"--diff", reference_path(c.reference), path}));
}

// Each case is named after its reference file, with dashes turned into underscores.
INSTANTIATE_TEST_SUITE_P(Toolkit, ReferenceArchive, ::testing::ValuesIn(toolkit_archives()), NamedAfterReference());

// The toolkit's empty archives: a refused version, or a surface the validity
// test refuses (which is then not written at all).
struct EmptyCase {
  const char* go_file;
  int version;
  const char* reference;
  // What IsValid is expected to give for the surface read from go_file.
  bool surface_valid;
};

std::ostream& operator<<(std::ostream& out, const EmptyCase& c) {
  return out << c.reference;
}

class EmptyReference : public ::testing::TestWithParam<EmptyCase> {};

// The reference file must be empty. The writer is then expected to report failure and leave no
// bytes.
TEST_P(EmptyReference, WritesNothingAndFails) {
  const EmptyCase& c = GetParam();
  ASSERT_TRUE(reference_file(c.reference).empty());
  const auto surface = reference_surface(c.go_file, SurfaceKind::projected);
  ASSERT_EQ(surface->IsValid(), c.surface_valid);
  test_support::TempDir dir;
  StampOverride stamp(reference_stamp());
  const WrittenArchive ours = write_archive_file(dir.file("empty.3dm"), [&](ON_BinaryArchive& archive) {
    // && short-circuits, so ON_WriteOneObjectArchive is never handed an invalid surface.
    return surface->IsValid() && ON_WriteOneObjectArchive(archive, c.version, *surface);
  });
  EXPECT_FALSE(ours.written);
  EXPECT_TRUE(ours.bytes.empty());
}

// One valid surface at version 55, and one invalid surface at versions 3 and 5.
const EmptyCase kEmptyCases[] = {
    {"worked.g2", 55, "worked-v55.3dm", true},
    {"invalid.g2", 3, "invalid-v3.3dm", false},
    {"invalid.g2", 5, "invalid-v5.3dm", false},
};

INSTANTIATE_TEST_SUITE_P(Toolkit, EmptyReference, ::testing::ValuesIn(kEmptyCases), NamedAfterReference());

// The toolkit wrote this one; a stored version of 70 or more is refused here.
TEST(RefusedReference, VersionAboveSixtyIsNoLongerWritten) {
  // Asserts the reference file's size, so the test fails if the fixture is missing or changed, and
  // not merely if the writer refuses.
  ASSERT_EQ(reference_file("worked-v2147483640.3dm").size(), 3033u);
  const auto surface = reference_surface("worked.g2", SurfaceKind::projected);
  test_support::TempDir dir;
  const WrittenArchive ours = write_one_object_file(dir.file("refused.3dm"), 2147483640, *surface);
  EXPECT_FALSE(ours.written);
  EXPECT_TRUE(ours.bytes.empty());
}

}  // namespace
