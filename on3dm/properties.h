// The properties section: the toolkit version and the revision record.
#pragma once

#include <string>

#include "write_stamp.h"

class ON_BinaryArchive;

namespace on3dm {

// The user name as the archive stores it: UTF-8 decoded, each byte taken as
// one character when the name is not valid UTF-8.
std::wstring user_name_to_wide(const std::string& user_name);

// The properties table stamped with `stamp`, or at version 1 the summary chunk.
bool write_properties(ON_BinaryArchive& archive, const WriteStamp& stamp);

}  // namespace on3dm
