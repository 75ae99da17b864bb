/*
 * Writes a chunked binary archive with every number stored little-endian. Each typed write goes
 * through WriteData, which feeds the innermost open chunk's CRC and then hands the bytes to
 * WriteUnchecked. WriteUnchecked collects them in a 64 KiB buffer that is handed to the virtual
 * SinkWrite. BeginChunk writes a typecode and a value field and pushes a ChunkState;
 * EndWrite3dmChunk pops it, appends the CRC and patches the length into that value field, in the
 * buffer or by seeking the sink. Any sink failure is sticky and stops all later writes, and
 * ON_BinaryFile supplies the sink as a FILE*.
 */
#include "binary_archive.h"

#include <zlib.h>

#include <sys/types.h>

#include <climits>
#include <cstring>

#include "typecodes.h"

const ON_UUID ON_nil_uuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

// The buffer never grows past this: WriteUnchecked appends only while the sum fits, so after the
// reserve in write mode it does not reallocate.
constexpr std::size_t kBufferCapacity = 64 * 1024;

enum class CrcKind { none, crc16, crc32 };

// Uses the byte-order macros that GCC and Clang predefine.
constexpr bool host_is_little_endian() {
  return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

// Least significant byte first: 0x0102 with size 2 gives 02 01.
void store_le(unsigned char* out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// zlib's crc32 takes a uInt length, so long inputs go in 1 GiB runs; the result equals one call
// over all bytes.
std::uint32_t crc32_update(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
  constexpr std::size_t kMaxRun = 1u << 30;
  while (count > 0) {
    const std::size_t run = count < kMaxRun ? count : kMaxRun;
    crc = static_cast<std::uint32_t>(::crc32(crc, bytes, static_cast<uInt>(run)));
    bytes += run;
    count -= run;
  }
  return crc;
}

// Entry i is i<<8 after eight MSB-first shift-and-XOR steps with polynomial 0x1021, built at
// compile time.
struct Crc16Table {
  std::uint16_t entries[256];
  constexpr Crc16Table() : entries() {
    for (int i = 0; i < 256; ++i) {
      std::uint16_t r = static_cast<std::uint16_t>(i << 8);
      for (int bit = 0; bit < 8; ++bit)
        r = static_cast<std::uint16_t>((r & 0x8000) ? (r << 1) ^ 0x1021 : r << 1);
      entries[i] = r;
    }
  }
};
constexpr Crc16Table kCrc16Table;

// Each byte shifts into the low end while the table entry for the byte shifted out of the top is
// XORed in. Data is fed without trailing zeros, which is why EndWrite3dmChunk runs two zero bytes
// through it before storing.
std::uint16_t crc16_update(std::uint16_t r, const unsigned char* bytes, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint16_t t = kCrc16Table.entries[r >> 8];
    r = static_cast<std::uint16_t>((r << 8) | bytes[k]);
    r ^= t;
  }
  return r;
}

bool is_short(unsigned int typecode) {
  return (typecode & on3dm::TCODE_SHORT) != 0;
}

// Short chunks whose 4-byte value field holds an unsigned number.
bool has_unsigned_value(unsigned int typecode) {
  // A long chunk's value field becomes its length, so it is unsigned; the short chunks named below
  // are the others stored unsigned.
  if (!is_short(typecode)) return true;
  return typecode == on3dm::TCODE_RGB || typecode == 0x80400006u /* TCODE_RGBDISPLAY */ ||
         typecode == on3dm::TCODE_PROPERTIES_OPENNURBS_VERSION || typecode == on3dm::TCODE_OBJECT_RECORD_TYPE;
}

// Short chunks carry no CRC; version 1 archives use CRC-16 only for these codes, and later
// versions use CRC-32 when the typecode has the TCODE_CRC bit.
CrcKind crc_kind(unsigned int typecode, int archive_version) {
  if (is_short(typecode)) return CrcKind::none;
  if (archive_version == 1) {
    if ((typecode & on3dm::TCODE_LEGACY_GEOMETRY) != 0 || typecode == on3dm::TCODE_SUMMARY ||
        typecode == 0x0002FFFDu)
      return CrcKind::crc16;
    return CrcKind::none;
  }
  return (typecode & on3dm::TCODE_CRC) != 0 ? CrcKind::crc32 : CrcKind::none;
}

}  // namespace

// One per open chunk, kept by raw pointer on m_chunks and deleted when the chunk ends or in the
// destructor.
struct ON_BinaryArchive::ChunkState {
  unsigned int typecode = 0;
  // The value field ends here, so its position is data_start minus ValueFieldSize().
  std::int64_t data_start = 0;  // position right after the header
  CrcKind crc = CrcKind::none;
  std::uint32_t crc32 = 0;
  // CRC-16 starts from 1 while CRC-32 starts from 0.
  std::uint16_t crc16 = 1;
};

ON_BinaryArchive::ON_BinaryArchive(ON::archive_mode mode) : m_mode(mode) {
  if (m_mode == ON::write3dm) m_buffer.reserve(kBufferCapacity);
}

// Chunks still open are deleted without writing a CRC or patching their length.
ON_BinaryArchive::~ON_BinaryArchive() {
  for (ChunkState* chunk : m_chunks) delete chunk;
}

unsigned int ON_BinaryArchive::InnermostTypecode() const {
  return m_chunks.empty() ? 0 : m_chunks.back()->typecode;
}

// Once a sink write, seek or flush fails, every later write returns false.
bool ON_BinaryArchive::CanWrite() const {
  return m_mode == ON::write3dm && !m_sink_failed;
}

// An empty buffer still reports CanWrite, so callers learn about an earlier failure.
bool ON_BinaryArchive::FlushBuffer() {
  if (m_buffer.empty()) return CanWrite();
  if (!CanWrite()) return false;
  if (!SinkWrite(m_buffer.size(), m_buffer.data())) {
    m_sink_failed = true;
    return false;
  }
  // m_sink_position counts bytes handed to the sink; the buffer's first byte sits at that archive
  // position, which PatchLength relies on.
  m_sink_position += static_cast<std::int64_t>(m_buffer.size());
  m_buffer.clear();
  return true;
}

bool ON_BinaryArchive::Flush() {
  if (!FlushBuffer()) return false;
  if (!SinkFlush()) {
    m_sink_failed = true;
    return false;
  }
  return true;
}

// Writes without touching any CRC, for headers and CRC trailers. With 60000 bytes buffered, 10000
// more exceed 65536, so the buffer is flushed and the 10000 are buffered; 70000 would go straight
// to the sink.
bool ON_BinaryArchive::WriteUnchecked(std::size_t count, const void* bytes) {
  if (!CanWrite()) return false;
  if (count == 0) return true;
  if (bytes == nullptr) return false;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  if (m_buffer.size() + count <= kBufferCapacity) {
    m_buffer.insert(m_buffer.end(), p, p + count);
    return true;
  }
  if (!FlushBuffer()) return false;
  if (count < kBufferCapacity) {
    m_buffer.insert(m_buffer.end(), p, p + count);
    return true;
  }
  if (!SinkWrite(count, p)) {
    m_sink_failed = true;
    return false;
  }
  m_sink_position += static_cast<std::int64_t>(count);
  return true;
}

bool ON_BinaryArchive::WriteData(std::size_t count, const void* bytes) {
  if (!CanWrite()) return false;
  if (count == 0) return true;
  if (bytes == nullptr) return false;
  if (!m_chunks.empty()) {
    ChunkState& chunk = *m_chunks.back();
    // Only the innermost chunk's CRC sees these bytes; enclosing chunks and headers are not part
    // of it.
    if (is_short(chunk.typecode)) return false;  // a short chunk holds no data
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    if (chunk.crc == CrcKind::crc32) chunk.crc32 = crc32_update(chunk.crc32, p, count);
    else if (chunk.crc == CrcKind::crc16) chunk.crc16 = crc16_update(chunk.crc16, p, count);
  }
  return WriteUnchecked(count, bytes);
}

bool ON_BinaryArchive::WriteByte(std::size_t count, const void* bytes) {
  return WriteData(count, bytes);
}

bool ON_BinaryArchive::WriteChar(unsigned char value) {
  return WriteData(1, &value);
}

bool ON_BinaryArchive::WriteBool(bool value) {
  return WriteChar(value ? 1 : 0);
}

// Two's complement bits: -2 is stored as FE FF.
bool ON_BinaryArchive::WriteShort(short value) {
  unsigned char bytes[2];
  store_le(bytes, static_cast<std::uint16_t>(value), 2);
  return WriteData(2, bytes);
}

bool ON_BinaryArchive::WriteInt(int value) {
  return WriteInt(static_cast<unsigned int>(value));
}

bool ON_BinaryArchive::WriteInt(unsigned int value) {
  unsigned char bytes[4];
  store_le(bytes, static_cast<std::uint32_t>(value), 4);
  return WriteData(4, bytes);
}

bool ON_BinaryArchive::WriteInt64(std::int64_t value) {
  unsigned char bytes[8];
  store_le(bytes, static_cast<std::uint64_t>(value), 8);
  return WriteData(8, bytes);
}

// The float's bit pattern is stored, not a converted value.
bool ON_BinaryArchive::WriteFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return WriteInt(static_cast<unsigned int>(bits));
}

bool ON_BinaryArchive::WriteDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return WriteInt64(static_cast<std::int64_t>(bits));
}

bool ON_BinaryArchive::WriteDouble(std::size_t count, const double* values) {
  if (count == 0) return CanWrite();
  // The size check keeps count * 8 from overflowing.
  if (values == nullptr || count > SIZE_MAX / sizeof(double)) return false;
  // On a little-endian host memory already has archive byte order, so one write suffices;
  // otherwise 512 doubles at a time are reordered into a 4 KiB block.
  if (host_is_little_endian()) return WriteData(count * sizeof(double), values);
  unsigned char block[8 * 512];
  while (count > 0) {
    const std::size_t run = count < 512 ? count : 512;
    for (std::size_t k = 0; k < run; ++k) {
      std::uint64_t bits;
      std::memcpy(&bits, &values[k], 8);
      store_le(block + 8 * k, bits, 8);
    }
    if (!WriteData(8 * run, block)) return false;
    values += run;
    count -= run;
  }
  return true;
}

bool ON_BinaryArchive::WriteColor(std::uint32_t rgba) {
  return WriteInt(static_cast<unsigned int>(rgba));
}

// Data1 to Data3 are stored little-endian, Data4 as its raw eight bytes.
bool ON_BinaryArchive::WriteUuid(const ON_UUID& uuid) {
  unsigned char bytes[16];
  store_le(bytes, uuid.Data1, 4);
  store_le(bytes + 4, uuid.Data2, 2);
  store_le(bytes + 6, uuid.Data3, 2);
  std::memcpy(bytes + 8, uuid.Data4, 8);
  return WriteData(16, bytes);
}

// The count includes the terminator: "ab" writes 3, then 'a', 'b', 0; an empty string writes only
// 0. The length is refused at UINT_MAX because length + 1 must fit.
bool ON_BinaryArchive::WriteString(const std::string& text) {
  const std::size_t length = std::strlen(text.c_str());  // up to the first zero
  if (length >= UINT_MAX) return false;
  if (length == 0) return WriteInt(0u);
  return WriteInt(static_cast<unsigned int>(length + 1)) && WriteData(length + 1, text.c_str());
}

// Each wchar_t is stored as its low 16 bits; "ab" writes 3, then 61 00 62 00 00 00. The limit
// keeps the byte count within an unsigned int.
bool ON_BinaryArchive::WriteWideString(const std::wstring& text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] != 0) ++length;
  if (length >= UINT_MAX / 2) return false;
  if (length == 0) return WriteInt(0u);
  if (!WriteInt(static_cast<unsigned int>(length + 1))) return false;
  unsigned char block[2 * 512];
  std::size_t done = 0;
  // With length 512 the first block holds units 0 to 511 and a second block only the terminator.
  while (done <= length) {  // the terminator is unit `length`
    std::size_t run = 0;
    for (; run < 512 && done + run <= length; ++run) {
      const wchar_t unit = done + run < length ? text[done + run] : 0;
      store_le(block + 2 * run, static_cast<std::uint16_t>(unit), 2);
    }
    if (!WriteData(2 * run, block)) return false;
    done += run;
  }
  return true;
}

// A field outside its range is stored as 0; tm_year is stored unchanged.
bool ON_BinaryArchive::WriteTime(const std::tm& time) {
  auto in_range = [](int value, int low, int high) { return value >= low && value <= high ? value : 0; };
  const int fields[8] = {
      in_range(time.tm_sec, 0, 60),  in_range(time.tm_min, 0, 60), in_range(time.tm_hour, 0, 24),
      in_range(time.tm_mday, 0, 31), in_range(time.tm_mon, 0, 12), time.tm_year,
      in_range(time.tm_wday, 0, 7),  in_range(time.tm_yday, 0, 366)};
  unsigned char bytes[32];
  for (int k = 0; k < 8; ++k) store_le(bytes + 4 * k, static_cast<std::uint32_t>(fields[k]), 4);
  return WriteData(32, bytes);
}

// The count goes first as an int, so more than INT_MAX values are refused; the fast path needs a
// 4-byte little-endian int.
bool ON_BinaryArchive::WriteArray(std::size_t count, const int* values) {
  if (count > static_cast<std::size_t>(INT_MAX)) return false;
  if (count > 0 && values == nullptr) return false;
  if (!WriteInt(static_cast<int>(count))) return false;
  if (host_is_little_endian() && sizeof(int) == 4) return WriteData(4 * count, values);
  for (std::size_t k = 0; k < count; ++k)
    if (!WriteInt(values[k])) return false;
  return true;
}

bool ON_BinaryArchive::WriteArray(std::size_t count, const double* values) {
  if (count > static_cast<std::size_t>(INT_MAX)) return false;
  if (count > 0 && values == nullptr) return false;
  return WriteInt(static_cast<int>(count)) && WriteDouble(count, values);
}

// Each part takes four bits: 1 and 2 give 0x12.
bool ON_BinaryArchive::Write3dmChunkVersion(int major, int minor) {
  if (major < 0 || major > 15 || minor < 0 || minor > 15) return false;
  return WriteChar(static_cast<unsigned char>(major * 16 + minor));
}

// Writes the value field of a chunk header. A value that does not fit a
// 4-byte field is written as zero, and the write fails.
bool ON_BinaryArchive::WriteValueField(unsigned int typecode, std::int64_t value) {
  unsigned char bytes[8];
  // An 8-byte field takes any value. A 4-byte field takes 0 to UINT32_MAX for unsigned values and
  // the int32 range otherwise, so -1 in a long chunk writes 0 and fails.
  if (ValueFieldSize() == 8) {
    store_le(bytes, static_cast<std::uint64_t>(value), 8);
    return WriteUnchecked(8, bytes);
  }
  const bool fits = has_unsigned_value(typecode) ? (value >= 0 && value <= static_cast<std::int64_t>(UINT32_MAX))
                                                 : (value >= INT32_MIN && value <= INT32_MAX);
  store_le(bytes, fits ? static_cast<std::uint64_t>(value) : 0u, 4);
  return WriteUnchecked(4, bytes) && fits;
}

// Nothing can nest inside a short chunk, whose header is complete. The header bypasses CRCs, so an
// enclosing chunk's CRC does not cover it.
bool ON_BinaryArchive::BeginChunk(unsigned int typecode, std::int64_t value) {
  if (!CanWrite()) return false;
  if (!m_chunks.empty() && is_short(m_chunks.back()->typecode)) return false;
  unsigned char bytes[4];
  store_le(bytes, typecode, 4);
  if (!WriteUnchecked(4, bytes)) return false;
  if (!WriteValueField(typecode, value)) return false;
  ChunkState* chunk = new ChunkState;
  chunk->typecode = typecode;
  // A long chunk's value is a placeholder; EndWrite3dmChunk overwrites it with the length.
  chunk->data_start = CurrentPosition();
  // The CRC kind follows the archive version at the time the chunk begins.
  chunk->crc = crc_kind(typecode, m_3dm_version);
  m_chunks.push_back(chunk);
  return true;
}

bool ON_BinaryArchive::BeginWrite3dmChunk(unsigned int typecode, int value) {
  return BeginChunk(typecode, value);
}

bool ON_BinaryArchive::BeginWrite3dmBigChunk(unsigned int typecode, std::int64_t value) {
  return BeginChunk(typecode, value);
}

bool ON_BinaryArchive::BeginWrite3dmChunk(unsigned int typecode, int major_version, int minor_version) {
  if (typecode == 0 || is_short(typecode) || major_version <= 0 || minor_version < 0) return false;
  if (!BeginChunk(typecode, 0)) return false;
  // Major and minor are the chunk's first data and count toward its CRC and length.
  if (WriteInt(major_version) && WriteInt(minor_version)) return true;
  EndWrite3dmChunk();  // a failed begin leaves no chunk open
  return false;
}

// Writes `length` into the value field at `field_position`: in the buffer
// while it is there, else by seeking back in the sink and forward again.
bool ON_BinaryArchive::PatchLength(std::int64_t field_position, std::uint64_t length) {
  const int size = ValueFieldSize();
  unsigned char bytes[8];
  store_le(bytes, length, size);
  // A field at or after m_sink_position is still buffered: sink 65536 and field 65540 give buffer
  // offset 4. Otherwise, with the sink at 200000 and the field at 100, it seeks -199900, writes 4
  // bytes and seeks 199896 back to the end.
  if (field_position >= m_sink_position) {
    std::memcpy(m_buffer.data() + (field_position - m_sink_position), bytes, size);
    return true;
  }
  if (!FlushBuffer()) return false;
  const std::int64_t back = m_sink_position - field_position;
  if (!SinkSeekFromCurrentPosition(-back) || !SinkWrite(size, bytes) ||
      !SinkSeekFromCurrentPosition(back - size)) {
    m_sink_failed = true;
    return false;
  }
  return true;
}

bool ON_BinaryArchive::EndWrite3dmChunk() {
  if (m_chunks.empty()) return false;
  ChunkState* chunk = m_chunks.back();
  // Popped first, so the chunk is closed even when a later step fails.
  m_chunks.pop_back();
  bool ok = CanWrite();
  if (ok && !is_short(chunk->typecode)) {
    if (chunk->crc == CrcKind::crc32) {
      unsigned char bytes[4];
      store_le(bytes, chunk->crc32, 4);
      // The trailer bypasses CRCs but lies inside the chunk: 10 data bytes with CRC-32 give length
      // 14.
      ok = WriteUnchecked(4, bytes);
    } else if (chunk->crc == CrcKind::crc16) {
      const unsigned char zeros[2] = {0, 0};
      unsigned char bytes[2];
      // Two zero bytes push the last data through the register, so the stored value is the full
      // remainder.
      store_le(bytes, crc16_update(chunk->crc16, zeros, 2), 2);
      ok = WriteUnchecked(2, bytes);
    }
    if (ok) {
      const std::uint64_t length = static_cast<std::uint64_t>(CurrentPosition() - chunk->data_start);
      // A length beyond a 4-byte field is written as 0 and the chunk fails.
      const bool fits = ValueFieldSize() == 8 || length <= UINT32_MAX;
      ok = PatchLength(chunk->data_start - ValueFieldSize(), fits ? length : 0) && fits;
    }
  }
  delete chunk;
  // Closing the outermost chunk hands the buffer to the sink.
  if (ok && m_chunks.empty()) ok = FlushBuffer();
  return ok;
}

// A null file gives unknown_archive_mode, so CanWrite is false and every write fails.
ON_BinaryFile::ON_BinaryFile(ON::archive_mode mode, std::FILE* fp)
    : ON_BinaryArchive(fp != nullptr ? mode : ON::unknown_archive_mode), m_fp(fp) {}

ON_BinaryFile::~ON_BinaryFile() = default;

bool ON_BinaryFile::SinkWrite(std::size_t count, const void* bytes) {
  return m_fp != nullptr && std::fwrite(bytes, 1, count, m_fp) == count;
}

// POSIX fseeko takes an off_t, which sys/types.h declares.
bool ON_BinaryFile::SinkSeekFromCurrentPosition(std::int64_t offset) {
  return m_fp != nullptr && fseeko(m_fp, static_cast<off_t>(offset), SEEK_CUR) == 0;
}

bool ON_BinaryFile::SinkFlush() {
  return m_fp != nullptr && std::fflush(m_fp) == 0;
}
