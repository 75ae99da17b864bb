/*
 * Writes 3dm archives into real files and then reads their raw bytes back, so tests can check the
 * exact layout. write_one_object_file and write_records both go through write_archive_file. The
 * other helpers take those bytes apart. header_version reads the version digits from the 32-byte
 * header, and value_field_size turns that into 4- or 8-byte chunk value fields. chunks_in uses
 * that size to step from one chunk header to the next. A long chunk's value is its data length. A
 * short chunk, marked by the typecode's high bit, is just its header. Any read past the bytes or
 * past a parent chunk throws std::runtime_error.
 */
#include "archive_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "test_support.h"

namespace archive_test {

namespace {

constexpr std::size_t header_size = 32;
constexpr unsigned int short_chunk_bit = 0x80000000u;
constexpr unsigned int crc_bit = 0x00008000u;

// Builds the value from the highest byte down. For example, the bytes 24 00 00 00 give 0x24, which
// is 36. The bounds check runs before any byte is read, so a value cut off by the end of the
// string throws instead of reading past it.
std::uint64_t little_endian(const std::string& bytes, std::size_t offset, int size) {
  if (offset + size > bytes.size()) throw std::runtime_error("value runs past the end of the bytes");
  std::uint64_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[offset + k]);
  return value;
}

// Every chunk is at least 4 + field_size bytes, so offset always grows and the loop ends. A chunk
// that would cross `end` throws rather than being clipped. The chunks returned tile [begin, end)
// exactly, in file order.
std::vector<Chunk> chunks_in(const std::string& archive, std::size_t begin, std::size_t end) {
  const int field_size = value_field_size(archive);
  std::vector<Chunk> chunks;
  std::size_t offset = begin;
  while (offset < end) {
    Chunk chunk;
    chunk.offset = offset;
    chunk.typecode = u32_at(archive, offset);
    chunk.data_offset = offset + 4 + field_size;
    chunk.size = 4 + field_size;
    if ((chunk.typecode & short_chunk_bit) == 0)
      chunk.size += static_cast<std::size_t>(little_endian(archive, offset + 4, field_size));
    if (chunk.offset + chunk.size > end) throw std::runtime_error("chunk runs past its parent");
    chunks.push_back(chunk);
    offset += chunk.size;
  }
  return chunks;
}

}  // namespace

// The archive lives in an inner block so that it is destroyed before fclose closes the FILE it
// writes to. A false `written` is not an error here: the bytes are still read back so the test can
// inspect what reached the file.
WrittenArchive write_archive_file(const std::string& path, const ArchiveWriter& write) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr) throw std::runtime_error("cannot create " + path);
  WrittenArchive result;
  {
    ON_BinaryFile archive(ON::write3dm, fp);
    result.written = write(archive);
  }
  if (std::fclose(fp) != 0) throw std::runtime_error("cannot close " + path);
  result.bytes = test_support::read_file(path);
  return result;
}

WrittenArchive write_one_object_file(const std::string& path, int version, const ON_NurbsSurface& surface) {
  return write_archive_file(path, [&](ON_BinaryArchive& archive) {
    return ON_WriteOneObjectArchive(archive, version, surface);
  });
}

// Flush is called before `written` is checked, so the buffered bytes reach the file even when the
// records failed. A failed start section returns at once without flushing.
WrittenArchive write_records(int version, const ArchiveWriter& write_records) {
  test_support::TempDir dir;
  return write_archive_file(dir.file("records.3dm"), [&](ON_BinaryArchive& archive) {
    if (!archive.Write3dmStartSection(version, "records test")) return false;
    const bool written = write_records(archive);
    return archive.Flush() && written;
  });
}

std::uint32_t u32_at(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(little_endian(bytes, offset, 4));
}

std::uint64_t u64_at(const std::string& bytes, std::size_t offset) {
  return little_endian(bytes, offset, 8);
}

// Each byte becomes two upper-case digits, with single spaces between them and none at either end.
// An empty string gives an empty string.
std::string hex_bytes(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

// k ends at the first differing index, or at the shorter length when one string is a prefix of the
// other. Byte values are printed only when both strings have a byte at k.
std::string describe_difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::size_t k = 0;
  while (k < expected.size() && k < actual.size() && expected[k] == actual[k]) ++k;
  std::ostringstream text;
  text << "sizes " << expected.size() << " (expected) and " << actual.size() << " (written); first difference at "
       << k;
  if (k < expected.size() && k < actual.size())
    text << ": expected 0x" << std::hex << int(static_cast<unsigned char>(expected[k])) << ", written 0x"
         << int(static_cast<unsigned char>(actual[k]));
  return text.str();
}

// Takes bytes 24 to 31 of the header and converts them with atoi, which skips leading blanks. Text
// that does not start with a number gives 0, and with it 4-byte value fields.
int header_version(const std::string& archive) {
  if (archive.size() < header_size) throw std::runtime_error("archive shorter than its header");
  return std::atoi(archive.substr(24, header_size - 24).c_str());
}

int value_field_size(const std::string& archive) {
  return header_version(archive) >= 50 ? 8 : 4;
}

std::vector<Chunk> top_level_chunks(const std::string& archive) {
  return chunks_in(archive, header_size, archive.size());
}

std::vector<Chunk> nested_chunks(const std::string& archive, const Chunk& parent) {
  // A parent with the CRC bit ends in a 4-byte CRC-32, which is not a chunk and is cut from the
  // end before walking. Version 1 writes no CRC-32, so nothing is cut there even when the bit is
  // set.
  const bool has_crc = (parent.typecode & crc_bit) != 0 && header_version(archive) != 1;
  return chunks_in(archive, parent.data_offset, parent.offset + parent.size - (has_crc ? 4 : 0));
}

// Only the first match is returned. Callers tell absence apart by size 0, because a real chunk is
// never smaller than its header.
Chunk find_chunk(const std::vector<Chunk>& chunks, unsigned int typecode) {
  for (const Chunk& chunk : chunks)
    if (chunk.typecode == typecode) return chunk;
  return Chunk();
}

std::string chunk_bytes(const std::string& archive, const Chunk& chunk) {
  return archive.substr(chunk.offset, chunk.size);
}

::testing::AssertionResult dump_tool_accepts(const std::vector<std::string>& arguments) {
  // argv[0] is the tool's own path, followed by the caller's arguments.
  std::vector<std::string> argv = {GO3DM_DUMP_TOOL};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const test_support::ProcessResult run = test_support::run_process(GO3DM_DUMP_TOOL, argv);
  ::testing::AssertionResult verdict =
      run.exit_status == 0 ? ::testing::AssertionSuccess()
                           : ::testing::AssertionFailure() << "3dm-dump exited with " << run.exit_status << "\n";
  // The tool's output and error text are attached on success as well as on failure.
  return verdict << run.out << run.err;
}

}  // namespace archive_test
