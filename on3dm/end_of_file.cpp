#include <cstdint>

#include "binary_archive.h"
#include "typecodes.h"

// The end-of-file chunk's data is the archive's total length, this chunk
// included, in a field as wide as the chunk's own length field.
bool ON_BinaryArchive::Write3dmEndMark() {
  if (!m_chunks.empty() || !CanWrite()) return false;
  const int size = ValueFieldSize();
  const std::int64_t total = CurrentPosition() + 4 + 2 * size;
  if (!BeginChunk(on3dm::TCODE_ENDOFFILE, 0)) return false;
  const bool fits = size == 8 || total <= static_cast<std::int64_t>(UINT32_MAX);
  const bool written = size == 8 ? WriteInt64(total) : WriteInt(static_cast<unsigned int>(fits ? total : 0));
  const bool ended = EndWrite3dmChunk();
  return written && ended && fits && Flush();
}
