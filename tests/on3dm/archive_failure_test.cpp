// Whole archives whose writing fails or is refused, and the cost of writing.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "archive_memory_sink.h"
#include "reference_support.h"
#include "test_support.h"

namespace {

using namespace archive_test;

// A valid bicubic surface of count x count control points.
std::unique_ptr<ON_NurbsSurface> grid_surface(int count) {
  auto surface = std::make_unique<ON_NurbsSurface>(3, false, 4, 4, count, count);
  // Degree 3 (order 4) in both directions, so each direction needs count + 2 knots. Knots with k
  // below 3 get 0 and those above count - 1 get count - 3, which clamps both ends. For count 4 the
  // six knots are 0, 0, 0, 1, 1, 1, a single span. For count 100 they run 0, 0, 0, 1, ..., 97, 97,
  // 97.
  for (int dir = 0; dir < 2; ++dir)
    for (int k = 0; k < count + 2; ++k) surface->SetKnot(dir, k, k < 3 ? 0.0 : k > count - 1 ? count - 3 : k - 2);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j) surface->SetCV(i, j, ON_3dPoint(i, j, 0.001 * i * j));
  return surface;
}

std::unique_ptr<ON_NurbsSurface> worked_surface() {
  return reference_surface("worked.g2", SurfaceKind::projected);
}

class RefusedVersion : public ::testing::TestWithParam<int> {};

TEST_P(RefusedVersion, WritesNothingAndFails) {
  test_support::TempDir dir;
  // Each parameter is a version the rule refuses. The file helper must report the archive
  // unwritten and the file must hold no bytes.
  const WrittenArchive ours = write_one_object_file(dir.file("refused.3dm"), GetParam(), *worked_surface());
  EXPECT_FALSE(ours.written);
  EXPECT_EQ(ours.bytes.size(), 0u);
}

// The same requests that the version rule lists as not writable, from 7 up to INT_MAX.
INSTANTIATE_TEST_SUITE_P(Versions, RefusedVersion,
                         ::testing::Values(7, 8, 49, 51, 55, 59, 61, 65, 70, 80, 490, 1000, 2147483640, 2147483647));

TEST(WriteFailure, FullDiskFailsTheArchive) {
  // Two sizes are tried, a 4 x 4 grid and a 100 x 100 grid of 10,000 control points, and a full
  // disk must fail the archive for both.
  for (int count : {4, 100}) {
    const auto surface = grid_surface(count);
    ASSERT_TRUE(surface->IsValid());
    // On Linux, /dev/full opens for writing, but every write to it fails with a no-space error.
    std::FILE* fp = std::fopen("/dev/full", "wb");
    ASSERT_NE(fp, nullptr);
    {
      // The archive lives in its own block, so it is destroyed before fclose closes the stream it
      // writes to.
      ON_BinaryFile archive(ON::write3dm, fp);
      EXPECT_FALSE(ON_WriteOneObjectArchive(archive, 3, *surface)) << count;
    }
    std::fclose(fp);
  }
}

TEST(WriteFailure, FileOpenedForReadingFailsTheArchive) {
  // A stream opened with "rb" rejects writes, so the version 3 archive must be reported as failed.
  std::FILE* fp = std::fopen(reference_path("worked-v3.3dm").c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  {
    ON_BinaryFile archive(ON::write3dm, fp);
    EXPECT_FALSE(ON_WriteOneObjectArchive(archive, 3, *worked_surface()));
  }
  std::fclose(fp);
}

// Wherever the sink stops taking bytes, the archive is never reported written.
TEST(WriteFailure, SinkThatFillsUpAnywhereFailsTheArchive) {
  const auto surface = worked_surface();
  // The stamp is fixed so that every write of the surface yields the same bytes, which lets the
  // exact-capacity run be compared with the first.
  StampOverride stamp(reference_stamp());
  for (int version : {1, 3, 5}) {
    MemoryArchive complete;
    ASSERT_TRUE(ON_WriteOneObjectArchive(complete, version, *surface));
    const std::int64_t size = static_cast<std::int64_t>(complete.bytes.size());
    // Every capacity from 0 to 399 bytes is tried, then every 37th byte after that, so the header
    // and the early chunks are cut at each byte position.
    for (std::int64_t capacity = 0; capacity < size; capacity += capacity < 400 ? 1 : 37) {
      MemoryArchive archive;
      archive.capacity = capacity;
      EXPECT_FALSE(ON_WriteOneObjectArchive(archive, version, *surface)) << version << " " << capacity;
    }
    MemoryArchive exact;
    // A capacity of exactly the full size must succeed and give identical bytes, which shows the
    // earlier failures come from the limit alone.
    exact.capacity = size;
    EXPECT_TRUE(ON_WriteOneObjectArchive(exact, version, *surface));
    EXPECT_EQ(exact.bytes, complete.bytes);
  }
}

TEST(WriteFailure, FailedFlushAtTheEndFailsTheArchive) {
  MemoryArchive archive;
  // Every data write succeeds and only the sink flush reports failure, and that alone must fail
  // the archive.
  archive.flush_fails = true;
  EXPECT_FALSE(ON_WriteOneObjectArchive(archive, 3, *worked_surface()));
}

TEST(WriteFailure, ArchiveLargerThanTheBufferNeedsASeekableSink) {
  // The grid has 40,000 control points, or 960,000 bytes of coordinates alone. With seeks refused
  // by the sink, the write must fail.
  const auto surface = grid_surface(200);
  MemoryArchive archive;
  archive.seekable = false;
  EXPECT_FALSE(ON_WriteOneObjectArchive(archive, 3, *surface));
}

TEST(WriteFailure, ArchiveInAnotherModeWritesNothing) {
  MemoryArchive archive(ON::unknown_archive_mode);
  EXPECT_FALSE(ON_WriteOneObjectArchive(archive, 3, *worked_surface()));
  // The mode is checked before any output, so the sink is never called.
  EXPECT_EQ(archive.sink_writes, 0);
}

// A million control points go to the sink in buffer-sized runs or larger.
TEST(LargeSurface, MillionControlPointsAreWrittenInFewRuns) {
  const auto surface = grid_surface(1000);
  ASSERT_TRUE(surface->IsValid());
  MemoryArchive archive;
  ASSERT_TRUE(ON_WriteOneObjectArchive(archive, 5, *surface));
  // One million points of three 8-byte doubles come to 24,000,000 bytes, so the archive must be
  // larger than the raw coordinates.
  EXPECT_GT(archive.bytes.size(), 24000000u);
  // Fewer than 40 sink calls for more than 24,000,000 bytes means the calls average more than
  // 600,000 bytes each.
  EXPECT_LT(archive.sink_writes, 40);
  test_support::TempDir dir;
  const std::string path = dir.file("million.3dm");
  // The same surface written to a real file must pass the dump tool's check and have the same byte
  // count as the memory archive.
  const WrittenArchive file = write_one_object_file(path, 5, *surface);
  ASSERT_TRUE(file.written);
  EXPECT_TRUE(dump_tool_accepts({"--check", path}));
  EXPECT_EQ(file.bytes.size(), archive.bytes.size());
}

}  // namespace
