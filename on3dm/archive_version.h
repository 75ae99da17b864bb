#pragma once

namespace on3dm {

// The version an archive records for a requested one: 5 to 49 become ten times
// themselves, every other value is kept (the header shows 2 below 1).
int stored_archive_version(int requested_version);

// Whether ON_WriteOneObjectArchive writes an archive for the requested version.
// Refused, before a byte is written: a stored version of 50 or more that is not
// a multiple of 10, and every stored version of 70 or more.
bool archive_version_is_writable(int requested_version);

}  // namespace on3dm
