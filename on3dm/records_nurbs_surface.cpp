// The NURBS surface's class data, chunk version 1.0.
#include <climits>
#include <cstddef>

#include "binary_archive.h"
#include "nurbs_surface.h"
#include "records_object_parts.h"

namespace on3dm {

namespace {

// The knot count, then the knots; only the count 0 without storage.
bool write_knots(ON_BinaryArchive& archive, const ON_NurbsSurface& surface, int dir) {
  // KnotCount is clamped to the int range and is -2 on an empty surface, so this test also covers
  // empty surfaces.
  const int knot_count = surface.KnotCount(dir);
  if (surface.m_knot[dir] == nullptr || knot_count <= 0)
    return archive.WriteInt(0);
  return archive.WriteInt(knot_count) &&
         archive.WriteDouble(static_cast<std::size_t>(knot_count), surface.m_knot[dir]);
}

// The point count, then every point's cvsize doubles with direction 1 fastest
// (homogeneous on a rational surface); only the count 0 without storage.
bool write_control_points(ON_BinaryArchive& archive, const ON_NurbsSurface& surface) {
  const int count0 = surface.m_cv_count[0];
  const int count1 = surface.m_cv_count[1];
  const int stride0 = surface.m_cv_stride[0];
  const int stride1 = surface.m_cv_stride[1];
  // Without storage, or with any count or stride not positive, only a point count of 0 is written,
  // so nothing is read past the count.
  if (surface.m_cv == nullptr || count0 <= 0 || count1 <= 0 || stride0 <= 0 || stride1 <= 0)
    return archive.WriteInt(0);
  // The product is formed in 64 bits; a count above INT_MAX cannot go in the i32 field, so the
  // write fails before anything is written.
  const long long point_count = static_cast<long long>(count0) * count1;
  if (point_count > INT_MAX)
    return false;
  if (!archive.WriteInt(static_cast<int>(point_count)))
    return false;

  const std::size_t cv_size = static_cast<std::size_t>(surface.CVSize());
  const std::size_t row_size = cv_size * static_cast<std::size_t>(count1);
  // When points are packed with direction 1 fastest, one call writes the whole array; e.g. cv_size
  // 4 and counts 5 x 6 give stride0 24, which equals row_size, so 120 doubles are written at once.
  if (stride1 == surface.CVSize() && static_cast<std::size_t>(stride0) == row_size)
    return archive.WriteDouble(row_size * static_cast<std::size_t>(count0), surface.m_cv);
  for (int i = 0; i < count0; i++) {
    // Points inside a row are contiguous but rows are padded, so each row goes out in one call
    // from its first point.
    if (static_cast<std::size_t>(stride1) == cv_size) {
      if (!archive.WriteDouble(row_size, surface.CV(i, 0)))
        return false;
      continue;
    }
    // With any other strides, points are written one by one, so the output keeps direction 1
    // fastest whatever the layout in memory.
    for (int j = 0; j < count1; j++) {
      if (!archive.WriteDouble(cv_size, surface.CV(i, j)))
        return false;
    }
  }
  return true;
}

}  // namespace

// The field order is fixed by chunk version 1.0; the two reserved ints are always 0.
bool write_nurbs_surface_data(ON_BinaryArchive& archive, const ON_NurbsSurface& surface) {
  constexpr int reserved = 0;
  return archive.Write3dmChunkVersion(1, 0) &&
         archive.WriteInt(surface.m_dim) &&
         archive.WriteInt(surface.m_is_rat ? 1 : 0) &&
         archive.WriteInt(surface.m_order[0]) &&
         archive.WriteInt(surface.m_order[1]) &&
         archive.WriteInt(surface.m_cv_count[0]) &&
         archive.WriteInt(surface.m_cv_count[1]) &&
         archive.WriteInt(reserved) &&
         archive.WriteInt(reserved) &&
         // The bounding box is always written unset.
         archive.WriteDouble(1.0) && archive.WriteDouble(0.0) && archive.WriteDouble(0.0) &&
         archive.WriteDouble(-1.0) && archive.WriteDouble(0.0) && archive.WriteDouble(0.0) &&
         write_knots(archive, surface, 0) &&
         write_knots(archive, surface, 1) &&
         write_control_points(archive, surface);
}

}  // namespace on3dm
