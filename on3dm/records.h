// The records of a one-object archive, written at the archive's stored version.
#pragma once

class ON_BinaryArchive;
class ON_NurbsSurface;

namespace on3dm {

// The settings section: the settings table, or at version 1 the
// units-and-tolerances chunk.
bool write_settings(ON_BinaryArchive& archive);

// The layer "Default" with index 0: the layer record inside the open layer
// table, or at version 1 the top-level legacy layer chunk.
bool write_default_layer(ON_BinaryArchive& archive);

// The object record holding `surface` on layer 0, inside the open object table.
bool write_surface_object(ON_BinaryArchive& archive, const ON_NurbsSurface& surface);

}  // namespace on3dm
