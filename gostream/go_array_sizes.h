// Sizes of the arrays that a GO surface's counts call for, worked out in
// 64-bit arithmetic before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

// count + order knots. Throws std::length_error when that is negative.
std::size_t knot_array_size(int count, int order);

// in1 * in2 * numbers_per_vertex, without overflow. Throws std::length_error
// when that is negative or more than a std::vector<double> can hold.
std::size_t vertex_array_size(int in1, int in2, std::int64_t numbers_per_vertex);
