/*
 * Converts a SISL surface record into an ON_NurbsSurface and writes it as a one-object 3DM
 * archive. It checks the dimension and that coefficients exist, stages both knot vectors without
 * their first knot, and builds the NURBS surface with the two directions exchanged. It then fills
 * knots and control points, tests validity and hands the surface to the archive writer. Each
 * refusal sets a ConversionFailure through fail.
 */
#include "write_sisl_surface_3dm.h"

#include <cstdint>
#include <new>
#include <vector>

#include "on3dm.h"

namespace {

// A knot vector without its first knot. A count that leaves nothing stages nothing.
std::vector<double> stage_knots(const double* knots, int order, int count)
{
  // Every knot after the first, count + order - 1 of them. Example: order 4, count 6 stages 9
  // knots; the surface holds order + count - 2 = 8, so set_knots leaves the last staged knot
  // unused.
  const std::int64_t staged = std::int64_t(order) + count - 1;
  if (knots == nullptr || staged <= 0)
    return {};
  // A size the vector cannot hold is reported as lack of memory, as the header promises.
  if (std::uint64_t(staged) > std::vector<double>().max_size())
    throw std::bad_alloc();
  return std::vector<double>(knots + 1, knots + 1 + staged);
}

void set_knots(ON_NurbsSurface& nurbs_surface, int dir, const std::vector<double>& knots)
{
  const int knot_count = nurbs_surface.KnotCount(dir);
  for (int i = 0; i < knot_count && std::size_t(i) < knots.size(); ++i)
    nurbs_surface.SetKnot(dir, i, knots[i]);
}

// Null arrays after construction mean the constructor could not allocate.
bool has_storage(const ON_NurbsSurface& nurbs_surface)
{
  return nurbs_surface.m_cv != nullptr && nurbs_surface.m_knot[0] != nullptr &&
         nurbs_surface.m_knot[1] != nullptr;
}

// Control point (i, j) is SISL's vertex (j, i) with the second and third numbers
// exchanged; the rows are staged one at a time.
void set_points(ON_NurbsSurface& nurbs_surface, const SISLSurf& surf)
{
  const int rows = nurbs_surface.CVCount(0);
  const int columns = nurbs_surface.CVCount(1);
  if (rows <= 0 || columns <= 0)
    return;
  if (nurbs_surface.IsRational()) {
    std::vector<ON_4dPoint> row(columns);
    for (int i = 0; i < rows; ++i) {
      // SISL stores the first index fastest, so row i starts i * in1 vertices in: with in1 = 5 and
      // 4 numbers each, row 2 starts at double 40.
      const double* vertex = surf.rcoef + std::size_t(4) * std::size_t(i) * std::size_t(surf.in1);
      for (int j = 0; j < columns; ++j, vertex += 4)
        row[j] = ON_4dPoint(vertex[0], vertex[2], vertex[1], vertex[3]);
      for (int j = 0; j < columns; ++j)
        nurbs_surface.SetCV(i, j, row[j]);
    }
  } else {
    std::vector<ON_3dPoint> row(columns);
    for (int i = 0; i < rows; ++i) {
      const double* vertex = surf.ecoef + std::size_t(3) * std::size_t(i) * std::size_t(surf.in1);
      for (int j = 0; j < columns; ++j, vertex += 3)
        row[j] = ON_3dPoint(vertex[0], vertex[2], vertex[1]);
      for (int j = 0; j < columns; ++j)
        nurbs_surface.SetCV(i, j, row[j]);
    }
  }
}

bool fail(ConversionFailure* failure, ConversionFailure why)
{
  if (failure)
    *failure = why;
  return false;
}

}  // namespace

bool write_sisl_surface_3dm(std::FILE* fp, const SISLSurf* surf, int version, ConversionFailure* failure)
{
  if (failure)
    *failure = ConversionFailure::none;
  if (surf->idim != 3)
    return fail(failure, ConversionFailure::unsupported_dimension);

  // Kinds 2 and 4 with rcoef use the weighted coefficients; otherwise ecoef must exist.
  const bool is_rational = (surf->ikind == 2 || surf->ikind == 4) && surf->rcoef != nullptr;
  if (!is_rational && surf->ecoef == nullptr)
    return fail(failure, ConversionFailure::invalid_surface);

  const std::vector<double> knots0 = stage_knots(surf->et2, surf->ik2, surf->in2);
  const std::vector<double> knots1 = stage_knots(surf->et1, surf->ik1, surf->in1);

  // Orders and counts are passed second direction first, matching knots0 taken from et2.
  ON_NurbsSurface nurbs_surface(surf->idim, is_rational, surf->ik2, surf->ik1, surf->in2, surf->in1);
  if (nurbs_surface.Dimension() > 0 && !has_storage(nurbs_surface))
    return fail(failure, ConversionFailure::out_of_memory);
  set_knots(nurbs_surface, 0, knots0);
  set_knots(nurbs_surface, 1, knots1);
  set_points(nurbs_surface, *surf);

  if (!nurbs_surface.IsValid(nullptr))
    return fail(failure, ConversionFailure::invalid_surface);

  // The archive writes into fp, which stays open for the caller to commit or discard.
  ON_BinaryFile archive(ON::write3dm, fp);
  if (!ON_WriteOneObjectArchive(archive, version, nurbs_surface))
    return fail(failure, ConversionFailure::write_failed);
  return true;
}
