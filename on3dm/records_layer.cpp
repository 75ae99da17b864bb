// The one layer of the archive: "Default" with index 0, the rest at the
// toolkit's defaults.
#include <string>

#include "binary_archive.h"
#include "record_chunks.h"
#include "records.h"
#include "typecodes.h"

namespace on3dm {

namespace {

// {95809813-E985-11d3-BFE5-0010830122F0}
constexpr ON_UUID layer_class_id = {0x95809813, 0xE985, 0x11d3, {0xBF, 0xE5, 0x00, 0x10, 0x83, 0x01, 0x22, 0xF0}};

struct Layer {
  int layer_index = 0;
  std::wstring name = L"Default";
  bool visible = true;
  bool locked = false;
  bool expanded = true;
  int iges_level = -1;
  int material_index = -1;
  int linetype_index = -1;  // continuous
  unsigned int color = 0x00000000;
  unsigned int plot_color = ON_UNSET_COLOR;
  double plot_weight_mm = 0.0;
  // The layer id, parent layer id and display material id are nil; the
  // rendering attributes hold no material references.
};

// 0 normal, 1 hidden, 2 locked.
int layer_mode(const Layer& layer) {
  if (layer.locked)
    return 2;
  return layer.visible ? 0 : 1;
}

// The obsolete mode of the 1.8 record checks visibility first.
int obsolete_layer_mode(const Layer& layer) {
  if (layer.visible)
    return 0;
  return layer.locked ? 2 : 1;
}

// Chunk version 1.8.
bool write_layer_data(ON_BinaryArchive& archive, const Layer& layer) {
  return archive.Write3dmChunkVersion(1, 8) &&
         archive.WriteInt(obsolete_layer_mode(layer)) &&
         archive.WriteInt(layer.layer_index) &&
         archive.WriteInt(layer.iges_level) &&
         archive.WriteInt(layer.material_index) &&
         archive.WriteInt(0) &&  // obsolete
         archive.WriteColor(layer.color) &&
         archive.WriteShort(0) &&   // obsolete line-style pattern
         archive.WriteShort(0) &&   // obsolete line-style pattern index
         archive.WriteDouble(0.0) &&  // obsolete line-style thickness
         archive.WriteDouble(1.0) &&  // obsolete line-style scale
         archive.WriteWideString(layer.name) &&
         archive.WriteBool(layer.visible) &&
         archive.WriteInt(layer.linetype_index) &&
         archive.WriteColor(layer.plot_color) &&
         archive.WriteDouble(layer.plot_weight_mm) &&
         archive.WriteBool(layer.locked) &&
         archive.WriteUuid(ON_nil_uuid) &&  // layer id
         archive.WriteUuid(ON_nil_uuid) &&  // parent layer id
         archive.WriteBool(layer.expanded) &&
         write_versioned_anonymous_chunk(archive, 1, 0, [&] {
           return archive.WriteInt(0);  // material references
         }) &&
         archive.WriteUuid(ON_nil_uuid);  // display material id
}

// The layer's wide name as 8 bits: characters above 255 become '_'.
std::string version1_layer_name(const std::wstring& name) {
  std::string narrow;
  for (wchar_t c : name)
    narrow += static_cast<unsigned long>(c) < 256 ? static_cast<char>(c) : '_';
  return narrow;
}

bool write_version1_layer(ON_BinaryArchive& archive, const Layer& layer) {
  // A layer without a name is not written at all.
  if (layer.name.empty())
    return true;
  return write_long_chunk(archive, TCODE_LAYER, [&] {
    return write_long_chunk(archive, TCODE_LAYERNAME, [&] {
             return archive.WriteString(version1_layer_name(layer.name));
           }) &&
           write_short_chunk(archive, TCODE_RGB, static_cast<int>(layer.color)) &&
           write_short_chunk(archive, TCODE_LAYERSTATE, layer_mode(layer)) &&
           write_short_chunk(archive, TCODE_ENDOFTABLE, 0);
  });
}

}  // namespace

bool write_default_layer(ON_BinaryArchive& archive) {
  const Layer layer;
  if (archive.Archive3dmVersion() == 1)
    return write_version1_layer(archive, layer);
  return write_long_chunk(archive, TCODE_LAYER_RECORD, [&] {
    return write_class_wrapper(archive, layer_class_id, [&] { return write_layer_data(archive, layer); });
  });
}

}  // namespace on3dm
