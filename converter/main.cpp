// go3dm IN.g2 OUT.3dm [VERSION]: converts the B-spline surface of a GO file into
// a one-object 3DM archive. Prints nothing on success; on failure one line
// "go3dm: PATH: REASON" on standard error and exit status 1.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include "go_stream.h"
#include "on3dm.h"
#include "output_file.h"
#include "version_argument.h"
#include "write_sisl_surface_3dm.h"

namespace {

// Returns 1 so that callers can end with `return report(...)`.
int report(const char* path, const std::string& reason)
{
  std::fprintf(stderr, "go3dm: %s: %s\n", path, reason.c_str());
  return 1;
}

// Uses strerror when the failing call left an errno, otherwise the given text.
std::string system_reason(int error, const char* fallback)
{
  return error != 0 ? std::strerror(error) : fallback;
}

// Releases the SISL record with freeSurf on every path that drops the pointer.
struct SurfaceDeleter {
  void operator()(SISLSurf* surf) const { freeSurf(surf); }
};
using SurfacePointer = std::unique_ptr<SISLSurf, SurfaceDeleter>;

// After a stream failure, eof tells a file that ran out from one holding a bad token; not_built
// and surface share the general message.
std::string reason_for(GoReadOutcome outcome, const std::ifstream& is_sf)
{
  switch (outcome) {
  case GoReadOutcome::stream_failed:
    return is_sf.eof() ? "the GO file ends before the surface is complete"
                       : "the GO file holds a malformed number";
  case GoReadOutcome::unsupported:
    return "unsupported GO surface: a direction without knots or with a negative order, or no vertex numbers";
  case GoReadOutcome::not_built:
  case GoReadOutcome::surface:
    break;
  }
  return "SISL builds no surface from the GO file";
}

// Reads the surface, or reports why there is none (the result is then null).
SurfacePointer read_surface(const char* go_path)
{
  struct stat st;
  // A directory is reported as EISDIR before any attempt to read it as a stream.
  if (stat(go_path, &st) == 0 && S_ISDIR(st.st_mode)) {
    report(go_path, std::strerror(EISDIR));
    return nullptr;
  }
  std::ifstream is_sf(go_path);
  if (!is_sf.is_open()) {
    report(go_path, system_reason(errno, "cannot be opened"));
    return nullptr;
  }
  GoReadOutcome outcome = GoReadOutcome::not_built;
  SurfacePointer surf;
  try {
    surf.reset(readGoSurface(is_sf, outcome));
  } catch (const std::length_error&) {
    report(go_path, "a count in the GO file is negative or too large");
    return nullptr;
  } catch (const std::bad_alloc&) {
    report(go_path, "out of memory while reading the surface");
    return nullptr;
  } catch (const std::exception& e) {
    report(go_path, e.what());
    return nullptr;
  }
  if (!surf) {
    report(go_path, reason_for(outcome, is_sf));
    return nullptr;
  }
  // Only 3-D records go on to conversion; the writer repeats the same check for its own callers.
  if (surf->idim != 3) {
    report(go_path, "the surface lies in " + std::to_string(surf->idim) +
                        "-dimensional space; only 3-D surfaces are converted");
    return nullptr;
  }
  return surf;
}

// Opens the output, converts into it, then commits on success or discards on failure, so a failed
// run never replaces the target.
int write_archive(const char* go_path, const char* out_path, const SISLSurf* surf, int version)
{
  OutputFile output;
  if (!open_output(out_path, output))
    return report(out_path, "cannot be created: " + system_reason(errno, "unknown error"));

  ConversionFailure failure = ConversionFailure::none;
  bool written = false;
  // Cleared so that the errno read just after the writer belongs to it, and is saved before
  // discard_output can change it.
  errno = 0;
  try {
    written = write_sisl_surface_3dm(output.fp, surf, version, &failure);
  } catch (const std::bad_alloc&) {
    failure = ConversionFailure::out_of_memory;
  }
  const int write_error = errno;
  if (!written) {
    discard_output(output);
    // Failures caused by the surface are reported against the GO path; write failures fall through
    // to a report against the output path.
    switch (failure) {
    case ConversionFailure::out_of_memory:
      return report(go_path, "out of memory while converting the surface");
    case ConversionFailure::invalid_surface:
      return report(go_path, "the surface is not a valid NURBS surface");
    case ConversionFailure::unsupported_dimension:
      return report(go_path, "only 3-D surfaces are converted");
    case ConversionFailure::write_failed:
    case ConversionFailure::none:
      break;
    }
    return report(out_path, "cannot be written: " + system_reason(write_error, "write failed"));
  }
  if (!commit_output(output))
    return report(out_path, "cannot be written: " + system_reason(errno, "write failed"));
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  int version = 3;
  // With no output path, usage goes to standard output and the status is still 1.
  if (argc <= 2) {
    std::printf("Usage: %s <in: GO file> <out: 3DM file> <optional: Rhino version (default=3)>\n\n",
                argc > 0 && argv[0] ? argv[0] : "go3dm");
    return 1;
  }
  // Only exactly four arguments set the version; with five or more it stays 3.
  if (argc == 4)
    version = version_from_argument(argv[3]);
  const char* go_path = argv[1];
  const char* out_path = argv[2];

  // Checked before reading so an unwritable version fails without parsing the GO file.
  if (!on3dm::archive_version_is_writable(version))
    return report(out_path, "3DM version " + std::to_string(version) +
                                " cannot be written (versions up to 6, 50 and 60 can)");

  const SurfacePointer surf = read_surface(go_path);
  if (!surf)
    return 1;
  return write_archive(go_path, out_path, surf.get(), version);
}
