// The records report a failing archive, and a surface without storage is
// written without reading any.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "nurbs_surface.h"
#include "records.h"
#include "records_test_support.h"
#include "typecodes.h"

namespace {

using namespace records_test;

// Accepts the first `capacity` bytes, then refuses every write.
class FullArchive : public ON_BinaryArchive {
public:
  explicit FullArchive(std::int64_t capacity) : ON_BinaryArchive(ON::write3dm), capacity_(capacity) {}

protected:
  bool SinkWrite(std::size_t count, const void*) override {
    if (position_ + static_cast<std::int64_t>(count) > capacity_)
      return false;
    position_ += static_cast<std::int64_t>(count);
    return true;
  }
  bool SinkSeekFromCurrentPosition(std::int64_t offset) override {
    position_ += offset;
    return true;
  }
  bool SinkFlush() override { return true; }

private:
  std::int64_t capacity_;
  std::int64_t position_ = 0;
};

// The archive is full right after its start section.
std::int64_t start_section_size(int version) {
  FullArchive probe(INT64_MAX);
  probe.Write3dmStartSection(version, "records test");
  return probe.CurrentPosition();
}

TEST(RecordFailure, SettingsReportTheFullArchive) {
  for (int version : {1, 2, 3, 4, 5}) {
    FullArchive archive(start_section_size(version));
    ASSERT_TRUE(archive.Write3dmStartSection(version, "records test"));
    EXPECT_FALSE(on3dm::write_settings(archive)) << "version " << version;
  }
}

TEST(RecordFailure, VersionOneLayerReportsTheFullArchive) {
  FullArchive archive(start_section_size(1));
  ASSERT_TRUE(archive.Write3dmStartSection(1, "records test"));
  EXPECT_FALSE(on3dm::write_default_layer(archive));
}

// Its control points are too many for the archive's buffer, so they reach the sink inside the record.
TEST(RecordFailure, LargeSurfaceReportsTheFullArchive) {
  ON_NurbsSurface surface(3, false, 2, 2, 100, 100);
  for (int dir = 0; dir < 2; dir++) {
    for (int k = 0; k < surface.KnotCount(dir); k++)
      surface.SetKnot(dir, k, k);
  }
  for (int i = 0; i < 100; i++) {
    for (int j = 0; j < 100; j++)
      surface.SetCV(i, j, ON_3dPoint(i, j, 0));
  }
  ASSERT_TRUE(surface.IsValid());
  for (int version : {3, 5}) {
    FullArchive archive(start_section_size(version));
    ASSERT_TRUE(archive.Write3dmStartSection(version, "records test"));
    ASSERT_TRUE(archive.BeginWrite3dmTable(on3dm::TCODE_OBJECT_TABLE));
    EXPECT_FALSE(on3dm::write_surface_object(archive, surface)) << "version " << version;
  }
}

// The counts are written as 0 with nothing after them: the data is its 93 fixed bytes.
TEST(SurfaceRecord, EmptySurfaceIsWrittenWithoutKnotsOrPoints) {
  ON_NurbsSurface empty(0, false, 0, 0, 0, 0);
  bool written = false;
  const Bytes archive = write_archive(3, [&](ON_BinaryArchive& a) {
    return a.BeginWrite3dmTable(on3dm::TCODE_OBJECT_TABLE) && on3dm::write_surface_object(a, empty) &&
           a.EndWrite3dmTable(on3dm::TCODE_OBJECT_TABLE);
  }, &written);
  ASSERT_TRUE(written);
  const Chunk table = find_chunk(top_level_chunks(archive), on3dm::TCODE_OBJECT_TABLE);
  const Chunk record = find_chunk(nested_chunks(archive, table), on3dm::TCODE_OBJECT_RECORD);
  const Chunk wrapper = find_chunk(nested_chunks(archive, record), on3dm::TCODE_OPENNURBS_CLASS);
  const Chunk data = find_chunk(nested_chunks(archive, wrapper), on3dm::TCODE_OPENNURBS_CLASS_DATA);
  EXPECT_EQ(8u + 93u + 4u, data.size);
}

}  // namespace
