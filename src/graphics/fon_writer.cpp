// Writes Windows bitmap font files: each font as an FNT resource of version 2 or 3, with
// the font directory, inside a small NE executable as font lists expect.
#include <algorithm>
#include <utility>

#include "graphics/fon_file.h"

namespace graphics {

namespace {

// Resources start on 16-byte boundaries (alignment shift 4).
constexpr unsigned ALIGNMENT_SHIFT = 4;
constexpr std::size_t ALIGNMENT_UNIT = std::size_t{1} << ALIGNMENT_SHIFT;
// Resource flags of a font: moveable, pure, discardable.
constexpr unsigned FONT_RESOURCE_FLAGS = 0x1C30;
// The NE flags of a library without code or data, and the target system (Windows).
constexpr unsigned NE_LIBRARY_FLAGS = 0x8000;
constexpr unsigned TARGET_WINDOWS = 2;
constexpr unsigned WINDOWS_VERSION_3_0 = 0x0300;
// A version 2 font addresses its characters with 16-bit offsets.
constexpr std::size_t MAX_V2_SIZE = 0xFFFF;
// Font resources are numbered from here; the directory is named FONTDIR.
constexpr unsigned FIRST_FONT_ID = 1;
constexpr std::string_view FONTDIR_NAME = "FONTDIR";

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    std::size_t size() const { return bytes.size(); }
    void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
    void u16(unsigned v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(unsigned long v) {
        u16(static_cast<unsigned>(v & 0xFFFF));
        u16(static_cast<unsigned>(v >> 16));
    }
    void put16(std::size_t at, unsigned v) {
        bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void put32(std::size_t at, unsigned long v) {
        put16(at, static_cast<unsigned>(v & 0xFFFF));
        put16(at + 2, static_cast<unsigned>(v >> 16));
    }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
    void text(std::string_view t) { bytes.insert(bytes.end(), t.begin(), t.end()); }
    void cstring(std::string_view t) {
        text(t);
        u8(0);
    }
    // A length-prefixed name, as the NE name tables and resource names hold them.
    void pascal(std::string_view t) {
        const std::size_t n = std::min<std::size_t>(t.size(), 255);
        u8(static_cast<unsigned>(n));
        text(t.substr(0, n));
    }
    // Zeros up to the next alignment boundary.
    void align() { zeros((ALIGNMENT_UNIT - size() % ALIGNMENT_UNIT) % ALIGNMENT_UNIT); }
};

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Whether `font` can be written as an FNT resource that the reader takes back: false (with
// `error` set) for what its header cannot hold or its characters do not fill.
bool writable(const BitmapFont& font, std::string* error) {
    if (!fnt::known_version(font.version)) return fail(error, fnt::UNKNOWN_VERSION);
    if (font.pixel_height <= 0 || font.pixel_height > fnt::MAX_PIXEL_HEIGHT) {
        return fail(error, fnt::NO_USABLE_HEIGHT);
    }
    // The header holds each character code in a byte.
    if (font.first_char < 0 || font.last_char > 255) return fail(error, "character codes outside 0 to 255");
    if (font.last_char < font.first_char) return fail(error, fnt::NO_CHARACTERS);
    if (static_cast<int>(font.glyphs.size()) != font.last_char - font.first_char + 1) {
        return fail(error, "character count differs from the font's character range");
    }
    const auto in_font = [&](int code) { return code >= font.first_char && code <= font.last_char; };
    if (!in_font(font.default_char) || !in_font(font.break_char)) {
        return fail(error, "default or break character outside the font's characters");
    }
    const auto height = static_cast<std::size_t>(font.pixel_height);
    for (const BitmapGlyph& g : font.glyphs) {
        if (g.width < 0 || g.bits.size() != static_cast<std::size_t>(g.width) * height) {
            return fail(error, "character bitmap differs from its width and the font's height");
        }
    }
    return true;
}

// The FNT resource of one font that is `writable`; false (with `error` set) when a version 2
// font is too large for its 16-bit offsets.
bool fnt_image(const BitmapFont& font, std::vector<std::uint8_t>& image, std::string* error) {
    const int count = font.last_char - font.first_char + 1;
    const fnt::VersionLayout layout = fnt::layout_of(font.version);
    const bool v3 = font.version == fnt::VERSION_3;
    const std::size_t header = layout.header;
    const std::size_t entry = layout.entry;
    const auto height = static_cast<std::size_t>(font.pixel_height);

    Writer w;
    w.zeros(header + entry * static_cast<std::size_t>(count + 1));
    const std::size_t bits_offset = w.size();
    std::vector<std::size_t> offsets;
    for (const BitmapGlyph& g : font.glyphs) {
        offsets.push_back(w.size());
        const auto width = static_cast<std::size_t>(g.width);
        for (std::size_t column = 0; column < (width + 7) / 8; ++column) {
            for (std::size_t row = 0; row < height; ++row) {
                unsigned byte = 0;
                for (std::size_t bit = 0; bit < 8; ++bit) {
                    const std::size_t x = column * 8 + bit;
                    if (x < width && g.bits[row * width + x]) byte |= 0x80U >> bit;
                }
                w.u8(byte);
            }
        }
    }
    // The absolute space that ends the table: a blank of the average width.
    const std::size_t space_offset = w.size();
    w.zeros(static_cast<std::size_t>((font.average_width + 7) / 8) * height);
    const std::size_t face_offset = w.size();
    w.cstring(font.face);
    if (!v3 && w.size() > MAX_V2_SIZE) return fail(error, "font too large for version 2");

    const bool proportional = font.pixel_width == 0;
    w.put16(fnt::VERSION, static_cast<unsigned>(font.version));
    w.put32(fnt::SIZE, w.size());
    const std::string copyright = font.copyright.substr(0, fnt::COPYRIGHT_LENGTH);
    std::copy(copyright.begin(), copyright.end(), w.bytes.begin() + fnt::COPYRIGHT);
    w.put16(fnt::TYPE, 0);
    for (const fnt::NumberField& field : fnt::NUMBER_FIELDS) {
        const auto at = static_cast<std::size_t>(field.offset);
        if (field.size == 1) {
            w.bytes[at] = static_cast<std::uint8_t>(font.*field.member);
        } else {
            w.put16(at, static_cast<unsigned>(font.*field.member));
        }
    }
    w.bytes[fnt::ITALIC] = font.italic ? 1 : 0;
    w.bytes[fnt::PITCH_AND_FAMILY] =
        static_cast<std::uint8_t>(fnt::FAMILY_MODERN | (proportional ? fnt::PITCH_VARIABLE : 0));
    w.bytes[fnt::DEFAULT_CHAR] = static_cast<std::uint8_t>(font.default_char - font.first_char);
    w.bytes[fnt::BREAK_CHAR] = static_cast<std::uint8_t>(font.break_char - font.first_char);
    int total_width = 0;
    for (const BitmapGlyph& g : font.glyphs) total_width += (g.width + 7) / 8;
    w.put16(fnt::WIDTH_BYTES, static_cast<unsigned>((total_width + 1) & ~1));
    w.put32(fnt::FACE, face_offset);
    w.put32(fnt::BITS_OFFSET, bits_offset);
    if (v3) w.put32(fnt::FLAGS, proportional ? fnt::FLAG_PROPORTIONAL : fnt::FLAG_FIXED);
    for (int i = 0; i <= count; ++i) {
        const std::size_t at = header + entry * static_cast<std::size_t>(i);
        const bool space = i == count;
        const std::size_t offset = space ? space_offset : offsets[static_cast<std::size_t>(i)];
        w.put16(at, static_cast<unsigned>(space ? font.average_width : font.glyphs[static_cast<std::size_t>(i)].width));
        if (v3) {
            w.put32(at + 2, offset);
        } else {
            w.put16(at + 2, static_cast<unsigned>(offset));
        }
    }
    image = std::move(w.bytes);
    return true;
}

// The font directory: the count, then per font its number, the first bytes of its header,
// an empty device name and its face name.
std::vector<std::uint8_t> directory_image(const std::vector<std::vector<std::uint8_t>>& images,
                                          std::span<const BitmapFont> fonts) {
    Writer w;
    w.u16(static_cast<unsigned>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        w.u16(FIRST_FONT_ID + static_cast<unsigned>(i));
        w.bytes.insert(w.bytes.end(), images[i].begin(), images[i].begin() + fnt::DIRECTORY_ENTRY);
        w.u8(0);
        w.cstring(fonts[i].face);
    }
    return w.bytes;
}

}  // namespace

bool write_fon(std::span<const BitmapFont> fonts, std::string_view module_name, std::string_view description,
               std::vector<std::uint8_t>& image, std::string* error) {
    image.clear();
    if (fonts.empty()) return fail(error, "no font to write");
    std::vector<std::vector<std::uint8_t>> images(fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (!writable(fonts[i], error) || !fnt_image(fonts[i], images[i], error)) return false;
    }
    const std::vector<std::uint8_t> directory = directory_image(images, fonts);

    Writer w;
    // The MZ header: only its signature and the pointer to the NE header matter.
    w.text("MZ");
    w.zeros(ne::MZ_STUB_SIZE - 2);
    w.put32(ne::MZ_NEW_HEADER, ne::MZ_STUB_SIZE);

    const std::size_t ne_at = w.size();
    w.zeros(ne::HEADER_SIZE);
    w.bytes[ne_at] = 'N';
    w.bytes[ne_at + 1] = 'E';
    w.put16(ne_at + ne::FLAGS, NE_LIBRARY_FLAGS);
    w.put16(ne_at + ne::ALIGNMENT_SHIFT, ALIGNMENT_SHIFT);
    w.bytes[ne_at + ne::TARGET_OS] = TARGET_WINDOWS;
    w.put16(ne_at + ne::EXPECTED_WINDOWS_VERSION, WINDOWS_VERSION_3_0);
    // No segments: the segment table is empty and starts where the resource table does.
    w.put16(ne_at + ne::SEGMENT_TABLE, static_cast<unsigned>(w.size() - ne_at));

    // The resource table: the directory and the fonts; offsets are filled in below.
    const std::size_t table_at = w.size();
    w.put16(ne_at + ne::RESOURCE_TABLE, static_cast<unsigned>(table_at - ne_at));
    w.u16(ALIGNMENT_SHIFT);
    w.u16(ne::TYPE_INTEGER | ne::RT_FONTDIR);
    w.u16(1);
    w.u32(0);
    const std::size_t directory_record = w.size();
    w.zeros(ne::RESOURCE_RECORD);
    w.u16(ne::TYPE_INTEGER | ne::RT_FONT);
    w.u16(static_cast<unsigned>(images.size()));
    w.u32(0);
    const std::size_t font_records = w.size();
    w.zeros(ne::RESOURCE_RECORD * images.size());
    w.u16(0);
    const std::size_t directory_name = w.size() - table_at;
    w.pascal(FONTDIR_NAME);
    w.u8(0);

    // The resident names (the module), no module references, no imported names, an empty
    // entry table, and the non-resident names (the description).
    w.put16(ne_at + ne::RESIDENT_NAMES, static_cast<unsigned>(w.size() - ne_at));
    w.pascal(module_name);
    w.u16(0);
    w.u8(0);
    w.put16(ne_at + ne::MODULE_REFERENCES, static_cast<unsigned>(w.size() - ne_at));
    w.put16(ne_at + ne::IMPORTED_NAMES, static_cast<unsigned>(w.size() - ne_at));
    w.u8(0);
    w.put16(ne_at + ne::ENTRY_TABLE, static_cast<unsigned>(w.size() - ne_at));
    w.u16(0);
    w.put16(ne_at + ne::ENTRY_TABLE + 2, 2);
    const std::size_t non_resident = w.size();
    w.put32(ne_at + ne::NON_RESIDENT_NAMES, non_resident);
    w.pascal(description);
    w.u16(0);
    w.u8(0);
    w.put16(ne_at + ne::NON_RESIDENT_SIZE, static_cast<unsigned>(w.size() - non_resident));

    // The resources themselves, each on an alignment boundary.
    const auto place = [&](std::size_t record, const std::vector<std::uint8_t>& resource, unsigned id) {
        w.align();
        w.put16(record, static_cast<unsigned>(w.size() >> ALIGNMENT_SHIFT));
        w.put16(record + 2, static_cast<unsigned>((resource.size() + ALIGNMENT_UNIT - 1) >> ALIGNMENT_SHIFT));
        w.put16(record + 4, FONT_RESOURCE_FLAGS);
        w.put16(record + 6, id);
        w.bytes.insert(w.bytes.end(), resource.begin(), resource.end());
    };
    place(directory_record, directory, static_cast<unsigned>(directory_name));
    for (std::size_t i = 0; i < images.size(); ++i) {
        place(font_records + ne::RESOURCE_RECORD * i, images[i],
              ne::TYPE_INTEGER | (FIRST_FONT_ID + static_cast<unsigned>(i)));
    }
    w.align();
    image = std::move(w.bytes);
    return true;
}

}  // namespace graphics
