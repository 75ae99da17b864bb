// The date and time this build compiled the module that writes the comment block.
#pragma once

namespace on3dm {

const char* archive_build_date();  // "Mmm dd yyyy"
const char* archive_build_time();  // "hh:mm:ss"

}  // namespace on3dm
