// Byte encodings of the primitive writes.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "archive_memory_sink.h"

namespace {

using archive_test::MemoryArchive;
using archive_test::hex_bytes;

struct EncodingCase {
  const char* name;
  std::function<bool(ON_BinaryArchive&)> write;
  const char* expected;
};

std::tm time_of(int sec, int min, int hour, int mday, int mon, int year, int wday, int yday) {
  std::tm time{};
  time.tm_sec = sec;
  time.tm_min = min;
  time.tm_hour = hour;
  time.tm_mday = mday;
  time.tm_mon = mon;
  time.tm_year = year;
  time.tm_wday = wday;
  time.tm_yday = yday;
  return time;
}

// Its first three fields are stored low byte first and its last eight bytes in order, as the uuid
// case below shows.
const ON_UUID kLayerClassId = {0x95809813, 0xE985, 0x11d3, {0xBF, 0xE5, 0x00, 0x10, 0x83, 0x01, 0x22, 0xF0}};

// Each case writes one value to an empty memory archive and gives the bytes expected after a
// flush, as hex_bytes prints them. Numbers are little-endian, so 0x01020304 gives 04 03 02 01. A
// string is a 4-byte length that counts its terminating zero, then its bytes and the zero: "bob"
// has length 4, an empty string is only a zero length, and text past an embedded zero is dropped.
// Wide strings keep each character's low 16 bits, so U+1F600 becomes 00 F6. Times are eight ints
// in tm order, and out-of-range fields become 0 except the year.
const std::vector<EncodingCase> kEncodings = {
    {"char", [](ON_BinaryArchive& a) { return a.WriteChar(0xAB); }, "AB"},
    {"bool_true", [](ON_BinaryArchive& a) { return a.WriteBool(true); }, "01"},
    {"bool_false", [](ON_BinaryArchive& a) { return a.WriteBool(false); }, "00"},
    {"short", [](ON_BinaryArchive& a) { return a.WriteShort(-2); }, "FE FF"},
    {"int_negative", [](ON_BinaryArchive& a) { return a.WriteInt(-1); }, "FF FF FF FF"},
    {"int_unsigned", [](ON_BinaryArchive& a) { return a.WriteInt(0x01020304u); }, "04 03 02 01"},
    {"int64", [](ON_BinaryArchive& a) { return a.WriteInt64(0x0102030405060708); }, "08 07 06 05 04 03 02 01"},
    {"float", [](ON_BinaryArchive& a) { return a.WriteFloat(1.0f); }, "00 00 80 3F"},
    {"double", [](ON_BinaryArchive& a) { return a.WriteDouble(0.001); }, "FC A9 F1 D2 4D 62 50 3F"},
    {"doubles",
     [](ON_BinaryArchive& a) {
       // With a count, WriteDouble writes the values back to back with no count in front, unlike
       // WriteArray.
       const double values[] = {1.0, -2.0};
       return a.WriteDouble(2, values);
     },
     "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 C0"},
    {"no_doubles", [](ON_BinaryArchive& a) { return a.WriteDouble(0, nullptr); }, ""},
    {"color", [](ON_BinaryArchive& a) { return a.WriteColor(0x04030201u); }, "01 02 03 04"},
    {"uuid", [](ON_BinaryArchive& a) { return a.WriteUuid(kLayerClassId); },
     "13 98 80 95 85 E9 D3 11 BF E5 00 10 83 01 22 F0"},
    {"nil_uuid", [](ON_BinaryArchive& a) { return a.WriteUuid(ON_nil_uuid); },
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"string", [](ON_BinaryArchive& a) { return a.WriteString("bob"); }, "04 00 00 00 62 6F 62 00"},
    {"empty_string", [](ON_BinaryArchive& a) { return a.WriteString(""); }, "00 00 00 00"},
    {"string_up_to_its_first_zero", [](ON_BinaryArchive& a) { return a.WriteString(std::string("ab\0c", 4)); },
     "03 00 00 00 61 62 00"},
    {"wide_string", [](ON_BinaryArchive& a) { return a.WriteWideString(L"refuser"); },
     "08 00 00 00 72 00 65 00 66 00 75 00 73 00 65 00 72 00 00 00"},
    {"empty_wide_string", [](ON_BinaryArchive& a) { return a.WriteWideString(L""); }, "00 00 00 00"},
    {"wide_string_keeps_low_16_bits", [](ON_BinaryArchive& a) { return a.WriteWideString(L"\u00e9\U0001F600"); },
     "03 00 00 00 E9 00 00 F6 00 00"},
    // time_of(sec, min, hour, mday, mon, year, wday, yday)
    {"time", [](ON_BinaryArchive& a) { return a.WriteTime(time_of(56, 34, 12, 2, 1, 111, 3, 32)); },
     "38 00 00 00 22 00 00 00 0C 00 00 00 02 00 00 00 01 00 00 00 6F 00 00 00 03 00 00 00 20 00 00 00"},
    {"time_out_of_range_fields_as_zero",
     [](ON_BinaryArchive& a) { return a.WriteTime(time_of(61, -1, 25, 32, 13, -5, 8, 367)); },
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FB FF FF FF 00 00 00 00 00 00 00 00"},
    {"time_upper_limits_kept", [](ON_BinaryArchive& a) { return a.WriteTime(time_of(60, 60, 24, 31, 12, 0, 7, 366)); },
     "3C 00 00 00 3C 00 00 00 18 00 00 00 1F 00 00 00 0C 00 00 00 00 00 00 00 07 00 00 00 6E 01 00 00"},
    {"int_array",
     [](ON_BinaryArchive& a) {
       const int values[] = {1, -1};
       // WriteArray puts the element count before the elements as a 4-byte int: 2, then 1 and -1.
       return a.WriteArray(2, values);
     },
     "02 00 00 00 01 00 00 00 FF FF FF FF"},
    {"empty_int_array", [](ON_BinaryArchive& a) { return a.WriteArray(0, static_cast<const int*>(nullptr)); },
     "00 00 00 00"},
    {"double_array",
     [](ON_BinaryArchive& a) {
       const double values[] = {0.5};
       // One double, so the count 01 00 00 00 comes before its 8 bytes.
       return a.WriteArray(1, values);
     },
     "01 00 00 00 00 00 00 00 00 00 E0 3F"},
    {"chunk_version", [](ON_BinaryArchive& a) { return a.Write3dmChunkVersion(1, 0); }, "10"},
    {"chunk_version_2_1", [](ON_BinaryArchive& a) { return a.Write3dmChunkVersion(2, 1); }, "21"},
};

class Encoding : public ::testing::TestWithParam<EncodingCase> {};

// The case name becomes the test name, and the same lambda is checked against its expected hex.
TEST_P(Encoding, WritesTheToolkitBytes) {
  MemoryArchive archive;
  ASSERT_TRUE(GetParam().write(archive));
  // Writes are buffered, so the flush is needed before the bytes can be compared.
  ASSERT_TRUE(archive.Flush());
  EXPECT_EQ(hex_bytes(archive.bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Primitives, Encoding, ::testing::ValuesIn(kEncodings),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

// A chunk version packs the major number into the high four bits and the minor into the low four,
// so (2, 1) gives 0x21. A major above 15 or a negative minor cannot be packed and is refused. Null
// data with a nonzero count is also refused, while a count of zero with null is accepted in the
// cases above.
const std::vector<EncodingCase> kRefusedWrites = {
    {"null_bytes", [](ON_BinaryArchive& a) { return a.WriteByte(3, nullptr); }, ""},
    {"null_doubles", [](ON_BinaryArchive& a) { return a.WriteDouble(2, nullptr); }, ""},
    {"null_int_array", [](ON_BinaryArchive& a) { return a.WriteArray(1, static_cast<const int*>(nullptr)); }, ""},
    {"chunk_version_major_above_15", [](ON_BinaryArchive& a) { return a.Write3dmChunkVersion(16, 0); }, ""},
    {"chunk_version_negative_minor", [](ON_BinaryArchive& a) { return a.Write3dmChunkVersion(1, -1); }, ""},
};

class RefusedWrite : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(RefusedWrite, FailsAndWritesNothing) {
  MemoryArchive archive;
  EXPECT_FALSE(GetParam().write(archive));
  // Flush still succeeds after a refused write, and the empty bytes show that nothing was buffered
  // either.
  ASSERT_TRUE(archive.Flush());
  EXPECT_EQ(archive.bytes, "");
}

INSTANTIATE_TEST_SUITE_P(Primitives, RefusedWrite, ::testing::ValuesIn(kRefusedWrites),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(ArchiveMode, AnyModeButWrite3dmFailsEveryWrite) {
  // In unknown_archive_mode every call is rejected, including the start section, chunks, the end
  // mark and Flush itself, and the sink is never reached.
  MemoryArchive archive(ON::unknown_archive_mode);
  EXPECT_FALSE(archive.WriteInt(1));
  EXPECT_FALSE(archive.Write3dmStartSection(3, "x"));
  EXPECT_FALSE(archive.BeginWrite3dmChunk(0x40008000, 0));
  EXPECT_FALSE(archive.Write3dmEndMark());
  EXPECT_FALSE(archive.Flush());
  EXPECT_EQ(archive.sink_writes, 0);
  EXPECT_EQ(archive.bytes, "");
}

TEST(ArchiveMode, FileWithoutAFileFailsEveryWrite) {
  // A null FILE makes even a single int write fail.
  ON_BinaryFile archive(ON::write3dm, nullptr);
  EXPECT_FALSE(archive.WriteInt(1));
  EXPECT_FALSE(archive.Write3dmStartSection(3, "x"));
}

TEST(ArchiveMode, FileInAnotherModeWritesNothingToTheFile) {
  std::FILE* fp = std::tmpfile();
  ASSERT_NE(fp, nullptr);
  {
    ON_BinaryFile archive(static_cast<ON::archive_mode>(3), fp);
    EXPECT_FALSE(archive.Write3dmStartSection(3, "x"));
    EXPECT_FALSE(archive.WriteInt(1));
    EXPECT_FALSE(archive.Write3dmEndMark());
  }
  // This is checked after the archive's block has ended, so any bytes written when the archive was
  // destroyed would also show here.
  EXPECT_EQ(std::ftell(fp), 0);
  std::fclose(fp);
}

// Bulk data reaches the sink in large runs, not one call per value.
TEST(Buffering, ManySmallWritesBecomeFewSinkWrites) {
  MemoryArchive archive;
  // 100,000 ints make 400,000 bytes. At most 8 sink writes means each one carries 50,000 bytes or
  // more on average.
  for (int k = 0; k < 100000; ++k) ASSERT_TRUE(archive.WriteInt(k));
  ASSERT_TRUE(archive.Flush());
  EXPECT_EQ(archive.bytes.size(), 400000u);
  EXPECT_LE(archive.sink_writes, 8);
}

TEST(Buffering, LargeDoubleRunsGoToTheSinkWhole) {
  // 2^20 doubles, which is 8,388,608 bytes.
  std::vector<double> values(1 << 20);
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>(k) * 0.5;
  MemoryArchive archive;
  // The 4-byte int comes first, so the doubles do not start at the beginning of the buffer.
  ASSERT_TRUE(archive.WriteInt(7));
  ASSERT_TRUE(archive.WriteDouble(values.size(), values.data()));
  ASSERT_TRUE(archive.Flush());
  ASSERT_EQ(archive.bytes.size(), 4 + 8 * values.size());
  // The doubles land directly after the int, in the order given.
  EXPECT_EQ(std::memcmp(archive.bytes.data() + 4, values.data(), 8 * values.size()), 0);
  EXPECT_LE(archive.sink_writes, 3);
  // The largest sink call is exactly the 8,388,608 bytes of the run, so the whole run reaches the
  // sink in one call rather than in buffer-sized pieces.
  EXPECT_EQ(archive.largest_sink_write, 8 * values.size());
}

}  // namespace
