/*
 * Writes an archive's start section: a fixed 32-byte header text, then a comment block holding the
 * caller's information and a signature line. Without a caller-supplied date, the two-argument
 * overload uses the compiler's __DATE__ as the build date.
 */
#include <cstdio>
#include <cstring>

#include "archive_version.h"
#include "binary_archive.h"
#include "build_stamp.h"
#include "typecodes.h"

namespace on3dm {

const char* archive_build_date() { return __DATE__; }
const char* archive_build_time() { return __TIME__; }

}  // namespace on3dm

bool ON_BinaryArchive::Write3dmStartSection(int version, const char* information) {
  return Write3dmStartSection(version, information, on3dm::archive_build_date());
}

bool ON_BinaryArchive::Write3dmStartSection(int version, const char* information, const std::string& build_date) {
  // The start section can be written only once, only at position 0, and only to a writable
  // archive.
  if (!CanWrite() || m_start_section_written || CurrentPosition() != 0) return false;
  if (!on3dm::archive_version_is_writable(version)) return false;
  m_3dm_version = on3dm::stored_archive_version(version);
  m_start_section_written = true;

  char header[64];
  // "3D Geometry File Format " is 24 characters, and %8d pads the version to 8, giving exactly 32
  // bytes. The NUL terminator is not written. Versions below 1 appear as 2.
  std::snprintf(header, sizeof header, "3D Geometry File Format %8d", m_3dm_version < 1 ? 2 : m_3dm_version);
  if (!WriteByte(32, header)) return false;

  const std::string signature = " 3DM I/O processor: OpenNURBS toolkit version 201102025 (compiled on " +
                                build_date + ")\n\x1A";
  if (!BeginWrite3dmBigChunk(on3dm::TCODE_COMMENTBLOCK, 0)) return false;
  // A null information pointer writes zero bytes instead of failing.
  const std::size_t information_length = information != nullptr ? std::strlen(information) : 0;
  const bool written = WriteByte(information_length, information) &&
                       WriteByte(signature.size() + 1, signature.c_str());
  // The chunk is closed even when a write failed, and the result reports both.
  return EndWrite3dmChunk() && written;
}
