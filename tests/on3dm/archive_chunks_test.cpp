// Chunk headers, lengths patched in place, CRCs, tables and the end mark.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "archive_memory_sink.h"
#include "reference_support.h"
#include "typecodes.h"

namespace {

using namespace archive_test;
using namespace on3dm;

// zlib's crc32 seeded with 0. The CRC of an empty span is 0, which is the trailing value of chunks
// that have no bytes of their own.
std::uint32_t zlib_crc(const std::string& bytes) {
  return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Rebuilds the four bytes WriteInt puts down, so a test can compute the CRC over exactly those
// bytes.
std::string le32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>(value >> (8 * k));
  return bytes;
}

TEST(Chunk, CrcCoversOnlyTheChunksOwnBytes) {
  StartedArchive s(3);
  ON_BinaryArchive& a = s.archive;
  ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_LAYER_RECORD, 0));
  ASSERT_TRUE(a.WriteInt(0x11111111));
  ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(a.WriteInt(0x22222222));
  ASSERT_TRUE(a.EndWrite3dmChunk());
  ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_OBJECT_RECORD_END, 0));
  ASSERT_TRUE(a.EndWrite3dmChunk());
  ASSERT_TRUE(a.WriteInt(0x33333333));
  ASSERT_TRUE(a.EndWrite3dmChunk());
  const std::string bytes = s.written();
  // record header 8, int 4, nested 8 + 4 + 4, short 8, int 4, CRC 4
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(u32_at(bytes, 0), TCODE_LAYER_RECORD);
  // 36 is the whole 44 bytes minus the record's own 8-byte header.
  EXPECT_EQ(u32_at(bytes, 4), 36u);
  EXPECT_EQ(u32_at(bytes, 12), TCODE_ANONYMOUS_CHUNK);
  // The nested chunk's length 8 is its int plus its own CRC.
  EXPECT_EQ(u32_at(bytes, 16), 8u);
  // This CRC sits at 24, right after the int at 20, and covers only that int.
  EXPECT_EQ(u32_at(bytes, 24), zlib_crc(le32(0x22222222)));
  // The short chunk occupies bytes 28 to 35 and is only a header, with no data and no CRC.
  EXPECT_EQ(hex_bytes(bytes.substr(28, 8)), "7F 00 00 82 00 00 00 00");
  // The outer CRC covers the two ints at 8 and 36 and skips both nested chunks, header bytes
  // included.
  EXPECT_EQ(u32_at(bytes, 40), zlib_crc(le32(0x11111111) + le32(0x33333333)));
}

TEST(Chunk, RecordOfNestedChunksOnlyEndsInAZeroCrc) {
  StartedArchive s(4);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_OBJECT_RECORD, 0));
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_OPENNURBS_CLASS, 0));
  ASSERT_TRUE(s.archive.WriteInt(5));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  // The record's length 16 is the nested chunk (8 + 4) plus 4. The nested chunk's length 4 is its
  // int alone. The record has no bytes of its own, so its CRC is that of an empty span, 0.
  EXPECT_EQ(hex_bytes(s.written()), "70 80 00 20 10 00 00 00 FA 7F 02 00 04 00 00 00 05 00 00 00 00 00 00 00");
}

TEST(Chunk, VersionedBeginWritesTwoIntsUnderTheCrc) {
  StartedArchive s(3);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 1, 4));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  const std::string bytes = s.written();
  // The length 12 is the two ints (1 and 4) plus the 4-byte CRC.
  EXPECT_EQ(hex_bytes(bytes.substr(0, 16)), "00 80 00 40 0C 00 00 00 01 00 00 00 04 00 00 00");
  // The CRC at 16 covers the two version ints at bytes 8 to 15.
  EXPECT_EQ(u32_at(bytes, 16), zlib_crc(bytes.substr(8, 8)));
}

TEST(Chunk, VersionedBeginRefusesWhatIsNotALongChunkVersion) {
  StartedArchive s(3);
  EXPECT_FALSE(s.archive.BeginWrite3dmChunk(0, 1, 0));
  EXPECT_FALSE(s.archive.BeginWrite3dmChunk(TCODE_OBJECT_RECORD_END, 1, 0));
  EXPECT_FALSE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0, 0));
  EXPECT_FALSE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 1, -1));
  EXPECT_FALSE(s.archive.EndWrite3dmChunk());
  // None of the refused begins put a byte into the archive.
  EXPECT_EQ(s.written(), "");
}

TEST(Chunk, LongFieldsFromVersion50SignExtendShortValues) {
  StartedArchive s(5);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_SETTINGS_CURRENT_LAYER_INDEX, -1));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_RGB, static_cast<int>(0x80000000u)));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(s.archive.WriteChar(7));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  // Eight-byte value fields from version 50 on. The -1 becomes eight FF bytes, and 0x80000000
  // passed as an int becomes 00 00 00 80 FF FF FF FF. The data chunk's length 5 is its single char
  // plus its CRC.
  EXPECT_EQ(hex_bytes(s.written().substr(0, 36)),
            "38 00 00 A0 FF FF FF FF FF FF FF FF "
            "01 00 40 80 00 00 00 80 FF FF FF FF "
            "00 80 00 40 05 00 00 00 00 00 00 00");
}

TEST(Chunk, NegativeValueOfAnUnsignedShortChunkDoesNotFitFourBytes) {
  StartedArchive s(3);
  EXPECT_FALSE(s.archive.BeginWrite3dmChunk(TCODE_RGB, -1));
  EXPECT_FALSE(s.archive.EndWrite3dmChunk());  // the chunk was not begun
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_SETTINGS_CURRENT_LAYER_INDEX, -1));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  // Only the successful chunk appears, with -1 kept as FF FF FF FF in the four-byte field.
  EXPECT_EQ(hex_bytes(s.written()), "01 00 40 80 00 00 00 00 38 00 00 A0 FF FF FF FF");
}

TEST(Chunk, BigValueBeyondFourBytesFailsBelowVersion50) {
  StartedArchive s(3);
  EXPECT_FALSE(s.archive.BeginWrite3dmBigChunk(TCODE_OBJECT_RECORD_TYPE, std::int64_t{1} << 32));
  ASSERT_TRUE(s.archive.BeginWrite3dmBigChunk(TCODE_OBJECT_RECORD_TYPE, 0xFFFFFFFFu));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  EXPECT_EQ(hex_bytes(s.written()), "71 00 00 82 00 00 00 00 71 00 00 82 FF FF FF FF");
}

TEST(Chunk, ShortChunkTakesNoDataAndNoNestedChunk) {
  StartedArchive s(3);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_OBJECT_RECORD_TYPE, 8));
  EXPECT_FALSE(s.archive.WriteInt(1));
  EXPECT_FALSE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  // The refused int and the refused nested begin left nothing behind, so the header alone remains.
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  // No chunk is open after the first end.
  EXPECT_FALSE(s.archive.EndWrite3dmChunk());
  EXPECT_EQ(hex_bytes(s.written()), "71 00 00 82 08 00 00 00");
}

// A chunk whose header has left the buffer is patched by seeking back in the
// sink and forward again; a small one is patched in the buffer.
TEST(Chunk, LengthOfAChunkLargerThanTheBufferIsPatchedInTheSink) {
  StartedArchive s(50);
  std::vector<double> values(100000, 0.25);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_OPENNURBS_CLASS_DATA, 0));
  ASSERT_TRUE(s.archive.WriteDouble(values.size(), values.data()));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  ASSERT_TRUE(s.archive.WriteInt(9));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  const int seeks = s.archive.sink_seeks;
  const std::string bytes = s.written();
  // Both chunks outgrow the buffer. Each length is patched with one seek back and one seek
  // forward, which makes four.
  EXPECT_EQ(seeks, 4);
  // 800000 bytes of doubles plus the inner chunk's 4-byte CRC.
  const std::uint64_t inner = 8 * values.size() + 4;
  // Two 12-byte headers, the inner data and its CRC, then the int 9 and the outer CRC.
  ASSERT_EQ(bytes.size(), 12 + 12 + inner + 4 + 4);
  EXPECT_EQ(u64_at(bytes, 4), 12 + inner + 4 + 4);
  EXPECT_EQ(u64_at(bytes, 16), inner);
  EXPECT_EQ(u32_at(bytes, 24 + 8 * values.size()),
            zlib_crc(std::string(reinterpret_cast<const char*>(values.data()), 8 * values.size())));
  // The outer CRC covers only the int 9, not the nested chunk.
  EXPECT_EQ(u32_at(bytes, bytes.size() - 4), zlib_crc(le32(9)));
  // After the last patch the sink's position is back at its end, so later bytes would append.
  EXPECT_EQ(s.archive.position, s.archive.bytes.size());
}

TEST(Chunk, SmallChunkIsPatchedWithoutSeeking) {
  StartedArchive s(3);
  ASSERT_TRUE(s.archive.BeginWrite3dmTable(TCODE_BITMAP_TABLE));
  ASSERT_TRUE(s.archive.EndWrite3dmTable(TCODE_BITMAP_TABLE));
  EXPECT_EQ(s.archive.sink_seeks, 0);
}

TEST(Chunk, NotSeekableSinkFailsTheChunkThatNeedsASeek) {
  StartedArchive s(3);
  s.archive.seekable = false;
  std::vector<double> values(20000, 1.0);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(s.archive.WriteDouble(values.size(), values.data()));
  // 20000 doubles outgrow the buffer, so the length can only be set by seeking.
  EXPECT_FALSE(s.archive.EndWrite3dmChunk());
  EXPECT_FALSE(s.archive.WriteInt(1));  // a failed sink stays failed
}

TEST(Chunk, FailedSinkFailsEveryLaterWrite) {
  MemoryArchive archive;
  archive.capacity = 300;
  // The sink takes at most 300 bytes.
  ASSERT_TRUE(archive.Write3dmStartSection(3, "x"));  // flushed at the end of the comment block
  std::vector<double> values(10000, 1.0);
  EXPECT_FALSE(archive.WriteDouble(values.size(), values.data()));
  // Changing the capacity afterwards does not revive the failed sink.
  archive.capacity = -1;
  EXPECT_FALSE(archive.WriteInt(1));
  EXPECT_FALSE(archive.Write3dmEndMark());
  EXPECT_FALSE(archive.Flush());
}

// Version 1: no CRC-32 anywhere, a CRC-16 on the summary and on legacy geometry.
TEST(Chunk, VersionOneSummaryGetsTheToolkitsCrc16) {
  const std::string reference = reference_file("worked-v1.3dm");
  // Of the reference's 110 bytes from 188: an 8-byte header, 100 data bytes starting at 196, and a
  // 2-byte CRC-16.
  ASSERT_EQ(reference.size(), 1359u);
  StartedArchive s(1);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_SUMMARY, 0));
  ASSERT_TRUE(s.archive.WriteByte(100, reference.data() + 196));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  EXPECT_EQ(hex_bytes(s.written()), hex_bytes(reference.substr(188, 110)));
}

TEST(Chunk, VersionOneWritesNoCrc32) {
  StartedArchive s(1);
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_OBJECT_RECORD, 0));
  ASSERT_TRUE(s.archive.WriteInt(3));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_LEGACY_GEOMETRY | 0x11, 0));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  // The record's length 4 is its int alone. The legacy geometry chunk's length 2 is only its
  // CRC-16.
  EXPECT_EQ(hex_bytes(s.written()), "70 80 00 20 04 00 00 00 03 00 00 00 11 00 01 00 02 00 00 00 21 10");
}

struct TableCase {
  int version;
  const char* expected;
};

class EmptyTable : public ::testing::TestWithParam<TableCase> {};

// The table's length covers only the end-of-table mark it holds. That is 8 bytes with four-byte
// fields at versions 1 and 3, and 12 at version 50.
TEST_P(EmptyTable, IsItsHeaderAndTheEndOfTableMark) {
  StartedArchive s(GetParam().version);
  ASSERT_TRUE(s.archive.BeginWrite3dmTable(TCODE_DIMSTYLE_TABLE));
  ASSERT_TRUE(s.archive.EndWrite3dmTable(TCODE_DIMSTYLE_TABLE));
  EXPECT_EQ(hex_bytes(s.written()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, EmptyTable,
                         ::testing::Values(TableCase{3, "20 00 00 10 08 00 00 00 FF FF FF FF 00 00 00 00"},
                                           TableCase{1, "20 00 00 10 08 00 00 00 FF FF FF FF 00 00 00 00"},
                                           TableCase{50,
                                                     "20 00 00 10 0C 00 00 00 00 00 00 00 "
                                                     "FF FF FF FF 00 00 00 00 00 00 00 00"}));

TEST(Table, IsOnlyBegunAtTopLevelAndEndedByItsOwnTypecode) {
  StartedArchive s(3);
  ASSERT_TRUE(s.archive.BeginWrite3dmTable(TCODE_LAYER_TABLE));
  EXPECT_FALSE(s.archive.BeginWrite3dmTable(TCODE_GROUP_TABLE));
  EXPECT_FALSE(s.archive.EndWrite3dmTable(TCODE_GROUP_TABLE));
  ASSERT_TRUE(s.archive.BeginWrite3dmChunk(TCODE_LAYER_RECORD, 0));
  EXPECT_FALSE(s.archive.EndWrite3dmTable(TCODE_LAYER_TABLE));
  ASSERT_TRUE(s.archive.EndWrite3dmChunk());
  ASSERT_TRUE(s.archive.EndWrite3dmTable(TCODE_LAYER_TABLE));
  EXPECT_FALSE(s.archive.EndWrite3dmTable(TCODE_LAYER_TABLE));
  // The table's length 0x14 is 20: the layer record's 12 bytes, whose CRC of nothing is 0, plus
  // the 8-byte end-of-table mark.
  EXPECT_EQ(hex_bytes(s.written()),
            "11 00 00 10 14 00 00 00 50 80 00 20 04 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00");
}

TEST(EndMark, RecordsTheTotalLengthAndFlushes) {
  for (int version : {3, 50}) {
    MemoryArchive archive;
    ASSERT_TRUE(archive.Write3dmStartSection(version, "x"));
    const int flushes = archive.sink_flushes;
    ASSERT_TRUE(archive.Write3dmEndMark());
    EXPECT_GT(archive.sink_flushes, flushes);
    const std::size_t size = archive.bytes.size();
    if (version == 3) {
      // The mark's length 4 covers a single value. That value, in the last four bytes, is the
      // archive's total size including the mark itself.
      EXPECT_EQ(hex_bytes(archive.bytes.substr(size - 12, 8)), "FF 7F 00 00 04 00 00 00");
      EXPECT_EQ(u32_at(archive.bytes, size - 4), size);
    } else {
      // At version 50 both the length field and the size value take 8 bytes.
      EXPECT_EQ(hex_bytes(archive.bytes.substr(size - 20, 12)), "FF 7F 00 00 08 00 00 00 00 00 00 00");
      EXPECT_EQ(u64_at(archive.bytes, size - 8), size);
    }
  }
}

TEST(EndMark, IsRefusedInsideAChunk) {
  StartedArchive s(3);
  ASSERT_TRUE(s.archive.BeginWrite3dmTable(TCODE_LIGHT_TABLE));
  // The table is still open, so the archive cannot be closed yet.
  EXPECT_FALSE(s.archive.Write3dmEndMark());
}

TEST(EndMark, FailsWhenTheSinkCannotFlush) {
  MemoryArchive archive;
  archive.flush_fails = true;
  ASSERT_TRUE(archive.Write3dmStartSection(3, "x"));
  EXPECT_FALSE(archive.Write3dmEndMark());
}

}  // namespace
