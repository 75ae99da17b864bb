#include "large_array_allocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "address_sanitizer.h"

// Under AddressSanitizer the heap is its own; advice would only get in the way.
#if defined(__linux__) && !defined(GO3DM_ADDRESS_SANITIZER)
#include <sys/mman.h>
#include <unistd.h>
#if defined(MADV_HUGEPAGE)
#define GO3DM_ADVISE_HUGE_PAGES 1
#endif
#endif

namespace {

void advise_huge_pages(void* p, std::size_t bytes)
{
#if defined(GO3DM_ADVISE_HUGE_PAGES)
  // Below this the advice is not worth a system call.
  constexpr std::size_t huge_page_advice_threshold = std::size_t(4) << 20;
  if (bytes < huge_page_advice_threshold)
    return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t begin = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // only advice
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace

void* allocate_large_array(std::size_t bytes)
{
  void* p = std::malloc(bytes != 0 ? bytes : 1);
  if (p == nullptr)
    throw std::bad_alloc();
  advise_huge_pages(p, bytes);
  return p;
}

void release_large_array(void* p) noexcept
{
  std::free(p);
}
