/*
 * Writes the object record for a NURBS surface inside one long chunk: the type chunk, the class
 * wrapper holding the surface's version 1.0 data, the attributes on layer 0, and the end chunk.
 */
#include "binary_archive.h"
#include "nurbs_surface.h"
#include "record_chunks.h"
#include "records.h"
#include "records_object_parts.h"
#include "typecodes.h"

namespace on3dm {

namespace {

// {4ED7D4DE-E947-11d3-BFE5-0010830122F0}
constexpr ON_UUID nurbs_surface_class_id = {0x4ED7D4DE, 0xE947, 0x11d3, {0xBF, 0xE5, 0x00, 0x10, 0x83, 0x01, 0x22, 0xF0}};

constexpr int surface_object_type = 8;

}  // namespace

bool write_surface_object(ON_BinaryArchive& archive, const ON_NurbsSurface& surface) {
  return write_long_chunk(archive, TCODE_OBJECT_RECORD, [&] {
    return write_short_chunk(archive, TCODE_OBJECT_RECORD_TYPE, surface_object_type) &&
           write_class_wrapper(archive, nurbs_surface_class_id, [&] {
             return write_nurbs_surface_data(archive, surface);
           }) &&
           write_object_attributes(archive, 0) &&
           write_short_chunk(archive, TCODE_OBJECT_RECORD_END, 0);
  });
}

}  // namespace on3dm
