#include "stream_number_reader.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using off_type = std::streambuf::off_type;
using pos_type = std::streambuf::pos_type;

const pos_type no_position = pos_type(off_type(-1));

}  // namespace

StreamNumberReader::StreamNumberReader(std::istream& is, std::size_t block_size)
    : is_(is), sb_(is.rdbuf()), block_size_(std::max<std::size_t>(block_size, 1)),
      good_(is.good() && is.rdbuf() != nullptr)
{
  if (!good_)
    return;
  if (is.tie() != nullptr)
    is.tie()->flush();
  try {
    const pos_type start = sb_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (start == no_position)
      return;
    seekable_ = true;
    const pos_type end = sb_->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (end == no_position)
      return;
    if (sb_->pubseekpos(start, std::ios_base::in) != start) {
      seekable_ = false;
      return;
    }
    if (off_type(end) >= off_type(start))
      chars_left_at_start_ = static_cast<std::uint64_t>(off_type(end) - off_type(start));
  } catch (...) {
    seekable_ = false;
  }
}

StreamNumberReader::~StreamNumberReader()
{
  try {
    give_back();
  } catch (...) {
  }
}

std::uint64_t StreamNumberReader::numbers_left_bound() const
{
  if (chars_left_at_start_ == UINT64_MAX)
    return UINT64_MAX;
  const std::uint64_t buffered = static_cast<std::uint64_t>(lim_ - pos_);
  const std::uint64_t chars_left =
      chars_left_at_start_ > chars_taken_ ? chars_left_at_start_ - chars_taken_ + buffered
                                          : buffered;
  return chars_left / 2 + chars_left % 2;
}

bool StreamNumberReader::read(int& value)
{
  if (!start_read())
    return false;
  IntTokenScan scan;
  std::size_t scanned = 0;
  for (;;) {
    scanned = static_cast<std::size_t>(scan_int_token(pos_ + scanned, lim_, scan) - pos_);
    if (scan.done || !refill())
      break;
  }
  if (stream_error_) {
    stop_after_stream_error();
    return false;
  }
  const IntRead result = int_token_value(scan);
  value = result.value;
  pos_ += scanned;
  end_read(result.failed, !scan.done);
  return !result.failed;
}

bool StreamNumberReader::read_slow(double& value)
{
  if (!start_read())
    return false;
  DoubleTokenScan scan;
  std::size_t scanned = 0;
  for (;;) {
    scanned = static_cast<std::size_t>(scan_double_token(pos_ + scanned, lim_, scan) - pos_);
    if (scan.done || !refill())
      break;
  }
  if (stream_error_) {
    stop_after_stream_error();
    return false;
  }
  const DoubleRead result = double_token_value(pos_, pos_ + scanned, scan);
  value = result.value;
  pos_ += scanned;
  end_read(result.failed, !scan.done);
  return !result.failed;
}

// What the sentry of operator>> does: fail on a stream that is not good, skip
// white space, and fail with eofbit when only white space is left. The value
// is then left as it was.
bool StreamNumberReader::start_read()
{
  if (!good_) {
    failed_ = true;
    is_.setstate(std::ios_base::failbit);
    return false;
  }
  for (;;) {
    while (pos_ != lim_ && is_stream_space(*pos_))
      ++pos_;
    if (pos_ != lim_)
      return true;
    if (!refill())
      break;
  }
  if (stream_error_)
    stop_after_stream_error();
  else
    stop(std::ios_base::eofbit | std::ios_base::failbit);
  return false;
}

void StreamNumberReader::end_read(bool failed, bool reached_end)
{
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (failed)
    state |= std::ios_base::failbit;
  if (reached_end)
    state |= std::ios_base::eofbit;
  if (state != std::ios_base::goodbit)
    stop(state);
}

// Keeps the characters from pos_ on, makes room after them and reads more.
// False when the stream has nothing more (or its buffer threw).
bool StreamNumberReader::refill()
{
  if (at_end_ || stream_error_)
    return false;
  const std::size_t kept = static_cast<std::size_t>(lim_ - pos_);
  if (kept + block_size_ > capacity_) {
    const std::size_t capacity = std::max(kept + block_size_, 2 * capacity_);
    std::unique_ptr<char[]> buffer(new char[capacity]);
    if (kept != 0)
      std::memcpy(buffer.get(), pos_, kept);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
  } else if (kept != 0 && pos_ != buffer_.get()) {
    std::memmove(buffer_.get(), pos_, kept);
  }
  pos_ = buffer_.get();
  lim_ = pos_ + kept;
  std::streamsize got = 0;
  try {
    got = seekable_ ? sb_->sgetn(lim_, static_cast<std::streamsize>(block_size_))
                    : take_buffered(lim_, block_size_);
  } catch (...) {
    stream_error_ = std::current_exception();
    return false;
  }
  if (got <= 0) {
    at_end_ = true;
    return false;
  }
  lim_ += got;
  chars_taken_ += static_cast<std::uint64_t>(got);
  return true;
}

// From a buffer that cannot seek, only what it already holds in its get area
// (after filling that once): all of it can be put back, since what is left
// unread at the end always lies in the last part taken.
std::streamsize StreamNumberReader::take_buffered(char* out, std::size_t most)
{
  if (std::char_traits<char>::eq_int_type(sb_->sgetc(), std::char_traits<char>::eof()))
    return 0;
  const std::streamsize available = sb_->in_avail();
  if (available <= 0) {
    *out = std::char_traits<char>::to_char_type(sb_->sbumpc());
    return 1;
  }
  return sb_->sgetn(out, std::min(available, static_cast<std::streamsize>(most)));
}

// Later reads only set failbit, as operator>> does on a stream that is not good.
void StreamNumberReader::stop(std::ios_base::iostate state)
{
  good_ = false;
  failed_ = failed_ || (state & std::ios_base::failbit) != 0;
  give_back();
  is_.setstate(state);
}

// As operator>> when the stream's buffer throws: badbit, and the exception
// passes on when the stream's exception mask holds badbit.
void StreamNumberReader::stop_after_stream_error()
{
  good_ = false;
  failed_ = true;
  give_back();
  if (!(is_.exceptions() & std::ios_base::badbit)) {
    is_.setstate(std::ios_base::badbit);
    return;
  }
  try {
    is_.setstate(std::ios_base::badbit);
  } catch (const std::ios_base::failure&) {
  }
  std::rethrow_exception(stream_error_);
}

void StreamNumberReader::give_back()
{
  const char* const unread_begin = pos_;
  const char* const unread_end = lim_;
  pos_ = lim_ = buffer_.get();
  if (unread_begin == unread_end || stream_error_)
    return;
  const off_type unread = static_cast<off_type>(unread_end - unread_begin);
  if (seekable_ && sb_->pubseekoff(-unread, std::ios_base::cur, std::ios_base::in) != no_position)
    return;
  for (const char* p = unread_end; p != unread_begin;) {
    --p;
    if (sb_->sputbackc(*p) == std::char_traits<char>::eof())
      return;
  }
}
