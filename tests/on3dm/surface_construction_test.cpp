// ON_NurbsSurface: construction, the counts, and the knot and point setters.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "nurbs_surface.h"

// Storage requests beyond what the address space holds must come back null,
// not abort the sanitizer build.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  // Without this option, an impossible allocation under AddressSanitizer reports an error and
  // aborts. With it, the allocator returns null, which the storage-less cases depend on.
  return "allocator_may_return_null=1";
}
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Same option for compilers that announce the sanitizer through __has_feature instead of
// __SANITIZE_ADDRESS__.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
#endif
#endif

namespace {

struct Arguments {
  const char* name;
  int dimension;
  bool rational;
  int order0, order1, count0, count1;
};

std::ostream& operator<<(std::ostream& out, const Arguments& a) {
  return out << a.name;
}

// Test names come from the `name` field, so each name must be a valid test identifier.
std::string case_name(const ::testing::TestParamInfo<Arguments>& info) {
  return info.param.name;
}

// Every argument list the constructor refuses: the surface stays empty.
const Arguments refused_arguments[] = {
    {"dimension_0", 0, false, 3, 4, 5, 4},
    {"dimension_negative", -3, false, 3, 4, 5, 4},
    {"dimension_0_rational", 0, true, 3, 4, 5, 4},
    {"order0_1", 3, false, 1, 4, 5, 4},
    {"order1_1", 3, false, 3, 1, 5, 4},
    {"order0_negative", 3, false, -2, 4, 5, 4},
    {"count0_below_order", 3, false, 3, 4, 2, 4},
    {"count1_below_order", 3, false, 3, 4, 5, 3},
    {"count0_negative", 3, false, 3, 4, -5, 4},
    {"count1_negative", 3, false, 3, 4, 5, -4},
    {"counts_int_min", 3, false, 2, 2, INT_MIN, INT_MIN},
    {"everything_zero", 0, false, 0, 0, 0, 0},
};

class RefusedArguments : public ::testing::TestWithParam<Arguments> {};

TEST_P(RefusedArguments, LeaveAnEmptySurface) {
  const Arguments& a = GetParam();
  ON_NurbsSurface surface(a.dimension, a.rational, a.order0, a.order1, a.count0, a.count1);
  EXPECT_EQ(0, surface.Dimension());
  EXPECT_FALSE(surface.IsRational());
  EXPECT_EQ(0, surface.CVSize());
  for (int dir = 0; dir < 2; dir++) {
    EXPECT_EQ(0, surface.Order(dir));
    // KnotCount is order+count-2, so an empty surface with both at 0 reports -2.
    EXPECT_EQ(-2, surface.KnotCount(dir));
    EXPECT_EQ(0, surface.CVCount(dir));
    EXPECT_EQ(0, surface.m_cv_stride[dir]);
    EXPECT_EQ(nullptr, surface.m_knot[dir]);
    EXPECT_FALSE(surface.SetKnot(dir, 0, 1.0));
  }
  EXPECT_EQ(nullptr, surface.m_cv);
  EXPECT_EQ(nullptr, surface.CV(0, 0));
  EXPECT_FALSE(surface.SetCV(0, 0, ON_3dPoint(1, 2, 3)));
  EXPECT_FALSE(surface.SetCV(0, 0, ON_4dPoint(1, 2, 3, 1)));
  EXPECT_FALSE(surface.IsValid());
}

INSTANTIATE_TEST_SUITE_P(Constructor, RefusedArguments, ::testing::ValuesIn(refused_arguments), case_name);

TEST(Constructor, KeepsTheArgumentsAndLaysOutDirectionOneFastest) {
  ON_NurbsSurface surface(3, false, 3, 4, 5, 4);
  EXPECT_EQ(3, surface.Dimension());
  EXPECT_FALSE(surface.IsRational());
  EXPECT_EQ(3, surface.CVSize());
  EXPECT_EQ(3, surface.Order(0));
  EXPECT_EQ(4, surface.Order(1));
  EXPECT_EQ(5, surface.CVCount(0));
  EXPECT_EQ(4, surface.CVCount(1));
  EXPECT_EQ(6, surface.KnotCount(0));
  EXPECT_EQ(6, surface.KnotCount(1));
  // Direction 1 runs fastest: stride 1 is CVSize, 3, and stride 0 is 3*4, 12. So CV(2, 1) starts
  // 2*12+1*3 = 27 doubles into m_cv.
  EXPECT_EQ(12, surface.m_cv_stride[0]);
  EXPECT_EQ(3, surface.m_cv_stride[1]);
  ASSERT_NE(nullptr, surface.m_cv);
  EXPECT_EQ(surface.m_cv + 2 * 12 + 1 * 3, surface.CV(2, 1));
  EXPECT_EQ(surface.m_cv + 4 * 12 + 3 * 3, surface.CV(4, 3));
}

TEST(Constructor, RationalPointsCarryAWeight) {
  ON_NurbsSurface surface(3, true, 2, 3, 2, 3);
  EXPECT_TRUE(surface.IsRational());
  EXPECT_EQ(1, surface.m_is_rat);
  // With the weight, CVSize is 4, so stride 0 is 4*3 = 12. The knot counts are 2+2-2 = 2 and 3+3-2
  // = 4.
  EXPECT_EQ(4, surface.CVSize());
  EXPECT_EQ(4, surface.m_cv_stride[1]);
  EXPECT_EQ(12, surface.m_cv_stride[0]);
  EXPECT_EQ(2, surface.KnotCount(0));
  EXPECT_EQ(4, surface.KnotCount(1));
}

TEST(SetKnot, AcceptsExactlyTheKnotIndices) {
  ON_NurbsSurface surface(3, false, 3, 4, 5, 4);
  for (int dir = 0; dir < 2; dir++) {
    // Only indices 0 through KnotCount-1 are accepted; -1 and KnotCount are refused at both ends.
    EXPECT_FALSE(surface.SetKnot(dir, -1, 0.5));
    EXPECT_FALSE(surface.SetKnot(dir, surface.KnotCount(dir), 0.5));
    for (int k = 0; k < surface.KnotCount(dir); k++) {
      EXPECT_TRUE(surface.SetKnot(dir, k, 10.0 * dir + k));
    }
    for (int k = 0; k < surface.KnotCount(dir); k++) {
      EXPECT_EQ(10.0 * dir + k, surface.Knot(dir, k));
      EXPECT_EQ(10.0 * dir + k, surface.m_knot[dir][k]);
    }
  }
}

TEST(SetCV, RefusesIndicesOutsideTheCounts) {
  ON_NurbsSurface surface(3, false, 3, 4, 5, 4);
  const ON_3dPoint point(1, 2, 3);
  EXPECT_FALSE(surface.SetCV(-1, 0, point));
  EXPECT_FALSE(surface.SetCV(0, -1, point));
  EXPECT_FALSE(surface.SetCV(5, 0, point));
  EXPECT_FALSE(surface.SetCV(0, 4, point));
  EXPECT_FALSE(surface.SetCV(5, 0, ON_4dPoint(1, 2, 3, 1)));
  // (4, 3) is the last valid index pair, since there are 5 CVs in direction 0 and 4 in direction
  // 1.
  EXPECT_TRUE(surface.SetCV(4, 3, point));
  EXPECT_EQ(nullptr, surface.CV(5, 0));
}

// A point stores no more coordinates than the dimension: its neighbour keeps its value.
TEST(SetCV, StoresOnlyTheDimensionsCoordinates) {
  // At dimension 1 the stride in direction 1 is one double, so CV(0, 1) sits right after CV(0,
  // 0)[0]. Writing y or z there would overwrite the 7.
  for (int dimension = 1; dimension <= 2; dimension++) {
    ON_NurbsSurface surface(dimension, false, 2, 2, 2, 2);
    ASSERT_TRUE(surface.SetCV(0, 1, ON_3dPoint(7, 7, 7)));
    ASSERT_TRUE(surface.SetCV(0, 0, ON_3dPoint(1, 2, 3)));
    EXPECT_EQ(1.0, surface.CV(0, 0)[0]);
    if (dimension == 2) {
      EXPECT_EQ(2.0, surface.CV(0, 0)[1]);
    }
    EXPECT_EQ(7.0, surface.CV(0, 1)[0]);
  }
}

// The stored values of CV(i, j), weight included.
std::vector<double> cv_values(const ON_NurbsSurface& surface, int i, int j) {
  const double* cv = surface.CV(i, j);
  // Copies CVSize doubles, so the weight is included on a rational surface.
  return std::vector<double>(cv, cv + surface.CVSize());
}

TEST(SetCV, ThreeDimensionalPointOnARationalSurfaceGetsWeightOne) {
  ON_NurbsSurface surface(3, true, 2, 2, 2, 2);
  ASSERT_TRUE(surface.SetCV(1, 0, ON_3dPoint(1, 2, 3)));
  EXPECT_EQ(cv_values(surface, 1, 0), (std::vector<double>{1.0, 2.0, 3.0, 1.0}));
}

TEST(SetCV, HomogeneousPointOnARationalSurfaceIsStoredAsGiven) {
  ON_NurbsSurface surface(3, true, 2, 2, 2, 2);
  ASSERT_TRUE(surface.SetCV(0, 1, ON_4dPoint(0.5, 1.0, 1.5, 0.5)));
  EXPECT_EQ(cv_values(surface, 0, 1), (std::vector<double>{0.5, 1.0, 1.5, 0.5}));
}

TEST(SetCV, HomogeneousPointOnANonRationalSurfaceIsProjected) {
  ON_NurbsSurface surface(3, false, 2, 2, 2, 2);
  ASSERT_TRUE(surface.SetCV(1, 1, ON_4dPoint(0.5, 1.0, 1.5, 0.5)));
  // Each coordinate is divided by the weight 0.5, which gives (1, 2, 3).
  EXPECT_EQ(cv_values(surface, 1, 1), (std::vector<double>{1.0, 2.0, 3.0}));
}

// A point at infinity has no projection; nothing is stored.
TEST(SetCV, HomogeneousPointOfWeightZeroOnANonRationalSurfaceIsRefused) {
  ON_NurbsSurface surface(3, false, 2, 2, 2, 2);
  ASSERT_TRUE(surface.SetCV(0, 0, ON_3dPoint(4, 5, 6)));
  EXPECT_FALSE(surface.SetCV(0, 0, ON_4dPoint(1, 2, 3, 0)));
  // The value set before the refused call is still in place.
  EXPECT_EQ(cv_values(surface, 0, 0), (std::vector<double>{4.0, 5.0, 6.0}));
}

// Storage that cannot be had stays null: the surface is invalid and the
// setters store nothing. None of these may wrap to a small allocation.
const Arguments storage_less_arguments[] = {
    // cvsize * count1 does not fit an int.
    {"dimension_int_max", INT_MAX, false, 2, 2, 2, 2},
    // count0 * count1 * 3 wraps to 196608 in 32-bit arithmetic.
    {"point_count_wraps_small", 3, false, 2, 2, 65536, 65537},
    // The knot count of direction 0 is beyond the int range.
    {"knot_count_beyond_int", 3, false, INT_MAX, 2, INT_MAX, 2},
    // 2^46 doubles: more than the address space.
    {"storage_beyond_memory", 65536, false, 2, 2, 65536, 16384},
    // cvsize itself is beyond the int range.
    {"rational_dimension_int_max", INT_MAX, true, 2, 2, 2, 2},
};

class StorageLessArguments : public ::testing::TestWithParam<Arguments> {};

// Either no storage is allocated or the allocator returns null. Every point access then fails
// rather than touching memory.
TEST_P(StorageLessArguments, GiveAnInvalidSurface) {
  const Arguments& a = GetParam();
  ON_NurbsSurface surface(a.dimension, a.rational, a.order0, a.order1, a.count0, a.count1);
  EXPECT_EQ(nullptr, surface.m_cv);
  EXPECT_FALSE(surface.SetCV(0, 0, ON_3dPoint(1, 2, 3)));
  EXPECT_FALSE(surface.SetCV(0, 0, ON_4dPoint(1, 2, 3, 1)));
  EXPECT_EQ(nullptr, surface.CV(0, 0));
  EXPECT_FALSE(surface.IsValid());
}

INSTANTIATE_TEST_SUITE_P(Constructor, StorageLessArguments, ::testing::ValuesIn(storage_less_arguments), case_name);

TEST(Constructor, KnotCountBeyondIntIsNeitherWrappedNorStored) {
  // In direction 0 the knot count is INT_MAX+INT_MAX-2. The test only expects a positive count,
  // with no knot storage; direction 1's 2+2-2 = 2 knots stay settable.
  ON_NurbsSurface surface(3, false, INT_MAX, 2, INT_MAX, 2);
  EXPECT_EQ(INT_MAX, surface.Order(0));
  EXPECT_EQ(INT_MAX, surface.CVCount(0));
  EXPECT_GT(surface.KnotCount(0), 0);
  EXPECT_EQ(nullptr, surface.m_knot[0]);
  EXPECT_FALSE(surface.SetKnot(0, 0, 1.0));
  EXPECT_EQ(2, surface.KnotCount(1));
  EXPECT_TRUE(surface.SetKnot(1, 0, 1.0));
}

TEST(Constructor, PointStorageThatCannotBeHadLeavesTheKnotsUsable) {
  // The point storage fails, but direction 0 still has 2+65536-2 = 65536 knots, so 65535 is its
  // last valid index. (65535, 65536) is the last valid CV index pair, yet it is refused because
  // there is no point storage.
  ON_NurbsSurface surface(3, false, 2, 2, 65536, 65537);
  EXPECT_EQ(65536, surface.CVCount(0));
  EXPECT_EQ(65537, surface.CVCount(1));
  EXPECT_EQ(65536, surface.KnotCount(0));
  EXPECT_TRUE(surface.SetKnot(0, 65535, 1.0));
  EXPECT_FALSE(surface.SetCV(65535, 65536, ON_3dPoint(1, 2, 3)));
}

}  // namespace
