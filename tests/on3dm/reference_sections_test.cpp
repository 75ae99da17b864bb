// The start section and the properties against the beginning of the
// toolkit's archives.
#include <string>

#include <gtest/gtest.h>

#include "properties.h"
#include "reference_support.h"

namespace {

struct SectionCase {
  int version;
  const char* user;
  const char* archive;
  std::size_t properties_end;  // where the settings begin
};

std::ostream& operator<<(std::ostream& out, const SectionCase& c) {
  return out << c.archive;
}

const SectionCase kCases[] = {
    {3, "refuser", "worked-v3.3dm", 333},        {2, "refuser", "worked-v2.3dm", 333},
    {0, "refuser", "worked-v0.3dm", 333},        {-1, "refuser", "worked-v-1.3dm", 333},
    {4, "refuser", "worked-v4.3dm", 333},        {5, "refuser", "worked-v5.3dm", 353},
    {50, "refuser", "worked-v50.3dm", 353},      {60, "refuser", "worked-v60.3dm", 353},
    {1, "refuser", "worked-v1.3dm", 298},        {3, "", "worked-emptyuser-v3.3dm", 301},
    {5, "", "worked-emptyuser-v5.3dm", 321},
};

class StartAndProperties : public ::testing::TestWithParam<SectionCase> {};

TEST_P(StartAndProperties, MatchTheReferenceUpToTheSettings) {
  const SectionCase& c = GetParam();
  const on3dm::WriteStamp stamp = reference::reference_stamp(c.user);
  const std::string information = "Archive created by ON_WriteOneObjectArchive " + stamp.build_date + " " + stamp.build_time;
  const std::string path = reference::temp_path("sections.3dm");
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  {
    ON_BinaryFile archive(ON::write3dm, fp);
    ASSERT_TRUE(archive.Write3dmStartSection(c.version, information.c_str(), stamp.build_date));
    ASSERT_TRUE(on3dm::write_properties(archive, stamp));
    EXPECT_EQ(archive.CurrentPosition(), static_cast<std::int64_t>(c.properties_end));
    ASSERT_TRUE(archive.Flush());
  }
  ASSERT_EQ(std::fclose(fp), 0);
  const std::string ours = reference::read_file(path);
  const std::string theirs = reference::reference_file(c.archive).substr(0, c.properties_end);
  EXPECT_EQ(reference::first_difference(ours, theirs), -1);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, StartAndProperties, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SectionCase>& info) {
                           std::string name = info.param.archive;
                           name = name.substr(0, name.size() - 4);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
