/*
 * Opens and closes top-level tables and writes the table sequence of a one-surface archive. A
 * table is a chunk that may start only when no chunk is open. Ending it writes an empty
 * end-of-table chunk inside it before closing it. write_tables picks which tables to write from
 * the requested version and emits them in a fixed order.
 */
#include "tables.h"

#include "binary_archive.h"
#include "records.h"
#include "typecodes.h"

bool ON_BinaryArchive::BeginWrite3dmTable(unsigned int typecode) {
  // The call rejects a table nested in any open chunk, a short-chunk typecode, and a zero
  // typecode.
  if (!m_chunks.empty() || (typecode & on3dm::TCODE_SHORT) != 0 || typecode == 0) return false;
  return BeginWrite3dmChunk(typecode, 0);
}

bool ON_BinaryArchive::EndWrite3dmTable(unsigned int typecode) {
  // The table must be the only open chunk, and its typecode must match.
  if (m_chunks.size() != 1 || InnermostTypecode() != typecode) return false;
  bool marked = BeginWrite3dmChunk(on3dm::TCODE_ENDOFTABLE, 0);
  marked = marked && EndWrite3dmChunk();
  // The table chunk is closed even when the marker failed, and the result reports both.
  return EndWrite3dmChunk() && marked;
}

namespace on3dm {
namespace {

bool write_empty_table(ON_BinaryArchive& archive, unsigned int typecode) {
  return archive.BeginWrite3dmTable(typecode) && archive.EndWrite3dmTable(typecode);
}

// At version 1 the layer is a top-level chunk of its own, without a table.
bool write_layer_table(ON_BinaryArchive& archive) {
  // This check reads the archive's stored version, while write_tables decides from the requested
  // version.
  if (archive.Archive3dmVersion() == 1) return write_default_layer(archive);
  return archive.BeginWrite3dmTable(TCODE_LAYER_TABLE) && write_default_layer(archive) &&
         archive.EndWrite3dmTable(TCODE_LAYER_TABLE);
}

bool write_object_table(ON_BinaryArchive& archive, const ON_NurbsSurface& surface) {
  return archive.BeginWrite3dmTable(TCODE_OBJECT_TABLE) && write_surface_object(archive, surface) &&
         archive.EndWrite3dmTable(TCODE_OBJECT_TABLE);
}

}  // namespace

bool write_tables(ON_BinaryArchive& archive, int requested_version, const ON_NurbsSurface& surface) {
  // For example, a requested version of 3 adds the font, dimstyle and instance definition tables.
  // It leaves out the texture mapping, linetype, hatch pattern and history record tables.
  const bool since_3 = requested_version >= 3;
  const bool since_4 = requested_version >= 4;
  return write_empty_table(archive, TCODE_BITMAP_TABLE) &&
         (!since_4 || write_empty_table(archive, TCODE_TEXTURE_MAPPING_TABLE)) &&
         write_empty_table(archive, TCODE_MATERIAL_TABLE) &&
         (!since_4 || write_empty_table(archive, TCODE_LINETYPE_TABLE)) &&
         write_layer_table(archive) &&
         write_empty_table(archive, TCODE_GROUP_TABLE) &&
         (!since_3 || write_empty_table(archive, TCODE_FONT_TABLE)) &&
         (!since_3 || write_empty_table(archive, TCODE_DIMSTYLE_TABLE)) &&
         write_empty_table(archive, TCODE_LIGHT_TABLE) &&
         (!since_4 || write_empty_table(archive, TCODE_HATCHPATTERN_TABLE)) &&
         (!since_3 || write_empty_table(archive, TCODE_INSTANCE_DEFINITION_TABLE)) &&
         write_object_table(archive, surface) &&
         (!since_4 || write_empty_table(archive, TCODE_HISTORYRECORD_TABLE));
}

}  // namespace on3dm
