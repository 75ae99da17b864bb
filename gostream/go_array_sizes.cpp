/*
 * Turns a GO surface's int counts into array sizes using 64-bit arithmetic, so no product can
 * overflow. A negative or oversized request throws the same std::length_error std::vector would.
 */
#include "go_array_sizes.h"

#include <stdexcept>
#include <vector>

namespace {

// What std::vector says when it is asked for a negative or too large size.
[[noreturn]] void throw_too_large()
{
  throw std::length_error("cannot create std::vector larger than max_size()");
}

std::uint64_t magnitude(std::int64_t value)
{
  // Negating in unsigned arithmetic also handles INT64_MIN without overflow.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

std::size_t knot_array_size(int count, int order)
{
  const std::int64_t size = std::int64_t(count) + order;
  if (size < 0)
    throw_too_large();
  return static_cast<std::size_t>(size);
}

std::size_t vertex_array_size(int in1, int in2, std::int64_t numbers_per_vertex)
{
  if (in1 == 0 || in2 == 0 || numbers_per_vertex == 0)
    return 0;
  // The product is negative when an odd number of factors are, e.g. in1 = -2, in2 = 3, 4 per
  // vertex.
  const bool negative = ((in1 < 0) != (in2 < 0)) != (numbers_per_vertex < 0);
  if (negative)
    throw_too_large();
  const std::uint64_t max_size = std::vector<double>().max_size();
  // Each factor is at most 2^31.
  const std::uint64_t vertices = magnitude(in1) * magnitude(in2);  // below 2^62
  const std::uint64_t per_vertex = magnitude(numbers_per_vertex);
  // Dividing instead of multiplying keeps the test itself from overflowing.
  if (vertices > max_size / per_vertex)
    throw_too_large();
  return static_cast<std::size_t>(vertices * per_vertex);
}
