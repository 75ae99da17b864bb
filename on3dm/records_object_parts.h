// The parts of the object record.
#pragma once

class ON_BinaryArchive;
class ON_NurbsSurface;

namespace on3dm {

// The surface's class data: identical at every version.
bool write_nurbs_surface_data(ON_BinaryArchive& archive, const ON_NurbsSurface& surface);

// The attributes chunk of an object on layer `layer_index` with otherwise
// default attributes: format 1.7 below version 50, 2.1 from 50 on.
bool write_object_attributes(ON_BinaryArchive& archive, int layer_index);

}  // namespace on3dm
