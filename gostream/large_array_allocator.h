// Storage for arrays of many numbers. On Linux it asks for transparent huge
// pages, since there the first touch of each small page can cost more than
// parsing the numbers that fill it.
#pragma once

#include <cstddef>
#include <vector>

// Like malloc, but throws std::bad_alloc; the result is released with
// release_large_array.
void* allocate_large_array(std::size_t bytes);
void release_large_array(void* p) noexcept;

template <class T>
struct LargeArrayAllocator {
  using value_type = T;

  LargeArrayAllocator() noexcept = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept
  {
  }

  T* allocate(std::size_t n) { return static_cast<T*>(allocate_large_array(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { release_large_array(p); }
};

template <class T, class U>
bool operator==(const LargeArrayAllocator<T>&, const LargeArrayAllocator<U>&) noexcept
{
  return true;
}
template <class T, class U>
bool operator!=(const LargeArrayAllocator<T>&, const LargeArrayAllocator<U>&) noexcept
{
  return false;
}

using NumberArray = std::vector<double, LargeArrayAllocator<double>>;
