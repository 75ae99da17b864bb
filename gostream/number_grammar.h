// The text of ints and doubles as libstdc++'s operator>> reads them in the
// classic locale: where a number's token ends, and what it stores.
#pragma once

#include <cstdint>

// Space as the classic ctype<char> sees it: ' ', '\t', '\n', '\v', '\f', '\r'.
inline bool is_stream_space(char c)
{
  const unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || static_cast<unsigned char>(u - '\t') <= '\r' - '\t';
}

inline bool is_decimal_digit(char c)
{
  return static_cast<unsigned char>(c - '0') <= 9;
}

// What one read stores and whether it sets failbit.
struct IntRead {
  int value;
  bool failed;
};
struct DoubleRead {
  double value;
  bool failed;
};

// Scanning a token may stop at the end of a buffer and go on in the next one;
// these keep what has been seen so far. A scan starts from a default one.
struct IntTokenScan {
  bool past_sign = false;
  bool found_digit = false;
  bool negative = false;
  bool too_large = false;     // the magnitude left the range of int
  std::uint64_t magnitude = 0;
  bool done = false;          // a character that ends the token was seen
};

struct DoubleTokenScan {
  enum class Stage : unsigned char { sign, mantissa, exponent_sign, exponent };
  Stage stage = Stage::sign;
  bool found_mantissa_digit = false;
  bool found_point = false;
  bool found_exponent_digit = false;
  bool done = false;
};

// Both scan on from `p` and return where the token ends: the first character
// that does not belong to it (then `scan.done` is set), or `end` when all of
// [p, end) belongs to it and more input may make it longer.
const char* scan_int_token(const char* p, const char* end, IntTokenScan& scan);
const char* scan_double_token(const char* p, const char* end, DoubleTokenScan& scan);

// The value of a token that is complete (ended by a character or by the end
// of input): 0 and failed without a digit, INT_MIN or INT_MAX and failed
// outside the range of int.
IntRead int_token_value(const IntTokenScan& scan);

// The value of the complete double token [begin, end) that `scan` scanned:
// 0 and failed when it is not a number (no mantissa digit, or an exponent
// without digits), +-DBL_MAX and failed when it overflows; an underflow gives
// the signed zero or the nearest subnormal without failing.
DoubleRead double_token_value(const char* begin, const char* end, const DoubleTokenScan& scan);
