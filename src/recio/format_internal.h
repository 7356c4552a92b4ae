// Inside the format editor: the compiled edit list of a FORMAT text, the cursor that walks
// it (repeat counts, groups, reversion), the driver that the reading and the writing side
// share, and the decimal digits that the numeric editors share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"
#include "recio.h"

namespace recio {

// One edit descriptor of a compiled FORMAT, or a group marker.
enum class EditOp : std::uint8_t {
    // data descriptors: each takes one item
    I, F, E, D, G, A, L,
    // positioning and control
    X, T, TL, TR, Slash, Colon, Dollar, Scale, BN, BZ, S, SP, SS, Literal,
    // a parenthesised group: GroupStart's repeat is its pass count
    GroupStart, GroupEnd,
};

struct Edit {
    EditOp op = EditOp::Literal;
    std::int32_t repeat = 1;  // data descriptors, literals and "/"; a group's pass count
    std::int32_t w = 0;       // field width; 0 for A without width (the item's width)
    std::int32_t d = 0;       // decimals of F, E, D, G; minimum digits of Iw.m (-1 without m)
    std::int32_t e = 0;       // exponent digits of Ew.dEe and Gw.dEe (0 without)
    std::int32_t n = 0;       // nX, Tn, TLn, TRn: the count; kP: k
    std::size_t partner = 0;  // GroupStart: index of its GroupEnd; GroupEnd: of its GroupStart
    std::string text;         // literal text (apostrophes or nH)
};

inline bool is_data(EditOp op) { return op <= EditOp::L; }

// The edit list of one FORMAT text, without its outermost parentheses.
struct CompiledFormat {
    std::string text;           // the source text, for messages
    std::vector<Edit> edits;
    std::size_t reversion = 0;  // where items left at the end restart: the last outermost group
    bool reversion_has_data = false;  // some data descriptor lies at or after `reversion`
};

}  // namespace recio

namespace recio::detail {

// Walks an edit list: each call of next() yields the next descriptor to perform, repeat
// counts and group passes unrolled; nullptr at the end of the format. revert() restarts at
// the reversion point, with that group's full pass count.
class FormatCursor {
public:
    explicit FormatCursor(const CompiledFormat& format) : format_(format) {}

    const Edit* next() {
        const std::vector<Edit>& edits = format_.edits;
        while (index_ < edits.size()) {
            const Edit& edit = edits[index_];
            if (edit.op == EditOp::GroupStart) {
                passes_.push_back(edit.repeat);
                ++index_;
            } else if (edit.op == EditOp::GroupEnd) {
                if (--passes_.back() > 0) {
                    index_ = edit.partner + 1;
                } else {
                    passes_.pop_back();
                    ++index_;
                }
            } else {
                if (++done_ >= edit.repeat) {
                    done_ = 0;
                    ++index_;
                }
                return &edit;
            }
        }
        return nullptr;
    }

    void revert() {
        index_ = format_.reversion;
        done_ = 0;
        passes_.clear();
    }

private:
    const CompiledFormat& format_;
    std::size_t index_ = 0;
    std::int32_t done_ = 0;              // repeats of the current descriptor performed
    std::vector<std::int32_t> passes_;   // passes left of each open group, innermost last
};

// The one walk of a transfer under a format, for the reading side and the writing side
// alike: each data descriptor with the next item goes to side.data(edit, item), every other
// descriptor to side.control(edit). The transfer ends at the first data descriptor without
// an item, or at a ":" with no item left, or at the end of the format once the items are
// done. Items left at the end of the format go on in the next record (side.next_record()),
// from the reversion point; without a data descriptor there to take them the transfer ends
// with side.no_reversion(). Each call gives 0 to go on or the status that ends the
// transfer; the result is 0 or that status.
template <class Side, class Item>
int drive_format(const CompiledFormat& format, std::span<const Item> items, Side& side) {
    FormatCursor cursor(format);
    std::size_t next = 0;
    for (;;) {
        const Edit* edit = cursor.next();
        if (edit == nullptr) {
            if (next == items.size()) return 0;
            if (!format.reversion_has_data) return side.no_reversion();
            if (const int status = side.next_record(); status != 0) return status;
            cursor.revert();
            continue;
        }
        if (edit->op == EditOp::Colon && next == items.size()) return 0;
        int status = 0;
        if (is_data(edit->op)) {
            if (next == items.size()) return 0;
            status = side.data(*edit, items[next++]);
        } else {
            status = side.control(*edit);
        }
        if (status != 0) return status;
    }
}

// X, TR, TL, T: moves the 0-based `column` as the descriptor says (TL stops at the record's
// start) and returns true; false, `column` unchanged, for any other descriptor.
inline bool move_column(const Edit& edit, std::size_t& column) {
    switch (edit.op) {
    case EditOp::X:
    case EditOp::TR: column += edit.n; return true;
    case EditOp::TL: column = column > static_cast<std::size_t>(edit.n) ? column - edit.n : 0; return true;
    case EditOp::T: column = edit.n - 1; return true;
    default: return false;
    }
}

// A program fault in a program layout (an item of the wrong kind, a format that cannot take
// its items): message naming the layout on standard error, then abort.
[[noreturn]] void layout_fault(const CompiledFormat& format, std::string_view what);

// ---------------------------------------------------------------------------------------
// Decimal digits of a binary value, shared by the numeric editors.

// Significant decimal digits kept of a value before it is edited: a single shows at most 7,
// a double at most 16; later digits are 0.
inline constexpr int SINGLE_DIGITS = 7;
inline constexpr int DOUBLE_DIGITS = 16;

// |value| = 0.d1 d2 ... d(count) x 10^exponent; count 0 is the value zero. No trailing zeros.
struct Decimal {
    bool negative = false;
    int count = 0;
    int exponent = 0;
    std::array<char, DOUBLE_DIGITS + 1> digits{};  // '0' to '9'

    bool zero() const { return count == 0; }
    // Digit at 0-based position i after the point of the mantissa; 0 past the last.
    char digit(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// The exact binary value rounded half up to `significant` digits (1 to DOUBLE_DIGITS);
// ties are decided on the exact binary value. A float passes exactly as a double. Not for
// an infinity or a NaN.
Decimal to_decimal(double value, int significant);
// Rounds `x` half up to its first `keep` significant digits (keep <= 0 rounds at the
// digit before the first: to zero, or to one unit there).
void round_digits(Decimal& x, int keep);

// ---------------------------------------------------------------------------------------
// Numeric field bodies (the characters of the value, no padding), shared by formatted and
// list-directed output: each replaces the content of `body`. RecordEditor::put_field pads them.

// Fw.d: `decimals` after the point, no 0 before the point when decimals follow, no minus
// on a value shown as zero; `plus` writes "+" for the others.
void fixed_body(Decimal x, int decimals, bool plus, std::string& body);
// Ew.d with scale factor k: the mantissa per the scale factor, exponent letter `letter`
// (0: the letter is dropped for a three-digit exponent), `exp_digits` digits (0: two, or
// three without letter beyond 99). False, `body` undefined, when the value cannot be shown so.
bool exponent_body(Decimal x, int w, int d, int k, int exp_digits, char letter, bool plus, std::string& body);
// Iw.m: at least `min_digits` digits (Iw.0 of zero: no digit at all).
void integer_body(std::int32_t value, int min_digits, bool plus, std::string& body);

// The record being written: the characters of `records.text` after its last finished record,
// edited in place. Columns count from the record's first character; blanks fill any gap
// before the column where something is placed.
class RecordEditor {
public:
    explicit RecordEditor(Records& records) : records_(records), start_(records.text.size()) {}

    std::size_t column = 0;  // where the next field goes

    // Characters in the record so far.
    std::size_t length() const { return records_.text.size() - start_; }
    // Places `text` at the column (overwriting what stands there) and advances the column.
    void put_text(std::string_view text);
    // Places `count` copies of `c` at the column and advances the column.
    void put_repeated(char c, std::size_t count);
    // Places `body` right-justified in `w` columns at the column, or w asterisks when it is
    // longer; advances the column by w.
    void put_field(std::string_view body, std::size_t w);
    // Finishes the record; the next one starts empty, at column 0.
    void end_record();

private:
    // Makes the record reach the column with blanks; the index in the text of the column.
    std::size_t reach_column();

    Records& records_;
    std::size_t start_;
};

}  // namespace recio::detail
