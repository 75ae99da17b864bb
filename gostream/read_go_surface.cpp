#include "go_stream.h"

#include "go_surface_parse.h"

namespace {

// newSurf reads and writes out of bounds for a negative order; with no knots
// in a direction or no vertex numbers there is nothing for it to work on.
bool new_surf_supports(const ParsedGoSurface& surface)
{
  return surface.knot_count1 != 0 && surface.knot_count2 != 0 &&
         surface.vertex_number_count != 0 && surface.ik1 >= 0 && surface.ik2 >= 0;
}

// What was not read is 0. newSurf copies the arrays and drops superfluous
// knots and vertices at the ends.
SISLSurf* new_surf_from(ParsedGoSurface& surface)
{
  surface.et1.resize(surface.knot_count1);
  surface.et2.resize(surface.knot_count2);
  surface.coef.resize(surface.vertex_number_count);
  const int kind = surface.rational ? 2 : 1;
  return newSurf(surface.in1, surface.in2, surface.ik1, surface.ik2, surface.et1.data(),
                 surface.et2.data(), surface.coef.data(), kind, surface.idim, 1);
}

}  // namespace

SISLSurf* readGoSurface(std::istream& is)
{
  ParsedGoSurface surface = parse_go_surface(is);
  if (!new_surf_supports(surface))
    return nullptr;
  return new_surf_from(surface);
}

SISLSurf* readGoSurface(std::istream& is, GoReadOutcome& outcome)
{
  ParsedGoSurface surface = parse_go_surface(is);
  if (surface.stream_failed) {
    outcome = GoReadOutcome::stream_failed;
    return nullptr;
  }
  if (!new_surf_supports(surface)) {
    outcome = GoReadOutcome::unsupported;
    return nullptr;
  }
  SISLSurf* surf = new_surf_from(surface);
  outcome = surf != nullptr ? GoReadOutcome::surface : GoReadOutcome::not_built;
  return surf;
}
