// Reading a B-spline surface from a GO stream into a SISL record.
#pragma once

#include <istream>

#include <sisl.h>

// Reads one spline surface (class type 200) from the stream and returns a new
// record built by newSurf (superfluous end knots and vertices removed), which
// the caller frees with freeSurf; null when SISL builds no record, or for a
// direction whose count + order is 0 or whose order is negative (newSurf
// would read and write out of bounds), or a surface with no vertex numbers.
// Throws std::runtime_error when the stream does not begin with the class type,
// std::length_error for a negative or oversized count + order or number of
// vertex numbers, std::bad_alloc when memory runs out. Reads no number after
// the first missing or malformed one (the stream then has failbit set) and
// leaves what it did not read at 0. Leaves the stream just after the last
// number it read.
SISLSurf* readGoSurface(std::istream& is);

// Why readGoSurface returned what it did.
enum class GoReadOutcome {
  surface,        // a record was built
  stream_failed,  // a number was missing or malformed before the surface was complete
  unsupported,    // a direction with count + order 0 or a negative order, or no vertex numbers
  not_built,      // newSurf built no record
};

// As above, and says why no surface came back. When the stream fails before
// the surface is complete, no record is built: the result is null and the
// outcome stream_failed; nothing is then allocated beyond what the input
// held. An exception leaves `outcome` as it was.
SISLSurf* readGoSurface(std::istream& is, GoReadOutcome& outcome);
