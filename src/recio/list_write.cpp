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
void real_body(double value, int significant, int decimals, std::size_t columns, std::string& body) {
    if (std::isnan(value)) {
        body.assign("NaN");
        return;
    }
    if (std::isinf(value)) {
        body.assign(value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    Decimal x = to_decimal(value, significant);
    if (!x.zero() && x.exponent >= FIXED_LOWEST_POWER && x.exponent <= FIXED_HIGHEST_POWER)
        return fixed_body(x, decimals, false, body);
    int power = x.zero() ? 0 : x.exponent - 1;
    int exp_digits = power >= 100 || power <= -100 ? 3 : 2;
    exponent_body(x, static_cast<int>(columns), decimals, 1, exp_digits, 'E', false, body);
}

struct ListWriter {
    explicit ListWriter(Records& records) : record(records), body(records.field) { record.put_text(" "); }

    RecordEditor record;
    std::string& body;         // the value being edited
    bool after_value = false;  // the record's last item was a number or logical

    // Makes room for an item of `size` characters: a value after another value gets one
    // blank before it; an item that does not fit starts a new record (unless the record
    // holds nothing yet).
    void start_item(std::size_t size, bool value) {
        bool separate = value && after_value;
        if (record.length() + size + (separate ? 1 : 0) > LIST_RECORD_WIDTH && record.length() > 1) {
            record.end_record();
            record.put_text(" ");
            separate = false;
        }
        if (separate) record.put_text(" ");
        after_value = value;
    }

    void append_text(std::string_view text) {
        start_item(text.size(), false);
        record.put_text(text);
    }

    // The value in `body`, right-justified in `columns` columns.
    void append_value(std::size_t columns) {
        start_item(columns, true);
        record.put_field(body, columns);
    }
};

}  // namespace

void list_write(OutList items, Records& out) {
    ListWriter writer{out};
    for (const Out& item : items) {
        switch (item.kind) {
        case Kind::Text: writer.append_text(item.t); break;
        case Kind::Integer:
            integer_body(item.i, 1, false, writer.body);
            writer.append_value(INTEGER_COLUMNS);
            break;
        case Kind::Real:
            real_body(item.r, SINGLE_DIGITS, SINGLE_DECIMALS, SINGLE_COLUMNS, writer.body);
            writer.append_value(SINGLE_COLUMNS);
            break;
        case Kind::Double:
            real_body(item.d, DOUBLE_DIGITS, DOUBLE_DECIMALS, DOUBLE_COLUMNS, writer.body);
            writer.append_value(DOUBLE_COLUMNS);
            break;
        case Kind::Logical:
            // One character, assigned as such: assigning the one-letter literal makes GCC 12
            // at -O3 warn of an overlapping copy (-Wrestrict) that cannot happen.
            writer.body.assign(1, item.l ? 'T' : 'F');
            writer.append_value(LOGICAL_COLUMNS);
            break;
        }
    }
    writer.record.end_record();
}

}  // namespace recio::detail
