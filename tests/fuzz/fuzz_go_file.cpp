// Fuzz entry: the bytes are a GO file, read and converted as go3dm does it.
// The last byte also picks the 3DM version.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "go_stream.h"
#include "write_sisl_surface_3dm.h"

// Huge counts in a short file are answered with std::bad_alloc, as the
// converter does when memory runs out, instead of a sanitizer report.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=256";
}

namespace {

struct SurfaceDeleter {
  void operator()(SISLSurf* surf) const { freeSurf(surf); }
};

int version_from_byte(uint8_t byte) {
  static const int versions[] = {1, 2, 3, 4, 5, 6, 50, 60};
  return versions[byte % (sizeof versions / sizeof versions[0])];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::istringstream is_sf(std::string(reinterpret_cast<const char*>(data), size));
  GoReadOutcome outcome = GoReadOutcome::not_built;
  std::unique_ptr<SISLSurf, SurfaceDeleter> surf;
  try {
    surf.reset(readGoSurface(is_sf, outcome));
  } catch (const std::exception&) {
    return 0;
  }
  if (!surf || surf->idim != 3) return 0;

  std::FILE* fp = std::tmpfile();
  if (!fp) return 0;
  try {
    write_sisl_surface_3dm(fp, surf.get(), version_from_byte(data[size - 1]));
  } catch (const std::bad_alloc&) {
  }
  std::fclose(fp);
  return 0;
}
