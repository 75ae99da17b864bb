// Archives written into files, the bytes and chunks inside them, and the
// dump tool's verdict on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "on3dm.h"

namespace archive_test {

using ArchiveWriter = std::function<bool(ON_BinaryArchive&)>;

struct WrittenArchive {
  bool written = false;  // what the writer returned
  std::string bytes;     // the file's bytes afterwards
};

// Runs `write` on an ON_BinaryFile over a new file at `path`, opened "wb" as
// the converter opens its output, and reads the file back. Throws when the
// file cannot be created or closed.
WrittenArchive write_archive_file(const std::string& path, const ArchiveWriter& write);

// The same with ON_WriteOneObjectArchive.
WrittenArchive write_one_object_file(const std::string& path, int version, const ON_NurbsSurface& surface);

// Writes the start section at `version`, then `write_records`, into a file
// of its own that is removed again. The archive is flushed even when
// `write_records` fails; `written` is true when all three succeed.
WrittenArchive write_records(int version, const ArchiveWriter& write_records);

// Little-endian values; throws past the end of `bytes`.
std::uint32_t u32_at(const std::string& bytes, std::size_t offset);
std::uint64_t u64_at(const std::string& bytes, std::size_t offset);

// "01 AB ..."
std::string hex_bytes(const std::string& bytes);

// "" when equal, else where and how the two differ.
std::string describe_difference(const std::string& expected, const std::string& actual);

// A chunk inside an archive: where its header starts and its whole size.
struct Chunk {
  std::size_t offset = 0;
  std::size_t size = 0;
  std::size_t data_offset = 0;  // after the header
  unsigned int typecode = 0;
};

// The version digits of the header, and from them the size of the value field
// of every chunk header.
int header_version(const std::string& archive);
int value_field_size(const std::string& archive);

// The top-level chunks after the 32-byte header, in file order.
std::vector<Chunk> top_level_chunks(const std::string& archive);

// The chunks directly inside a long chunk, whose data holds nothing else.
std::vector<Chunk> nested_chunks(const std::string& archive, const Chunk& parent);

// The first chunk with `typecode` in `chunks`; a chunk of size 0 when absent.
Chunk find_chunk(const std::vector<Chunk>& chunks, unsigned int typecode);

std::string chunk_bytes(const std::string& archive, const Chunk& chunk);

// Success when tools/3dm-dump exits with 0; the message is its output.
::testing::AssertionResult dump_tool_accepts(const std::vector<std::string>& arguments);

}  // namespace archive_test
