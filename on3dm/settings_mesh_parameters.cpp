/*
 * Provides the render and analysis mesh defaults and writes a mesh parameters record with chunk
 * version 1.3. Obsolete slots get constants, and an out-of-range face type is replaced before
 * writing.
 */
#include "binary_archive.h"
#include "settings_records.h"

namespace on3dm {

namespace {

// Obsolete fields the record still carries.
constexpr int obsolete_weld = 0;
// This is 5 degrees in radians, about 0.0873.
constexpr double obsolete_combine_angle = 5.0 * ON_PI / 180.0;

int written_face_type(int face_type) {
  // A value outside 0..2 is written as 0. For example, 3 and -1 both become 0.
  return (face_type >= 0 && face_type <= 2) ? face_type : 0;
}

}  // namespace

MeshParameters render_mesh_defaults() {
  return MeshParameters();
}

MeshParameters analysis_mesh_defaults() {
  // The analysis default starts from the plain defaults. Fields not overridden keep them, such as
  // refine true and tolerance 0.0.
  MeshParameters mesh;
  mesh.grid_aspect_ratio = 0.0;
  mesh.grid_angle = 0.0;
  mesh.grid_amplification = 0.0;
  mesh.refine_angle = 0.0;
  mesh.relative_tolerance = 0.5;
  mesh.min_edge_length = 0.0001;
  mesh.texture_range = 1;
  return mesh;
}

// Chunk version 1.3.
bool write_mesh_parameters(ON_BinaryArchive& archive, const MeshParameters& mesh) {
  // The four flags are written as ints 1 or 0, but custom_settings goes through WriteBool. mesher
  // is narrowed to unsigned char, so values above 255 wrap.
  return archive.Write3dmChunkVersion(1, 3) &&
         archive.WriteInt(mesh.compute_curvature ? 1 : 0) &&
         archive.WriteInt(mesh.simple_planes ? 1 : 0) &&
         archive.WriteInt(mesh.refine ? 1 : 0) &&
         archive.WriteInt(mesh.jagged_seams ? 1 : 0) &&
         archive.WriteInt(obsolete_weld) &&
         archive.WriteDouble(mesh.tolerance) &&
         archive.WriteDouble(mesh.min_edge_length) &&
         archive.WriteDouble(mesh.max_edge_length) &&
         archive.WriteDouble(mesh.grid_aspect_ratio) &&
         archive.WriteInt(mesh.grid_min_count) &&
         archive.WriteInt(mesh.grid_max_count) &&
         archive.WriteDouble(mesh.grid_angle) &&
         archive.WriteDouble(mesh.grid_amplification) &&
         archive.WriteDouble(mesh.refine_angle) &&
         archive.WriteDouble(obsolete_combine_angle) &&
         archive.WriteInt(written_face_type(mesh.face_type)) &&
         archive.WriteInt(mesh.texture_range) &&
         archive.WriteBool(mesh.custom_settings) &&
         archive.WriteDouble(mesh.relative_tolerance) &&
         archive.WriteChar(static_cast<unsigned char>(mesh.mesher));
}

}  // namespace on3dm
