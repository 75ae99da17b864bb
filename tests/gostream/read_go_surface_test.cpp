// Reading well-formed GO files into SISL records: the worked example, a
// rational surface, end knots that newSurf removes, and a stream that holds
// more than one object.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "go_stream.h"
#include "go_surface_parse.h"
#include "go_test_support.h"
#include "test_support.h"

namespace {

using go_test::SurfacePointer;
using test_support::read_file;

const std::string ref_dir = GO3DM_REF_DIR;
const std::string data_dir = GO3DM_DATA_DIR;

SurfacePointer read_go_file(const std::string& path)
{
  std::ifstream in(path);
  return SurfacePointer(readGoSurface(in));
}

std::vector<double> knots1(const SISLSurf& s) { return {s.et1, s.et1 + s.in1 + s.ik1}; }
std::vector<double> knots2(const SISLSurf& s) { return {s.et2, s.et2 + s.in2 + s.ik2}; }

// Vertex (i1, i2) of the projected array, the first direction running fastest.
std::vector<double> vertex(const SISLSurf& s, int i1, int i2)
{
  const double* v = s.ecoef + (i2 * s.in1 + i1) * s.idim;
  return {v, v + s.idim};
}

TEST(ReadGoSurface, WorkedExample)
{
  std::ifstream in(ref_dir + "/worked.g2");
  const SurfacePointer surf(readGoSurface(in));
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(surf->in1, 4);
  EXPECT_EQ(surf->in2, 5);
  EXPECT_EQ(surf->ik1, 4);
  EXPECT_EQ(surf->ik2, 3);
  EXPECT_EQ(surf->idim, 3);
  EXPECT_EQ(surf->ikind, 1);
  EXPECT_EQ(surf->rcoef, nullptr);
  EXPECT_EQ(knots1(*surf), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(knots2(*surf), (std::vector<double>{0, 0, 0, 1, 2, 3, 3, 3}));
  EXPECT_EQ(vertex(*surf, 0, 0), (std::vector<double>{0, 0, 0.25}));
  EXPECT_EQ(vertex(*surf, 1, 2), (std::vector<double>{1, 2, 1.25}));
  EXPECT_EQ(vertex(*surf, 3, 4), (std::vector<double>{3, 4, 6.25}));
  for (int i2 = 0; i2 < 5; ++i2)
    for (int i1 = 0; i1 < 4; ++i1)
      EXPECT_EQ(vertex(*surf, i1, i2), (std::vector<double>{double(i1), double(i2), 0.5 * i1 * i2 + 0.25}))
          << i1 << ", " << i2;
  // The last number was followed by a line break, so the stream did not meet its end.
  EXPECT_TRUE(in.good());
}

TEST(ReadGoSurface, RationalKeepsHomogeneousVerticesAndProjectsThem)
{
  const SurfacePointer surf = read_go_file(ref_dir + "/rational.g2");
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(surf->ikind, 2);
  EXPECT_EQ(surf->idim, 3);
  EXPECT_EQ(surf->in1, 3);
  EXPECT_EQ(surf->ik1, 3);
  EXPECT_EQ(surf->in2, 2);
  EXPECT_EQ(surf->ik2, 2);
  EXPECT_EQ(knots1(*surf), (std::vector<double>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(knots2(*surf), (std::vector<double>{0, 0, 1, 1}));
  ASSERT_NE(surf->rcoef, nullptr);
  const double w = 0.7071067811865476;
  const std::vector<double> homogeneous = {1, 0, 0, 1, w, w, 0, w, 0, 1, 0, 1,
                                           1, 0, 2, 1, w, w, 1.4142135623730951, w, 0, 1, 2, 1};
  EXPECT_EQ(std::vector<double>(surf->rcoef, surf->rcoef + 24), homogeneous);
  for (int k = 0; k < 6; ++k)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(surf->ecoef[3 * k + j], homogeneous[4 * k + j] / homogeneous[4 * k + 3]) << k;
  EXPECT_EQ(vertex(*surf, 1, 0), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(vertex(*surf, 1, 1), (std::vector<double>{1, 1, 2}));
}

// One knot too many at the start of the first direction and at the end of the
// second: newSurf drops each with its row of vertices.
TEST(ReadGoSurface, SuperfluousEndKnotsAreRemoved)
{
  const SurfacePointer surf = read_go_file(data_dir + "/go_superfluous_knots.g2");
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(surf->in1, 4);  // 5 in the file
  EXPECT_EQ(surf->in2, 3);  // 4 in the file
  EXPECT_EQ(surf->ik1, 3);
  EXPECT_EQ(surf->ik2, 2);
  EXPECT_EQ(knots1(*surf), (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
  EXPECT_EQ(knots2(*surf), (std::vector<double>{0, 0, 1, 2, 2}));
  // The file's vertex (i1, i2) is (i1, i2, 10 i1 + i2); its first column is gone.
  for (int j2 = 0; j2 < 3; ++j2)
    for (int j1 = 0; j1 < 4; ++j1)
      EXPECT_EQ(vertex(*surf, j1, j2), (std::vector<double>{j1 + 1.0, double(j2), 10.0 * (j1 + 1) + j2}));
}

// Every reference GO file comes back with the counts and orders it holds.
TEST(ReadGoSurface, ReferenceFilesKeepTheirCounts)
{
  struct Case {
    const char* file;
    int in1, ik1, in2, ik2, ikind;
  };
  const Case cases[] = {
      {"worked.g2", 4, 4, 5, 3, 1},  {"unclamped.g2", 4, 3, 4, 3, 1}, {"rational.g2", 3, 3, 2, 2, 2},
      {"big.g2", 12, 4, 9, 3, 1},    {"invalid.g2", 6, 3, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    GoReadOutcome outcome = GoReadOutcome::not_built;
    std::ifstream in(ref_dir + "/" + c.file);
    const SurfacePointer surf(readGoSurface(in, outcome));
    ASSERT_NE(surf, nullptr);
    EXPECT_EQ(outcome, GoReadOutcome::surface);
    EXPECT_EQ(surf->in1, c.in1);
    EXPECT_EQ(surf->ik1, c.ik1);
    EXPECT_EQ(surf->in2, c.in2);
    EXPECT_EQ(surf->ik2, c.ik2);
    EXPECT_EQ(surf->ikind, c.ikind);
  }
}

TEST(ReadGoSurface, OnlyTheFirstOfTwoObjectsIsRead)
{
  const std::string first = read_file(ref_dir + "/worked.g2");
  std::ifstream in(data_dir + "/go_two_objects.g2");
  const SurfacePointer surf(readGoSurface(in));
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(surf->ikind, 1);
  EXPECT_EQ(surf->in2, 5);
  // Right after the last number of the first object: its line break is still there.
  EXPECT_EQ(in.tellg(), std::streampos(first.size() - 1));
  const SurfacePointer second(readGoSurface(in));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ikind, 2);
  EXPECT_EQ(second->in1, 3);
}

TEST(ReadGoSurface, StreamThatCannotSeekKeepsTheSecondObject)
{
  const std::string first = read_file(ref_dir + "/worked.g2");
  const std::string second = read_file(ref_dir + "/rational.g2");
  for (std::size_t chunk : {1, 7, 4096}) {
    SCOPED_TRACE(chunk);
    go_test::NonSeekableBuffer buffer(first + second, chunk);
    std::istream in(&buffer);
    const SurfacePointer surf(readGoSurface(in));
    ASSERT_NE(surf, nullptr);
    EXPECT_EQ(buffer.rest(), "\n" + second);
  }
}

TEST(ReadGoSurface, PipeKeepsTheSecondObject)
{
  const std::string first = read_file(ref_dir + "/worked.g2");
  const std::string second = read_file(ref_dir + "/rational.g2");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string text = first + second;
  ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fds[1]);
  std::ifstream in("/dev/fd/" + std::to_string(fds[0]));
  close(fds[0]);
  ASSERT_TRUE(in.is_open());
  const SurfacePointer surf(readGoSurface(in));
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(surf->in2, 5);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "\n" + second);
}

TEST(ReadGoSurface, ParsingDoesNotDependOnTheBlockSize)
{
  for (const char* file : {"worked.g2", "rational.g2", "big.g2"}) {
    SCOPED_TRACE(file);
    const std::string text = read_file(ref_dir + "/" + file);
    std::istringstream whole(text);
    const ParsedGoSurface expected = parse_go_surface(whole);
    ASSERT_FALSE(expected.stream_failed);
    for (std::size_t block_size : {1, 2, 3, 5, 8, 13, 64}) {
      SCOPED_TRACE(block_size);
      std::istringstream in(text);
      const ParsedGoSurface parsed = parse_go_surface(in, block_size);
      EXPECT_FALSE(parsed.stream_failed);
      EXPECT_EQ(parsed.et1, expected.et1);
      EXPECT_EQ(parsed.et2, expected.et2);
      EXPECT_EQ(parsed.coef, expected.coef);
      EXPECT_EQ(in.tellg(), std::streampos(text.size() - 1));
    }
  }
}

// A last number that ends the file sets eofbit, but the surface is complete.
TEST(ReadGoSurface, LastNumberAtTheEndOfTheFile)
{
  std::string text = read_file(ref_dir + "/worked.g2");
  text.pop_back();
  std::istringstream in(text);
  GoReadOutcome outcome = GoReadOutcome::not_built;
  const SurfacePointer surf(readGoSurface(in, outcome));
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(outcome, GoReadOutcome::surface);
  EXPECT_EQ(in.rdstate(), std::ios_base::eofbit);
  EXPECT_EQ(vertex(*surf, 3, 4), (std::vector<double>{3, 4, 6.25}));
}

}  // namespace
