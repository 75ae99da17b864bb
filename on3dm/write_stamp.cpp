/*
 * Builds the stamp archives record: the effective user's passwd name, the current time and the
 * build date and time. A mutex guards a test override, which is returned instead of the system
 * stamp while it is set.
 */
#include "write_stamp.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "build_stamp.h"

namespace on3dm {
namespace {

std::mutex override_mutex;
bool override_set = false;
WriteStamp override_stamp;

std::string effective_user_name() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::size_t size = suggested > 0 ? static_cast<std::size_t>(suggested) : 1024;
  // Retries only on ERANGE, quadrupling the buffer for up to eight attempts (1024 up to 16 MiB
  // bytes). Any other error or a missing entry yields an empty name.
  for (int attempt = 0; attempt < 8; ++attempt, size *= 4) {
    std::vector<char> storage(size);
    passwd entry;
    passwd* found = nullptr;
    const int error = getpwuid_r(geteuid(), &entry, storage.data(), storage.size(), &found);
    if (error == ERANGE) continue;
    if (error != 0 || found == nullptr || found->pw_name == nullptr) return std::string();
    return std::string(found->pw_name);
  }
  return std::string();
}

}  // namespace

WriteStamp system_write_stamp() {
  WriteStamp stamp;
  stamp.user_name = effective_user_name();
  stamp.utc_time = std::time(nullptr);
  stamp.build_date = archive_build_date();
  stamp.build_time = archive_build_time();
  return stamp;
}

WriteStamp current_write_stamp() {
  {
    std::lock_guard<std::mutex> lock(override_mutex);
    // The override is copied while the lock is held, so a concurrent set cannot tear it.
    if (override_set) return override_stamp;
  }
  return system_write_stamp();
}

void set_write_stamp_override(const WriteStamp* stamp) {
  std::lock_guard<std::mutex> lock(override_mutex);
  override_set = stamp != nullptr;
  if (stamp != nullptr) override_stamp = *stamp;
}

}  // namespace on3dm
