// The 3DM writing layer: the toolkit names the converter uses, and nothing more.
#pragma once

#include "archive_version.h"
#include "binary_archive.h"
#include "nurbs_surface.h"
#include "points.h"

// Writes one complete 3DM archive holding `surface` (start section, properties,
// settings, the tables `version` calls for, the object, end of file).
// Returns false at the first step that fails; a refused version writes nothing.
bool ON_WriteOneObjectArchive(ON_BinaryArchive& archive, int version, const ON_NurbsSurface& surface);
