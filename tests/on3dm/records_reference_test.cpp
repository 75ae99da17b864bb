// The layer and object records, byte for byte against the toolkit's archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_bytes.h"
#include "records.h"
#include "reference_support.h"
#include "typecodes.h"

namespace {

using namespace archive_test;

// The layer record, or at version 1 the top-level layer chunk.
std::string layer_record(const std::string& archive, int version) {
  // At version 1 the layer is a top-level chunk with no table around it. Later versions nest the
  // record inside the layer table.
  const std::vector<Chunk> top = top_level_chunks(archive);
  if (version == 1)
    return chunk_bytes(archive, find_chunk(top, on3dm::TCODE_LAYER));
  const Chunk table = find_chunk(top, on3dm::TCODE_LAYER_TABLE);
  // A table of size 0 yields an empty string, which the tests reject with ASSERT_FALSE instead of
  // comparing two empty records as equal.
  if (table.size == 0)
    return "";
  return chunk_bytes(archive, find_chunk(nested_chunks(archive, table), on3dm::TCODE_LAYER_RECORD));
}

std::string object_record(const std::string& archive) {
  const Chunk table = find_chunk(top_level_chunks(archive), on3dm::TCODE_OBJECT_TABLE);
  if (table.size == 0)
    return "";
  return chunk_bytes(archive, find_chunk(nested_chunks(archive, table), on3dm::TCODE_OBJECT_RECORD));
}

class RecordReference : public ::testing::TestWithParam<ToolkitArchive> {};

TEST_P(RecordReference, LayerRecordMatches) {
  const ToolkitArchive& c = GetParam();
  const WrittenArchive ours = write_records(c.version, [](ON_BinaryArchive& a) {
    // The layer is written the same way layer_record reads it: bare at version 1 and inside a
    // layer table otherwise.
    if (a.Archive3dmVersion() == 1)
      return on3dm::write_default_layer(a);
    return a.BeginWrite3dmTable(on3dm::TCODE_LAYER_TABLE) && on3dm::write_default_layer(a) &&
           a.EndWrite3dmTable(on3dm::TCODE_LAYER_TABLE);
  });
  ASSERT_TRUE(ours.written);
  // Only the record chunks are compared, so differences elsewhere in the two archives do not
  // affect this test.
  const std::string expected = layer_record(reference_file(c.reference), c.version);
  ASSERT_FALSE(expected.empty());
  // describe_difference returns an empty string when the records match. Otherwise its text appears
  // in the failure message.
  EXPECT_EQ("", describe_difference(expected, layer_record(ours.bytes, c.version)));
}

TEST_P(RecordReference, ObjectRecordMatches) {
  const ToolkitArchive& c = GetParam();
  // The surface is built from the case's go file and kind, and it must be valid before it is
  // written.
  const auto surface = reference_surface(c.go_file, c.kind);
  ASSERT_TRUE(surface->IsValid());
  const WrittenArchive ours = write_records(c.version, [&](ON_BinaryArchive& a) {
    return a.BeginWrite3dmTable(on3dm::TCODE_OBJECT_TABLE) && on3dm::write_surface_object(a, *surface) &&
           a.EndWrite3dmTable(on3dm::TCODE_OBJECT_TABLE);
  });
  ASSERT_TRUE(ours.written);
  const std::string expected = object_record(reference_file(c.reference));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ("", describe_difference(expected, object_record(ours.bytes)));
}

// One instance runs per toolkit archive, and each is named by NamedAfterReference.
INSTANTIATE_TEST_SUITE_P(Toolkit, RecordReference, ::testing::ValuesIn(toolkit_archives()), NamedAfterReference());

}  // namespace
