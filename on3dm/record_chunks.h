// Chunk helpers for the settings and records. A chunk that was begun is always
// ended, so the archive's chunks stay balanced when a write inside one fails.
#pragma once

#include "binary_archive.h"
#include "points.h"
#include "typecodes.h"

namespace on3dm {

template <typename WriteContent>
bool write_long_chunk(ON_BinaryArchive& archive, unsigned int typecode, WriteContent write_content) {
  if (!archive.BeginWrite3dmChunk(typecode, 0))
    return false;
  const bool content_written = write_content();
  const bool ended = archive.EndWrite3dmChunk();
  return content_written && ended;
}

// An anonymous chunk whose content starts with its version as two ints.
template <typename WriteContent>
bool write_versioned_anonymous_chunk(ON_BinaryArchive& archive, int major_version, int minor_version,
                                     WriteContent write_content) {
  if (!archive.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, major_version, minor_version))
    return false;
  const bool content_written = write_content();
  const bool ended = archive.EndWrite3dmChunk();
  return content_written && ended;
}

inline bool write_short_chunk(ON_BinaryArchive& archive, unsigned int typecode, int value) {
  if (!archive.BeginWrite3dmChunk(typecode, value))
    return false;
  return archive.EndWrite3dmChunk();
}

// An object written with its class id: the id, the object's data, the end
// (no user data).
template <typename WriteData>
bool write_class_wrapper(ON_BinaryArchive& archive, const ON_UUID& class_id, WriteData write_data) {
  return write_long_chunk(archive, TCODE_OPENNURBS_CLASS, [&] {
    return write_long_chunk(archive, TCODE_OPENNURBS_CLASS_UUID, [&] { return archive.WriteUuid(class_id); }) &&
           write_long_chunk(archive, TCODE_OPENNURBS_CLASS_DATA, write_data) &&
           write_short_chunk(archive, TCODE_OPENNURBS_CLASS_END, 0);
  });
}

inline bool write_point(ON_BinaryArchive& archive, const ON_3dPoint& point) {
  return archive.WriteDouble(point.x) && archive.WriteDouble(point.y) && archive.WriteDouble(point.z);
}

constexpr unsigned int ON_UNSET_COLOR = 0xFFFFFFFF;

}  // namespace on3dm
