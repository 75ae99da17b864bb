/*
 * Writes the construction-plane grid defaults as chunk version 1.0, then two spacings and five
 * ints in fixed order.
 */
#include "binary_archive.h"
#include "settings_records.h"

namespace on3dm {

// Chunk version 1.0.
bool write_grid_defaults(ON_BinaryArchive& archive, const ConstructionPlaneGridDefaults& grid) {
  // The show flags go out as ints, so any nonzero value passes through unchanged rather than being
  // reduced to 1.
  return archive.Write3dmChunkVersion(1, 0) &&
         archive.WriteDouble(grid.grid_spacing) &&
         archive.WriteDouble(grid.snap_spacing) &&
         archive.WriteInt(grid.grid_line_count) &&
         archive.WriteInt(grid.grid_thick_frequency) &&
         archive.WriteInt(grid.show_grid) &&
         archive.WriteInt(grid.show_grid_axes) &&
         archive.WriteInt(grid.show_world_axes);
}

}  // namespace on3dm
