/*
 * Writes the render settings record, opened by its record version 103 as a plain int rather than a
 * chunk version. The fields follow in fixed order, with the three colors written through
 * WriteColor.
 */
#include "binary_archive.h"
#include "settings_records.h"

namespace on3dm {

// Record version 103. Archives below version 3 always render back faces.
bool write_render_settings(ON_BinaryArchive& archive, int version, const RenderSettings& render) {
  // Below stored version 3 the value is forced to 1. For example, version 2 with render_backfaces
  // 0 still writes 1.
  const int render_backfaces = version < 3 ? 1 : render.render_backfaces;
  return archive.WriteInt(103) &&
         archive.WriteInt(render.custom_image_size) &&
         archive.WriteInt(render.image_width) &&
         archive.WriteInt(render.image_height) &&
         archive.WriteColor(render.ambient_light) &&
         archive.WriteInt(render.background_style) &&
         archive.WriteColor(render.background_color) &&
         archive.WriteWideString(render.background_bitmap_filename) &&
         archive.WriteInt(render.use_hidden_lights) &&
         archive.WriteInt(render.use_depth_cue) &&
         archive.WriteInt(render.flat_shade) &&
         archive.WriteInt(render_backfaces) &&
         archive.WriteInt(render.render_points) &&
         archive.WriteInt(render.render_curves) &&
         archive.WriteInt(render.render_isoparams) &&
         archive.WriteInt(render.render_mesh_edges) &&
         archive.WriteInt(render.render_annotation) &&
         archive.WriteInt(render.antialias_style) &&
         archive.WriteInt(render.shadowmap_style) &&
         archive.WriteInt(render.shadowmap_width) &&
         archive.WriteInt(render.shadowmap_height) &&
         archive.WriteDouble(render.shadowmap_offset) &&
         archive.WriteDouble(render.image_dpi) &&
         archive.WriteInt(render.image_unit_system) &&
         archive.WriteColor(render.background_bottom_color) &&
         archive.WriteBool(render.scale_background_to_fit);
}

}  // namespace on3dm
