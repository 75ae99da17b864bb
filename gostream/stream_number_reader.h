// Reads ints and doubles from an istream exactly as a sequence of operator>>
// in the classic locale would (same values, same state bits, same position
// afterwards), but takes the characters from the stream's buffer in blocks.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <istream>
#include <memory>
#include <system_error>

#include "number_grammar.h"

class StreamNumberReader {
public:
  static constexpr std::size_t default_block_size = std::size_t(1) << 18;

  // `block_size` is how many characters one read of the stream's buffer asks
  // for (at least 1). From a buffer that cannot seek back, only what it holds
  // in its get area is taken, so that all that was not used can be put back.
  explicit StreamNumberReader(std::istream& is, std::size_t block_size = default_block_size);
  // Gives back to the stream what was read past the last consumed character.
  ~StreamNumberReader();
  StreamNumberReader(const StreamNumberReader&) = delete;
  StreamNumberReader& operator=(const StreamNumberReader&) = delete;

  // As `is >> value`; false when the read set failbit. The stream's state
  // bits are set as operator>> sets them, at the read that sets them.
  bool read(int& value);
  bool read(double& value);
  // As `is >> out[0] >> ... >> out[n - 1]`, but stops after the first read
  // that fails. Returns how many reads succeeded; when fewer than n, the next
  // element holds what the failing read stored (or is as it was).
  std::size_t read(double* out, std::size_t n);

  // No read has failed or met the end of the input yet.
  bool good() const { return good_; }
  // A read has set failbit (or badbit).
  bool failed() const { return failed_; }

  // At most this many numbers can still follow: each takes a character, all
  // but the last one a separator too. The largest value when the stream
  // cannot tell its length.
  std::uint64_t numbers_left_bound() const;

private:
  bool read_slow(double& value);
  bool start_read();
  bool refill();
  std::streamsize take_buffered(char* out, std::size_t most);
  void end_read(bool failed, bool reached_end);
  void stop(std::ios_base::iostate state);
  void stop_after_stream_error();
  void give_back();

  std::istream& is_;
  std::streambuf* sb_;
  std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  char* pos_ = nullptr;  // next character not yet consumed
  char* lim_ = nullptr;  // end of what was taken from the stream's buffer
  bool good_;
  bool failed_ = false;
  bool seekable_ = false;
  bool at_end_ = false;
  std::exception_ptr stream_error_;
  std::uint64_t chars_left_at_start_ = UINT64_MAX;
  std::uint64_t chars_taken_ = 0;
};

// The common case: a plain number that ends in a space inside the buffer.
// Whatever else (the buffer's end, "1e", "inf", an overflow) goes the long way.
inline bool read_plain_double(char*& pos, const char* lim, double& value)
{
  char* p = pos;
  while (p != lim && is_stream_space(*p))
    ++p;
  pos = p;
  if (p == lim)
    return false;
  const bool negative = *p == '-';
  if (negative || *p == '+')
    ++p;
  if (p == lim || !(is_decimal_digit(*p) || *p == '.'))
    return false;
  double magnitude;
  const std::from_chars_result result = std::from_chars(p, lim, magnitude);
  if (result.ec != std::errc() || result.ptr == lim || !is_stream_space(*result.ptr))
    return false;
  value = negative ? -magnitude : magnitude;
  pos = const_cast<char*>(result.ptr);
  return true;
}

inline bool StreamNumberReader::read(double& value)
{
  return read_plain_double(pos_, lim_, value) || read_slow(value);
}

inline std::size_t StreamNumberReader::read(double* out, std::size_t n)
{
  char* pos = pos_;
  const char* lim = lim_;
  for (std::size_t i = 0; i < n; ++i) {
    if (read_plain_double(pos, lim, out[i]))
      continue;
    pos_ = pos;
    if (!read_slow(out[i]))
      return i;
    pos = pos_;
    lim = lim_;
  }
  pos_ = pos;
  return n;
}
