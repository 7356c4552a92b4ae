// List-directed output: the items of one write laid out in records that begin with a blank,
// texts as they are, numbers right-justified in fixed columns, at most 79 columns a record.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine.h"
#include "format_internal.h"

namespace recio::detail {

namespace {

// Longest list-directed record, its leading blank included.
constexpr std::size_t LIST_RECORD_WIDTH = 79;
// Columns of a value: an integer (the ten digits and sign of any 32-bit value), a single
// (6 decimals, or 1 + 6 digits and an exponent), a double (15 decimals, or 1 + 15 digits and
// an exponent), a logical (T or F).
constexpr std::size_t INTEGER_COLUMNS = 11;
constexpr std::size_t SINGLE_COLUMNS = 15;
constexpr int SINGLE_DECIMALS = 6;
constexpr std::size_t DOUBLE_COLUMNS = 24;
constexpr int DOUBLE_DECIMALS = 15;
constexpr std::size_t LOGICAL_COLUMNS = 1;
// Reals from 1 up to 10^7 (after rounding to their significant digits) show without an
// exponent: their power of ten, as Decimal counts it, lies in this range.
constexpr int FIXED_LOWEST_POWER = 1;
constexpr int FIXED_HIGHEST_POWER = 7;

// The body of a real value: fixed with `decimals` decimals when 1 <= |x| < 10^7, otherwise
// one digit, the point, `decimals` digits and an exponent of two digits (three when needed).
std::string real_body(double value, int significant, int decimals, std::size_t columns) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal x = to_decimal(value, significant);
    if (!x.zero() && x.exponent >= FIXED_LOWEST_POWER && x.exponent <= FIXED_HIGHEST_POWER)
        return fixed_body(x, decimals, false);
    int power = x.zero() ? 0 : x.exponent - 1;
    int exp_digits = power >= 100 || power <= -100 ? 3 : 2;
    return *exponent_body(x, static_cast<int>(columns), decimals, 1, exp_digits, 'E', false);
}

struct ListWriter {
    explicit ListWriter(Records& records) : out(records) {}

    Records& out;
    std::string record = std::string(1, ' ');
    bool after_value = false;  // the record's last item was a number or logical

    // Appends one item: a value after another value gets one blank before it; an item that
    // does not fit starts a new record (unless the record holds nothing yet).
    void append(std::string_view text, bool value) {
        bool separate = value && after_value;
        if (record.size() + text.size() + (separate ? 1 : 0) > LIST_RECORD_WIDTH && record.size() > 1) {
            out.lines.push_back(std::move(record));
            record.assign(1, ' ');
            separate = false;
        }
        if (separate) record += ' ';
        record += text;
        after_value = value;
    }

    void append_value(std::string_view body, std::size_t columns) {
        std::string field;
        std::size_t column = 0;
        put_field(field, column, body, columns);
        append(field, true);
    }
};

}  // namespace

void list_write(OutList items, Records& out) {
    ListWriter writer{out};
    for (const Out& item : items) {
        switch (item.kind) {
        case Kind::Text: writer.append(item.t, false); break;
        case Kind::Integer: writer.append_value(integer_body(item.i, 1, false), INTEGER_COLUMNS); break;
        case Kind::Real:
            writer.append_value(real_body(item.r, SINGLE_DIGITS, SINGLE_DECIMALS, SINGLE_COLUMNS), SINGLE_COLUMNS);
            break;
        case Kind::Double:
            writer.append_value(real_body(item.d, DOUBLE_DIGITS, DOUBLE_DECIMALS, DOUBLE_COLUMNS), DOUBLE_COLUMNS);
            break;
        case Kind::Logical: writer.append_value(item.l ? "T" : "F", LOGICAL_COLUMNS); break;
        }
    }
    out.lines.push_back(std::move(writer.record));
}

}  // namespace recio::detail
