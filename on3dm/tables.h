// The tables of a one-object archive, in the toolkit's order.
#pragma once

class ON_BinaryArchive;
class ON_NurbsSurface;

namespace on3dm {

// The tables `requested_version` calls for, from the bitmap table to the
// history-record table, with the layer "Default" and `surface` inside.
bool write_tables(ON_BinaryArchive& archive, int requested_version, const ON_NurbsSurface& surface);

}  // namespace on3dm
