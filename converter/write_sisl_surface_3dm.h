#pragma once

#include <cstdio>

#include <sisl.h>

// Why write_sisl_surface_3dm wrote no archive.
enum class ConversionFailure {
  none,
  unsupported_dimension,  // not a surface in 3-D space; nothing written
  out_of_memory,          // the NURBS surface got no storage; nothing written
  invalid_surface,        // the NURBS surface failed the validity test; nothing written
  write_failed,           // the archive writer reported a failure
};

// Converts the SISL record into a NURBS surface (directions exchanged, first and
// last knots dropped, y and z exchanged, weights kept) and, when it is valid,
// writes it into `fp` as a one-object 3DM archive of `version`. Leaves `fp` open.
// Throws std::bad_alloc when scratch storage cannot be had.
bool write_sisl_surface_3dm(std::FILE* fp, const SISLSurf* surf, int version,
                            ConversionFailure* failure = nullptr);
