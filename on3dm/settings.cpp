/*
 * Writes the settings section of an archive from a default-constructed Settings. At stored version
 * 1 it writes only one top-level units-and-tolerances chunk. Otherwise it opens the settings
 * table, writes each record chunk in a fixed order, and closes the table. The anonymous helpers
 * supply the table content. write_settings ends the table even when that content fails.
 */
#include "binary_archive.h"
#include "record_chunks.h"
#include "records.h"
#include "settings_records.h"
#include "typecodes.h"

namespace on3dm {

namespace {

// An empty list of named construction planes or views: just its item count.
bool write_empty_list_chunk(ON_BinaryArchive& archive, unsigned int typecode) {
  // The chunk holds one int, the item count, written as 0 because these lists are always empty
  // here.
  return write_long_chunk(archive, typecode, [&] { return archive.WriteInt(0); });
}

// The && chain stops at the first failing writer, so no later chunk is written once one fails. The
// order of the chunks is the record order in the table.
bool write_settings_table_content(ON_BinaryArchive& archive, int version, const Settings& settings) {
  // The plug-in list is empty, so its chunk is left out.
  bool ok =
      write_long_chunk(archive, TCODE_SETTINGS_UNITSANDTOLS, [&] {
        return write_units_and_tolerances(archive, settings.model_units_and_tolerances);
      }) &&
      write_long_chunk(archive, TCODE_SETTINGS_RENDERMESH, [&] {
        return write_mesh_parameters(archive, settings.render_mesh_settings);
      }) &&
      write_long_chunk(archive, TCODE_SETTINGS_ANALYSISMESH, [&] {
        return write_mesh_parameters(archive, settings.analysis_mesh_settings);
      }) &&
      write_long_chunk(archive, TCODE_SETTINGS_ANNOTATION, [&] {
        return write_annotation_settings(archive, version, settings.annotation_settings);
      }) &&
      write_empty_list_chunk(archive, TCODE_SETTINGS_NAMED_CPLANE_LIST) &&
      write_empty_list_chunk(archive, TCODE_SETTINGS_NAMED_VIEW_LIST) &&
      write_empty_list_chunk(archive, TCODE_SETTINGS_VIEW_LIST) &&
      write_short_chunk(archive, TCODE_SETTINGS_CURRENT_LAYER_INDEX, settings.current_layer_index) &&
      write_long_chunk(archive, TCODE_SETTINGS_CURRENT_MATERIAL_INDEX, [&] {
        return archive.WriteInt(settings.current_material_index) &&
               archive.WriteInt(settings.current_material_source);
      }) &&
      write_long_chunk(archive, TCODE_SETTINGS_CURRENT_COLOR, [&] {
        return archive.WriteColor(settings.current_color) &&
               archive.WriteInt(settings.current_color_source);
      }) &&
      write_short_chunk(archive, TCODE_SETTINGS_CURRENT_WIRE_DENSITY, settings.current_wire_density) &&
      write_long_chunk(archive, TCODE_SETTINGS_RENDER, [&] {
        return write_render_settings(archive, version, settings.render_settings);
      }) &&
      write_long_chunk(archive, TCODE_SETTINGS_GRID_DEFAULTS, [&] {
        return write_grid_defaults(archive, settings.grid_defaults);
      });
  // The model URL chunk is optional and is written only for a non-empty URL. A default Settings
  // has an empty model_url, so write_settings never writes it.
  if (ok && !settings.model_url.empty()) {
    ok = write_long_chunk(archive, TCODE_SETTINGS_MODEL_URL, [&] {
      return archive.WriteWideString(settings.model_url);
    });
  }
  ok = ok &&
       write_short_chunk(archive, TCODE_SETTINGS_CURRENT_FONT_INDEX, settings.current_font_index) &&
       write_short_chunk(archive, TCODE_SETTINGS_CURRENT_DIMSTYLE_INDEX, settings.current_dimstyle_index);
  // The attributes chunk exists only from stored version 4 on. The check uses the archive's stored
  // version, not a requested one.
  if (ok && version >= 4) {
    ok = write_long_chunk(archive, TCODE_SETTINGS_ATTRIBUTES, [&] {
      return write_settings_attributes(archive, settings);
    });
  }
  return ok;
}

}  // namespace

bool write_settings(ON_BinaryArchive& archive) {
  const Settings settings;
  const int version = archive.Archive3dmVersion();
  if (version == 1)
    return write_version1_units_and_tolerances(archive, settings.model_units_and_tolerances);

  if (!archive.BeginWrite3dmTable(TCODE_SETTINGS_TABLE))
    return false;
  // The end call is made apart from the content result so the table is closed even when content
  // writing failed. The function reports success only if both steps succeeded.
  const bool content_written = write_settings_table_content(archive, version, settings);
  const bool ended = archive.EndWrite3dmTable(TCODE_SETTINGS_TABLE);
  return content_written && ended;
}

}  // namespace on3dm
