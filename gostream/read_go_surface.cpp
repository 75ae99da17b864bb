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

// Knots that never decrease and span a non-empty domain. newSurf builds no
// record from other knots, and for some of them corrupts the heap instead.
template <class Knots>
bool knots_span_a_domain(const Knots& et, int ik, int in)
{
  for (std::size_t i = 1; i < et.size(); ++i)
    if (et[i] < et[i - 1])
      return false;
  if (!(et.front() < et.back()))
    return false;
  return in < ik || ik < 1 || et[ik - 1] < et[in];
}

// What was not read is 0. newSurf copies the arrays and drops superfluous
// knots and vertices at the ends.
SISLSurf* new_surf_from(ParsedGoSurface& surface)
{
  surface.et1.resize(surface.knot_count1);
  surface.et2.resize(surface.knot_count2);
  surface.coef.resize(surface.vertex_number_count);
  if (!knots_span_a_domain(surface.et1, surface.ik1, surface.in1) ||
      !knots_span_a_domain(surface.et2, surface.ik2, surface.in2))
    return nullptr;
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
