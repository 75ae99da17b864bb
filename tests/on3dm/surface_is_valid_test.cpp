// ON_NurbsSurface::IsValid: which surfaces the toolkit accepts.

// GCC 12 warns falsely about the brace-initialised vectors of the case table.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "nurbs_surface.h"

namespace {

// Cases expect any non-finite knot (NaN or either infinity) to make the surface invalid, yet
// expect NaN or infinite control-point values to pass.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Each table entry gives order+count-2 knots, the openNURBS knot count (worked0: 3+5-2=6). build
// reads them with knots.at, so a shorter vector throws std::out_of_range instead of reading past
// the end.
struct Direction {
  int order;
  int count;
  std::vector<double> knots;
};

// The name is also the gtest case name, so it must be unique and use only letters, digits and
// underscores.
struct ValidityCase {
  const char* name;
  bool valid;
  Direction dir0;
  Direction dir1;
  int dimension = 3;
  bool rational = false;
  double cv_value = 0.0;  // every control-point value, weights included
};

// Lets gtest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const ValidityCase& c) {
  return out << c.name;
}

const Direction worked0 = {3, 5, {0, 0, 1, 2, 3, 3}};
const Direction worked1 = {4, 4, {0, 0, 0, 1, 1, 1}};
const Direction linear = {2, 2, {0, 1}};

// Unlisted fields keep their defaults: three dimensions, non-rational, all values zero. For
// example, knots 0 0 1 1 1 2 2 repeat the interior knot 1 three times, equal to order 3, so that
// case expects invalid; twice (order minus one) passes.
std::vector<ValidityCase> validity_cases() {
  return {
    {"worked_example", true, worked0, worked1},
    {"directions_exchanged", true, worked1, worked0},
    {"unclamped", true, {3, 4, {1, 2, 3, 4, 5}}, {3, 4, {1, 2, 3, 4, 5}}},
    {"knots_outside_the_domain", true, {4, 4, {-1, 0, 0, 1, 1, 1}}, linear},
    {"negative_knots", true, {3, 3, {-5, -4, -3, -2}}, linear},
    {"interior_multiplicity_order_minus_one", true, {3, 6, {0, 0, 1, 1, 2, 3, 3}}, linear},
    {"interior_multiplicity_order", false, {3, 6, {0, 0, 1, 1, 1, 2, 2}}, linear},
    {"interior_multiplicity_order_in_direction_1", false, linear, {3, 6, {0, 0, 1, 1, 1, 2, 2}}},
    {"order_2_increasing", true, linear, linear},
    {"order_2_equal", false, {2, 2, {1, 1}}, linear},
    {"order_2_decreasing", false, {2, 2, {1, 0}}, linear},
    {"tiny_first_span_has_no_tolerance", true, {2, 2, {0, 1e-300}}, linear},
    {"first_span_empty", false, {3, 5, {0, 1, 1, 2, 3, 3}}, linear},
    {"last_span_empty", false, {3, 5, {0, 0, 1, 2, 2, 3}}, linear},
    {"decrease_outside_the_domain", false, {3, 4, {2, 1, 2, 3, 4}}, linear},
    {"decrease_inside_the_domain", false, {3, 5, {0, 0, 2, 1, 3, 3}}, linear},
    {"decrease_in_direction_1", false, linear, {3, 4, {2, 1, 2, 3, 4}}},
    {"unset_knot", false, {3, 4, {ON_UNSET_VALUE, 2, 3, 4, 5}}, linear},
    {"unset_knot_in_direction_1", false, linear, {3, 4, {ON_UNSET_VALUE, 2, 3, 4, 5}}},
    {"knot_next_to_the_unset_value", true, {3, 4, {std::nextafter(ON_UNSET_VALUE, 0.0), 2, 3, 4, 5}}, linear},
    {"nan_knot", false, {3, 4, {nan, 2, 3, 4, 5}}, linear},
    {"nan_knot_at_the_end", false, {3, 4, {1, 2, 3, 4, nan}}, linear},
    {"minus_infinite_knot", false, {3, 4, {-inf, 2, 3, 4, 5}}, linear},
    {"infinite_knot", false, {3, 4, {1, 2, 3, 4, inf}}, linear},
    {"largest_finite_knot", true, {3, 4, {1, 2, 3, 4, std::numeric_limits<double>::max()}}, linear},
    {"nan_control_points", true, worked0, worked1, 3, false, nan},
    {"infinite_control_points", true, worked0, worked1, 3, false, inf},
    {"rational_weights_zero", true, worked0, worked1, 3, true, 0.0},
    {"rational_weights_nan", true, worked0, worked1, 3, true, nan},
    {"dimension_1", true, linear, linear, 1},
    {"dimension_2", true, linear, linear, 2},
    {"dimension_4", true, linear, linear, 4},
    {"dimension_0", false, linear, linear, 0},
    {"order_1", false, {1, 2, {0, 1, 2}}, linear},
    {"count_below_order", false, {3, 2, {0, 1, 2}}, linear},
  };
}

// Builds the surface with the case's dimension, rational flag, orders and counts, then sets every
// knot and fills every control point. CVSize covers the weight on rational surfaces, so the weight
// cases set weights to cv_value too.
std::unique_ptr<ON_NurbsSurface> build(const ValidityCase& c) {
  auto surface = std::make_unique<ON_NurbsSurface>(c.dimension, c.rational, c.dir0.order, c.dir1.order,
                                                   c.dir0.count, c.dir1.count);
  // Indexes the two Direction fields by direction number so one loop sets knots for both.
  const Direction* dirs[2] = {&c.dir0, &c.dir1};
  for (int dir = 0; dir < 2; dir++) {
    for (int k = 0; k < surface->KnotCount(dir); k++)
      surface->SetKnot(dir, k, dirs[dir]->knots.at(k));
  }
  for (int i = 0; i < surface->CVCount(0); i++) {
    for (int j = 0; j < surface->CVCount(1); j++) {
      double* cv = surface->CV(i, j);
      for (int k = 0; k < surface->CVSize(); k++)
        cv[k] = c.cv_value;
    }
  }
  return surface;
}

class Validity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Validity, MatchesTheToolkit) {
  const ValidityCase& c = GetParam();
  // A null text log means IsValid reports only its boolean, with no explanation text.
  EXPECT_EQ(c.valid, build(c)->IsValid(nullptr));
}

std::string case_name(const ::testing::TestParamInfo<ValidityCase>& info) {
  return info.param.name;
}

// Creates one test per table entry, named from the case, such as
// IsValid/Validity.MatchesTheToolkit/worked_example.
INSTANTIATE_TEST_SUITE_P(IsValid, Validity, ::testing::ValuesIn(validity_cases()), case_name);

// Knots 0 1 2 ... in both directions.
void set_uniform_knots(ON_NurbsSurface& surface) {
  // Strictly increasing knots 0,1,2,... make both directions acceptable, so a stride test can fail
  // only through its strides.
  for (int dir = 0; dir < 2; dir++) {
    for (int k = 0; k < surface.KnotCount(dir); k++)
      surface.SetKnot(dir, k, k);
  }
}

// The stride tests: either direction may run fastest, as long as points do not overlap.
TEST(IsValidStrides, DirectionZeroFastestIsAccepted) {
  ON_NurbsSurface surface(3, false, 2, 2, 2, 3);
  set_uniform_knots(surface);
  // Point (i,j) starts at 3i+6j: offsets 0,3,6,9,12,15 for i<2, j<3, each holding 3 doubles, so no
  // two points share storage.
  surface.m_cv_stride[0] = 3;
  surface.m_cv_stride[1] = 6;
  EXPECT_TRUE(surface.IsValid());
}

TEST(IsValidStrides, OverlappingPointsAreRefused) {
  ON_NurbsSurface surface(3, false, 2, 2, 2, 3);
  set_uniform_knots(surface);
  // Confirms the default layout passes, so the failures below come from the strides alone.
  ASSERT_TRUE(surface.IsValid());
  // Points (1,0) and (0,1) both start at offset 3.
  surface.m_cv_stride[0] = 3;
  surface.m_cv_stride[1] = 3;
  EXPECT_FALSE(surface.IsValid());
  // Point (0,1) starts at offset 2, inside point (0,0), which occupies offsets 0 to 2.
  surface.m_cv_stride[0] = 9;
  surface.m_cv_stride[1] = 2;  // below cvsize
  EXPECT_FALSE(surface.IsValid());
}

}  // namespace
