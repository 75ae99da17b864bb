/*
 * Writes archives into a temporary file and walks the chunks inside their bytes, so that tests can
 * compare records byte for byte; it also reads GO surface files and converts them into
 * ON_NurbsSurface. write_archive yields the bytes. header_version and value_field_size read the
 * header, and the chunk walkers need them to size every chunk header. top_level_chunks and
 * nested_chunks both go through chunks_in, which steps from one header to the next. find_chunk,
 * chunk_bytes and describe_difference then pick out and compare the pieces.
 */
#include "records_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace records_test {

namespace {

// Top-level chunks start right after these bytes, and header_version reads the version text from
// bytes 24 to 31 of them.
constexpr std::size_t header_size = 32;
// When this bit is set in a typecode, chunks_in does not add the value field to the chunk's size,
// so the chunk is its header alone.
constexpr unsigned int short_chunk_bit = 0x80000000u;
// When a parent's typecode has this bit, nested_chunks leaves the parent's last 4 bytes out of the
// child range, except at version 1.
constexpr unsigned int crc_bit = 0x00008000u;

// Little-endian: the loop starts at the highest byte and shifts each lower one in. For example,
// bytes 0x34 0x12 with size 2 give 0x1234. Throws rather than read past the end.
std::uint64_t read_le(const Bytes& bytes, std::size_t offset, int size) {
  if (offset + size > bytes.size())
    throw std::runtime_error("chunk header runs past the end of the archive");
  std::uint64_t value = 0;
  for (int k = size - 1; k >= 0; k--)
    value = value << 8 | bytes[offset + k];
  return value;
}

// Walks headers one after another from `begin` until it reaches `end`. Each header is a 4-byte
// typecode and a value field. A size is never smaller than the header, so each step advances. For
// example, with a 4-byte field and a value of 10, the chunk is 18 bytes and the next one starts 18
// bytes later.
std::vector<Chunk> chunks_in(const Bytes& archive, std::size_t begin, std::size_t end) {
  // Read once per walk; every header in the archive uses the same field width.
  const int field_size = value_field_size(archive);
  std::vector<Chunk> chunks;
  std::size_t offset = begin;
  while (offset < end) {
    Chunk chunk;
    chunk.offset = offset;
    chunk.typecode = static_cast<unsigned int>(read_le(archive, offset, 4));
    chunk.data_offset = offset + 4 + field_size;
    chunk.size = 4 + field_size;
    if ((chunk.typecode & short_chunk_bit) == 0)
      chunk.size += static_cast<std::size_t>(read_le(archive, offset + 4, field_size));
    // A child that overruns its parent's range stops the walk with an exception instead of giving
    // a wrong chunk list.
    if (chunk.offset + chunk.size > end)
      throw std::runtime_error("chunk runs past its parent");
    chunks.push_back(chunk);
    offset += chunk.size;
  }
  return chunks;
}

}  // namespace

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot open " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Cuts at the first ".3dm"; when the name has none, find gives npos and the whole name is kept.
std::string test_name_of(const std::string& reference) {
  std::string name = reference.substr(0, reference.find(".3dm"));
  for (char& c : name) {
    if (c == '-')
      c = '_';
  }
  return name;
}

std::string ref_path(const std::string& name) {
  return std::string(GO3DM_REF_DIR) + "/" + name;
}

// Write3dmStartSection is called first. When it fails, write_records is never called and the
// result is false, yet the file's bytes (possibly none) are still returned. Flush runs whatever
// write_records returns.
Bytes write_archive(int version, const std::function<bool(ON_BinaryArchive&)>& write_records,
                    bool* records_written) {
  std::FILE* fp = std::tmpfile();
  if (fp == nullptr)
    throw std::runtime_error("no temporary file");
  bool written = false;
  {
    ON_BinaryFile archive(ON::write3dm, fp);
    if (archive.Write3dmStartSection(version, "records test")) {
      written = write_records(archive);
      archive.Flush();
    }
  }
  if (records_written != nullptr)
    *records_written = written;
  Bytes bytes;
  // Pushes out buffered output, then rewinds so the read starts at byte 0.
  std::fflush(fp);
  std::rewind(fp);
  unsigned char block[4096];
  std::size_t got;
  // Reads 4096-byte blocks until fread returns 0.
  while ((got = std::fread(block, 1, sizeof block, fp)) > 0)
    bytes.insert(bytes.end(), block, block + got);
  std::fclose(fp);
  return bytes;
}

int header_version(const Bytes& archive) {
  if (archive.size() < header_size)
    throw std::runtime_error("archive shorter than its header");
  // atoi skips leading whitespace, stops at the first non-digit and gives 0 when there are no
  // digits.
  const std::string digits(archive.begin() + 24, archive.begin() + header_size);
  return std::atoi(digits.c_str());
}

int value_field_size(const Bytes& archive) {
  // For example, version 5 gives 4-byte value fields and version 60 gives 8-byte ones.
  return header_version(archive) >= 50 ? 8 : 4;
}

std::vector<Chunk> top_level_chunks(const Bytes& archive) {
  return chunks_in(archive, header_size, archive.size());
}

std::vector<Chunk> nested_chunks(const Bytes& archive, const Chunk& parent) {
  const bool has_crc = (parent.typecode & crc_bit) != 0 && header_version(archive) != 1;
  // The child range starts at the parent's data and ends at the parent's end, less the CRC when
  // there is one.
  return chunks_in(archive, parent.data_offset, parent.offset + parent.size - (has_crc ? 4 : 0));
}

Chunk find_chunk(const std::vector<Chunk>& chunks, unsigned int typecode) {
  for (const Chunk& chunk : chunks) {
    if (chunk.typecode == typecode)
      return chunk;
  }
  // chunk_bytes of this default chunk is empty.
  return Chunk();
}

Bytes chunk_bytes(const Bytes& archive, const Chunk& chunk) {
  // Copies the header and the data; the chunk must lie inside `archive`.
  return Bytes(archive.begin() + chunk.offset, archive.begin() + chunk.offset + chunk.size);
}

std::string describe_difference(const Bytes& expected, const Bytes& actual) {
  if (expected == actual)
    return "";
  // k ends as the length of the common prefix. When one vector is a prefix of the other, k is the
  // shorter size and no byte values are printed.
  std::size_t k = 0;
  while (k < expected.size() && k < actual.size() && expected[k] == actual[k])
    k++;
  std::ostringstream text;
  // For example, {1,2,3} against {1,2,4} gives "sizes 3 (expected) and 3 (written); first
  // difference at 2: expected 0x3, written 0x4". std::hex is set only after k has been printed.
  text << "sizes " << expected.size() << " (expected) and " << actual.size() << " (written); first difference at "
       << k;
  if (k < expected.size() && k < actual.size())
    text << ": expected 0x" << std::hex << int(expected[k]) << ", written 0x" << int(actual[k]);
  return text.str();
}

// Reads class type, version numbers, dimension and the rational flag, then count, order and
// count+order knots for each direction, then count1*count2*(dimension+flag) coefficients. A failed
// stream or a class type other than 200 throws.
GoSurface read_go_surface(const std::string& path) {
  std::ifstream in(path);
  int class_type = 0, major = 0, minor = 0, auxiliary = 0;
  GoSurface go;
  int rational = 0;
  in >> class_type >> major >> minor >> auxiliary >> go.dimension >> rational;
  go.rational = rational != 0;
  in >> go.count1 >> go.order1;
  go.knots1.resize(go.count1 + go.order1);
  for (double& knot : go.knots1)
    in >> knot;
  in >> go.count2 >> go.order2;
  go.knots2.resize(go.count2 + go.order2);
  for (double& knot : go.knots2)
    in >> knot;
  go.coefficients.resize(static_cast<std::size_t>(go.count1) * go.count2 * (go.dimension + rational));
  for (double& value : go.coefficients)
    in >> value;
  if (!in || class_type != 200)
    throw std::runtime_error("cannot read the GO surface in " + path);
  return go;
}

// KnotCount is order+count-2, so the knots taken are GO indices 1 through count+order-2. With
// order 3 and count 5, 6 of the 8 GO knots are kept. CV(i, j) reads coefficient i*count1+j, with
// the direction-1 index running fastest.
std::unique_ptr<ON_NurbsSurface> nurbs_surface_from_go(const GoSurface& go, bool keep_rational) {
  const bool rational = go.rational && keep_rational;
  auto surface = std::make_unique<ON_NurbsSurface>(go.dimension, rational, go.order2, go.order1, go.count2,
                                                   go.count1);
  for (int i = 0; i < surface->KnotCount(0); i++)
    surface->SetKnot(0, i, go.knots2[i + 1]);
  for (int j = 0; j < surface->KnotCount(1); j++)
    surface->SetKnot(1, j, go.knots1[j + 1]);
  // The layout follows the file's rational flag, not the kept one, because the coefficients keep
  // their weights either way.
  const int vertex_size = go.dimension + (go.rational ? 1 : 0);
  for (int i = 0; i < surface->CVCount(0); i++) {
    for (int j = 0; j < surface->CVCount(1); j++) {
      const double* v = &go.coefficients[(static_cast<std::size_t>(i) * go.count1 + j) * vertex_size];
      if (rational) {
        surface->SetCV(i, j, ON_4dPoint(v[0], v[2], v[1], v[3]));
      } else if (go.rational) {
        // The rational GO surface is projected here: each coordinate is divided by its weight.
        surface->SetCV(i, j, ON_3dPoint(v[0] / v[3], v[2] / v[3], v[1] / v[3]));
      } else {
        surface->SetCV(i, j, ON_3dPoint(v[0], v[2], v[1]));
      }
    }
  }
  return surface;
}

}  // namespace records_test
