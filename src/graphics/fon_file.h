// Windows bitmap font files (.FON): an NE executable whose FONT resources are bitmap fonts
// of format version 2 or 3. The reader serves font registration; the writer serves the
// project's font converter and the tests' fixture fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

// One character's bitmap: `width` pixels across, the font's pixel height down, row by row
// from the top, 1 for a set pixel.
struct BitmapGlyph {
    int width = 0;
    std::vector<std::uint8_t> bits;
};

// One bitmap font: the fields of its FNT header that matter here and its characters from
// first_char to last_char.
struct BitmapFont {
    int version = 0x0300;        // 0x0200 or 0x0300 (fnt::VERSION_2, fnt::VERSION_3)
    std::string copyright;       // at most 60 characters
    std::string face;            // the face name
    int points = 0;              // nominal size in points
    int vertical_res = 96;       // dots per inch the font was designed for
    int horizontal_res = 96;
    int ascent = 0;              // pixels from the top of the cell to the base line
    int internal_leading = 0;
    int external_leading = 0;
    bool italic = false;
    int weight = 400;            // 400 normal, 700 bold
    int charset = 0;             // 0 ANSI
    int pixel_width = 0;         // the width of every character, 0 for a proportional font
    int pixel_height = 0;        // the height of every character
    int average_width = 0;
    int max_width = 0;
    int first_char = 32;
    int last_char = 126;
    int default_char = 32;       // character code shown for codes outside the font
    int break_char = 32;
    std::vector<BitmapGlyph> glyphs;  // first_char .. last_char
};

// The reader and the writer report a failure the same way: they return false and, when
// `error` is not null, set it to the reason; nothing is thrown.

// The fonts of a .FON file's image; false (with `fonts` empty) when it is no readable font
// file: not an NE executable, no FONT resource, or a resource that is no bitmap font of
// version 2 or 3.
bool read_fon(std::span<const std::uint8_t> image, std::vector<BitmapFont>& fonts, std::string* error);
// The same from a file.
bool read_fon_file(const std::string& path, std::vector<BitmapFont>& fonts, std::string* error);

// The image of a .FON file holding `fonts`, each written in its own version, with the
// module name and the description that font lists show; false (with `image` empty) when
// there is no font or one cannot be written: a version other than 2 or 3, a height or
// character codes the header cannot hold, characters that do not fill the font's range or
// its height, or a version 2 font larger than its 16-bit offsets reach.
bool write_fon(std::span<const BitmapFont> fonts, std::string_view module_name, std::string_view description,
               std::vector<std::uint8_t>& image, std::string* error);

namespace fnt {

// The largest character height read or written; larger values mean a damaged header.
inline constexpr int MAX_PIXEL_HEIGHT = 1024;

// The header fields that hold a whole number of the font as it stands, 1 or 2 bytes
// little-endian: the reader and the writer both go through this one table.
struct NumberField {
    int offset;
    int size;
    int BitmapFont::*member;
};
inline constexpr NumberField NUMBER_FIELDS[] = {
    {68, 2, &BitmapFont::points},            // dfPoints
    {70, 2, &BitmapFont::vertical_res},      // dfVertRes
    {72, 2, &BitmapFont::horizontal_res},    // dfHorizRes
    {74, 2, &BitmapFont::ascent},            // dfAscent
    {76, 2, &BitmapFont::internal_leading},  // dfInternalLeading
    {78, 2, &BitmapFont::external_leading},  // dfExternalLeading
    {83, 2, &BitmapFont::weight},            // dfWeight
    {85, 1, &BitmapFont::charset},           // dfCharSet
    {86, 2, &BitmapFont::pixel_width},       // dfPixWidth
    {88, 2, &BitmapFont::pixel_height},      // dfPixHeight
    {91, 2, &BitmapFont::average_width},     // dfAvgWidth
    {93, 2, &BitmapFont::max_width},         // dfMaxWidth
    {95, 1, &BitmapFont::first_char},        // dfFirstChar
    {96, 1, &BitmapFont::last_char},         // dfLastChar
};

// Byte offsets of the other FNT header fields.
inline constexpr int VERSION = 0;
inline constexpr int SIZE = 2;
inline constexpr int COPYRIGHT = 6;
inline constexpr int COPYRIGHT_LENGTH = 60;
inline constexpr int TYPE = 66;
inline constexpr int ITALIC = 80;
inline constexpr int UNDERLINE = 81;
inline constexpr int STRIKE_OUT = 82;
inline constexpr int PITCH_AND_FAMILY = 90;
inline constexpr int DEFAULT_CHAR = 97;
inline constexpr int BREAK_CHAR = 98;
inline constexpr int WIDTH_BYTES = 99;
inline constexpr int DEVICE = 101;
inline constexpr int FACE = 105;
inline constexpr int BITS_POINTER = 109;
inline constexpr int BITS_OFFSET = 113;
inline constexpr int HEADER_V2 = 118;   // the version 2 header ends here
inline constexpr int FLAGS = HEADER_V2;  // version 3 only, to the end of the header
inline constexpr int HEADER_V3 = 148;
// The character table after the header: width and offset, 2 + 2 bytes (version 2) or
// 2 + 4 bytes (version 3); one entry more than characters, for the absolute space.
inline constexpr int ENTRY_V2 = 4;
inline constexpr int ENTRY_V3 = 6;

// The two versions of the format (dfVersion) and what each lays out differently.
inline constexpr int VERSION_2 = 0x0200;
inline constexpr int VERSION_3 = 0x0300;
inline constexpr bool known_version(int version) { return version == VERSION_2 || version == VERSION_3; }
struct VersionLayout {
    std::size_t header;  // the header's size: where the character table starts
    std::size_t entry;   // one entry of the character table
    bool long_offsets;   // a character's offset takes 4 bytes, not 2
};
// The layout of a known version.
inline constexpr VersionLayout layout_of(int version) {
    return version == VERSION_2 ? VersionLayout{HEADER_V2, ENTRY_V2, false} : VersionLayout{HEADER_V3, ENTRY_V3, true};
}

// Why a font is refused, in the reader and the writer alike.
inline constexpr const char* UNKNOWN_VERSION = "font format is not version 2 or 3";
inline constexpr const char* NO_USABLE_HEIGHT = "font has no usable character height";
inline constexpr const char* NO_CHARACTERS = "font has no characters";

// dfType bit 0: a vector font, which we do not read.
inline constexpr int TYPE_VECTOR = 0x0001;
// The first bytes of a font directory entry: the header up to dfBitsOffset.
inline constexpr int DIRECTORY_ENTRY = BITS_OFFSET;
// dfPitchAndFamily bit 0: a proportional font; the family "modern" (fixed pitch faces).
inline constexpr int PITCH_VARIABLE = 0x01;
inline constexpr int FAMILY_MODERN = 0x30;
// dfFlags of version 3: fixed or proportional, 1 bit per pixel.
inline constexpr int FLAG_FIXED = 0x0001;
inline constexpr int FLAG_PROPORTIONAL = 0x0002;

}  // namespace fnt

namespace ne {

// The MZ header's pointer to the NE header, and the NE header's fields that we use.
inline constexpr int MZ_NEW_HEADER = 0x3C;
inline constexpr int MZ_STUB_SIZE = 0x40;
inline constexpr int HEADER_SIZE = 0x40;
inline constexpr int RESOURCE_TABLE = 0x24;
inline constexpr int RESIDENT_NAMES = 0x26;
inline constexpr int MODULE_REFERENCES = 0x28;
inline constexpr int IMPORTED_NAMES = 0x2A;
inline constexpr int NON_RESIDENT_NAMES = 0x2C;  // from the start of the file
inline constexpr int ENTRY_TABLE = 0x04;
inline constexpr int SEGMENT_TABLE = 0x22;
inline constexpr int NON_RESIDENT_SIZE = 0x20;
inline constexpr int FLAGS = 0x0C;
inline constexpr int ALIGNMENT_SHIFT = 0x32;
inline constexpr int TARGET_OS = 0x36;
inline constexpr int EXPECTED_WINDOWS_VERSION = 0x3E;
// Resource type identifiers (integer types have the high bit set).
inline constexpr int TYPE_INTEGER = 0x8000;
inline constexpr int RT_FONTDIR = 7;
inline constexpr int RT_FONT = 8;
// A resource type record: type, count, reserved; then one 12-byte record per resource:
// offset and length (in alignment units), flags, identifier, reserved.
inline constexpr int TYPE_RECORD = 8;
inline constexpr int RESOURCE_RECORD = 12;

}  // namespace ne

}  // namespace graphics
