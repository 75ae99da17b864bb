// The GO surface reader written the plain way, one operator>> per number into
// arrays of full size: the model the fast reader is compared with. Only for
// small surfaces, since it allocates what the counts claim.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <vector>

namespace go_test {

struct OperatorReadSurface {
  int idim = 0, rational = 0;
  int in1 = 0, ik1 = 0, in2 = 0, ik2 = 0;
  std::vector<double> et1, et2, coef;
};

inline std::size_t model_array_size(std::int64_t size)
{
  // What std::vector(n) makes of a negative size; the model is not meant
  // for sizes that do not fit in memory.
  if (size < 0)
    throw std::length_error("cannot create std::vector larger than max_size()");
  if (size > (std::int64_t(1) << 24))
    throw std::logic_error("too large for the model reader");
  return static_cast<std::size_t>(size);
}

inline OperatorReadSurface read_with_operators(std::istream& is)
{
  int class_type = 0;
  is >> class_type;
  if (class_type != 200)
    throw std::runtime_error("stream given to readGoSurface() does not contain surface type.");
  int unused = 0;
  is >> unused >> unused >> unused;
  OperatorReadSurface s;
  is >> s.idim >> s.rational;
  is >> s.in1 >> s.ik1;
  s.et1.assign(model_array_size(std::int64_t(s.in1) + s.ik1), 0.0);
  for (double& knot : s.et1)
    is >> knot;
  is >> s.in2 >> s.ik2;
  s.et2.assign(model_array_size(std::int64_t(s.in2) + s.ik2), 0.0);
  for (double& knot : s.et2)
    is >> knot;
  const std::int64_t per_vertex = std::int64_t(s.idim) + (s.rational != 0 ? 1 : 0);
  const std::int64_t vertices = std::int64_t(s.in1) * s.in2;
  const std::int64_t limit = std::int64_t(1) << 24;
  if (vertices < -limit || vertices > limit || per_vertex < -limit || per_vertex > limit)
    throw std::logic_error("too large for the model reader");
  s.coef.assign(model_array_size(vertices * per_vertex), 0.0);
  for (double& number : s.coef)
    is >> number;
  return s;
}

}  // namespace go_test
