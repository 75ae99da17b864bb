#include "nurbs_surface.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A count of doubles as a byte size, or 0 when the count is not positive or
// the byte size does not fit size_t.
std::size_t byte_size_of_doubles(long long count) {
  if (count <= 0 || static_cast<unsigned long long>(count) > SIZE_MAX / sizeof(double))
    return 0;
  return static_cast<std::size_t>(count) * sizeof(double);
}

// Raw storage for `count` doubles (not initialised), or null when it cannot be had.
double* allocate_doubles(long long count) {
  const std::size_t bytes = byte_size_of_doubles(count);
  if (bytes == 0)
    return nullptr;
  return static_cast<double*>(std::malloc(bytes));
}

bool fits_int(long long value) {
  return value >= INT_MIN && value <= INT_MAX;
}

}  // namespace

ON_NurbsSurface::ON_NurbsSurface(int dimension, bool is_rational, int order0, int order1,
                                 int cv_count0, int cv_count1) {
  if (dimension < 1 || order0 < 2 || order1 < 2 || cv_count0 < order0 || cv_count1 < order1)
    return;
  // A point size beyond the int range cannot be kept: the surface stays empty.
  const long long cv_size = static_cast<long long>(dimension) + (is_rational ? 1 : 0);
  if (!fits_int(cv_size))
    return;

  m_dim = dimension;
  m_is_rat = is_rational ? 1 : 0;
  m_order[0] = order0;
  m_order[1] = order1;
  m_cv_count[0] = cv_count0;
  m_cv_count[1] = cv_count1;

  // The strides and the total point count must fit an int, the type they are
  // kept and written in; when they do not, the point storage cannot be had.
  const long long stride0 = cv_size * cv_count1;
  const long long point_count = static_cast<long long>(cv_count0) * cv_count1;
  m_cv_stride[1] = static_cast<int>(cv_size);
  if (fits_int(stride0) && fits_int(point_count)) {
    m_cv_stride[0] = static_cast<int>(stride0);
    const long long value_count = point_count * cv_size;  // below 2^62: no overflow
    m_cv = allocate_doubles(value_count);
  }

  for (int dir = 0; dir < 2; dir++) {
    const long long knot_count = static_cast<long long>(m_order[dir]) + m_cv_count[dir] - 2;
    if (fits_int(knot_count))
      m_knot[dir] = allocate_doubles(knot_count);
  }
}

ON_NurbsSurface::~ON_NurbsSurface() {
  std::free(m_cv);
  std::free(m_knot[0]);
  std::free(m_knot[1]);
}

int ON_NurbsSurface::Order(int dir) const {
  return m_order[dir ? 1 : 0];
}

int ON_NurbsSurface::KnotCount(int dir) const {
  const int d = dir ? 1 : 0;
  const long long knot_count = static_cast<long long>(m_order[d]) + m_cv_count[d] - 2;
  if (knot_count > INT_MAX)
    return INT_MAX;
  if (knot_count < INT_MIN)
    return INT_MIN;
  return static_cast<int>(knot_count);
}

int ON_NurbsSurface::CVCount(int dir) const {
  return m_cv_count[dir ? 1 : 0];
}

bool ON_NurbsSurface::SetKnot(int dir, int knot_index, double knot_value) {
  const int d = dir ? 1 : 0;
  if (knot_index < 0 || knot_index >= KnotCount(d) || m_knot[d] == nullptr)
    return false;
  m_knot[d][knot_index] = knot_value;
  return true;
}

double ON_NurbsSurface::Knot(int dir, int knot_index) const {
  const int d = dir ? 1 : 0;
  if (knot_index < 0 || knot_index >= KnotCount(d) || m_knot[d] == nullptr)
    return ON_UNSET_VALUE;
  return m_knot[d][knot_index];
}

double* ON_NurbsSurface::CV(int i, int j) {
  return const_cast<double*>(static_cast<const ON_NurbsSurface*>(this)->CV(i, j));
}

const double* ON_NurbsSurface::CV(int i, int j) const {
  if (m_cv == nullptr || i < 0 || j < 0 || i >= m_cv_count[0] || j >= m_cv_count[1])
    return nullptr;
  const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(i) * m_cv_stride[0] +
                                static_cast<std::ptrdiff_t>(j) * m_cv_stride[1];
  return m_cv + offset;
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_3dPoint& point) {
  double* cv = CV(i, j);
  if (cv == nullptr)
    return false;
  cv[0] = point.x;
  if (m_dim > 1)
    cv[1] = point.y;
  if (m_dim > 2)
    cv[2] = point.z;
  if (m_is_rat)
    cv[m_dim] = 1.0;
  return true;
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_4dPoint& point) {
  double* cv = CV(i, j);
  if (cv == nullptr)
    return false;
  if (m_is_rat) {
    cv[0] = point.x;
    if (m_dim > 1)
      cv[1] = point.y;
    if (m_dim > 2)
      cv[2] = point.z;
    cv[m_dim] = point.w;
    return true;
  }
  // A point at infinity has no projection.
  if (point.w == 0.0)
    return false;
  cv[0] = point.x / point.w;
  if (m_dim > 1)
    cv[1] = point.y / point.w;
  if (m_dim > 2)
    cv[2] = point.z / point.w;
  return true;
}
