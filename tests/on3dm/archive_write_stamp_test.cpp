// The write stamp: where its values come from and how the archive stores them.
#include <pwd.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "archive_memory_sink.h"
#include "properties.h"
#include "reference_support.h"
#include "write_stamp.h"

namespace {

using namespace archive_test;

TEST(SystemStamp, TakesTheEffectiveUserTheClockAndTheBuildStamp) {
  const std::time_t before = std::time(nullptr);
  const on3dm::WriteStamp stamp = on3dm::system_write_stamp();
  const std::time_t after = std::time(nullptr);
  // getpwuid returns null for a user with no entry, and the stamp must then hold an empty name.
  const passwd* entry = getpwuid(geteuid());
  EXPECT_EQ(stamp.user_name, entry != nullptr ? entry->pw_name : "");
  // The stamp's time must fall between the two clock reads around it.
  EXPECT_GE(stamp.utc_time, before);
  EXPECT_LE(stamp.utc_time, after);
  // build_date must match the form of __DATE__: a month abbreviation, a day padded with a space,
  // and a four-digit year. build_time must be hh:mm:ss.
  EXPECT_TRUE(std::regex_match(stamp.build_date, std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                            "[ 123][0-9] [0-9]{4}")))
      << stamp.build_date;
  EXPECT_TRUE(std::regex_match(stamp.build_time, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"))) << stamp.build_time;
}

TEST(StampOverride, ReplacesTheSystemStampUntilCleared) {
  const on3dm::WriteStamp stamp = reference_stamp("someone");
  on3dm::set_write_stamp_override(&stamp);
  EXPECT_EQ(on3dm::current_write_stamp().user_name, "someone");
  EXPECT_EQ(on3dm::current_write_stamp().utc_time, 1296650096);
  // Passing nullptr clears the override, so current_write_stamp agrees with system_write_stamp
  // again.
  on3dm::set_write_stamp_override(nullptr);
  EXPECT_EQ(on3dm::current_write_stamp().build_date, on3dm::system_write_stamp().build_date);
}

struct NameCase {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

// Valid UTF-8 of two, three and four bytes decodes to one wide character each. Input that isn't
// valid UTF-8 has each byte mapped to the character of the same value, so "a\xC3" gives a and
// U+00C3. This covers a lone Latin-1 byte, a cut-off sequence, an overlong form, an encoded
// surrogate, a value above U+10FFFF and a stray continuation byte.
const NameCase kNames[] = {
    {"ascii", "refuser", L"refuser"},
    {"empty", "", L""},
    {"two_byte", "zo\xC3\xAB", L"zo\u00EB"},
    {"three_byte", "\xE6\x97\xA5", L"\u65E5"},
    {"four_byte", "\xF0\x9F\x98\x80", L"\U0001F600"},
    {"latin1_bytes", "zo\xEB", L"zo\u00EB"},
    {"truncated_sequence", "a\xC3", L"a\u00C3"},
    {"overlong_form", "\xC0\xAF", L"\u00C0\u00AF"},
    {"surrogate", "\xED\xA0\x80", L"\u00ED\u00A0\u0080"},
    {"beyond_unicode", "\xF4\x90\x80\x80", L"\u00F4\u0090\u0080\u0080"},
    {"stray_continuation", "\x80x", L"\u0080x"},
};

class UserName : public ::testing::TestWithParam<NameCase> {};

TEST_P(UserName, IsDecodedAsUtf8OrTakenByteForByte) {
  EXPECT_TRUE(on3dm::user_name_to_wide(GetParam().utf8) == GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Names, UserName, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// The properties (version 3) or the summary (version 1) after a start section.
std::string properties_of(int version, const on3dm::WriteStamp& stamp) {
  // Only the bytes after the start section are returned, so the offsets in the tests below count
  // from the first table.
  StartedArchive s(version);
  EXPECT_TRUE(on3dm::write_properties(s.archive, stamp));
  return s.written();
}

TEST(RevisionRecord, StoresTheNameAsSixteenBitUnits) {
  // The name decodes to z, o, U+00EB and U+1F600. U+1F600 keeps only its low 16 bits, written 00
  // F6, and the count 5 includes the terminating zero.
  const std::string bytes = properties_of(3, reference_stamp("zo\xC3\xAB\xF0\x9F\x98\x80"));
  // table 8, version chunk 8, revision header 8, chunk version 1
  EXPECT_EQ(hex_bytes(bytes.substr(25, 14)), "05 00 00 00 7A 00 6F 00 EB 00 00 F6 00 00");
}

TEST(Summary, StoresTheNameAsBytesWithUnderscoresAboveLatin1) {
  // Version 1 stores one byte per character. U+00EB fits and stays EB, while U+65E5 is above
  // U+00FF and becomes an underscore, 5F. The count 5 again includes the terminator.
  const std::string bytes = properties_of(1, reference_stamp("zo\xC3\xAB\xE6\x97\xA5"));
  EXPECT_EQ(hex_bytes(bytes.substr(0, 4)), "13 00 00 02");
  // Offset 8 skips the chunk's 4-byte code and its 4-byte length.
  EXPECT_EQ(hex_bytes(bytes.substr(8, 9)), "05 00 00 00 7A 6F EB 5F 00");
}

TEST(RevisionRecord, TimeIsTheStampsUtcTime) {
  on3dm::WriteStamp stamp = reference_stamp();
  stamp.utc_time = 951782400;  // 2000-02-29 00:00:00, a Tuesday
  // The 32 bytes are eight ints in tm order from the UTC conversion: seconds, minutes and hours 0,
  // day 29 (1D), month 1 counted from zero, year 100 counted from 1900 (64), weekday 2, and day of
  // year 59 (3B).
  EXPECT_EQ(hex_bytes(properties_of(3, stamp).substr(45, 32)),
            "00 00 00 00 00 00 00 00 00 00 00 00 1D 00 00 00 01 00 00 00 64 00 00 00 02 00 00 00 3B 00 00 00");
}

}  // namespace
