// The output archive: written into a temporary file beside the target and
// renamed over it only when complete, so a failed run leaves the target as it was.
#pragma once

#include <cstdio>
#include <string>

struct OutputFile {
  std::string target_path;  // the file that is replaced (symbolic links followed)
  std::string temp_path;    // empty when writing to the target directly
  std::FILE* fp = nullptr;
};

// Opens a new temporary file for `path`, or `path` itself when it exists and is
// not a regular file (a device such as /dev/null). On failure returns false
// with errno set.
bool open_output(const char* path, OutputFile& output);

// Flushes, syncs and closes the file, then renames it over the target.
// On failure removes the temporary file and returns false with errno set.
bool commit_output(OutputFile& output);

// Closes the file and removes the temporary file; the target is left as it was.
void discard_output(OutputFile& output);
