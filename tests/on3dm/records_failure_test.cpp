// The records report a failing archive, and a surface without storage is
// written without reading any.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "archive_bytes.h"
#include "archive_memory_sink.h"
#include "nurbs_surface.h"
#include "records.h"
#include "typecodes.h"

namespace {

using namespace archive_test;

// Takes its start section, then refuses every byte.
struct FullArchive : StartedArchive {
  explicit FullArchive(int version) : StartedArchive(version) { archive.capacity = static_cast<std::int64_t>(start); }
};

TEST(RecordFailure, SettingsReportTheFullArchive) {
  for (int version : {1, 2, 3, 4, 5}) {
    FullArchive full(version);
    EXPECT_FALSE(on3dm::write_settings(full.archive)) << "version " << version;
  }
}

TEST(RecordFailure, VersionOneLayerReportsTheFullArchive) {
  FullArchive full(1);
  EXPECT_FALSE(on3dm::write_default_layer(full.archive));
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
    FullArchive full(version);
    ASSERT_TRUE(full.archive.BeginWrite3dmTable(on3dm::TCODE_OBJECT_TABLE));
    EXPECT_FALSE(on3dm::write_surface_object(full.archive, surface)) << "version " << version;
  }
}

// The counts are written as 0 with nothing after them: the data is its 93 fixed bytes.
TEST(SurfaceRecord, EmptySurfaceIsWrittenWithoutKnotsOrPoints) {
  ON_NurbsSurface empty(0, false, 0, 0, 0, 0);
  const WrittenArchive ours = write_records(3, [&](ON_BinaryArchive& a) {
    return a.BeginWrite3dmTable(on3dm::TCODE_OBJECT_TABLE) && on3dm::write_surface_object(a, empty) &&
           a.EndWrite3dmTable(on3dm::TCODE_OBJECT_TABLE);
  });
  ASSERT_TRUE(ours.written);
  const std::string& archive = ours.bytes;
  const Chunk table = find_chunk(top_level_chunks(archive), on3dm::TCODE_OBJECT_TABLE);
  const Chunk record = find_chunk(nested_chunks(archive, table), on3dm::TCODE_OBJECT_RECORD);
  const Chunk wrapper = find_chunk(nested_chunks(archive, record), on3dm::TCODE_OPENNURBS_CLASS);
  const Chunk data = find_chunk(nested_chunks(archive, wrapper), on3dm::TCODE_OPENNURBS_CLASS_DATA);
  EXPECT_EQ(8u + 93u + 4u, data.size);
}

}  // namespace
