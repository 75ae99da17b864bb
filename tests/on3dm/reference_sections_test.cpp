// The start section and the properties against the beginning of the
// toolkit's archives.
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "properties.h"
#include "reference_support.h"
#include "test_support.h"

namespace {

using namespace archive_test;

struct SectionCase {
  int version;
  const char* user;
  const char* reference;
  std::size_t properties_end;  // where the settings begin
};

std::ostream& operator<<(std::ostream& out, const SectionCase& c) {
  return out << c.reference;
}

// In the data, properties end at 333 below version 5, at 353 from version 5 on, and at 298 at
// version 1. An empty user shortens each by 32 (301 and 321).
const SectionCase kCases[] = {
    {3, "refuser", "worked-v3.3dm", 333},        {2, "refuser", "worked-v2.3dm", 333},
    {0, "refuser", "worked-v0.3dm", 333},        {-1, "refuser", "worked-v-1.3dm", 333},
    {4, "refuser", "worked-v4.3dm", 333},        {5, "refuser", "worked-v5.3dm", 353},
    {50, "refuser", "worked-v50.3dm", 353},      {60, "refuser", "worked-v60.3dm", 353},
    {1, "refuser", "worked-v1.3dm", 298},        {3, "", "worked-emptyuser-v3.3dm", 301},
    {5, "", "worked-emptyuser-v5.3dm", 321},
};

class StartAndProperties : public ::testing::TestWithParam<SectionCase> {};

// Writes only the start section and the properties, then compares them with the reference cut at
// properties_end. Nothing after the properties is compared.
TEST_P(StartAndProperties, MatchTheReferenceUpToTheSettings) {
  const SectionCase& c = GetParam();
  const on3dm::WriteStamp stamp = reference_stamp(c.user);
  // This text goes into the start section, so it must match the reference's text character for
  // character.
  const std::string information = "Archive created by ON_WriteOneObjectArchive " + stamp.build_date + " " + stamp.build_time;
  test_support::TempDir dir;
  const WrittenArchive ours = write_archive_file(dir.file("sections.3dm"), [&](ON_BinaryArchive& archive) {
    EXPECT_TRUE(archive.Write3dmStartSection(c.version, information.c_str(), stamp.build_date));
    EXPECT_TRUE(on3dm::write_properties(archive, stamp));
    // Checked inside the callback, before Flush, where the archive's position is the end of the
    // properties.
    EXPECT_EQ(archive.CurrentPosition(), static_cast<std::int64_t>(c.properties_end));
    return archive.Flush();
  });
  ASSERT_TRUE(ours.written);
  EXPECT_EQ("", describe_difference(reference_file(c.reference).substr(0, c.properties_end), ours.bytes));
}

INSTANTIATE_TEST_SUITE_P(Toolkit, StartAndProperties, ::testing::ValuesIn(kCases), NamedAfterReference());

}  // namespace
