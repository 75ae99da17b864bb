// The toolkit's validity test: exact comparisons only, control points unchecked.
#include "nurbs_surface.h"

#include <cmath>

namespace {

// NaN and the infinities fail isfinite, and the unset marker is refused explicitly, so a knot must
// be an ordinary set number.
bool is_valid_double(double value) {
  return value != ON_UNSET_VALUE && std::isfinite(value);
}

// These preconditions come before any knot is read; with them there are order + count - 2 knots,
// e.g. order 4 and count 5 give 7.
bool is_valid_knot_vector(int order, int cv_count, const double* knot) {
  if (order < 2 || cv_count < order || knot == nullptr)
    return false;
  const long long knot_count = static_cast<long long>(order) + cv_count - 2;
  for (long long k = 0; k < knot_count; k++) {
    if (!is_valid_double(knot[k]))
      return false;
  }
  // The domain must not be empty at either end; with order 4 and count 5 this means knot[2] <
  // knot[3] and knot[3] < knot[4].
  if (!(knot[order - 2] < knot[order - 1]))
    return false;
  if (!(knot[cv_count - 2] < knot[cv_count - 1]))
    return false;
  for (long long k = 0; k + 1 < knot_count; k++) {
    if (!(knot[k + 1] >= knot[k]))
      return false;
  }
  // No value may repeat order or more times: knot[k + order - 1] must exceed knot[k], and the last
  // k reaches index knot_count - 1.
  for (long long k = 0; k <= cv_count - 2; k++) {
    if (!(knot[k + order - 1] > knot[k]))
      return false;
  }
  return true;
}

}  // namespace

bool ON_NurbsSurface::IsValid(ON_TextLog* /*text_log*/) const {
  if (m_dim <= 0)
    return false;
  if (m_cv == nullptr)
    return false;
  const long long cv_size = CVSize();
  for (int dir = 0; dir < 2; dir++) {
    if (m_order[dir] < 2 || m_cv_count[dir] < m_order[dir] || m_knot[dir] == nullptr)
      return false;
    if (!is_valid_knot_vector(m_order[dir], m_cv_count[dir], m_knot[dir]))
      return false;
    if (m_cv_stride[dir] < cv_size)
      return false;
  }
  // Either packing is accepted; e.g. a rational 3D surface (cv_size 4) with counts 5 x 6 built by
  // the constructor has strides 24 and 4, and b0 is 24, so the direction-1-fastest test passes.
  const long long a0 = cv_size;
  const long long a1 = cv_size * m_cv_count[0];
  const long long b0 = cv_size * m_cv_count[1];
  const long long b1 = cv_size;
  const bool direction_1_fastest_fails = m_cv_stride[0] < b0 || m_cv_stride[1] < b1;
  const bool direction_0_fastest_fails = m_cv_stride[0] < a0 || m_cv_stride[1] < a1;
  if (direction_0_fastest_fails && direction_1_fastest_fails)
    return false;
  return true;
}
