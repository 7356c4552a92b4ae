// Free-form (list-directed) input of numbers: the "FREE" cards of the drill-hole file and the
// typed answers read back from the response scratch file.
#include <cstdint>
#include <string_view>

#include "engine.h"
#include "errors.h"

namespace recio::detail {

namespace {

// The space between two values on a free-form line: blanks and tabs; a CR left inside a
// line counts as a blank.
bool is_space_between_values(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// Characters that end a value: that space, a comma or a slash (the line end ends it too).
bool ends_value(char c) { return is_space_between_values(c) || c == ',' || c == '/'; }

// Stores `text` into the number item `item`; false when it does not convert to the item's
// type (a logical or text item never takes a free-form value).
bool store(const In& item, std::string_view text) {
    switch (item.kind) {
    case Kind::Integer: {
        std::int64_t v = 0;
        if (!text_to_whole(text, 10, v) || !fits_int32(v)) return false;
        *static_cast<std::int32_t*>(item.target) = static_cast<std::int32_t>(v);
        return true;
    }
    case Kind::Real:
        return text_to_float(text, *static_cast<float*>(item.target));
    case Kind::Double:
        return text_to_double(text, *static_cast<double*>(item.target));
    case Kind::Logical:
    case Kind::Text:
        break;
    }
    return false;
}

}  // namespace

// Reads values for `items` from `pos` on. Between values: blanks, tabs and line ends, or one
// comma with blanks around it. A comma with no value since the read's start or since the
// last comma is a null (the item keeps its value). "r*v" gives r copies of v, "r*" alone r
// nulls; a count beyond the items left is cut to them. "/" ends the read with the items
// left unchanged. A value ends at a blank, tab, comma, "/" or the line end, so "12/" is 12
// and then the end of the read; "1.5.3", "12abc", "*", 'TEXT' and T fail at their first
// character.
int free_read(LineInput& input, Position& pos, InList items) {
    std::string_view text;
    if (items.empty()) {
        // The rest of the line at `pos` (or that whole line) is consumed.
        if (!input.line(pos.line, text)) return END_OF_FILE;
        pos = Position{pos.line + 1, 0};
        return 0;
    }

    std::size_t line = pos.line;
    std::size_t col = pos.column;
    if (!input.line(line, text)) return END_OF_FILE;
    std::size_t next = 0;     // the next item to take a value
    bool after_value = false;  // a value (or r nulls) since the last comma or the start
    while (next < items.size()) {
        while (col < text.size() && is_space_between_values(text[col])) ++col;
        if (col >= text.size()) {
            // The line end separates like a blank; the values go on on the next line.
            ++line;
            col = 0;
            if (!input.line(line, text)) {
                pos = Position{line, 0};
                return END_OF_FILE;
            }
            continue;
        }
        char c = text[col];
        if (c == '/') break;
        if (c == ',') {
            if (!after_value) ++next;  // null value
            after_value = false;
            ++col;
            continue;
        }
        std::size_t end = col;
        while (end < text.size() && !ends_value(text[end])) ++end;
        std::string_view token = text.substr(col, end - col);
        std::size_t repeat = 1;
        std::size_t star = token.find('*');
        if (star != std::string_view::npos) {
            std::string_view count = token.substr(0, star);
            std::int64_t r = 0;
            if (!all_digits(count) || !text_to_whole(count, 10, r) || r < 1) {
                pos = Position{line, col};  // "*" without a count, or a count below 1
                return INVALID_NUMBER;
            }
            repeat = static_cast<std::size_t>(r);
            token = token.substr(star + 1);
        }
        std::size_t last = repeat < items.size() - next ? next + repeat : items.size();
        if (token.empty()) {
            next = last;  // r nulls
        } else {
            for (; next < last; ++next) {
                if (!store(items[next], token)) {
                    pos = Position{line, col};
                    return INVALID_NUMBER;
                }
            }
        }
        after_value = true;
        col = end;
    }
    // A read that succeeds skips the rest of its last line.
    pos = Position{line + 1, 0};
    return 0;
}

}  // namespace recio::detail
