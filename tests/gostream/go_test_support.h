// Helpers for the GO reader's tests: stream buffers that cannot seek, and
// records that free themselves.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "go_stream.h"

namespace go_test {

struct SurfaceDeleter {
  void operator()(SISLSurf* surf) const { freeSurf(surf); }
};
using SurfacePointer = std::unique_ptr<SISLSurf, SurfaceDeleter>;

// Hands out a text `chunk` characters at a time, like a pipe: it cannot seek,
// and only what it has handed out can be put back.
class NonSeekableBuffer : public std::streambuf {
public:
  explicit NonSeekableBuffer(std::string text, std::size_t chunk = 5)
      : text_(std::move(text)), chunk_(chunk)
  {
    setg(text_.data(), text_.data(), text_.data());
  }

  std::string rest() const { return text_.substr(static_cast<std::size_t>(gptr() - text_.data())); }

protected:
  int_type underflow() override
  {
    char* const end = text_.data() + text_.size();
    if (gptr() == end)
      return traits_type::eof();
    const std::size_t left = static_cast<std::size_t>(end - gptr());
    setg(text_.data(), gptr(), gptr() + (left < chunk_ ? left : chunk_));
    return traits_type::to_int_type(*gptr());
  }

private:
  std::string text_;
  std::size_t chunk_;
};

// Throws from underflow once `good_chars` characters have been handed out.
class ThrowingBuffer : public std::streambuf {
public:
  ThrowingBuffer(std::string text, std::size_t good_chars)
      : text_(std::move(text)), good_chars_(good_chars)
  {
    setg(text_.data(), text_.data(), text_.data());
  }

protected:
  int_type underflow() override
  {
    const std::size_t handed_out = static_cast<std::size_t>(gptr() - text_.data());
    if (handed_out >= good_chars_)
      throw std::runtime_error("device error");
    if (handed_out == text_.size())
      return traits_type::eof();
    setg(text_.data(), gptr(), gptr() + 1);
    return traits_type::to_int_type(*gptr());
  }

private:
  std::string text_;
  std::size_t good_chars_;
};

}  // namespace go_test
