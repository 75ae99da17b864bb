// The version rule: what is stored, what is refused, what the header shows.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "archive_memory_sink.h"
#include "archive_version.h"

namespace {

using archive_test::MemoryArchive;
using archive_test::hex_bytes;

struct VersionCase {
  int requested;
  bool writable;
  int stored;
  const char* header_number;  // last 8 bytes of the header
};

std::ostream& operator<<(std::ostream& out, const VersionCase& c) {
  return out << "requested " << c.requested;
}

// Requests 1 to 4 are stored as given. Requests 5 to 49 are scaled by ten, but of these only 5 and
// 6 (stored as 50 and 60) are writable. Requests of 0 or below are stored unchanged, yet the
// header shows 2. From 50 up only 50 and 60 are writable, and the rest are kept but refused.
const VersionCase kVersions[] = {
    {INT_MIN, true, INT_MIN, "       2"},
    {-1, true, -1, "       2"},
    {0, true, 0, "       2"},
    {1, true, 1, "       1"},
    {2, true, 2, "       2"},
    {3, true, 3, "       3"},
    {4, true, 4, "       4"},
    {5, true, 50, "      50"},
    {6, true, 60, "      60"},
    {7, false, 70, nullptr},
    {49, false, 490, nullptr},
    {50, true, 50, "      50"},
    {51, false, 51, nullptr},
    {55, false, 55, nullptr},
    {59, false, 59, nullptr},
    {60, true, 60, "      60"},
    {61, false, 61, nullptr},
    {70, false, 70, nullptr},
    {80, false, 80, nullptr},
    {490, false, 490, nullptr},
    {2147483640, false, 2147483640, nullptr},
    {INT_MAX, false, INT_MAX, nullptr},
};

class VersionRule : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionRule, StoresAndRefusesAsTheToolkitWithTheCutAtSeventy) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(on3dm::stored_archive_version(c.requested), c.stored);
  EXPECT_EQ(on3dm::archive_version_is_writable(c.requested), c.writable);
}

TEST_P(VersionRule, StartSectionShowsTheHeaderNumberOrWritesNothing) {
  const VersionCase& c = GetParam();
  MemoryArchive archive;
  const bool written = archive.Write3dmStartSection(c.requested, "x");
  ASSERT_TRUE(archive.Flush());
  ASSERT_EQ(written, c.writable);
  if (!c.writable) {
    // A refused version writes no bytes and leaves Archive3dmVersion at 0.
    EXPECT_EQ(archive.bytes, "");
    EXPECT_EQ(archive.Archive3dmVersion(), 0);
    return;
  }
  EXPECT_EQ(archive.Archive3dmVersion(), c.stored);
  ASSERT_GE(archive.bytes.size(), 44u);
  // The header is 24 characters of fixed text followed by the number right-aligned in eight, 32
  // bytes in all.
  EXPECT_EQ(archive.bytes.substr(0, 32), std::string("3D Geometry File Format ") + c.header_number);
  // the comment block: 1 + 84 bytes, in a 4-byte field below 50, else 8 bytes
  const bool long_fields = c.stored >= 50;
  EXPECT_EQ(hex_bytes(archive.bytes.substr(32, long_fields ? 12 : 8)),
            long_fields ? "01 00 00 00 55 00 00 00 00 00 00 00" : "01 00 00 00 55 00 00 00");
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionRule, ::testing::ValuesIn(kVersions));

TEST(StartSection, CommentBlockHoldsTheInformationThenTheSignature) {
  MemoryArchive archive;
  ASSERT_TRUE(archive.Write3dmStartSection(3, "Made by me ", std::string("Dec 15 2026")));
  ASSERT_TRUE(archive.Flush());
  const std::string expected =
      std::string("Made by me  3DM I/O processor: OpenNURBS toolkit version 201102025 (compiled on Dec 15 2026)\n\x1A") +
      '\0';
  // Offset 40 is the 32-byte header plus the comment chunk's 4-byte code and 4-byte length at
  // version 3. The block holds the caller's information text, the toolkit's build line with the
  // given compile text, a newline, 0x1A and a terminating zero.
  EXPECT_EQ(archive.bytes.substr(40), expected);
}

TEST(StartSection, IsWrittenOnlyOnceAndFirst) {
  MemoryArchive archive;
  ASSERT_TRUE(archive.Write3dmStartSection(3, "x"));
  // A second start section is refused, and so is one written after any other write.
  EXPECT_FALSE(archive.Write3dmStartSection(3, "x"));
  MemoryArchive later;
  ASSERT_TRUE(later.WriteInt(0));
  EXPECT_FALSE(later.Write3dmStartSection(3, "x"));
}

}  // namespace
