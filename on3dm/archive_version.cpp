/*
 * Maps a requested archive version to the stored one: 6 stores 60 and is writable, 7 stores 70 and
 * is refused.
 */
#include "archive_version.h"

namespace on3dm {

int stored_archive_version(int requested_version) {
  if (requested_version >= 5 && requested_version < 50) return requested_version * 10;
  return requested_version;
}

bool archive_version_is_writable(int requested_version) {
  const int stored = stored_archive_version(requested_version);
  if (stored >= 5 && stored % 10 != 0) return false;
  return stored < 70;
}

}  // namespace on3dm
