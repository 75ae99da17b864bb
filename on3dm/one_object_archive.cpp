/*
 * Writes a whole one-surface archive by chaining the start section, properties, settings, tables
 * and end mark, stopping at the first step that fails.
 */
#include "on3dm.h"
#include "properties.h"
#include "records.h"
#include "tables.h"
#include "write_stamp.h"

bool ON_WriteOneObjectArchive(ON_BinaryArchive& archive, int version, const ON_NurbsSurface& surface) {
  const on3dm::WriteStamp stamp = on3dm::current_write_stamp();
  // The version is checked before anything reaches the archive, so a refused version leaves it
  // untouched.
  if (!on3dm::archive_version_is_writable(version)) return false;
  const std::string information =
      "Archive created by ON_WriteOneObjectArchive " + stamp.build_date + " " + stamp.build_time;
  return archive.Write3dmStartSection(version, information.c_str(), stamp.build_date) &&
         on3dm::write_properties(archive, stamp) &&
         on3dm::write_settings(archive) &&
         on3dm::write_tables(archive, version, surface) &&
         archive.Write3dmEndMark();
}
