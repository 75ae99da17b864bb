/*
 * Writes the properties section from a write stamp. The stamp's UTC time is broken down with
 * gmtime_r, and its user name is turned into a wide string. The archive's stored version then
 * picks the form: at version 1 it writes the summary chunk, whose names are narrowed so that
 * characters above 255 become '_'. At any other version it writes the properties table, which
 * holds the toolkit version chunk and the revision history. Each chunk that was begun is ended
 * even when a write inside it fails.
 */
#include "properties.h"

#include <cstdint>
#include <ctime>

#include "binary_archive.h"
#include "typecodes.h"

namespace on3dm {
namespace {

constexpr int kToolkitVersion = 201102025;

// Decodes strict UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool decode_utf8(const std::string& text, std::wstring& decoded) {
  decoded.clear();
  std::size_t k = 0;
  while (k < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[k]);
    int extra;
    std::uint32_t code;
    if (lead < 0x80) { extra = 0; code = lead; }
    else if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; code = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; code = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; code = lead & 0x07; }
    else return false;
    // Every continuation byte must lie inside the text, so a sequence cut off at the end fails;
    // e.g. a lone 0xC3 gives k 0, extra 1 and size 1, and 1 >= 1 refuses it.
    if (k + extra >= text.size()) return false;
    for (int n = 1; n <= extra; ++n) {
      const unsigned char next = static_cast<unsigned char>(text[k + n]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Two-byte overlong forms are already excluded because 0xC0 and 0xC1 are refused as leads;
    // longer forms are checked by value here, e.g. E0 80 80 decodes to 0 and fails.
    if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    decoded.push_back(static_cast<wchar_t>(code));
    k += extra + 1;
  }
  return true;
}

// The 8-bit form of a version-1 summary: characters above 255 become '_'.
std::string narrow_name(const std::wstring& name) {
  std::string narrow;
  for (wchar_t c : name) narrow.push_back(static_cast<std::uint32_t>(c) < 256 ? static_cast<char>(c) : '_');
  return narrow;
}

bool write_summary(ON_BinaryArchive& archive, const std::wstring& name, const std::tm& time) {
  const std::string narrow = narrow_name(name);
  if (!archive.BeginWrite3dmChunk(TCODE_SUMMARY, 0)) return false;
  const bool written = archive.WriteString(narrow) && archive.WriteTime(time) && archive.WriteInt(0) &&
                       archive.WriteString(narrow) && archive.WriteTime(time) && archive.WriteInt(0) &&
                       archive.WriteInt(1);
  // The chunk is ended before the result is combined, so the archive's chunks stay balanced when a
  // write inside fails.
  return archive.EndWrite3dmChunk() && written;
}

bool write_revision_history(ON_BinaryArchive& archive, const std::wstring& name, const std::tm& time) {
  if (!archive.BeginWrite3dmChunk(TCODE_PROPERTIES_REVISIONHISTORY, 0)) return false;
  const bool written = archive.Write3dmChunkVersion(1, 0) && archive.WriteWideString(name) &&
                       archive.WriteTime(time) && archive.WriteWideString(name) && archive.WriteTime(time) &&
                       archive.WriteInt(1);
  return archive.EndWrite3dmChunk() && written;
}

bool write_properties_table(ON_BinaryArchive& archive, const std::wstring& name, const std::tm& time) {
  if (!archive.BeginWrite3dmTable(TCODE_PROPERTIES_TABLE)) return false;
  // The toolkit version travels as the short chunk's value, so this chunk has no data of its own.
  bool written = archive.BeginWrite3dmChunk(TCODE_PROPERTIES_OPENNURBS_VERSION, kToolkitVersion);
  written = written && archive.EndWrite3dmChunk();
  written = written && write_revision_history(archive, name, time);
  return written && archive.EndWrite3dmTable(TCODE_PROPERTIES_TABLE);
}

}  // namespace

std::wstring user_name_to_wide(const std::string& user_name) {
  std::wstring wide;
  if (decode_utf8(user_name, wide)) return wide;
  wide.clear();
  for (char byte : user_name) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
  return wide;
}

bool write_properties(ON_BinaryArchive& archive, const WriteStamp& stamp) {
  std::tm time{};
  // A time that gmtime_r cannot convert is written with every field zero.
  if (gmtime_r(&stamp.utc_time, &time) == nullptr) time = std::tm{};
  const std::wstring name = user_name_to_wide(stamp.user_name);
  // Only stored version 1 uses the summary chunk; every other version gets the table.
  if (archive.Archive3dmVersion() == 1) return write_summary(archive, name, time);
  return write_properties_table(archive, name, time);
}

}  // namespace on3dm
