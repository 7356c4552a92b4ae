// Formatted input: one read under a compiled FORMAT (a program layout or a user's card
// format), the reading side of the format driver with one reader per edit descriptor. A numeric field is first brought to a standard
// form (blanks, implied decimal point, scale factor) and then converted in one place.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine.h"
#include "errors.h"
#include "format_internal.h"

namespace recio::detail {

namespace {

// An exponent beyond every single and double range: parsing stops growing there, so a long
// string of exponent digits can neither overflow nor convert to a finite nonzero value.
constexpr std::int64_t EXPONENT_CAP = 100000;

// The blanks of a numeric field: leading blanks are dropped; the others are removed (BN,
// the default) or read as zeros (BZ).
std::string without_blanks(std::string_view field, bool blank_zero) {
    std::string s;
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    for (; i < field.size(); ++i) {
        if (field[i] != ' ') {
            s += field[i];
        } else if (blank_zero) {
            s += '0';
        }
    }
    return s;
}

// Iw: optional sign and digits; an all-blank field is 0.
bool read_integer(std::string_view field, bool blank_zero, std::int32_t& value) {
    std::string s = without_blanks(field, blank_zero);
    std::int64_t v = 0;
    if (!s.empty() && !text_to_whole(s, 10, v)) return false;
    if (!fits_int32(v)) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Fw.d, Ew.d, Dw.d, Gw.d: the field in the converter's notation "sign digits . digits E exp".
// A field without a point has one implied before its last d digits; without an exponent the
// scale factor k divides it by 10^k. An all-blank field is 0. False when it is no number.
bool standard_real(std::string_view field, int d, int k, bool blank_zero, std::string& out) {
    std::string s = without_blanks(field, blank_zero);
    out.clear();
    if (s.empty()) {
        out.assign(1, '0');
        return true;
    }
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') out += s[i++];
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            ++digits;
            out += s[i];
        } else if (s[i] == '.' && !point) {
            point = true;
            out += '.';
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    // The exponent: a letter E or D with an optional sign, or a sign alone.
    bool has_exponent = i < s.size();
    std::int64_t exponent = 0;
    if (has_exponent) {
        char c = upper(s[i]);
        if (c == 'E' || c == 'D') ++i;
        else if (c != '+' && c != '-') return false;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return false;
            if (exponent < EXPONENT_CAP) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (!point) exponent -= d;
    if (!has_exponent) exponent -= k;
    out += 'E';
    out += std::to_string(exponent);
    return true;
}

// Lw: optional blanks, an optional point, then T or F; the rest of the field is ignored.
bool read_logical(std::string_view field, bool& value) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i < field.size() && field[i] == '.') ++i;
    if (i == field.size()) return false;
    char c = upper(field[i]);
    if (c != 'T' && c != 'F') return false;
    value = c == 'T';
    return true;
}

// Aw into a text of `width` characters: a wider field gives its rightmost characters, a
// narrower one is left-justified and blank padded.
void read_text(std::string_view field, char* target, std::size_t width) {
    if (field.size() >= width) {
        field.remove_prefix(field.size() - width);
        field.copy(target, width);
    } else {
        field.copy(target, field.size());
        std::fill(target + field.size(), target + width, ' ');
    }
}

struct Reader {
    Reader(LineInput& source, Position at) : input(source), start(at) {}

    LineInput& input;
    Position start;            // where the read began
    std::size_t line = 0;      // the current record's line
    std::string_view record;   // the current record (from the read's column on its first line)
    std::size_t column = 0;    // position in the record
    bool blank_zero = false;   // BZ
    int scale = 0;             // kP
    std::string field_buffer;

    // Moves to record `index`; false at the end of the file.
    bool fetch(std::size_t index) {
        line = index;
        column = 0;
        if (!input.line(index, record)) return false;
        if (index == start.line) record.remove_prefix(std::min(start.column, record.size()));
        return true;
    }

    // The next w characters of the record, blank padded past its end.
    std::string_view field(std::size_t w) {
        field_buffer.assign(w, ' ');
        if (column < record.size()) record.copy(field_buffer.data(), std::min(w, record.size() - column), column);
        column += w;
        return field_buffer;
    }

    // The reading side of the format driver.

    // Reads one field under `edit` into `item`: 0, INVALID_NUMBER, or FORMAT_ERROR when the
    // descriptor does not suit the item's kind.
    int data(const Edit& edit, const In& item) {
        switch (edit.op) {
        case EditOp::I: {
            if (item.kind != Kind::Integer) return FORMAT_ERROR;
            std::int32_t v = 0;
            if (!read_integer(field(edit.w), blank_zero, v)) return INVALID_NUMBER;
            *static_cast<std::int32_t*>(item.target) = v;
            return 0;
        }
        case EditOp::F:
        case EditOp::E:
        case EditOp::D:
        case EditOp::G: {
            if (item.kind != Kind::Real && item.kind != Kind::Double) return FORMAT_ERROR;
            std::string text;
            if (!standard_real(field(edit.w), edit.d, scale, blank_zero, text)) return INVALID_NUMBER;
            if (item.kind == Kind::Real) {
                float v = 0.0f;
                if (!text_to_float(text, v)) return INVALID_NUMBER;
                *static_cast<float*>(item.target) = v;
            } else {
                double v = 0.0;
                if (!text_to_double(text, v)) return INVALID_NUMBER;
                *static_cast<double*>(item.target) = v;
            }
            return 0;
        }
        case EditOp::L: {
            if (item.kind != Kind::Logical) return FORMAT_ERROR;
            bool v = false;
            if (!read_logical(field(edit.w), v)) return INVALID_NUMBER;
            *static_cast<bool*>(item.target) = v;
            return 0;
        }
        case EditOp::A: {
            if (item.kind != Kind::Text) return FORMAT_ERROR;
            std::size_t w = edit.w == 0 ? item.width : static_cast<std::size_t>(edit.w);
            read_text(field(w), static_cast<char*>(item.target), item.width);
            return 0;
        }
        default: return 0;
        }
    }

    // A descriptor that takes no item: 0, or END_OF_FILE when "/" finds no next record.
    int control(const Edit& edit) {
        if (move_column(edit, column)) return 0;
        switch (edit.op) {
        case EditOp::Literal: column += edit.text.size(); return 0;  // skipped on input
        case EditOp::Slash: return next_record();
        case EditOp::Scale: scale = edit.n; return 0;
        case EditOp::BN: blank_zero = false; return 0;
        case EditOp::BZ: blank_zero = true; return 0;
        default: return 0;  // S, SP, SS, "$": output only
        }
    }

    // The next record: 0, or END_OF_FILE when the file ends before it.
    int next_record() { return fetch(line + 1) ? 0 : END_OF_FILE; }

    // Items left that no descriptor can take: the user's format does not fit its items.
    static int no_reversion() { return FORMAT_ERROR; }

    // The result of a failed read: the position goes back to the start of the failing record.
    int fail(int code, Position& pos) const {
        pos = line == start.line ? start : Position{line, 0};
        return code;
    }
};

}  // namespace

int format_read(const CompiledFormat& format, LineInput& input, Position& pos, InList items) {
    Reader reader{input, pos};
    if (!reader.fetch(pos.line)) return reader.fail(END_OF_FILE, pos);
    if (const int code = drive_format(format, items, reader); code != 0) return reader.fail(code, pos);
    pos = Position{reader.line + 1, 0};
    return 0;
}

}  // namespace recio::detail
