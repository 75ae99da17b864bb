// An archive over memory, with a sink that can be made to fail.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "binary_archive.h"

namespace archive_test {

class MemoryArchive : public ON_BinaryArchive {
public:
  explicit MemoryArchive(ON::archive_mode mode = ON::write3dm) : ON_BinaryArchive(mode) {}

  std::string bytes;
  std::size_t position = 0;
  int sink_writes = 0;
  int sink_seeks = 0;
  int sink_flushes = 0;
  std::size_t largest_sink_write = 0;

  std::int64_t capacity = -1;  // sink writes past this many bytes fail; -1: no limit
  bool seekable = true;
  bool flush_fails = false;

protected:
  bool SinkWrite(std::size_t count, const void* data) override {
    ++sink_writes;
    if (count > largest_sink_write) largest_sink_write = count;
    if (capacity >= 0 && position + count > static_cast<std::size_t>(capacity)) return false;
    if (bytes.size() < position + count) bytes.resize(position + count);
    std::memcpy(&bytes[position], data, count);
    position += count;
    return true;
  }
  bool SinkSeekFromCurrentPosition(std::int64_t offset) override {
    ++sink_seeks;
    const std::int64_t target = static_cast<std::int64_t>(position) + offset;
    if (!seekable || target < 0 || target > static_cast<std::int64_t>(bytes.size())) return false;
    position = static_cast<std::size_t>(target);
    return true;
  }
  bool SinkFlush() override {
    ++sink_flushes;
    return !flush_fails;
  }
};

// A memory archive whose start section has been written at `version`; the
// bytes after it start at `start`.
struct StartedArchive {
  explicit StartedArchive(int version) {
    EXPECT_TRUE(archive.Write3dmStartSection(version, "x"));
    start = static_cast<std::size_t>(archive.CurrentPosition());
  }
  // Everything after the start section, flushed.
  std::string written() {
    EXPECT_TRUE(archive.Flush());
    return archive.bytes.substr(start);
  }
  MemoryArchive archive;
  std::size_t start = 0;
};

}  // namespace archive_test
