// The conversion of a SISL record into a one-object archive, compared with the
// archives the 3DM toolkit itself wrote for the same surfaces.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "go_stream.h"
#include "test_support.h"
#include "write_sisl_surface_3dm.h"
#include "write_stamp.h"

namespace {

using test_support::read_file;

const std::string ref_dir = GO3DM_REF_DIR;

struct SurfaceDeleter {
  // Frees with SISL's freeSurf when the pointer goes out of scope, so every record readGoSurface
  // builds is released.
  void operator()(SISLSurf* surf) const { freeSurf(surf); }
};
using SurfacePointer = std::unique_ptr<SISLSurf, SurfaceDeleter>;

SurfacePointer read_go_file(const std::string& path)
{
  std::ifstream in(path);
  // Tests ASSERT that the pointer is non-null before they use it.
  return SurfacePointer(readGoSurface(in));
}

// The stamp the reference archives were written with.
class ReferenceStamp {
public:
  // Installs the override for the object's lifetime and clears it in the destructor, so archives
  // written meanwhile carry the same user, time and build stamp as the reference files.
  ReferenceStamp()
  {
    const on3dm::WriteStamp stamp{"refuser", 1296650096, "Feb  2 2011", "12:34:56"};
    on3dm::set_write_stamp_override(&stamp);
  }
  ~ReferenceStamp() { on3dm::set_write_stamp_override(nullptr); }
};

struct Conversion {
  bool written;
  ConversionFailure failure;
  std::string bytes;
};

Conversion convert(const SISLSurf* surf, int version)
{
  // Writes to an anonymous temporary file, then flushes and rewinds it and reads back every byte,
  // so a refused conversion shows up as an empty string.
  std::FILE* fp = std::tmpfile();
  EXPECT_NE(fp, nullptr);
  Conversion result;
  result.written = write_sisl_surface_3dm(fp, surf, version, &result.failure);
  std::fflush(fp);
  std::rewind(fp);
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, fp)) > 0)
    result.bytes.append(buffer, n);
  std::fclose(fp);
  return result;
}

TEST(Conversion, MatchesTheToolkitsArchives)
{
  const ReferenceStamp stamp;
  const struct {
    const char* go_file;
    int version;
    const char* reference;
  } cases[] = {
      {"worked.g2", 2, "worked-v2.3dm"},       {"worked.g2", 3, "worked-v3.3dm"},
      {"worked.g2", 4, "worked-v4.3dm"},       {"worked.g2", 5, "worked-v5.3dm"},
      {"worked.g2", 1, "worked-v1.3dm"},       {"worked.g2", 0, "worked-v0.3dm"},
      {"worked.g2", 60, "worked-v60.3dm"},     {"unclamped.g2", 3, "unclamped-v3.3dm"},
      {"unclamped.g2", 5, "unclamped-v5.3dm"}, {"big.g2", 3, "big-v3.3dm"},
      {"big.g2", 5, "big-v5.3dm"},
      // A rational surface keeps its weights.
      {"rational.g2", 3, "rational-rat-v3.3dm"}, {"rational.g2", 5, "rational-rat-v5.3dm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const SurfacePointer surf = read_go_file(ref_dir + "/" + c.go_file);
    ASSERT_TRUE(surf);
    const Conversion result = convert(surf.get(), c.version);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.failure, ConversionFailure::none);
    // EXPECT_TRUE on == rather than EXPECT_EQ keeps a mismatch from printing two whole binary
    // archives.
    EXPECT_TRUE(result.bytes == read_file(ref_dir + "/" + c.reference));
  }
}

// A record as the conversion sees it, without newSurf's checks.
struct Record {
  // surf points into these vectors, so a Record must stay where it was constructed; a copy's surf
  // would still point at the original's storage.
  std::vector<double> et1, et2, coef;
  SISLSurf surf{};
  Record(int in1, int ik1, std::vector<double> knots1, int in2, int ik2, std::vector<double> knots2)
      : et1(std::move(knots1)), et2(std::move(knots2))
  {
    // Three coordinates per vertex for in1 × in2 vertices, with negative counts taken as zero; 2 ×
    // 2 gives the 12 values 0, 0.5, ..., 5.5.
    for (int i = 0; i < 3 * std::max(in1, 0) * std::max(in2, 0); ++i)
      coef.push_back(0.5 * i);
    surf.ik1 = ik1;
    surf.ik2 = ik2;
    surf.in1 = in1;
    surf.in2 = in2;
    surf.et1 = et1.data();
    surf.et2 = et2.data();
    surf.ecoef = coef.data();
    surf.ikind = 1;
    surf.idim = 3;
  }
};

TEST(Conversion, RefusesWhatIsNotAValidSurfaceAndWritesNothing)
{
  const struct {
    const char* name;
    Record record;
    ConversionFailure failure;
  } cases[] = {
      {"interior knot of full multiplicity",
       Record(6, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2}, 2, 2, {0, 0, 1, 1}), ConversionFailure::invalid_surface},
      {"order 1", Record(2, 1, {0, 1, 2}, 2, 2, {0, 0, 1, 1}), ConversionFailure::invalid_surface},
      {"order 1 in the second direction", Record(2, 2, {0, 0, 1, 1}, 3, 1, {0, 1, 2, 3}),
       ConversionFailure::invalid_surface},
      {"count below its order", Record(2, 3, {0, 0, 0, 1, 1}, 2, 2, {0, 0, 1, 1}),
       ConversionFailure::invalid_surface},
      {"negative count", Record(-1, 3, {0, 0}, 2, 2, {0, 0, 1, 1}), ConversionFailure::invalid_surface},
      {"all knots equal", Record(2, 2, {1, 1, 1, 1}, 2, 2, {0, 0, 1, 1}), ConversionFailure::invalid_surface},
  };
  // Each record breaks one rule of a NURBS surface, and the conversion must reject it with
  // invalid_surface before writing anything.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Conversion result = convert(&c.record.surf, 3);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.bytes, "");
  }
}

TEST(Conversion, RefusesOtherDimensionsAndRefusedVersions)
{
  Record planar(2, 2, {0, 0, 1, 1}, 2, 2, {0, 0, 1, 1});
  // Apart from idim this is a valid 2 × 2 bilinear record, so the refusal comes from the dimension
  // alone.
  planar.surf.idim = 2;
  Conversion result = convert(&planar.surf, 3);
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.failure, ConversionFailure::unsupported_dimension);
  EXPECT_EQ(result.bytes, "");

  const SurfacePointer worked = read_go_file(ref_dir + "/worked.g2");
  // The command line also refuses these versions; here they end as write_failed with nothing
  // written.
  for (const int version : {55, 7, 70}) {
    result = convert(worked.get(), version);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failure, ConversionFailure::write_failed);
    EXPECT_EQ(result.bytes, "");
  }
}

TEST(Conversion, LeavesTheFileOpenAndReportsAFailedWrite)
{
  const SurfacePointer worked = read_go_file(ref_dir + "/worked.g2");
  std::FILE* fp = std::fopen("/dev/full", "wb");
  ASSERT_NE(fp, nullptr);
  ConversionFailure failure = ConversionFailure::none;
  EXPECT_FALSE(write_sisl_surface_3dm(fp, worked.get(), 3, &failure));
  EXPECT_EQ(failure, ConversionFailure::write_failed);
  // F_GETFD succeeds only on an open descriptor, so this shows the function left fp open for the
  // caller to close.
  EXPECT_NE(fcntl(fileno(fp), F_GETFD), -1);
  std::fclose(fp);
}

}  // namespace
