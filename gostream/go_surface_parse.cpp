/*
 * Reads one GO surface in the order the format lays it out: the class type, three ignored header
 * numbers, dimension and rational flag, then count, order and knots for each direction, then the
 * vertex numbers. Each array's size is computed before reading it, but read_numbers grows the
 * array in pieces, so memory follows what the stream actually supplied. A failed number stops
 * further filling, and the failure is recorded at the end.
 */
#include "go_surface_parse.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "go_array_sizes.h"

namespace {

constexpr int surface_class_type = 200;

// Where the stream cannot tell how much it still holds, an array starts at
// this many numbers and doubles as it fills.
constexpr std::uint64_t unbounded_first_reservation = std::uint64_t(1) << 16;

// Numbers are read in pieces of this many, zeroed first and then filled.
constexpr std::size_t piece_size = 4096;

void read_numbers(StreamNumberReader& reader, NumberArray& out, std::size_t count)
{
  const std::uint64_t bound = reader.numbers_left_bound();
  // Reserves at most what the stream can still hold: a count of 10^9 with room for only 1000 more
  // numbers reserves 1000.
  const std::uint64_t first = bound == UINT64_MAX ? unbounded_first_reservation : bound;
  out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, first)));
  while (out.size() < count) {
    const std::size_t start = out.size();
    const std::size_t piece = std::min(count - start, piece_size);
    if (start + piece > out.capacity())
      out.reserve(std::min(count, std::max(start + piece, 2 * out.capacity())));
    out.resize(start + piece);
    const std::size_t read = reader.read(out.data() + start, piece);
    if (read < piece) {
      out.resize(start + read + 1);  // the failing read's value stays
      return;
    }
  }
}

}  // namespace

ParsedGoSurface parse_go_surface(std::istream& is, std::size_t block_size)
{
  StreamNumberReader reader(is, block_size);
  int class_type = 0;
  reader.read(class_type);
  // A missing class type leaves 0 here and is rejected the same way.
  if (class_type != surface_class_type)
    throw std::runtime_error("stream given to readGoSurface() does not contain surface type.");
  for (int i = 0; i < 3; ++i) {
    int unused = 0;
    reader.read(unused);
  }

  ParsedGoSurface surface;
  int rational = 0;
  reader.read(surface.idim);
  reader.read(rational);
  surface.rational = rational != 0;

  reader.read(surface.in1);
  reader.read(surface.ik1);
  surface.knot_count1 = knot_array_size(surface.in1, surface.ik1);
  read_numbers(reader, surface.et1, surface.knot_count1);

  reader.read(surface.in2);
  reader.read(surface.ik2);
  surface.knot_count2 = knot_array_size(surface.in2, surface.ik2);
  read_numbers(reader, surface.et2, surface.knot_count2);

  // A rational surface adds a weight to each vertex: dimension 3 gives 4 numbers.
  const std::int64_t numbers_per_vertex = std::int64_t(surface.idim) + (surface.rational ? 1 : 0);
  surface.vertex_number_count = vertex_array_size(surface.in1, surface.in2, numbers_per_vertex);
  read_numbers(reader, surface.coef, surface.vertex_number_count);

  surface.stream_failed = reader.failed();
  return surface;
}
