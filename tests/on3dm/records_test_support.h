// Helpers of the record and settings tests: archives written into memory,
// chunks found in them, and surfaces read from the reference GO files.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binary_archive.h"
#include "nurbs_surface.h"

namespace records_test {

using Bytes = std::vector<unsigned char>;

Bytes read_file(const std::string& path);
// A test name from a reference archive's file name: "worked-v-1.3dm" gives "worked_v_1".
std::string test_name_of(const std::string& reference);
std::string ref_path(const std::string& name);

// Writes the start section at `version`, then calls `write_records`, into a
// fresh ON_BinaryFile over a temporary file; returns the file's bytes.
// `records_written` receives what `write_records` returned.
Bytes write_archive(int version, const std::function<bool(ON_BinaryArchive&)>& write_records,
                    bool* records_written = nullptr);

// A chunk inside an archive: where its header starts and its whole size.
struct Chunk {
  std::size_t offset = 0;
  std::size_t size = 0;
  std::size_t data_offset = 0;  // after the header
  unsigned int typecode = 0;
};

// The version digits of the header, and from them the size of the value field
// of every chunk header.
int header_version(const Bytes& archive);
int value_field_size(const Bytes& archive);

// The top-level chunks after the 32-byte header, in file order.
std::vector<Chunk> top_level_chunks(const Bytes& archive);

// The chunks directly inside a long chunk, whose data holds nothing else.
std::vector<Chunk> nested_chunks(const Bytes& archive, const Chunk& parent);

// The first chunk with `typecode` in `chunks`; a chunk of size 0 when absent.
Chunk find_chunk(const std::vector<Chunk>& chunks, unsigned int typecode);

Bytes chunk_bytes(const Bytes& archive, const Chunk& chunk);

// "" when equal, else where and how the two differ.
std::string describe_difference(const Bytes& expected, const Bytes& actual);

// A spline surface as the GO file gives it (SISL's conventions).
struct GoSurface {
  int dimension = 0;
  bool rational = false;
  int count1 = 0, order1 = 0, count2 = 0, order2 = 0;
  std::vector<double> knots1, knots2;
  std::vector<double> coefficients;  // first direction fastest; homogeneous when rational
};

GoSurface read_go_surface(const std::string& path);

// The reference harness's conversion: directions exchanged, end knots dropped,
// 2nd and 3rd coordinates exchanged. A rational GO surface becomes a
// non-rational surface of the projected points, or with `keep_rational` a
// rational one of the homogeneous points.
std::unique_ptr<ON_NurbsSurface> nurbs_surface_from_go(const GoSurface& go, bool keep_rational);

}  // namespace records_test
