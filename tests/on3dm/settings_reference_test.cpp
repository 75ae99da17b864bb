// The settings section, byte for byte against the toolkit's archives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "archive_bytes.h"
#include "records.h"
#include "reference_support.h"
#include "typecodes.h"

namespace {

using namespace archive_test;

struct SettingsCase {
  int version;
  const char* reference;
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) {
  return out << c.reference;
}

// Worked-surface archives at every version tried, plus the big surface at versions 3 and 5.
const SettingsCase settings_cases[] = {
    {1, "worked-v1.3dm"},
    {2, "worked-v2.3dm"},
    {3, "worked-v3.3dm"},
    {4, "worked-v4.3dm"},
    {5, "worked-v5.3dm"},
    {50, "worked-v50.3dm"},
    {60, "worked-v60.3dm"},
    {0, "worked-v0.3dm"},
    {-1, "worked-v-1.3dm"},
    {3, "big-v3.3dm"},
    {5, "big-v5.3dm"},
};

// The settings table, or at version 1 the units-and-tolerances chunk.
std::string settings_section(const std::string& archive, int version) {
  // At version 1 the section to compare is the units-and-tolerances chunk instead of the settings
  // table.
  const unsigned int typecode = version == 1 ? on3dm::TCODE_UNIT_AND_TOLERANCES : on3dm::TCODE_SETTINGS_TABLE;
  return chunk_bytes(archive, find_chunk(top_level_chunks(archive), typecode));
}

class SettingsReference : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsReference, SectionMatches) {
  const SettingsCase& c = GetParam();
  // Only the settings are written, so the archive holds the start section and this one section.
  const WrittenArchive ours = write_records(c.version, on3dm::write_settings);
  ASSERT_TRUE(ours.written);
  const std::string expected = settings_section(reference_file(c.reference), c.version);
  // Keeps the comparison from passing when both sections are empty.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ("", describe_difference(expected, settings_section(ours.bytes, c.version)));
}

// The section is the last thing written: nothing of it lands outside its chunk.
TEST_P(SettingsReference, NothingOutsideTheSection) {
  const SettingsCase& c = GetParam();
  const std::string archive = write_records(c.version, on3dm::write_settings).bytes;
  const std::vector<Chunk> top = top_level_chunks(archive);
  // Exactly two top-level chunks, and the last one ends at the archive's last byte, so no stray
  // bytes follow the section.
  ASSERT_EQ(2u, top.size());
  EXPECT_EQ(archive.size(), top.back().offset + top.back().size);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, SettingsReference, ::testing::ValuesIn(settings_cases), NamedAfterReference());

}  // namespace
