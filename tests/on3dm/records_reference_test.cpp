// The layer and object records, byte for byte against the toolkit's archives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "records.h"
#include "records_test_support.h"
#include "typecodes.h"

namespace {

using namespace records_test;

struct RecordCase {
  const char* go_file;
  int version;
  const char* reference;
  bool keep_rational;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
  return out << c.reference;
}

const RecordCase record_cases[] = {
    {"worked.g2", 1, "worked-v1.3dm", false},
    {"worked.g2", 2, "worked-v2.3dm", false},
    {"worked.g2", 3, "worked-v3.3dm", false},
    {"worked.g2", 4, "worked-v4.3dm", false},
    {"worked.g2", 5, "worked-v5.3dm", false},
    {"worked.g2", 50, "worked-v50.3dm", false},
    {"worked.g2", 60, "worked-v60.3dm", false},
    {"worked.g2", 0, "worked-v0.3dm", false},
    {"worked.g2", -1, "worked-v-1.3dm", false},
    {"worked.g2", 3, "worked-emptyuser-v3.3dm", false},
    {"worked.g2", 5, "worked-emptyuser-v5.3dm", false},
    {"unclamped.g2", 3, "unclamped-v3.3dm", false},
    {"unclamped.g2", 5, "unclamped-v5.3dm", false},
    {"rational.g2", 3, "rational-v3.3dm", false},
    {"rational.g2", 5, "rational-v5.3dm", false},
    {"rational.g2", 3, "rational-rat-v3.3dm", true},
    {"rational.g2", 5, "rational-rat-v5.3dm", true},
    {"big.g2", 3, "big-v3.3dm", false},
    {"big.g2", 5, "big-v5.3dm", false},
};

// The layer record, or at version 1 the top-level layer chunk.
Bytes layer_record(const Bytes& archive, int version) {
  const std::vector<Chunk> top = top_level_chunks(archive);
  if (version == 1)
    return chunk_bytes(archive, find_chunk(top, on3dm::TCODE_LAYER));
  const Chunk table = find_chunk(top, on3dm::TCODE_LAYER_TABLE);
  if (table.size == 0)
    return Bytes();
  return chunk_bytes(archive, find_chunk(nested_chunks(archive, table), on3dm::TCODE_LAYER_RECORD));
}

Bytes object_record(const Bytes& archive) {
  const Chunk table = find_chunk(top_level_chunks(archive), on3dm::TCODE_OBJECT_TABLE);
  if (table.size == 0)
    return Bytes();
  return chunk_bytes(archive, find_chunk(nested_chunks(archive, table), on3dm::TCODE_OBJECT_RECORD));
}

class RecordReference : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordReference, LayerRecordMatches) {
  const RecordCase& c = GetParam();
  bool written = false;
  const Bytes archive = write_archive(c.version, [](ON_BinaryArchive& a) {
    if (a.Archive3dmVersion() == 1)
      return on3dm::write_default_layer(a);
    return a.BeginWrite3dmTable(on3dm::TCODE_LAYER_TABLE) && on3dm::write_default_layer(a) &&
           a.EndWrite3dmTable(on3dm::TCODE_LAYER_TABLE);
  }, &written);
  ASSERT_TRUE(written);
  const Bytes expected = layer_record(read_file(ref_path(c.reference)), c.version);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ("", describe_difference(expected, layer_record(archive, c.version)));
}

TEST_P(RecordReference, ObjectRecordMatches) {
  const RecordCase& c = GetParam();
  const auto surface = nurbs_surface_from_go(read_go_surface(ref_path(c.go_file)), c.keep_rational);
  ASSERT_TRUE(surface->IsValid());
  bool written = false;
  const Bytes archive = write_archive(c.version, [&](ON_BinaryArchive& a) {
    return a.BeginWrite3dmTable(on3dm::TCODE_OBJECT_TABLE) && on3dm::write_surface_object(a, *surface) &&
           a.EndWrite3dmTable(on3dm::TCODE_OBJECT_TABLE);
  }, &written);
  ASSERT_TRUE(written);
  const Bytes expected = object_record(read_file(ref_path(c.reference)));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ("", describe_difference(expected, object_record(archive)));
}

std::string case_name(const ::testing::TestParamInfo<RecordCase>& info) {
  return test_name_of(info.param.reference);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, RecordReference, ::testing::ValuesIn(record_cases), case_name);

}  // namespace
