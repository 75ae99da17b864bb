// The settings attributes chunk of version 4 and above, with the earth anchor
// point and the I/O settings nested in it.
#include "binary_archive.h"
#include "record_chunks.h"
#include "settings_records.h"

namespace on3dm {

// Inside a versioned anonymous chunk 1.1.
bool write_earth_anchor_point(ON_BinaryArchive& archive, const EarthAnchorPoint& anchor) {
  // The anchor id slot is always the nil uuid; EarthAnchorPoint has no id field. model_north and
  // model_east are vectors but go through write_point like the point.
  return archive.WriteDouble(anchor.earth_latitude) &&
         archive.WriteDouble(anchor.earth_longitude) &&
         archive.WriteDouble(anchor.earth_elevation) &&
         write_point(archive, anchor.model_point) &&
         write_point(archive, anchor.model_north) &&
         write_point(archive, anchor.model_east) &&
         archive.WriteInt(anchor.earth_elevation_zero) &&
         archive.WriteUuid(ON_nil_uuid) &&
         archive.WriteWideString(anchor.name) &&
         archive.WriteWideString(anchor.description) &&
         archive.WriteWideString(anchor.url) &&
         archive.WriteWideString(anchor.url_tag);
}

// Inside a versioned anonymous chunk 1.0.
bool write_io_settings(ON_BinaryArchive& archive, const IOSettings& io) {
  // Only the caller's anonymous chunk 1.0 gives this record a version.
  return archive.WriteBool(io.save_texture_bitmaps_in_file) &&
         archive.WriteInt(io.idef_link_update);
}

// Chunk version 1.6.
bool write_settings_attributes(ON_BinaryArchive& archive, const Settings& settings) {
  // The field order is the record layout. save_texture_bitmaps_in_file is written twice, once bare
  // after the earth anchor chunk and again inside the I/O chunk. The custom render mesh comes last
  // with no wrapper because write_mesh_parameters writes its own chunk version 1.3.
  return archive.Write3dmChunkVersion(1, 6) &&
         archive.WriteDouble(settings.linetype_display_scale) &&
         archive.WriteColor(settings.current_plot_color) &&
         archive.WriteInt(settings.current_plot_color_source) &&
         archive.WriteInt(settings.current_linetype_index) &&
         archive.WriteInt(settings.current_linetype_source) &&
         write_versioned_anonymous_chunk(archive, 1, 0, [&] {
           // The page units use the same record-102 writer as the model units, nested in their own
           // chunk 1.0.
           return write_units_and_tolerances(archive, settings.page_units_and_tolerances);
         }) &&
         archive.WriteUuid(ON_nil_uuid) &&  // active view id
         write_point(archive, settings.model_basepoint) &&
         write_versioned_anonymous_chunk(archive, 1, 1, [&] {
           return write_earth_anchor_point(archive, settings.earth_anchor_point);
         }) &&
         archive.WriteBool(settings.io_settings.save_texture_bitmaps_in_file) &&
         write_versioned_anonymous_chunk(archive, 1, 0, [&] {
           return write_io_settings(archive, settings.io_settings);
         }) &&
         write_mesh_parameters(archive, settings.custom_render_mesh_settings);
}

}  // namespace on3dm
