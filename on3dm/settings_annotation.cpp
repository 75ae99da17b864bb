/*
 * Writes the annotation settings record and maps text alignment numbers for old archives. The
 * record is written field by field in a fixed order. Float scales are widened to double, and the
 * two enable flags are written as chars 1 or 0.
 */
#include "binary_archive.h"
#include "settings_records.h"

namespace on3dm {

namespace {

// Archives of version 2 and below number the text alignments differently.
int written_text_alignment(int version, int text_alignment) {
  // Only versions 1 and 2 are remapped. For example, at version 2 dtHorizontal (1) is written as 2
  // and dtInLine (3) as 1, while dtNormal and dtAboveLine are both written as 0.
  if (version > 2)
    return text_alignment;
  switch (text_alignment) {
    case dtHorizontal:
      return 2;
    case dtInLine:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// Chunk version 1.2. The dimension scale is always written as 1.0.
bool write_annotation_settings(ON_BinaryArchive& archive, int version, const AnnotationSettings& annotation) {
  // The literal 1.0 takes the dimscale slot, so the struct's dimscale field is never written.
  return archive.Write3dmChunkVersion(1, 2) &&
         archive.WriteDouble(1.0) &&
         archive.WriteDouble(annotation.text_height) &&
         archive.WriteDouble(annotation.extension_line_extension) &&
         archive.WriteDouble(annotation.extension_line_offset) &&
         archive.WriteDouble(annotation.arrow_length) &&
         archive.WriteDouble(annotation.arrow_width) &&
         archive.WriteDouble(annotation.center_mark) &&
         archive.WriteInt(annotation.dimension_units) &&
         archive.WriteInt(annotation.arrow_type) &&
         archive.WriteInt(annotation.angular_units) &&
         archive.WriteInt(annotation.length_format) &&
         archive.WriteInt(annotation.angle_format) &&
         archive.WriteInt(written_text_alignment(version, annotation.text_alignment)) &&
         archive.WriteInt(annotation.resolution) &&
         archive.WriteWideString(annotation.face_name) &&
         archive.WriteDouble(static_cast<double>(annotation.world_view_text_scale)) &&
         archive.WriteChar(annotation.annotation_scaling_enabled ? 1 : 0) &&
         archive.WriteDouble(static_cast<double>(annotation.world_view_hatch_scale)) &&
         archive.WriteChar(annotation.hatch_scaling_enabled ? 1 : 0);
}

}  // namespace on3dm
