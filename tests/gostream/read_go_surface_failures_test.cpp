// GO files that the reader rejects, cannot finish or does not support: the
// exceptions with their types and texts, truncated and malformed files (which
// numbers stay 0, which state bits are set, where the stream is left), the
// inputs newSurf is not given, and the outcomes of the second overload.
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "go_stream.h"
#include "go_surface_parse.h"
#include "go_test_support.h"
#include "operator_reader.h"
#include "test_support.h"

namespace {

using go_test::SurfacePointer;
using test_support::read_file;

const std::string ref_dir = GO3DM_REF_DIR;
const std::string data_dir = GO3DM_DATA_DIR;
const char* const surface_type_message = "stream given to readGoSurface() does not contain surface type.";
const char* const too_large_message = "cannot create std::vector larger than max_size()";

#include "address_sanitizer.h"
#if defined(GO3DM_ADDRESS_SANITIZER)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// Calls `read` and checks that it throws exactly `Expected` with `message`.
template <class Expected, class Read>
void expect_exception(Read read, const char* message)
{
  try {
    read();
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::exception& e) {
    EXPECT_EQ(typeid(e), typeid(Expected)) << typeid(e).name();
    EXPECT_STREQ(e.what(), message);
  }
}

void expect_both_overloads_throw_runtime_error(const std::string& text)
{
  SCOPED_TRACE("\"" + text + "\"");
  expect_exception<std::runtime_error>(
      [&] {
        std::istringstream in(text);
        readGoSurface(in);
      },
      surface_type_message);
  expect_exception<std::runtime_error>(
      [&] {
        std::istringstream in(text);
        GoReadOutcome outcome;
        readGoSurface(in, outcome);
      },
      surface_type_message);
}

template <class Expected>
void expect_both_overloads_throw(const std::string& text, const char* message)
{
  SCOPED_TRACE("\"" + text + "\"");
  expect_exception<Expected>(
      [&] {
        std::istringstream in(text);
        SurfacePointer(readGoSurface(in));
      },
      message);
  expect_exception<Expected>(
      [&] {
        std::istringstream in(text);
        GoReadOutcome outcome;
        SurfacePointer(readGoSurface(in, outcome));
      },
      message);
}

TEST(ReadGoSurfaceErrors, NoSurfaceClassType)
{
  const char* const texts[] = {
      "",                      // no number at all
      " \t\n\v\f\r",           // white space only
      "100 1 0 0\n3 0\n",      // a curve
      "201 1 0 0",
      "-200 1 0 0",
      "abc",
      "2e2 1 0 0",             // read as 2
      "99999999999 1 0 0",     // out of range: INT_MAX
      "4294967496 1 0 0",      // 200 more than 2^32, as wrapping would make it
      "0x200",
  };
  for (const char* text : texts)
    expect_both_overloads_throw_runtime_error(text);
  // The class type is read as an int: sign and leading zeros are part of it.
  for (const char* text : {"+200", "0200", "200"}) {
    std::istringstream in(text);
    GoReadOutcome outcome = GoReadOutcome::surface;
    EXPECT_EQ(readGoSurface(in, outcome), nullptr);
    EXPECT_EQ(outcome, GoReadOutcome::stream_failed) << text;
  }
}

TEST(ReadGoSurfaceErrors, StreamStateAfterTheClassTypeCheck)
{
  std::istringstream empty("");
  EXPECT_THROW(readGoSurface(empty), std::runtime_error);
  EXPECT_EQ(empty.rdstate(), std::ios_base::eofbit | std::ios_base::failbit);
  std::istringstream curve("100 1 0 0");
  EXPECT_THROW(readGoSurface(curve), std::runtime_error);
  EXPECT_EQ(curve.rdstate(), std::ios_base::goodbit);
  EXPECT_EQ(curve.tellg(), std::streampos(3));
}

TEST(ReadGoSurfaceErrors, NegativeOrTooLargeSizes)
{
  const char* const texts[] = {
      "200 1 0 0 3 0 4 -5",                               // first direction: count + order -1
      "200 1 0 0 3 0 2 2 0 0 1 1 3 -4",                   // second direction
      "200 1 0 0 3 0 -5",                                 // order missing: -5 + 0
      "200 1 0 0 3 0 -5 x",                               // order malformed: -5 + 0
      "200 1 0 0 3 0 -1 3 0 1 2 2 0 0 1 1",               // vertex numbers -1 * 2 * 3
      "200 1 0 0 -3 0 2 2 0 0 1 1 2 2 0 0 1 1",           // vertex numbers 2 * 2 * -3
      "200 1 0 0 -4 1 2 2 0 0 1 1 2 2 0 0 1 1",           // rational: 2 * 2 * (-4 + 1)
      "200 1 0 0 3 0 -2147483648 -1",                     // below the range of int
      // no knots; 3 * (2^31 - 1)^2 vertex numbers, past what int arithmetic can hold
      "200 1 0 0 3 0 -2147483647 2147483647 -2147483647 2147483647",
      // no knots; 2^30 * 2^30 vertices of 2^31 numbers each
      "200 1 0 0 2147483647 1 -1073741824 1073741824 -1073741824 1073741824",
  };
  for (const char* text : texts)
    expect_both_overloads_throw<std::length_error>(text, too_large_message);
}

// 2^58 vertex numbers fit a vector but not memory. The plain overload must
// hand newSurf the whole array and runs out of memory; the second one sees
// the stream end and builds nothing.
TEST(ReadGoSurfaceErrors, ClaimBeyondMemory)
{
  const std::string text = "200 1 0 0 1 0 -536870912 536870913 0.5 -536870912 536870913 0.5 1 2 3";
  std::istringstream in(text);
  GoReadOutcome outcome = GoReadOutcome::surface;
  EXPECT_EQ(readGoSurface(in, outcome), nullptr);
  EXPECT_EQ(outcome, GoReadOutcome::stream_failed);
  if (address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer ends the process instead of throwing std::bad_alloc";
  expect_exception<std::bad_alloc>(
      [&] {
        std::istringstream plain(text);
        SurfacePointer(readGoSurface(plain));
      },
      std::bad_alloc().what());
}

// Runs `body` with an address space that can grow by no more than 256 MiB
// and ends the process with 0 when it returns true.
[[noreturn]] void run_within_address_space_limit(bool (*body)())
{
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1)
      pages = 0;
    std::fclose(statm);
  }
  const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
  const rlimit address_space{limit, limit};
  if (pages == 0 || setrlimit(RLIMIT_AS, &address_space) != 0)
    std::_Exit(2);
  bool ok = false;
  try {
    ok = body();
  } catch (...) {
    std::_Exit(3);
  }
  std::_Exit(ok ? 0 : 1);
}

void expect_within_address_space_limit(bool (*body)())
{
  EXPECT_EXIT(run_within_address_space_limit(body), ::testing::ExitedWithCode(0), "");
}

// A 60-byte file that claims 2000000000 vertices in the first direction.
bool huge_count_fails_at_once()
{
  std::ifstream in(data_dir + "/go_huge_count.g2");
  GoReadOutcome outcome = GoReadOutcome::surface;
  if (readGoSurface(in, outcome) != nullptr || outcome != GoReadOutcome::stream_failed)
    return false;
  std::ifstream again(data_dir + "/go_huge_count.g2");
  return readGoSurface(again) == nullptr;
}

// Knots complete, but 10^18 vertex numbers claimed.
bool huge_vertex_claim_fails_at_once()
{
  std::istringstream in("200 1 0 0 1 0 -1000000000 1000000001 0.5 -1000000000 1000000001 0.5 1 2 3");
  GoReadOutcome outcome = GoReadOutcome::surface;
  return readGoSurface(in, outcome) == nullptr && outcome == GoReadOutcome::stream_failed;
}

TEST(ReadGoSurfaceMemoryDeathTest, ClaimsTheInputCannotHoldAllocateNothing)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_LE(read_file(data_dir + "/go_huge_count.g2").size(), 60u);
  expect_within_address_space_limit(huge_count_fails_at_once);
  expect_within_address_space_limit(huge_vertex_claim_fails_at_once);
}

// worked.g2 as numbers: 0-3 header, 4 dimension, 5 rational flag, 6-7 count
// and order, 8-15 first knots, 16-17 count and order, 18-25 second knots,
// 26-85 vertex numbers.
std::vector<std::string> worked_tokens()
{
  std::istringstream in(read_file(ref_dir + "/worked.g2"));
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

constexpr std::size_t first_knot = 8, second_knot = 18, first_vertex_number = 26;

// The tokens joined by spaces, with token `at` replaced by `replacement`
// (and all after it dropped when `truncate`).
std::string worked_text_with(std::size_t at, const std::string& replacement, bool truncate)
{
  const std::vector<std::string> tokens = worked_tokens();
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i == at) {
      text += replacement;
      if (truncate)
        break;
    } else {
      text += tokens[i];
    }
    text += i + 1 < tokens.size() ? " " : "\n";
  }
  return text;
}

template <class Numbers>
std::vector<double> padded(const Numbers& numbers, std::size_t size)
{
  std::vector<double> all(numbers.begin(), numbers.end());
  all.resize(size);
  return all;
}

// The worked example's knots and vertex numbers when the number at `token`
// stores `value` and fails: all after it are 0, and a failure in the first
// knots leaves the second count and order 0, so no second knots and no
// vertex numbers.
struct ExpectedNumbers {
  std::vector<double> et1, et2, coef;
};
ExpectedNumbers worked_numbers_failing_at(std::size_t token, double value)
{
  const std::vector<std::string> tokens = worked_tokens();
  const std::size_t end = token < second_knot ? second_knot - 2 : tokens.size();
  ExpectedNumbers expected;
  for (std::size_t i = first_knot; i < end; ++i) {
    if (i == 16 || i == 17)
      continue;
    const double number = i < token ? std::stod(tokens[i]) : i == token ? value : 0.0;
    (i < second_knot ? expected.et1 : i < first_vertex_number ? expected.et2 : expected.coef)
        .push_back(number);
  }
  return expected;
}

// A number in the knots or vertices that fails: what it stores, what the rest
// becomes, the state bits and where the stream is left.
TEST(ReadGoSurfaceMalformed, FailingNumberStopsTheReading)
{
  struct Case {
    const char* name;
    std::size_t token;
    const char* replacement;
    bool truncate;  // the file ends right after the replacement
    double stored;
    std::ios_base::iostate state;
    std::size_t consumed;  // characters of the replacement that were read
  };
  const std::ios_base::iostate fail = std::ios_base::failbit, eof = std::ios_base::eofbit;
  const Case cases[] = {
      {"letters in a vertex", first_vertex_number + 40, "abc", false, 0.0, fail, 0},
      {"letters in a knot", first_knot + 5, "x1", false, 0.0, fail, 0},
      {"exponent without digits", first_vertex_number + 40, "1e", false, 0.0, fail, 2},
      {"exponent sign without digits", second_knot + 3, "1e+", false, 0.0, fail, 3},
      {"lone minus", first_vertex_number + 7, "-", false, 0.0, fail, 1},
      {"overflow", first_vertex_number + 40, "1e999", false, DBL_MAX, fail, 5},
      {"negative overflow", first_vertex_number + 40, "-1e999", false, -DBL_MAX, fail, 6},
      {"inf", first_vertex_number + 40, "inf", false, 0.0, fail, 0},
      {"nan", first_knot + 5, "nan", false, 0.0, fail, 0},
      {"hexadecimal", first_vertex_number + 40, "0x1p3", false, 0.0, fail, 1},
      {"cut off in a vertex", first_vertex_number + 30, "", true, 0.0, fail | eof, 0},
      {"cut off in an exponent", first_vertex_number + 30, "1e", true, 0.0, fail | eof, 2},
      {"cut off in the second knots", second_knot + 2, "", true, 0.0, fail | eof, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = worked_text_with(c.token, c.replacement, c.truncate);
    const std::size_t replacement_offset = worked_text_with(c.token, "", true).size();
    std::istringstream in(text);
    const ParsedGoSurface parsed = parse_go_surface(in);
    EXPECT_TRUE(parsed.stream_failed);
    EXPECT_EQ(in.rdstate(), c.state);
    const ExpectedNumbers expected = worked_numbers_failing_at(c.token, c.stored);
    EXPECT_EQ(padded(parsed.et1, parsed.knot_count1), expected.et1);
    EXPECT_EQ(padded(parsed.et2, parsed.knot_count2), expected.et2);
    EXPECT_EQ(padded(parsed.coef, parsed.vertex_number_count), expected.coef);
    in.clear();
    EXPECT_EQ(in.tellg(), std::streampos(replacement_offset + c.consumed));
  }
}

// A number that leaves characters the next read cannot take: the number
// stands, the next one fails on them.
TEST(ReadGoSurfaceMalformed, TrailingCharactersFailTheNextNumber)
{
  const std::size_t at = first_vertex_number + 40;
  const std::string text = worked_text_with(at, "0.125x", false);
  std::istringstream in(text);
  const ParsedGoSurface parsed = parse_go_surface(in);
  EXPECT_TRUE(parsed.stream_failed);
  EXPECT_EQ(in.rdstate(), std::ios_base::failbit);
  const std::vector<double> coef = padded(parsed.coef, parsed.vertex_number_count);
  EXPECT_EQ(coef[40], 0.125);
  EXPECT_EQ(coef[41], 0.0);
  EXPECT_EQ(coef[39], 1.0);
  in.clear();
  EXPECT_EQ(in.tellg(), std::streampos(worked_text_with(at, "", true).size() + 5));
}

// Counts that fail: what was not read stays 0.
TEST(ReadGoSurfaceMalformed, FailingCountsAndOrders)
{
  {
    // "5.5" for the second count: 5, then ".5" fails as its order.
    std::istringstream in(worked_text_with(16, "5.5", false));
    const ParsedGoSurface parsed = parse_go_surface(in);
    EXPECT_TRUE(parsed.stream_failed);
    EXPECT_EQ(parsed.in2, 5);
    EXPECT_EQ(parsed.ik2, 0);
    EXPECT_EQ(parsed.knot_count2, 5u);
    EXPECT_EQ(padded(parsed.et2, 5), std::vector<double>(5, 0.0));
    EXPECT_EQ(parsed.vertex_number_count, 60u);
  }
  {
    // A count out of the range of int becomes INT_MAX; nothing after it is read.
    std::istringstream in(worked_text_with(6, "99999999999", false));
    GoReadOutcome outcome = GoReadOutcome::surface;
    EXPECT_EQ(readGoSurface(in, outcome), nullptr);
    EXPECT_EQ(outcome, GoReadOutcome::stream_failed);
    std::istringstream again(worked_text_with(6, "99999999999", false));
    const ParsedGoSurface parsed = parse_go_surface(again);
    EXPECT_EQ(parsed.in1, 2147483647);
    EXPECT_EQ(parsed.ik1, 0);
    EXPECT_EQ(parsed.in2, 0);
    EXPECT_EQ(again.rdstate(), std::ios_base::failbit);
  }
}

// The plain overload still builds the record from a file cut off in its
// vertices: the vertices that were not read are 0.
TEST(ReadGoSurfaceMalformed, PlainOverloadBuildsTheRestAsZeros)
{
  const std::size_t at = first_vertex_number + 30;  // vertex 10, i.e. (2, 2)
  std::istringstream in(worked_text_with(at, "", true));
  const SurfacePointer surf(readGoSurface(in));
  ASSERT_NE(surf, nullptr);
  EXPECT_EQ(in.rdstate(), std::ios_base::eofbit | std::ios_base::failbit);
  EXPECT_EQ(surf->in1, 4);
  EXPECT_EQ(surf->in2, 5);
  EXPECT_EQ(std::vector<double>(surf->ecoef, surf->ecoef + 30),
            padded(worked_numbers_failing_at(at, 0.0).coef, 30));
  EXPECT_EQ(std::vector<double>(surf->ecoef + 30, surf->ecoef + 60), std::vector<double>(30, 0.0));

  std::istringstream overflow(worked_text_with(at, "1e999", false));
  const SurfacePointer clamped(readGoSurface(overflow));
  ASSERT_NE(clamped, nullptr);
  EXPECT_EQ(clamped->ecoef[30], DBL_MAX);
  EXPECT_EQ(clamped->ecoef[31], 0.0);

  std::istringstream outcome_in(worked_text_with(at, "", true));
  GoReadOutcome outcome = GoReadOutcome::surface;
  EXPECT_EQ(readGoSurface(outcome_in, outcome), nullptr);
  EXPECT_EQ(outcome, GoReadOutcome::stream_failed);
}

// Every cut of the example files and every tricky token in every place gives
// what a reader with one operator>> per number gives: same numbers, counts,
// state bits, position and exception.
void expect_same_as_operator_reader(const std::string& text)
{
  SCOPED_TRACE("\"" + text + "\"");
  std::istringstream model_in(text);
  go_test::OperatorReadSurface model;
  std::string model_error;
  try {
    model = go_test::read_with_operators(model_in);
  } catch (const std::length_error& e) {
    model_error = typeid(e).name();
  } catch (const std::runtime_error& e) {
    model_error = typeid(e).name();
  } catch (const std::logic_error&) {
    return;  // too large for the model
  }
  std::istringstream in(text);
  ParsedGoSurface parsed;
  std::string error;
  try {
    parsed = parse_go_surface(in, 3);
  } catch (const std::exception& e) {
    error = typeid(e).name();
  }
  EXPECT_EQ(error, model_error);
  EXPECT_EQ(in.rdstate(), model_in.rdstate());
  const bool model_failed = model_in.fail();
  in.clear();
  model_in.clear();
  EXPECT_EQ(in.tellg(), model_in.tellg());
  if (!error.empty())
    return;
  EXPECT_EQ(parsed.idim, model.idim);
  EXPECT_EQ(parsed.rational, model.rational != 0);
  EXPECT_EQ(parsed.in1, model.in1);
  EXPECT_EQ(parsed.ik1, model.ik1);
  EXPECT_EQ(parsed.in2, model.in2);
  EXPECT_EQ(parsed.ik2, model.ik2);
  EXPECT_EQ(padded(parsed.et1, parsed.knot_count1), model.et1);
  EXPECT_EQ(padded(parsed.et2, parsed.knot_count2), model.et2);
  EXPECT_EQ(padded(parsed.coef, parsed.vertex_number_count), model.coef);
  EXPECT_EQ(parsed.stream_failed, model_failed);
}

TEST(ReadGoSurfaceMalformed, EveryCutAsTheOperatorReader)
{
  for (const char* file : {"worked.g2", "rational.g2"}) {
    const std::string text = read_file(ref_dir + "/" + file);
    for (std::size_t size = 0; size <= text.size() && !HasFailure(); ++size)
      expect_same_as_operator_reader(text.substr(0, size));
  }
}

TEST(ReadGoSurfaceMalformed, EveryTokenSwapAsTheOperatorReader)
{
  const char* const replacements[] = {"x", "-", "1e", "1e+", ".", "1.5", "-2", "1e999", "-1e-999",
                                      "0x10", "inf", "2147483648", "-7", "0", ".5e1", "+3"};
  const std::size_t token_count = worked_tokens().size();
  for (const char* replacement : replacements)
    for (std::size_t at = 1; at < token_count && !HasFailure(); ++at)
      expect_same_as_operator_reader(worked_text_with(at, replacement, false));
}

// Inputs whose surface newSurf is not given: null, and the whole object read.
TEST(ReadGoSurfaceUnsupported, NullAndOutcomeUnsupported)
{
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"first direction: count + order 0", "200 1 0 0 3 0 0 0 2 2 0 0 1 1"},
      {"second direction: count + order 0",
       "200 1 0 0 -3 0 2 2 0 0 1 1 -2 2 1 2 3 4 5 6 7 8 9 10 11 12"},
      {"count 0", "200 1 0 0 3 0 0 2 0 1 2 2 0 0 1 1"},
      {"dimension 0", "200 1 0 0 0 0 2 2 0 0 1 1 2 2 0 0 1 1"},
      {"rational dimension -1", "200 1 0 0 -1 1 2 2 0 0 1 1 2 2 0 0 1 1"},
      {"negative first order",
       "200 1 0 0 1 0 5 -1 0 1 2 3 2 2 0 0 1 1 1 2 3 4 5 6 7 8 9 10"},
      {"negative second order", "200 1 0 0 1 0 2 2 0 0 1 1 5 -2 0 1 2 1 2 3 4 5 6 7 8 9 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string(c.text) + "\n";
    std::istringstream plain(text);
    EXPECT_EQ(readGoSurface(plain), nullptr);
    EXPECT_EQ(plain.rdstate(), std::ios_base::goodbit);
    EXPECT_EQ(plain.tellg(), std::streampos(text.size() - 1));
    std::istringstream in(text);
    GoReadOutcome outcome = GoReadOutcome::surface;
    EXPECT_EQ(readGoSurface(in, outcome), nullptr);
    EXPECT_EQ(outcome, GoReadOutcome::unsupported);
  }
}

// The file cut short outweighs the unsupported input.
TEST(ReadGoSurfaceUnsupported, StreamFailureComesFirst)
{
  std::istringstream in("200 1 0 0 3 0 4 4 0 0 0 0 1 1 1 1");
  GoReadOutcome outcome = GoReadOutcome::surface;
  EXPECT_EQ(readGoSurface(in, outcome), nullptr);
  EXPECT_EQ(outcome, GoReadOutcome::stream_failed);
  std::istringstream plain("200 1 0 0 3 0 4 4 0 0 0 0 1 1 1 1");
  EXPECT_EQ(readGoSurface(plain), nullptr);
}

// What newSurf makes of the odd surfaces a file can hold and that the reader
// passes on to it.
TEST(ReadGoSurfaceOddInputs, WhatNewSurfMakesOfThem)
{
  struct Case {
    const char* name;
    const char* text;
    bool built;
    int in1, ik1, in2, ik2;
  };
  const Case cases[] = {
      {"all knots equal", "200 1 0 0 1 0 2 2 0 0 0 0 2 2 0 0 1 1 1 2 3 4", false, 0, 0, 0, 0},
      {"descending knots", "200 1 0 0 1 0 2 2 3 2 1 0 2 2 0 0 1 1 1 2 3 4", false, 0, 0, 0, 0},
      // newSurf itself would corrupt the heap on this one.
      {"all knots equal, superfluous knots in the other direction",
       "200 1 0 0 1 0 3 2 0 0 0 0 0 3 3 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1", false, 0, 0, 0, 0},
      {"rational dimension 0", "200 1 0 0 0 1 2 2 0 0 1 1 2 2 0 0 1 1 1 1 1 1", false, 0, 0, 0, 0},
      {"order 0", "200 1 0 0 1 0 2 0 0 1 2 2 0 0 1 1 1 2 3 4", true, 2, 0, 2, 2},
      {"count below order", "200 1 0 0 1 0 2 4 0 1 2 3 4 5 2 2 0 0 1 1 1 2 3 4", true, 2, 4, 2, 2},
      {"count below order, clamped", "200 1 0 0 1 0 2 4 0 0 0 0 1 1 2 2 0 0 1 1 1 2 3 4", false, 0,
       0, 0, 0},
      {"negative counts", "200 1 0 0 3 0 -1 3 0 1 -1 3 0 1 1 2 3", true, -1, 3, -1, 3},
      {"negative dimension", "200 1 0 0 -1 0 -1 3 0 1 2 2 0 0 1 1 5 6", true, -1, 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    GoReadOutcome outcome = GoReadOutcome::stream_failed;
    const SurfacePointer surf(readGoSurface(in, outcome));
    EXPECT_EQ(outcome, c.built ? GoReadOutcome::surface : GoReadOutcome::not_built);
    ASSERT_EQ(surf != nullptr, c.built);
    if (!surf)
      continue;
    EXPECT_EQ(surf->in1, c.in1);
    EXPECT_EQ(surf->ik1, c.ik1);
    EXPECT_EQ(surf->in2, c.in2);
    EXPECT_EQ(surf->ik2, c.ik2);
  }
}

TEST(ReadGoSurfaceOutcome, BuiltSurface)
{
  std::ifstream in(ref_dir + "/worked.g2");
  GoReadOutcome outcome = GoReadOutcome::not_built;
  const SurfacePointer surf(readGoSurface(in, outcome));
  EXPECT_NE(surf, nullptr);
  EXPECT_EQ(outcome, GoReadOutcome::surface);
}

}  // namespace
