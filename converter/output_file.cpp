/*
 * Writes the archive through a hidden temporary file beside the target and renames it over the
 * target only on commit. open_output follows symbolic links, then either opens an existing
 * non-regular file in place or creates the temporary file with mkstemp, giving it the target's
 * permission bits or those the umask allows. commit_output flushes, syncs, closes and renames,
 * then syncs the directory; discard_output closes and unlinks. An empty temp_path marks in-place
 * output, so the sync, rename and unlink are skipped. Each open must be followed by exactly one
 * commit or discard.
 */
#include "output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directory_of(const std::string& path)
{
  // Examples: "a/b.3dm" gives "a", "/b.3dm" gives "/", "b.3dm" gives ".".
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they name, which need not exist yet.
bool resolve_links(std::string path, std::string& resolved)
{
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A path that cannot be lstat'ed, such as one not yet created, ends the walk and is taken as
    // the target.
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      resolved = path;
      return true;
    }
    std::string link(PATH_MAX, '\0');
    // readlink writes no terminator; the returned length trims the string.
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0)
      return false;
    link.resize(std::size_t(length));
    // A relative link is read from the link's own directory: "out/x.3dm" pointing to "../y.3dm"
    // becomes "out/../y.3dm".
    path = (link[0] == '/') ? link : directory_of(path) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

mode_t mode_for_new_file()
{
  // The umask can only be read by setting it, so it is put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void sync_directory(const std::string& directory)
{
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

bool open_output(const char* path, OutputFile& output)
{
  output = OutputFile();
  if (!resolve_links(path, output.target_path))
    return false;

  struct stat st;
  const bool exists = stat(output.target_path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    output.fp = std::fopen(output.target_path.c_str(), "wb");
    return output.fp != nullptr;
  }

  // Built in the target's directory so the rename stays within one file system.
  std::string temp = directory_of(output.target_path) + "/." + name_of(output.target_path) + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0)
    return false;
  const mode_t mode = exists ? (st.st_mode & 07777) : mode_for_new_file();
  if (fchmod(fd, mode) != 0 || (output.fp = fdopen(fd, "wb")) == nullptr) {
    // Saved because close and unlink may overwrite errno before it is returned.
    const int error = errno;
    close(fd);
    unlink(temp.c_str());
    errno = error;
    return false;
  }
  output.temp_path = temp;
  return true;
}

bool commit_output(OutputFile& output)
{
  std::FILE* fp = output.fp;
  output.fp = nullptr;
  bool ok = std::fflush(fp) == 0;
  if (ok && !output.temp_path.empty())
    ok = fsync(fileno(fp)) == 0;
  int error = errno;
  // The file is always closed, but a close error replaces the saved errno only when nothing failed
  // before it.
  if (std::fclose(fp) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !output.temp_path.empty()) {
    ok = std::rename(output.temp_path.c_str(), output.target_path.c_str()) == 0;
    error = errno;
    if (ok)
      sync_directory(directory_of(output.target_path));
  }
  if (!ok) {
    if (!output.temp_path.empty())
      unlink(output.temp_path.c_str());
    errno = error;
  }
  output.temp_path.clear();
  return ok;
}

void discard_output(OutputFile& output)
{
  if (output.fp)
    std::fclose(output.fp);
  output.fp = nullptr;
  if (!output.temp_path.empty())
    unlink(output.temp_path.c_str());
  output.temp_path.clear();
}
