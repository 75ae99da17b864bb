#pragma once

#include <ctime>
#include <string>

namespace on3dm {

// What an archive records about its writing. Nothing else varies between two
// archives of the same surface and version.
struct WriteStamp {
  std::string user_name;   // creator and last editor; empty when unknown
  std::time_t utc_time;    // creation and last-edit time
  std::string build_date;  // "Mmm dd yyyy", day padded with a space
  std::string build_time;  // "hh:mm:ss"
};

// The effective user's name, the current time and this build's date and time.
WriteStamp system_write_stamp();

// The stamp the next archives get: the override when one is set, else the system's.
WriteStamp current_write_stamp();

// For tests: makes every following archive use `stamp` (null: the system's again).
void set_write_stamp_override(const WriteStamp* stamp);

}  // namespace on3dm
