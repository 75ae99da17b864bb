// Chunk typecodes of a one-object archive.
#pragma once

namespace on3dm {

// The top bit; TCODE_PROPERTIES_OPENNURBS_VERSION, the four 0xA0000xxx settings codes,
// TCODE_OBJECT_RECORD_TYPE, TCODE_OBJECT_RECORD_END, TCODE_OPENNURBS_CLASS_END, TCODE_RGB and
// TCODE_LAYERSTATE include it in their values.
constexpr unsigned int TCODE_SHORT = 0x80000000;
// The 0x8000 bit; most 0x2000xxxx property, settings and record codes include it (e.g. 0x20008050
// = 0x20000000 | 0x8000 | 0x50), but none of the 0x1000xxxx table codes do.
constexpr unsigned int TCODE_CRC = 0x00008000;
constexpr unsigned int TCODE_LEGACY_GEOMETRY = 0x00010000;

constexpr unsigned int TCODE_COMMENTBLOCK = 0x00000001;
constexpr unsigned int TCODE_ENDOFFILE = 0x00007FFF;
// All 32 bits are set, so a mask test for any flag above is also true for this code.
constexpr unsigned int TCODE_ENDOFTABLE = 0xFFFFFFFF;
// The table codes share the 0x10000000 prefix and differ only in the low byte, and they are listed
// out of numeric order (0x14, 0x15, 0x16, 0x25, 0x10, ...).
constexpr unsigned int TCODE_PROPERTIES_TABLE = 0x10000014;
constexpr unsigned int TCODE_SETTINGS_TABLE = 0x10000015;
constexpr unsigned int TCODE_BITMAP_TABLE = 0x10000016;
constexpr unsigned int TCODE_TEXTURE_MAPPING_TABLE = 0x10000025;
constexpr unsigned int TCODE_MATERIAL_TABLE = 0x10000010;
constexpr unsigned int TCODE_LINETYPE_TABLE = 0x10000023;
constexpr unsigned int TCODE_LAYER_TABLE = 0x10000011;
constexpr unsigned int TCODE_GROUP_TABLE = 0x10000018;
constexpr unsigned int TCODE_FONT_TABLE = 0x10000019;
constexpr unsigned int TCODE_DIMSTYLE_TABLE = 0x10000020;
constexpr unsigned int TCODE_LIGHT_TABLE = 0x10000012;
constexpr unsigned int TCODE_HATCHPATTERN_TABLE = 0x10000022;
constexpr unsigned int TCODE_INSTANCE_DEFINITION_TABLE = 0x10000021;
constexpr unsigned int TCODE_OBJECT_TABLE = 0x10000013;
constexpr unsigned int TCODE_HISTORYRECORD_TABLE = 0x10000026;
// 0xA0000026 is 0x80000000 | 0x20000026, so it carries TCODE_SHORT, while the 0x2000802x property
// codes after it carry TCODE_CRC instead.
constexpr unsigned int TCODE_PROPERTIES_OPENNURBS_VERSION = 0xA0000026;
constexpr unsigned int TCODE_PROPERTIES_REVISIONHISTORY = 0x20008021;
constexpr unsigned int TCODE_PROPERTIES_NOTES = 0x20008022;
constexpr unsigned int TCODE_PROPERTIES_PREVIEWIMAGE = 0x20008023;
constexpr unsigned int TCODE_PROPERTIES_APPLICATION = 0x20008024;
constexpr unsigned int TCODE_PROPERTIES_COMPRESSED_PREVIEWIMAGE = 0x20008025;
constexpr unsigned int TCODE_SUMMARY = 0x02000013;
constexpr unsigned int TCODE_NOTES = 0x0200000F;
constexpr unsigned int TCODE_BITMAPPREVIEW = 0x02000014;
constexpr unsigned int TCODE_UNIT_AND_TOLERANCES = 0x02000010;
constexpr unsigned int TCODE_SETTINGS_UNITSANDTOLS = 0x20008031;
constexpr unsigned int TCODE_SETTINGS_RENDERMESH = 0x20008032;
constexpr unsigned int TCODE_SETTINGS_ANALYSISMESH = 0x20008033;
constexpr unsigned int TCODE_SETTINGS_ANNOTATION = 0x20008034;
constexpr unsigned int TCODE_SETTINGS_NAMED_CPLANE_LIST = 0x20008035;
constexpr unsigned int TCODE_SETTINGS_NAMED_VIEW_LIST = 0x20008036;
constexpr unsigned int TCODE_SETTINGS_VIEW_LIST = 0x20008037;
// This code and the wire density, font and dimstyle index codes (0xA0000xxx) carry TCODE_SHORT,
// while the other settings codes carry TCODE_CRC.
constexpr unsigned int TCODE_SETTINGS_CURRENT_LAYER_INDEX = 0xA0000038;
constexpr unsigned int TCODE_SETTINGS_CURRENT_MATERIAL_INDEX = 0x20008039;
constexpr unsigned int TCODE_SETTINGS_CURRENT_COLOR = 0x2000803A;
constexpr unsigned int TCODE_SETTINGS_CURRENT_WIRE_DENSITY = 0xA000003C;
constexpr unsigned int TCODE_SETTINGS_RENDER = 0x2000803D;
constexpr unsigned int TCODE_SETTINGS_GRID_DEFAULTS = 0x2000803F;
constexpr unsigned int TCODE_SETTINGS_MODEL_URL = 0x20008131;
constexpr unsigned int TCODE_SETTINGS_CURRENT_FONT_INDEX = 0xA0000132;
constexpr unsigned int TCODE_SETTINGS_CURRENT_DIMSTYLE_INDEX = 0xA0000133;
constexpr unsigned int TCODE_SETTINGS_ATTRIBUTES = 0x20008134;
constexpr unsigned int TCODE_SETTINGS_PLUGINLIST = 0x20008135;
constexpr unsigned int TCODE_LAYER_RECORD = 0x20008050;
constexpr unsigned int TCODE_OBJECT_RECORD = 0x20008070;
// 0x82000071 carries TCODE_SHORT, the attributes code 0x02008072 carries TCODE_CRC, and the
// user-data code 0x02000073 carries neither.
constexpr unsigned int TCODE_OBJECT_RECORD_TYPE = 0x82000071;
constexpr unsigned int TCODE_OBJECT_RECORD_ATTRIBUTES = 0x02008072;
constexpr unsigned int TCODE_OBJECT_RECORD_ATTRIBUTES_USERDATA = 0x02000073;
constexpr unsigned int TCODE_OBJECT_RECORD_END = 0x8200007F;
// 0x00027FFA and 0x00027FFD carry neither flag, the 0x0002FFxx UUID, data and user-data header
// codes carry TCODE_CRC, and the end code 0x80027FFF carries TCODE_SHORT.
constexpr unsigned int TCODE_OPENNURBS_CLASS = 0x00027FFA;
constexpr unsigned int TCODE_OPENNURBS_CLASS_UUID = 0x0002FFFB;
constexpr unsigned int TCODE_OPENNURBS_CLASS_DATA = 0x0002FFFC;
constexpr unsigned int TCODE_OPENNURBS_CLASS_USERDATA = 0x00027FFD;
constexpr unsigned int TCODE_OPENNURBS_CLASS_USERDATA_HEADER = 0x0002FFF9;
constexpr unsigned int TCODE_OPENNURBS_CLASS_END = 0x80027FFF;
// 0x40008000 is TCODE_CRC plus the 0x40000000 bit, with a zero low part.
constexpr unsigned int TCODE_ANONYMOUS_CHUNK = 0x40008000;
constexpr unsigned int TCODE_LAYER = 0x00400010;
constexpr unsigned int TCODE_LAYERNAME = 0x00400011;
// 0x80400001 and 0x80400033 carry TCODE_SHORT, unlike the layer and layer-name codes 0x00400010
// and 0x00400011.
constexpr unsigned int TCODE_RGB = 0x80400001;
constexpr unsigned int TCODE_LAYERSTATE = 0x80400033;

}  // namespace on3dm
