// Inside the record layer: how the units hand records to the editors and parsers.
// The format editor (format_*.cpp), the free-form and namelist parsers (free_form.cpp,
// namelist.cpp) work on records and lines only; the units (units.cpp, console.cpp) own files,
// the console and positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "recio.h"

namespace recio::detail {

// ---------------------------------------------------------------------------------------
// Output: the records that one formatted or list-directed write produces, in order, one
// after another in one text. The writers edit the last record in place; a buffer that serves
// one write statement after another stops allocating once it has grown to their size.
struct Records {
    std::string text;               // the records, each without a line end
    std::vector<std::size_t> ends;  // where each finished record ends in `text`
    bool keep_cursor = false;       // the format ended in "$": the console cursor stays after it
    std::string field;              // the editors' room for the body of one field

    void clear() {
        text.clear();
        ends.clear();
        keep_cursor = false;
    }
    std::size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    std::string_view operator[](std::size_t k) const {
        const std::size_t start = k == 0 ? 0 : ends[k - 1];
        return std::string_view(text).substr(start, ends[k] - start);
    }

    // The records in order, for a range-for.
    class Iterator {
    public:
        Iterator(const Records& records, std::size_t k) : records_(&records), k_(k) {}
        std::string_view operator*() const { return (*records_)[k_]; }
        Iterator& operator++() {
            ++k_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return k_ != other.k_; }

    private:
        const Records* records_;
        std::size_t k_;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }
};

// Edit `items` under `format` into records added to `out` (output stops at the first data
// descriptor without an item; items left at the end restart the format at its last outermost
// group).
void format_write(const CompiledFormat& format, OutList items, Records& out);
// List-directed output, added to `out`: records that begin with a blank, at most 79 columns.
void list_write(OutList items, Records& out);

// ---------------------------------------------------------------------------------------
// Input: the lines of a unit, fetched on demand (the console reads standard input only when
// a line is needed), and a position in them.
class LineInput {
public:
    virtual ~LineInput() = default;
    // Line `index` (0-based) without its line end (LF, and a CR just before it); false when
    // the file ends before it.
    virtual bool line(std::size_t index, std::string_view& text) = 0;
};

struct Position {
    std::size_t line = 0;    // 0-based line index
    std::size_t column = 0;  // 0-based character index in that line
};

// Formatted read under `format` starting at the record `pos.line` (from `pos.column`, which
// is 0 unless an earlier free-form read stopped inside the line). On success `pos` is the
// start of the line after the last record read and the result is 0; on failure `pos` is the
// start of the record where the read failed and the result is END_OF_FILE or an ErrorCode.
int format_read(const CompiledFormat& format, LineInput& input, Position& pos, InList items);

// Free-form read of numbers (Integer, Real, Double targets; a null or "/" leaves an item
// unchanged). On success `pos` is the start of the line after the read's last line, result
// 0. On failure `pos` stays where the read failed; result END_OF_FILE or INVALID_NUMBER.
// With no items: consumes the rest of the current line (or, at a line's start, that line).
int free_read(LineInput& input, Position& pos, InList items);

// Namelist read of group `group` from the start `pos`. Result 0, or an error with a message
// that says what was wrong, naming the 1-based line.
struct NamelistError {
    int code = 0;  // 0, END_OF_FILE_ERROR or NAMELIST_ERROR
    std::string message;
};
NamelistError namelist_read(LineInput& input, Position& pos, std::string_view group,
                            std::span<const NamelistKey> keys);

// ---------------------------------------------------------------------------------------
// Number conversion, one function each way, shared by the editors and parsers.
// Text to binary: straight to the target type, correctly rounded, without a floating-point
// trap. False when the text is not a number or lies beyond the type's range (a value below
// its smallest one becomes zero).
bool text_to_float(std::string_view text, float& value);
bool text_to_double(std::string_view text, double& value);
// A whole number: optional sign, then digits in `base` (2 to 36, letters in either case);
// the magnitude is capped just beyond the 32-bit range. False when it is not of that form.
bool text_to_whole(std::string_view text, int base, std::int64_t& value);
// Whether a whole number from text_to_whole fits a 32-bit integer item.
inline bool fits_int32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// ---------------------------------------------------------------------------------------
// Characters, shared by the FORMAT compiler, the readers and the parsers.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// A to Z in either case.
inline bool is_letter(char c) { return upper(c) >= 'A' && upper(c) <= 'Z'; }
// Whether `text` is one or more decimal digits and nothing else.
inline bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!is_digit(c)) return false;
    return true;
}

}  // namespace recio::detail
