// The settings of a one-object archive: the toolkit's default settings, field
// by field, and the writers of their records.
#pragma once

#include <string>

#include "points.h"

class ON_BinaryArchive;

namespace on3dm {

constexpr double ON_PI = 3.141592653589793238462643;

// Length unit systems, with the numbers they have in memory and in
// version-1 archives alike.
enum LengthUnitSystem {
  no_unit_system = 0,
  microns = 1,
  millimeters = 2,
  centimeters = 3,
  meters = 4,
  kilometers = 5,
  microinches = 6,
  mils = 7,
  inches = 8,
  feet = 9,
  miles = 10,
};

enum DistanceDisplayMode { decimal = 0 };

enum TextDisplayMode { dtNormal = 0, dtHorizontal = 1, dtAboveLine = 2, dtInLine = 3 };

struct UnitsAndTolerances {
  int unit_system = millimeters;
  double absolute_tolerance = 0.001;
  double angle_tolerance = ON_PI / 180.0;
  double relative_tolerance = 0.01;
  int distance_display_mode = decimal;
  int distance_display_precision = 3;
  double custom_unit_scale = 1.0;
  std::wstring custom_unit_name = L"Units";
};

struct MeshParameters {
  bool compute_curvature = false;
  bool simple_planes = false;
  bool refine = true;
  bool jagged_seams = false;
  double tolerance = 0.0;
  double min_edge_length = 0.0001;
  double max_edge_length = 0.0;
  double grid_aspect_ratio = 6.0;
  int grid_min_count = 0;
  int grid_max_count = 0;
  double grid_angle = 20.0 * ON_PI / 180.0;
  double grid_amplification = 1.0;
  double refine_angle = 20.0 * ON_PI / 180.0;
  int face_type = 0;
  int texture_range = 2;
  bool custom_settings = false;
  double relative_tolerance = 0.0;
  int mesher = 0;
};

// The render mesh default is the plain default; the analysis mesh default is
// the density-based setup for density 0.5 with texture range 1.
MeshParameters render_mesh_defaults();
MeshParameters analysis_mesh_defaults();

struct AnnotationSettings {
  double dimscale = 1.0;
  double text_height = 1.0;
  double extension_line_extension = 1.0;
  double extension_line_offset = 1.0;
  double arrow_length = 1.0;
  double arrow_width = 1.0;
  double center_mark = 1.0;
  int dimension_units = no_unit_system;
  int arrow_type = 0;
  int angular_units = 0;
  int length_format = 0;
  int angle_format = 0;
  int text_alignment = dtNormal;
  int resolution = 0;
  std::wstring face_name;
  float world_view_text_scale = 1.0f;
  bool annotation_scaling_enabled = true;
  float world_view_hatch_scale = 1.0f;
  bool hatch_scaling_enabled = true;
};

struct RenderSettings {
  int custom_image_size = 0;
  int image_width = 800;
  int image_height = 600;
  unsigned int ambient_light = 0x00000000;
  int background_style = 0;
  unsigned int background_color = 0x00A0A0A0;  // RGB(160, 160, 160)
  std::wstring background_bitmap_filename;
  int use_hidden_lights = 0;
  int use_depth_cue = 0;
  int flat_shade = 0;
  int render_backfaces = 1;
  int render_points = 0;
  int render_curves = 0;
  int render_isoparams = 0;
  int render_mesh_edges = 0;
  int render_annotation = 0;
  int antialias_style = 1;
  int shadowmap_style = 1;
  int shadowmap_width = 1000;
  int shadowmap_height = 1000;
  double shadowmap_offset = 0.75;
  double image_dpi = 72.0;
  int image_unit_system = inches;
  unsigned int background_bottom_color = 0x00A0A0A0;  // RGB(160, 160, 160)
  bool scale_background_to_fit = false;
};

struct ConstructionPlaneGridDefaults {
  double grid_spacing = 1.0;
  double snap_spacing = 1.0;
  int grid_line_count = 70;
  int grid_thick_frequency = 5;
  int show_grid = 1;
  int show_grid_axes = 1;
  int show_world_axes = 1;
};

struct EarthAnchorPoint {
  double earth_latitude = 0.0;
  double earth_longitude = 0.0;
  double earth_elevation = 0.0;
  ON_3dPoint model_point{0.0, 0.0, 0.0};
  ON_3dPoint model_north{0.0, 1.0, 0.0};  // a vector
  ON_3dPoint model_east{1.0, 0.0, 0.0};   // a vector
  int earth_elevation_zero = 0;
  // The id is nil.
  std::wstring name;
  std::wstring description;
  std::wstring url;
  std::wstring url_tag;
};

struct IOSettings {
  bool save_texture_bitmaps_in_file = false;
  int idef_link_update = 0;
};

// A freshly constructed settings object. Its named construction planes, named
// views, views and plug-in list are always empty, its active view id nil.
struct Settings {
  std::wstring model_url;
  ON_3dPoint model_basepoint{0.0, 0.0, 0.0};
  EarthAnchorPoint earth_anchor_point;
  UnitsAndTolerances model_units_and_tolerances;
  UnitsAndTolerances page_units_and_tolerances;
  MeshParameters render_mesh_settings = render_mesh_defaults();
  MeshParameters custom_render_mesh_settings = render_mesh_defaults();
  MeshParameters analysis_mesh_settings = analysis_mesh_defaults();
  AnnotationSettings annotation_settings;
  RenderSettings render_settings;
  ConstructionPlaneGridDefaults grid_defaults;
  IOSettings io_settings;
  double linetype_display_scale = 1.0;
  int current_layer_index = 0;
  int current_material_index = -1;
  int current_material_source = 0;  // from layer
  unsigned int current_color = 0x00000000;
  int current_color_source = 0;  // from layer
  unsigned int current_plot_color = 0xFFFFFFFF;  // unset
  int current_plot_color_source = 0;  // from layer
  int current_linetype_index = -1;
  int current_linetype_source = 0;  // from layer
  int current_font_index = 0;
  int current_dimstyle_index = 0;
  int current_wire_density = 1;
};

// Content of the record chunks; `version` is the archive's stored version.
bool write_units_and_tolerances(ON_BinaryArchive& archive, const UnitsAndTolerances& units);
bool write_mesh_parameters(ON_BinaryArchive& archive, const MeshParameters& mesh);
bool write_annotation_settings(ON_BinaryArchive& archive, int version, const AnnotationSettings& annotation);
bool write_render_settings(ON_BinaryArchive& archive, int version, const RenderSettings& render);
bool write_grid_defaults(ON_BinaryArchive& archive, const ConstructionPlaneGridDefaults& grid);
bool write_earth_anchor_point(ON_BinaryArchive& archive, const EarthAnchorPoint& anchor);
bool write_io_settings(ON_BinaryArchive& archive, const IOSettings& io);

// The settings attributes chunk's content (version 4 and above).
bool write_settings_attributes(ON_BinaryArchive& archive, const Settings& settings);

// The top-level units-and-tolerances chunk that stands for the settings at version 1.
bool write_version1_units_and_tolerances(ON_BinaryArchive& archive, const UnitsAndTolerances& units);

}  // namespace on3dm
