// StreamNumberReader against operator>>: the same text read with the same
// sequence of int and double reads must give the same values (bit for bit),
// the same results, the same state bits after every read and leave the same
// rest in the stream, whatever the block size and whether or not the stream
// can seek.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "go_test_support.h"
#include "stream_number_reader.h"

namespace {

using go_test::NonSeekableBuffer;

std::uint64_t bits_of(double value)
{
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Clears the state bits, which callers compare before calling this, then copies every character
// left in the stream's buffer up to its end.
std::string rest_of(std::istream& is)
{
  is.clear();
  return std::string(std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>());
}

// Values that a read must either overwrite or leave alone, visibly.
constexpr int untouched_int = 12345;
constexpr double untouched_double = -777.25;

// Reads `input` with `reads` ('i' for int, 'd' for double) both ways and
// reports every difference.
void expect_same_reads(const std::string& input, const std::string& reads, std::size_t block_size,
                       bool seekable)
{
  // Labels every failure below with the input, read pattern, block size and seekability, so one
  // failing case among thousands can be found.
  SCOPED_TRACE("input \"" + input + "\", reads " + reads + ", block " +
               std::to_string(block_size) + (seekable ? ", seekable" : ", not seekable"));
  std::istringstream expected(input);
  std::istringstream seekable_actual(input);
  NonSeekableBuffer pipe_buffer(input, 3);
  std::istream pipe_actual(&pipe_buffer);
  // `expected` is always a seekable string stream, while `actual` is either an identical string
  // stream or a stream over NonSeekableBuffer, chosen by `seekable`.
  std::istream& actual = seekable ? static_cast<std::istream&>(seekable_actual) : pipe_actual;
  {
    // The reader lives only inside this block, so the rest of the text is compared after the
    // reader is gone.
    StreamNumberReader reader(actual, block_size);
    for (std::size_t step = 0; step < reads.size(); ++step) {
      SCOPED_TRACE("read " + std::to_string(step));
      if (reads[step] == 'i') {
        // Both targets start at the same nonzero value, so the comparison catches a read that
        // stores a value where operator>> leaves the target alone, and the reverse.
        int want = untouched_int, got = untouched_int;
        expected >> want;
        const bool ok = reader.read(got);
        EXPECT_EQ(want, got);
        // The reader's bool result must equal what operator>> signals through failbit.
        EXPECT_EQ(!expected.fail(), ok);
      } else {
        double want = untouched_double, got = untouched_double;
        expected >> want;
        const bool ok = reader.read(got);
        // Compared by bits so that -0.0 read as 0.0 fails, though the two compare equal as
        // doubles.
        EXPECT_EQ(bits_of(want), bits_of(got)) << want << " vs " << got;
        EXPECT_EQ(!expected.fail(), ok);
      }
      // State bits are compared after every single read, not only at the end, so a difference in
      // when eofbit or failbit is set is caught at the read that causes it.
      EXPECT_EQ(expected.rdstate(), actual.rdstate());
    }
  }
  const std::string expected_rest = rest_of(expected);
  // In the non-seekable case the remaining text is taken from pipe_buffer.rest() rather than read
  // back through `actual`.
  EXPECT_EQ(expected_rest, seekable ? rest_of(actual) : pipe_buffer.rest());
}

// The same for one call that reads `n` doubles into an array.
void expect_same_array_read(const std::string& input, std::size_t n, std::size_t block_size,
                            bool seekable)
{
  SCOPED_TRACE("input \"" + input + "\", array of " + std::to_string(n) + ", block " +
               std::to_string(block_size) + (seekable ? ", seekable" : ", not seekable"));
  std::istringstream expected(input);
  std::istringstream seekable_actual(input);
  NonSeekableBuffer pipe_buffer(input, 3);
  std::istream pipe_actual(&pipe_buffer);
  std::istream& actual = seekable ? static_cast<std::istream&>(seekable_actual) : pipe_actual;
  std::vector<double> want(n, untouched_double), got(n, untouched_double);
  // `succeeded` ends as the index of the first failing read, or `n` if none fails. For "1 2 x 4"
  // with n = 4, reads 0 and 1 succeed and read 2 fails, so it is 2. Read 3 also fails, but the
  // `succeeded == n` test keeps only the first failure.
  std::size_t succeeded = n;
  for (std::size_t i = 0; i < n; ++i) {
    expected >> want[i];
    if (expected.fail() && succeeded == n)
      succeeded = i;
  }
  {
    StreamNumberReader reader(actual, block_size);
    // The array overload returns how many leading doubles it read successfully, which must match
    // the first failing index found above.
    EXPECT_EQ(reader.read(got.data(), n), succeeded);
  }
  for (std::size_t i = 0; i < n; ++i)
    EXPECT_EQ(bits_of(want[i]), bits_of(got[i])) << i << ": " << want[i] << " vs " << got[i];
  // For the array read, the state is compared once, after the whole call.
  EXPECT_EQ(expected.rdstate(), actual.rdstate());
  const std::string expected_rest = rest_of(expected);
  EXPECT_EQ(expected_rest, seekable ? rest_of(actual) : pipe_buffer.rest());
}

// Block sizes up to 7 make most tokens cross a block boundary; the default size covers the
// reader's normal case.
const std::vector<std::size_t> block_sizes = {1, 2, 3, 4, 7, StreamNumberReader::default_block_size};
// Mixed patterns make an int read stop inside a double token, for example "1.5" leaves ".5" for
// the next read, and make a double read take what an int read would have refused.
const std::vector<std::string> read_patterns = {"iiii", "dddd", "idid", "didi"};

void expect_same_reads_everywhere(const std::string& input)
{
  // Each input gets 6 block sizes times 2 seekabilities times (4 patterns plus 1 array read), that
  // is 60 comparisons.
  for (std::size_t block_size : block_sizes)
    for (bool seekable : {true, false}) {
      for (const std::string& reads : read_patterns)
        expect_same_reads(input, reads, block_size, seekable);
      expect_same_array_read(input, 4, block_size, seekable);
    }
}

const char* const tricky_inputs[] = {
    // signs, points and exponents
    "+1", "-0", "-0.0", "+0", "1e", "1E", "1e+", "1e-", "1e+5", "1E-5", "1e05", ".5", "5.", ".",
    "-.5", "+.5e-3", "5.e3", ".e5", "-", "+", "--1", "+-1", "-+1", "1.2.3", "1e5e3", "1e5.3",
    "1e+-5", "1e++5", "e5", "0e999", "00012", "-000.5", "0.", "0x10", "0X1p3", "1,5", "1;5",
    // not numbers to operator>>
    "inf", "-inf", "nan", "NaN", "infinity", "abc", "x1", "#1",
    // overflow and underflow
    "1e999", "-1e999", "1e-999", "-1e-999", "1e99999999999999999999", "1e-99999999999999999999",
    "1.7976931348623157e308", "1.7976931348623159e308", "-1.797693134862316e308", "4.9e-324",
    "2.4703282292062327e-324", "2.4703282292062328e-324", "2.2250738585072011e-308",
    "1e-310", "0.1", "0.30000000000000004", "9007199254740993",
    // integers at and beyond the range of int and long
    "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296", "-4294967296",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "18446744073709551615", "18446744073709551616", "99999999999999999999999",
    "-99999999999999999999999", "000000000000000000000000000000000000042",
    // white space of every kind, before, between and after
    "", " ", " \t\n\v\f\r", " \t\n\v\f\r1 \t\n\v\f\r", "\v1\f2\r3\t4\n", "1 2 3 4", "1\t-2\n3.5\v4e1",
    "\r\n200 1 0 0\r\n", "1 ", "1\n\n", "  -", "  1e ", "1e 5", "1 e5",
    // characters the classic locale does not take as space
    "1\xa0" "2", "1\x85" "2", "\x80", "1\x1f" "2",
    // mixed
    "200 1 0 0 3 0 4 4", "0.25x 1", "12abc", "3.5 4.5 5.5 6.5", "1e5x", "-0 -0.0 +0 0",
};

TEST(StreamNumberReaderDifferential, TrickyTokens)
{
  for (const char* input : tricky_inputs)
    expect_same_reads_everywhere(input);
}

TEST(StreamNumberReaderDifferential, ZeroByteInput)
{
  // The explicit length 2 keeps the zero byte, which construction from a plain C string would stop
  // at.
  expect_same_reads_everywhere(std::string("1\0", 2));
  expect_same_reads_everywhere(std::string("\0" "1", 2));
}

TEST(StreamNumberReaderDifferential, LongTokensAcrossManyBlocks)
{
  const std::string zeros(400, '0');
  const std::string digits(800, '7');
  // These tokens are hundreds of characters long, far more than the small block sizes. "1"
  // followed by 400 zeros and "e-400" is 10^400 times 10^-400, exactly 1.
  const std::vector<std::string> inputs = {
      "0." + zeros + "1",             // underflows
      "1" + zeros,                    // overflows
      "1" + zeros + "e-400",          // exactly 1
      zeros + "5 " + zeros + "6",     // leading zeros, as int and as double
      "0." + digits + " 2",
      "2.47032822920623272088284396434110686182529901307162382212792841250337753635104375932649"
      "9181808179961898982823477228588654633283551779698981993873980053909390631503565951557022"
      "6392290858392449105184435931802849936536152500319370457678249219365623669863658480757001"
      "585769269903706311928279558551332927834338409351978015531246597263579574622766465272827"
      "2205e-324",                    // exactly halfway to the smallest subnormal, and above it
      std::string(5000, ' ') + "7" + std::string(5000, '\n') + "8",
  };
  for (const std::string& input : inputs)
    expect_same_reads_everywhere(input);
}

// Many numbers of all shapes, so that every block boundary falls somewhere
// inside a token, its sign, its exponent or the space after it.
TEST(StreamNumberReaderDifferential, NumbersSplitAtEveryBlockBoundary)
{
  const std::string input =
      "200 1 0 0\n3 0\n4 4\n0 0 0 0 1 1 1 1\n-1.5e-3 +2.25 .5 5. 1e10 -0 "
      "0.30000000000000004 123456789012345678 1.7976931348623157e308 4.9e-324\n";
  // 8 int reads for the header numbers, then 18 double reads for the rest, 26 reads for the 26
  // numbers. The array read of 20 takes the first 20 numbers as doubles, header included.
  const std::string reads = "iiiiiiiidddddddddddddddddd";
  // Every block size from 1 to 40 shifts the boundaries across every character position of the
  // tokens.
  for (std::size_t block_size = 1; block_size <= 40; ++block_size)
    for (bool seekable : {true, false}) {
      expect_same_reads(input, reads, block_size, seekable);
      expect_same_array_read(input, 20, block_size, seekable);
    }
}

// Short random texts over the characters that matter to the grammar.
TEST(StreamNumberReaderDifferential, RandomTexts)
{
  // Digits, signs, point, both exponent letters, one letter outside the grammar and three kinds of
  // white space.
  const std::string alphabet = "0123456789+-.eE x\t\n";
  // A fixed seed makes every run produce the same 20000 texts, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> length(0, 14);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> coin(0, 1);
  std::uniform_int_distribution<std::size_t> block(1, 6);
  // Stops after the first round with a failure, so one mismatch does not flood the output with
  // thousands of traces.
  for (int round = 0; round < 20000 && !HasFailure(); ++round) {
    std::string input;
    for (std::size_t n = length(random); n > 0; --n)
      input += alphabet[letter(random)];
    std::string reads;
    for (int n = 0; n < 4; ++n)
      reads += coin(random) ? 'i' : 'd';
    // Block size and seekability are drawn separately for the two calls, so the single and array
    // reads of one text can differ in both.
    expect_same_reads(input, reads, block(random), coin(random) != 0);
    expect_same_array_read(input, 3, block(random), coin(random) != 0);
  }
}

TEST(StreamNumberReaderDifferential, StreamNotGoodBeforeTheFirstRead)
{
  // With eofbit or failbit already set, operator>> extracts nothing, stores nothing and sets
  // failbit. The reader must return false, leave `got` at its start value and end with the same
  // bits.
  for (std::ios_base::iostate state : {std::ios_base::eofbit, std::ios_base::failbit}) {
    std::istringstream expected("42");
    std::istringstream actual("42");
    expected.setstate(state);
    actual.setstate(state);
    int want = untouched_int, got = untouched_int;
    expected >> want;
    StreamNumberReader reader(actual);
    EXPECT_FALSE(reader.read(got));
    EXPECT_EQ(want, got);
    EXPECT_EQ(expected.rdstate(), actual.rdstate());
  }
}

TEST(StreamNumberReaderDifferential, ExceptionMaskThrowsAtTheSameRead)
{
  // The third read, an int read of "x", is the first to fail; with failbit in the exception mask
  // it throws there on both sides.
  const std::string input = "1 2.5 x 4";
  std::istringstream expected(input);
  std::istringstream actual(input);
  expected.exceptions(std::ios_base::failbit);
  actual.exceptions(std::ios_base::failbit);
  int i = 0;
  double d = 0.0;
  expected >> i >> d;
  EXPECT_THROW(expected >> i, std::ios_base::failure);
  {
    StreamNumberReader reader(actual);
    int got_i = 0;
    double got_d = 0.0;
    EXPECT_TRUE(reader.read(got_i));
    EXPECT_TRUE(reader.read(got_d));
    EXPECT_THROW(reader.read(got_i), std::ios_base::failure);
    // `got_i` must end with whatever `i` holds after operator>> threw on "x".
    EXPECT_EQ(i, got_i);
  }
  EXPECT_EQ(expected.rdstate(), actual.rdstate());
  // The state and rest are compared after the reader's block ends, so the throwing read's effect
  // on the stream is what is checked.
  EXPECT_EQ(rest_of(expected), rest_of(actual));
}

TEST(StreamNumberReaderDifferential, BufferThatThrowsSetsBadbit)
{
  // A buffer that throws during extraction makes the stream set badbit. When badbit is in the
  // exception mask, the buffer's std::runtime_error propagates; otherwise the read just fails.
  for (bool rethrow : {false, true}) {
    SCOPED_TRACE(rethrow ? "badbit in the exception mask" : "no exception mask");
    go_test::ThrowingBuffer expected_buffer("12 34 56", 4);
    go_test::ThrowingBuffer actual_buffer("12 34 56", 4);
    std::istream expected(&expected_buffer);
    std::istream actual(&actual_buffer);
    if (rethrow) {
      expected.exceptions(std::ios_base::badbit);
      actual.exceptions(std::ios_base::badbit);
    }
    int want = 0, got = 0;
    expected >> want;
    StreamNumberReader reader(actual, 1);
    EXPECT_TRUE(reader.read(got));
    EXPECT_EQ(want, got);
    // Both targets are reset to the same value before the failing read, so the comparison shows
    // whether either side stored anything.
    want = got = untouched_int;
    if (rethrow) {
      EXPECT_THROW(expected >> want, std::runtime_error);
      EXPECT_THROW(reader.read(got), std::runtime_error);
    } else {
      expected >> want;
      EXPECT_FALSE(reader.read(got));
    }
    EXPECT_EQ(want, got);
    EXPECT_EQ(expected.rdstate(), actual.rdstate());
  }
}

}  // namespace
