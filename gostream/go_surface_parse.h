// The numbers of one GO spline surface, as read from a stream before SISL
// builds its record from them.
#pragma once

#include <cstddef>
#include <istream>

#include "large_array_allocator.h"
#include "stream_number_reader.h"

struct ParsedGoSurface {
  int idim = 0;
  bool rational = false;
  int in1 = 0, ik1 = 0;
  int in2 = 0, ik2 = 0;
  // The sizes the counts call for ...
  std::size_t knot_count1 = 0, knot_count2 = 0, vertex_number_count = 0;
  // ... and what was read of them: shorter only when the stream failed.
  NumberArray et1, et2, coef;
  bool stream_failed = false;  // a number was missing or malformed
};

// Reads the class type, the header, the dimension, the rational flag, both
// directions and the vertices, and stops at the first number that fails;
// what was not read is left at 0. Memory grows with what was read, never
// beyond what the rest of the stream can hold. Throws std::runtime_error
// when the class type is not 200 (or missing), std::length_error for a
// negative or oversized count + order or number of vertex numbers.
ParsedGoSurface parse_go_surface(std::istream& is,
                                 std::size_t block_size = StreamNumberReader::default_block_size);
