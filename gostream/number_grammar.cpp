/*
 * Recognises int and double tokens character by character. The scan state keeps the sign, digits
 * and stage, so a token that reaches `end` can be continued by a later call over more text. Each
 * scan function returns where it stopped and sets done at the first character outside the token.
 * The value functions then turn a finished scan into a number and a failed flag: out-of-range ints
 * saturate to INT_MIN or INT_MAX, large doubles become the largest double, and underflow becomes 0
 * without failing.
 */
#include "number_grammar.h"

#include <charconv>
#include <climits>
#include <limits>
#include <system_error>

namespace {

// Past this the magnitude is out of the range of int for either sign.
constexpr std::uint64_t int_magnitude_limit = std::uint64_t(INT_MAX) + 1;

// Whether a token that from_chars finds out of range is large (it overflows)
// rather than small (it underflows). Only a rough power of ten is needed:
// out of range means beyond 1e308 or below 1e-323.
bool out_of_range_token_is_large(const char* begin, const char* end)
{
  // Counters stop at 2^40 so no input length can overflow them.
  constexpr std::int64_t saturation = std::int64_t(1) << 40;
  std::int64_t digits_before_point = 0;
  std::int64_t zeros_before_first_nonzero = 0;
  bool seen_point = false;
  bool seen_nonzero = false;
  const char* p = begin;
  for (; p != end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      seen_point = true;
      continue;
    }
    if (!seen_point && digits_before_point < saturation)
      ++digits_before_point;
    if (*p != '0')
      seen_nonzero = true;
    else if (!seen_nonzero && zeros_before_first_nonzero < saturation)
      ++zeros_before_first_nonzero;
  }
  std::int64_t exponent = 0;
  bool negative_exponent = false;
  if (p != end) {
    ++p;
    if (p != end && (*p == '+' || *p == '-'))
      negative_exponent = *p++ == '-';
    for (; p != end; ++p)
      if (exponent < saturation)
        exponent = exponent * 10 + (*p - '0');
  }
  // A rough decimal exponent: "1e309" gives 1 + 309 = 310, large; "0.0001e-320" gives 1 - 4 - 320
  // = -323, small; "123e306" gives 309, large.
  const std::int64_t magnitude = digits_before_point - zeros_before_first_nonzero +
                                 (negative_exponent ? -exponent : exponent);
  return magnitude > 0;
}

}  // namespace

const char* scan_int_token(const char* p, const char* end, IntTokenScan& scan)
{
  // The sign is taken once per token, on its first character.
  if (!scan.past_sign && p != end) {
    if (*p == '+' || *p == '-') {
      scan.negative = *p == '-';
      ++p;
    }
    scan.past_sign = true;
  }
  for (; p != end; ++p) {
    if (!is_decimal_digit(*p)) {
      scan.done = true;
      return p;
    }
    scan.found_digit = true;
    if (!scan.too_large) {
      scan.magnitude = scan.magnitude * 10 + static_cast<unsigned>(*p - '0');
      // Accumulation stops just past 2^31, so the 64-bit magnitude never overflows however many
      // digits follow.
      scan.too_large = scan.magnitude > int_magnitude_limit;
    }
  }
  return p;
}

const char* scan_double_token(const char* p, const char* end, DoubleTokenScan& scan)
{
  using Stage = DoubleTokenScan::Stage;
  for (; p != end; ++p) {
    const char c = *p;
    switch (scan.stage) {
    case Stage::sign:
      scan.stage = Stage::mantissa;
      if (c == '+' || c == '-')
        continue;
      // A first character that is not a sign is treated as part of the mantissa.
      [[fallthrough]];
    case Stage::mantissa:
      if (is_decimal_digit(c)) {
        scan.found_mantissa_digit = true;
      } else if (c == '.' && !scan.found_point) {
        scan.found_point = true;
      } else if ((c == 'e' || c == 'E') && scan.found_mantissa_digit) {
        scan.stage = Stage::exponent_sign;
      } else {
        scan.done = true;
        return p;
      }
      continue;
    case Stage::exponent_sign:
      scan.stage = Stage::exponent;
      if (c == '+' || c == '-')
        continue;
      [[fallthrough]];
    case Stage::exponent:
      if (!is_decimal_digit(c)) {
        scan.done = true;
        return p;
      }
      scan.found_exponent_digit = true;
      continue;
    }
  }
  return p;
}

IntRead int_token_value(const IntTokenScan& scan)
{
  // A token with no digit reads as 0 and fails.
  if (!scan.found_digit)
    return {0, true};
  if (scan.negative) {
    // -2147483648 has magnitude 2^31, which is not too_large, so it yields INT_MIN without
    // failing.
    if (scan.too_large)
      return {INT_MIN, true};
    return {static_cast<int>(-static_cast<std::int64_t>(scan.magnitude)), false};
  }
  if (scan.magnitude > std::uint64_t(INT_MAX))
    return {INT_MAX, true};
  return {static_cast<int>(scan.magnitude), false};
}

DoubleRead double_token_value(const char* begin, const char* end, const DoubleTokenScan& scan)
{
  const bool has_exponent = scan.stage == DoubleTokenScan::Stage::exponent_sign ||
                            scan.stage == DoubleTokenScan::Stage::exponent;
  // Rejects tokens such as "+", "." or "1e" that have no digit where one is needed.
  if (!scan.found_mantissa_digit || (has_exponent && !scan.found_exponent_digit))
    return {0.0, true};
  bool negative = false;
  // The sign is stripped because from_chars does not accept '+', and applied again at the end.
  if (*begin == '+' || *begin == '-')
    negative = *begin++ == '-';
  double magnitude = 0.0;
  const std::from_chars_result result = std::from_chars(begin, end, magnitude);
  bool failed = false;
  // Overflow saturates and fails; underflow reads as 0 and does not fail.
  if (result.ec == std::errc::result_out_of_range) {
    if (out_of_range_token_is_large(begin, end)) {
      magnitude = std::numeric_limits<double>::max();
      failed = true;
    } else {
      magnitude = 0.0;
    }
  } else if (result.ec != std::errc() || result.ptr != end) {
    return {0.0, true};
  }
  return {negative ? -magnitude : magnitude, failed};
}
