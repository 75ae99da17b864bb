/*
 * Parses the version with strtol and clamps it to the int range.
 */
#include "version_argument.h"

#include <climits>
#include <cstdlib>

int version_from_argument(const char* text)
{
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return int(value);
}
