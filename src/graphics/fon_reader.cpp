// Reads Windows bitmap font files: the NE executable's resource table, its FONT resources,
// and each resource's FNT header, character table and character bitmaps.
#include <fstream>
#include <utility>

#include "graphics/fon_file.h"

namespace graphics {

namespace {

// A face name is at most 31 characters; longer texts are cut when read.
constexpr std::size_t MAX_FACE_LENGTH = 31;
// A font file larger than this is no bitmap font file of ours to read.
constexpr std::streamoff MAX_FILE_SIZE = 16 * 1024 * 1024;
// The most storage the fonts of one file may take once decoded (a byte a pixel, plus each
// font's and character's own record). Real bitmap font files take a small part of it; a
// damaged file whose characters, or whose resources, share one bitmap could otherwise make
// the reader take gigabytes.
constexpr std::size_t MAX_DECODED_BYTES = 16 * 1024 * 1024;

// Little-endian fields of a byte image, every access checked against its size.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> image) : image_(image) {}
    std::size_t size() const { return image_.size(); }
    bool has(std::size_t offset, std::size_t length) const {
        return offset <= image_.size() && length <= image_.size() - offset;
    }
    bool u8(std::size_t offset, unsigned& value) const {
        if (!has(offset, 1)) return false;
        value = image_[offset];
        return true;
    }
    bool u16(std::size_t offset, unsigned& value) const {
        if (!has(offset, 2)) return false;
        value = image_[offset] | (unsigned{image_[offset + 1]} << 8);
        return true;
    }
    bool u32(std::size_t offset, unsigned long& value) const {
        unsigned low = 0, high = 0;
        if (!u16(offset, low) || !u16(offset + 2, high)) return false;
        value = low | (static_cast<unsigned long>(high) << 16);
        return true;
    }
    // The NUL-terminated text at `offset`, at most `limit` characters.
    bool text(std::size_t offset, std::size_t limit, std::string& value) const {
        if (!has(offset, 0)) return false;
        value.clear();
        for (std::size_t i = offset; i < image_.size() && value.size() < limit && image_[i] != 0; ++i) {
            value.push_back(static_cast<char>(image_[i]));
        }
        return true;
    }
    std::span<const std::uint8_t> sub(std::size_t offset, std::size_t length) const {
        return image_.subspan(offset, length);
    }

private:
    std::span<const std::uint8_t> image_;
};

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// One FONT resource: a bitmap font of version 2 or 3. `budget` is the decoded storage the
// file may still take; the font's share is taken from it.
bool read_fnt(const Bytes& res, BitmapFont& font, std::size_t& budget, std::string* error) {
    unsigned version = 0, type = 0;
    if (!res.u16(fnt::VERSION, version) || !res.u16(fnt::TYPE, type)) {
        return fail(error, "font resource shorter than its header");
    }
    if (!fnt::known_version(static_cast<int>(version))) return fail(error, fnt::UNKNOWN_VERSION);
    if (type & fnt::TYPE_VECTOR) return fail(error, "vector font, not a bitmap font");
    const fnt::VersionLayout layout = fnt::layout_of(static_cast<int>(version));
    const std::size_t header = layout.header;
    const std::size_t entry = layout.entry;
    if (!res.has(0, header)) return fail(error, "font resource shorter than its header");

    // The header has been checked to be there: every field below is inside the resource.
    const auto byte = [&](int offset) {
        unsigned value = 0;
        res.u8(static_cast<std::size_t>(offset), value);
        return static_cast<int>(value);
    };
    font.version = static_cast<int>(version);
    res.text(fnt::COPYRIGHT, fnt::COPYRIGHT_LENGTH, font.copyright);
    for (const fnt::NumberField& field : fnt::NUMBER_FIELDS) {
        unsigned value = 0;
        const auto at = static_cast<std::size_t>(field.offset);
        if (field.size == 1) {
            res.u8(at, value);
        } else {
            res.u16(at, value);
        }
        font.*field.member = static_cast<int>(value);
    }
    font.italic = byte(fnt::ITALIC) != 0;
    // The default and break characters are kept relative to the first one in the file.
    font.default_char = font.first_char + byte(fnt::DEFAULT_CHAR);
    font.break_char = font.first_char + byte(fnt::BREAK_CHAR);
    unsigned long face_offset = 0;
    res.u32(fnt::FACE, face_offset);
    if (font.pixel_height <= 0 || font.pixel_height > fnt::MAX_PIXEL_HEIGHT) {
        return fail(error, fnt::NO_USABLE_HEIGHT);
    }
    if (font.last_char < font.first_char) return fail(error, fnt::NO_CHARACTERS);
    if (!res.text(face_offset, MAX_FACE_LENGTH, font.face)) return fail(error, "face name outside the font");

    const int count = font.last_char - font.first_char + 1;
    const auto height = static_cast<std::size_t>(font.pixel_height);
    // What the characters take once decoded, weighed before any is decoded.
    std::size_t decoded = sizeof(BitmapFont);
    for (int i = 0; i < count; ++i) {
        unsigned width = 0;
        if (!res.u16(header + static_cast<std::size_t>(i) * entry, width)) {
            return fail(error, "character table outside the font");
        }
        decoded += sizeof(BitmapGlyph) + std::size_t{width} * height;
    }
    if (decoded > budget) return fail(error, "fonts too large for a bitmap font file");
    budget -= decoded;

    font.glyphs.assign(static_cast<std::size_t>(count), {});
    for (int i = 0; i < count; ++i) {
        const std::size_t at = header + static_cast<std::size_t>(i) * entry;
        unsigned width = 0;
        unsigned long offset = 0;
        unsigned short_offset = 0;
        const bool ok = layout.long_offsets ? (res.u16(at, width) && res.u32(at + 2, offset))
                                            : (res.u16(at, width) && res.u16(at + 2, short_offset));
        if (!layout.long_offsets) offset = short_offset;
        if (!ok) return fail(error, "character table outside the font");
        const std::size_t columns = (width + 7) / 8;
        if (!res.has(offset, columns * height)) return fail(error, "character bitmap outside the font");
        BitmapGlyph& glyph = font.glyphs[static_cast<std::size_t>(i)];
        glyph.width = static_cast<int>(width);
        glyph.bits.assign(width * height, 0);
        // The bitmap is stored in columns of 8 pixels, each column from the top row down,
        // the leftmost pixel in the high bit.
        for (std::size_t row = 0; row < height; ++row) {
            for (std::size_t x = 0; x < width; ++x) {
                unsigned column_byte = 0;
                res.u8(offset + (x / 8) * height + row, column_byte);
                glyph.bits[row * width + x] = (column_byte >> (7 - x % 8)) & 1U;
            }
        }
    }
    return true;
}

}  // namespace

bool read_fon(std::span<const std::uint8_t> image, std::vector<BitmapFont>& fonts, std::string* error) {
    fonts.clear();
    // The fonts go to `fonts` only once the whole file has been read.
    std::vector<BitmapFont> read;
    const Bytes file(image);
    unsigned magic = 0;
    unsigned long ne_at = 0;
    if (!file.u16(0, magic) || magic != ('M' | ('Z' << 8)) || !file.u32(ne::MZ_NEW_HEADER, ne_at)) {
        return fail(error, "not an executable file");
    }
    unsigned ne_magic = 0, table_offset = 0, shift = 0;
    if (!file.has(ne_at, ne::HEADER_SIZE) || !file.u16(ne_at, ne_magic) || ne_magic != ('N' | ('E' << 8))) {
        return fail(error, "not a new-executable file");
    }
    file.u16(ne_at + ne::RESOURCE_TABLE, table_offset);
    std::size_t at = ne_at + table_offset;
    // A shift of 16 or more would address beyond any file we read.
    constexpr unsigned MAX_SHIFT = 15;
    if (!file.u16(at, shift) || shift > MAX_SHIFT) return fail(error, "no resource table");
    at += 2;
    std::size_t budget = MAX_DECODED_BYTES;
    for (;;) {
        unsigned type = 0, count = 0;
        if (!file.u16(at, type)) return fail(error, "resource table runs past the end of the file");
        if (type == 0) break;
        if (!file.u16(at + 2, count)) return fail(error, "resource table runs past the end of the file");
        at += ne::TYPE_RECORD;
        for (unsigned i = 0; i < count; ++i, at += ne::RESOURCE_RECORD) {
            unsigned offset = 0, length = 0;
            if (!file.u16(at, offset) || !file.u16(at + 2, length)) {
                return fail(error, "resource table runs past the end of the file");
            }
            if (type != (ne::TYPE_INTEGER | ne::RT_FONT)) continue;
            const std::size_t start = std::size_t{offset} << shift;
            std::size_t size = std::size_t{length} << shift;
            if (!file.has(start, 0)) return fail(error, "font resource outside the file");
            // The last resource's padding may reach past the end of the file.
            if (!file.has(start, size)) size = file.size() - start;
            BitmapFont font;
            if (!read_fnt(Bytes(file.sub(start, size)), font, budget, error)) return false;
            read.push_back(std::move(font));
        }
    }
    if (read.empty()) return fail(error, "no font resource");
    fonts = std::move(read);
    return true;
}

bool read_fon_file(const std::string& path, std::vector<BitmapFont>& fonts, std::string* error) {
    fonts.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open the file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_FILE_SIZE) return fail(error, "file too large for a font file");
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(image.data()), size);
    if (!in) return fail(error, "cannot read the file");
    return read_fon(image, fonts, error);
}

}  // namespace graphics
