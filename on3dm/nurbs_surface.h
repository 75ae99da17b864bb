#pragma once

#include "points.h"

// The toolkit's marker of a double that has not been set.
constexpr double ON_UNSET_VALUE = -1.23432101234321e+308;

// A NURBS surface as the toolkit stores it: direction 1 runs fastest in the
// control-point array, and each direction holds order + count - 2 knots.
class ON_NurbsSurface {
public:
  // Leaves an empty surface (every field 0, no storage) for a dimension below 1,
  // an order below 2 or a count below its order. Storage that cannot be had
  // stays null, and IsValid() then refuses the surface.
  ON_NurbsSurface(int dimension, bool is_rational, int order0, int order1, int cv_count0, int cv_count1);
  ~ON_NurbsSurface();
  ON_NurbsSurface(const ON_NurbsSurface&) = delete;
  ON_NurbsSurface& operator=(const ON_NurbsSurface&) = delete;

  int Dimension() const { return m_dim; }
  bool IsRational() const { return m_is_rat != 0; }
  int CVSize() const { return m_is_rat ? m_dim + 1 : m_dim; }
  int Order(int dir) const;
  int KnotCount(int dir) const;  // order + count - 2; -2 on an empty surface
  int CVCount(int dir) const;    // 0 on an empty surface

  bool SetKnot(int dir, int knot_index, double knot_value);
  double Knot(int dir, int knot_index) const;

  // Stores x, y, z (as far as the dimension goes), and weight 1 on a rational surface.
  bool SetCV(int i, int j, const ON_3dPoint& point);
  // Stores the homogeneous point on a rational surface, its projection otherwise.
  bool SetCV(int i, int j, const ON_4dPoint& point);
  // Control point (i, j), null outside the counts or without storage.
  double* CV(int i, int j);
  const double* CV(int i, int j) const;

  bool IsValid(ON_TextLog* text_log = nullptr) const;

  int m_dim = 0;
  int m_is_rat = 0;
  int m_order[2] = {0, 0};
  int m_cv_count[2] = {0, 0};
  int m_cv_stride[2] = {0, 0};
  double* m_knot[2] = {nullptr, nullptr};
  double* m_cv = nullptr;
};
