// Object attributes: everything at its default but the layer index.
#include <string>

#include "binary_archive.h"
#include "record_chunks.h"
#include "records_object_parts.h"
#include "typecodes.h"

namespace on3dm {

namespace {

// Every field except layer_index is written at its initial value, and the 2.1 format compares
// against a default-constructed instance, so changing an initializer here changes what counts as a
// default.
struct ObjectAttributes {
  int layer_index = 0;
  int material_index = -1;
  int linetype_index = -1;
  unsigned int color = 0x00000000;
  unsigned int plot_color = 0x00000000;
  double plot_weight_mm = 0.0;
  int wire_density = 1;
  unsigned char mode = 0;                   // normal
  unsigned char color_source = 0;           // from layer
  unsigned char linetype_source = 0;        // from layer
  unsigned char material_source = 0;        // from layer
  unsigned char plot_color_source = 0;      // from layer
  unsigned char plot_weight_source = 0;     // from layer
  unsigned char object_decoration = 0;      // none
  std::wstring name;
  std::wstring url;
  bool visible = true;
  bool casts_shadows = true;
  bool receives_shadows = true;
  bool advanced_texture_preview = false;
  // The object id is nil; the group list, the material, texture-mapping and
  // display-material references are empty; the object is in model space, in
  // no viewport, at display order 0.
};

// Both formats share this versioned 1.3 chunk: two empty reference counts, then the three shadow
// and preview flags.
bool write_rendering_attributes(ON_BinaryArchive& archive, const ObjectAttributes& attributes) {
  return write_versioned_anonymous_chunk(archive, 1, 3, [&] {
    return archive.WriteInt(0) &&  // material references
           archive.WriteInt(0) &&  // texture-mapping references
           archive.WriteBool(attributes.casts_shadows) &&
           archive.WriteBool(attributes.receives_shadows) &&
           archive.WriteBool(attributes.advanced_texture_preview);
  });
}

// Format 1.7: every field.
bool write_attributes_1_7(ON_BinaryArchive& archive, const ObjectAttributes& attributes) {
  // Every field is written whatever its value, in the order format 1.7 fixes; the decoration byte
  // goes out widened to a short here and again as an int further on. The version byte is 1 * 16 +
  // 7 = 23.
  return archive.Write3dmChunkVersion(1, 7) &&
         archive.WriteUuid(ON_nil_uuid) &&  // object id
         archive.WriteInt(attributes.layer_index) &&
         archive.WriteInt(attributes.material_index) &&
         archive.WriteColor(attributes.color) &&
         archive.WriteShort(attributes.object_decoration) &&  // in the obsolete line-style slot
         archive.WriteShort(0) &&     // obsolete line-style pattern index
         archive.WriteDouble(0.0) &&  // obsolete line-style thickness
         archive.WriteDouble(1.0) &&  // obsolete line-style scale
         archive.WriteInt(attributes.wire_density) &&
         archive.WriteChar(attributes.mode) &&
         archive.WriteChar(attributes.color_source) &&
         archive.WriteChar(attributes.linetype_source) &&
         archive.WriteChar(attributes.material_source) &&
         archive.WriteWideString(attributes.name) &&
         archive.WriteWideString(attributes.url) &&
         archive.WriteArray(0, static_cast<const int*>(nullptr)) &&  // group list
         archive.WriteBool(attributes.visible) &&
         archive.WriteInt(0) &&  // display-material references
         archive.WriteInt(attributes.object_decoration) &&
         archive.WriteChar(attributes.plot_color_source) &&
         archive.WriteColor(attributes.plot_color) &&
         archive.WriteChar(attributes.plot_weight_source) &&
         archive.WriteDouble(attributes.plot_weight_mm) &&
         archive.WriteInt(attributes.linetype_index) &&
         archive.WriteChar(0) &&  // model space
         archive.WriteInt(0) &&   // display-material references again, with no pairs
         write_rendering_attributes(archive, attributes);
}

// Item numbers of the 2.1 format.
enum AttributeItem : unsigned char {
  // Item numbers are written as single bytes, and 0 ends the list, so no field item may use 0.
  end_of_items = 0,
  name_item = 1,
  url_item = 2,
  linetype_index_item = 3,
  material_index_item = 4,
  rendering_attributes_item = 5,
  color_item = 6,
  plot_color_item = 7,
  plot_weight_item = 8,
  object_decoration_item = 9,
  wire_density_item = 10,
  visible_item = 11,
  mode_item = 12,
  color_source_item = 13,
  plot_color_source_item = 14,
  plot_weight_source_item = 15,
  material_source_item = 16,
  linetype_source_item = 17,
};

// Writes `item` and its value when `differs_from_default`.
template <typename WriteValue>
bool write_item_if(ON_BinaryArchive& archive, bool differs_from_default, AttributeItem item, WriteValue write_value) {
  // A field at its default writes nothing at all, not even its item byte.
  if (!differs_from_default)
    return true;
  return archive.WriteChar(item) && write_value();
}

// Format 2.1: the id, the layer index, then only the fields that differ from
// their defaults, each after its item number.
bool write_attributes_2_1(ON_BinaryArchive& archive, const ObjectAttributes& a) {
  // Each test compares a field with a fresh instance's initializer; e.g. linetype_index -1 writes
  // nothing, while 2 would write byte 3 and then int 2.
  const ObjectAttributes defaults;
  // The rendering item is written when any one of its three flags differs, and it then carries all
  // three.
  const bool rendering_differs = !a.casts_shadows || !a.receives_shadows || a.advanced_texture_preview;
  // With all defaults, only the version byte 2 * 16 + 1 = 33, the nil id, the layer index and the
  // end byte 0 are written.
  return archive.Write3dmChunkVersion(2, 1) &&
         archive.WriteUuid(ON_nil_uuid) &&  // object id
         archive.WriteInt(a.layer_index) &&
         write_item_if(archive, !a.name.empty(), name_item, [&] { return archive.WriteWideString(a.name); }) &&
         write_item_if(archive, !a.url.empty(), url_item, [&] { return archive.WriteWideString(a.url); }) &&
         write_item_if(archive, a.linetype_index != defaults.linetype_index, linetype_index_item,
                       [&] { return archive.WriteInt(a.linetype_index); }) &&
         write_item_if(archive, a.material_index != defaults.material_index, material_index_item,
                       [&] { return archive.WriteInt(a.material_index); }) &&
         write_item_if(archive, rendering_differs, rendering_attributes_item,
                       [&] { return write_rendering_attributes(archive, a); }) &&
         write_item_if(archive, a.color != defaults.color, color_item,
                       [&] { return archive.WriteColor(a.color); }) &&
         write_item_if(archive, a.plot_color != defaults.plot_color, plot_color_item,
                       [&] { return archive.WriteColor(a.plot_color); }) &&
         write_item_if(archive, a.plot_weight_mm != defaults.plot_weight_mm, plot_weight_item,
                       [&] { return archive.WriteDouble(a.plot_weight_mm); }) &&
         write_item_if(archive, a.object_decoration != defaults.object_decoration, object_decoration_item,
                       [&] { return archive.WriteChar(a.object_decoration); }) &&
         write_item_if(archive, a.wire_density != defaults.wire_density, wire_density_item,
                       [&] { return archive.WriteInt(a.wire_density); }) &&
         write_item_if(archive, !a.visible, visible_item, [&] { return archive.WriteBool(a.visible); }) &&
         write_item_if(archive, a.mode != defaults.mode, mode_item, [&] { return archive.WriteChar(a.mode); }) &&
         write_item_if(archive, a.color_source != defaults.color_source, color_source_item,
                       [&] { return archive.WriteChar(a.color_source); }) &&
         write_item_if(archive, a.plot_color_source != defaults.plot_color_source, plot_color_source_item,
                       [&] { return archive.WriteChar(a.plot_color_source); }) &&
         write_item_if(archive, a.plot_weight_source != defaults.plot_weight_source, plot_weight_source_item,
                       [&] { return archive.WriteChar(a.plot_weight_source); }) &&
         write_item_if(archive, a.material_source != defaults.material_source, material_source_item,
                       [&] { return archive.WriteChar(a.material_source); }) &&
         write_item_if(archive, a.linetype_source != defaults.linetype_source, linetype_source_item,
                       [&] { return archive.WriteChar(a.linetype_source); }) &&
         archive.WriteChar(end_of_items);
}

}  // namespace

bool write_object_attributes(ON_BinaryArchive& archive, int layer_index) {
  ObjectAttributes attributes;
  attributes.layer_index = layer_index;
  // Archives stored at version 50 or later get the compact 2.1 format; e.g. version 4 gets the
  // full 1.7 format and version 50 gets 2.1.
  const bool compact = archive.Archive3dmVersion() >= 50;
  return write_long_chunk(archive, TCODE_OBJECT_RECORD_ATTRIBUTES, [&] {
    // The attributes chunk is ended even if the content write fails, so the result reports the
    // failure while the chunks stay balanced.
    return compact ? write_attributes_2_1(archive, attributes) : write_attributes_1_7(archive, attributes);
  });
}

}  // namespace on3dm
