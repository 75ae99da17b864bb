// The archive: primitive writes, chunks with their lengths patched in place and
// their CRCs, and the byte sink under them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

struct ON_UUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  unsigned char Data4[8];
};

extern const ON_UUID ON_nil_uuid;

namespace ON {
enum archive_mode {
  unknown_archive_mode = 0,
  write3dm = 6,  // write a 3DM archive
};
}

class ON_BinaryArchive {
public:
  explicit ON_BinaryArchive(ON::archive_mode mode);
  virtual ~ON_BinaryArchive();
  ON_BinaryArchive(const ON_BinaryArchive&) = delete;
  ON_BinaryArchive& operator=(const ON_BinaryArchive&) = delete;

  ON::archive_mode Mode() const { return m_mode; }

  // The version stored in the archive (after the version rule); 0 before the
  // start section is written.
  int Archive3dmVersion() const { return m_3dm_version; }

  // The 32-byte header and the comment block (`information` then the toolkit's
  // signature). Applies the version rule; a refused version writes nothing.
  bool Write3dmStartSection(int version, const char* information);
  // The same, with `build_date` ("Mmm dd yyyy") in the signature in place of
  // this build's date.
  bool Write3dmStartSection(int version, const char* information, const std::string& build_date);

  // Primitives, little-endian, into the innermost open chunk (and its CRC).
  bool WriteByte(std::size_t count, const void* bytes);
  bool WriteChar(unsigned char value);
  bool WriteBool(bool value);
  bool WriteShort(short value);
  bool WriteInt(int value);
  bool WriteInt(unsigned int value);
  bool WriteInt64(std::int64_t value);
  bool WriteFloat(float value);
  bool WriteDouble(double value);
  bool WriteDouble(std::size_t count, const double* values);
  bool WriteColor(std::uint32_t rgba);  // red | green << 8 | blue << 16 | alpha << 24
  bool WriteUuid(const ON_UUID& uuid);
  bool WriteString(const std::string& text);        // 8-bit: count with terminator, bytes, 0
  bool WriteWideString(const std::wstring& text);   // UTF-16LE units (low 16 bits of each wchar_t)
  bool WriteTime(const std::tm& time);              // eight i32, out-of-range fields as 0
  bool WriteArray(std::size_t count, const int* values);     // i32 count, then the values
  bool WriteArray(std::size_t count, const double* values);  // i32 count, then the values
  bool Write3dmChunkVersion(int major, int minor);  // one byte major * 16 + minor

  // Chunks. A long chunk's length is written as a placeholder and patched when
  // the chunk ends; its CRC covers only the bytes written directly into it.
  bool BeginWrite3dmChunk(unsigned int typecode, int value);
  bool BeginWrite3dmBigChunk(unsigned int typecode, std::int64_t value);
  bool BeginWrite3dmChunk(unsigned int typecode, int major_version, int minor_version);
  bool EndWrite3dmChunk();

  // A top-level table chunk; the end writes the end-of-table marker first.
  bool BeginWrite3dmTable(unsigned int typecode);
  bool EndWrite3dmTable(unsigned int typecode);

  // The end-of-file chunk recording the archive's total length; flushes.
  bool Write3dmEndMark();

  // Hands every buffered byte to the sink and flushes it. Bytes are buffered
  // in the archive; they reach the sink when the buffer fills, when a
  // top-level chunk ends, at the end mark and here. Bytes still buffered when
  // the archive is destroyed are dropped.
  bool Flush();

  // Bytes written so far, buffered ones included.
  std::int64_t CurrentPosition() const { return m_sink_position + static_cast<std::int64_t>(m_buffer.size()); }

protected:
  // The byte sink. Positions are relative to the start of the archive.
  virtual bool SinkWrite(std::size_t count, const void* bytes) = 0;
  virtual bool SinkSeekFromCurrentPosition(std::int64_t offset) = 0;
  virtual bool SinkFlush() = 0;

private:
  // Chunk bookkeeping, buffering and CRC state belong to binary_archive.cpp.
  struct ChunkState;
  bool CanWrite() const;
  bool WriteData(std::size_t count, const void* bytes);      // into the innermost chunk's CRC
  bool WriteUnchecked(std::size_t count, const void* bytes);  // headers, CRCs: no CRC update
  bool WriteValueField(unsigned int typecode, std::int64_t value);
  bool BeginChunk(unsigned int typecode, std::int64_t value);
  bool PatchLength(std::int64_t field_position, std::uint64_t length);
  bool FlushBuffer();
  unsigned int InnermostTypecode() const;  // 0 when no chunk is open
  int ValueFieldSize() const { return m_3dm_version >= 50 ? 8 : 4; }

  ON::archive_mode m_mode;
  int m_3dm_version = 0;
  bool m_start_section_written = false;
  bool m_sink_failed = false;
  std::vector<ChunkState*> m_chunks;
  std::vector<unsigned char> m_buffer;
  std::int64_t m_sink_position = 0;  // bytes handed to the sink
};

// An archive over a stdio FILE opened for binary writing. The FILE must be
// seekable; the archive never owns or closes it.
class ON_BinaryFile : public ON_BinaryArchive {
public:
  ON_BinaryFile(ON::archive_mode mode, std::FILE* fp);
  ~ON_BinaryFile() override;

protected:
  bool SinkWrite(std::size_t count, const void* bytes) override;
  bool SinkSeekFromCurrentPosition(std::int64_t offset) override;
  bool SinkFlush() override;

private:
  std::FILE* m_fp;
};
