// The settings section, byte for byte against the toolkit's archives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "records.h"
#include "records_test_support.h"
#include "typecodes.h"

namespace {

using namespace records_test;

struct SettingsCase {
  int version;
  const char* reference;
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) {
  return out << c.reference;
}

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
Bytes settings_section(const Bytes& archive, int version) {
  const unsigned int typecode = version == 1 ? on3dm::TCODE_UNIT_AND_TOLERANCES : on3dm::TCODE_SETTINGS_TABLE;
  return chunk_bytes(archive, find_chunk(top_level_chunks(archive), typecode));
}

class SettingsReference : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsReference, SectionMatches) {
  const SettingsCase& c = GetParam();
  bool written = false;
  const Bytes archive = write_archive(c.version, on3dm::write_settings, &written);
  ASSERT_TRUE(written);
  const Bytes expected = settings_section(read_file(ref_path(c.reference)), c.version);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ("", describe_difference(expected, settings_section(archive, c.version)));
}

// The section is the last thing written: nothing of it lands outside its chunk.
TEST_P(SettingsReference, NothingOutsideTheSection) {
  const SettingsCase& c = GetParam();
  const Bytes archive = write_archive(c.version, on3dm::write_settings);
  const std::vector<Chunk> top = top_level_chunks(archive);
  ASSERT_EQ(2u, top.size());
  EXPECT_EQ(archive.size(), top.back().offset + top.back().size);
}

std::string case_name(const ::testing::TestParamInfo<SettingsCase>& info) {
  return test_name_of(info.param.reference);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, SettingsReference, ::testing::ValuesIn(settings_cases), case_name);

}  // namespace
