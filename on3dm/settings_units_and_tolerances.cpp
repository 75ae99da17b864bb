/*
 * Writes the units-and-tolerances record in two layouts. The current record 102 is placed inside a
 * caller's chunk. The version-1 format is its own top-level chunk, and its tolerances come in a
 * different order. Out-of-range display precision and version-1 unit systems are replaced before
 * writing.
 */
#include "binary_archive.h"
#include "record_chunks.h"
#include "settings_records.h"

namespace on3dm {

namespace {

int written_display_precision(int precision) {
  // A precision outside 0..20 is written as 3. For example, 25 becomes 3.
  return (precision >= 0 && precision <= 20) ? precision : 3;
}

int version1_unit_system(int unit_system) {
  // A unit system outside no_unit_system..miles (0..10) is written as no_unit_system. For example,
  // 11 becomes 0.
  return (unit_system >= no_unit_system && unit_system <= miles) ? unit_system : no_unit_system;
}

}  // namespace

// Record version 102: the tolerances in the order absolute, angle, relative.
bool write_units_and_tolerances(ON_BinaryArchive& archive, const UnitsAndTolerances& units) {
  // Only the display precision is range-checked here; the unit system is written as stored.
  return archive.WriteInt(102) &&
         archive.WriteInt(units.unit_system) &&
         archive.WriteDouble(units.absolute_tolerance) &&
         archive.WriteDouble(units.angle_tolerance) &&
         archive.WriteDouble(units.relative_tolerance) &&
         archive.WriteInt(units.distance_display_mode) &&
         archive.WriteInt(written_display_precision(units.distance_display_precision)) &&
         archive.WriteDouble(units.custom_unit_scale) &&
         archive.WriteWideString(units.custom_unit_name);
}

// Format 1: the tolerances in the order absolute, relative, angle.
bool write_version1_units_and_tolerances(ON_BinaryArchive& archive, const UnitsAndTolerances& units) {
  return write_long_chunk(archive, TCODE_UNIT_AND_TOLERANCES, [&] {
    // The leading 1 is the format number, followed by the relative tolerance before the angle
    // tolerance.
    return archive.WriteInt(1) &&
           archive.WriteInt(version1_unit_system(units.unit_system)) &&
           archive.WriteDouble(units.absolute_tolerance) &&
           archive.WriteDouble(units.relative_tolerance) &&
           archive.WriteDouble(units.angle_tolerance);
  });
}

}  // namespace on3dm
