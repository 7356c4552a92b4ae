// Formatted output: the items of one write edited under a compiled FORMAT into records, the
// writing side of the format driver with one writer per edit descriptor; the field bodies
// and their padding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine.h"
#include "format_internal.h"

namespace recio::detail {

// ---------------------------------------------------------------------------------------
// Padding, in one place.

std::size_t RecordEditor::reach_column() {
    const std::size_t at = start_ + column;
    if (records_.text.size() < at) records_.text.resize(at, ' ');
    return at;
}

void RecordEditor::put_text(std::string_view text) {
    const std::size_t at = reach_column();
    const std::size_t overlap = std::min(text.size(), records_.text.size() - at);
    records_.text.replace(at, overlap, text);
    column += text.size();
}

void RecordEditor::put_repeated(char c, std::size_t count) {
    const std::size_t at = reach_column();
    const std::size_t overlap = std::min(count, records_.text.size() - at);
    records_.text.replace(at, overlap, count, c);
    column += count;
}

void RecordEditor::put_field(std::string_view body, std::size_t w) {
    if (body.size() > w) {
        put_repeated('*', w);
    } else {
        put_repeated(' ', w - body.size());
        put_text(body);
    }
}

void RecordEditor::end_record() {
    records_.ends.push_back(records_.text.size());
    start_ = records_.text.size();
    column = 0;
}

// ---------------------------------------------------------------------------------------
// Field bodies.

namespace {

void put_sign(bool negative, bool plus, std::string& body) {
    if (negative) {
        body += '-';
    } else if (plus) {
        body += '+';
    }
}

// Decimal digits of a whole number.
int digit_count(std::uint64_t value) {
    int n = 1;
    for (; value >= 10; value /= 10) ++n;
    return n;
}

// Appends `value` with `digits` decimal digits (zeros in front; all its digits when it has
// more).
void append_digits(std::uint64_t value, int digits, std::string& body) {
    const int n = digit_count(value);
    if (digits > n) body.append(digits - n, '0');
    const std::size_t end = body.size() + n;
    body.resize(end);
    for (std::size_t i = end; i-- > end - n; value /= 10) body[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

void integer_body(std::int32_t value, int min_digits, bool plus, std::string& body) {
    body.clear();
    if (min_digits == 0 && value == 0) return;  // Iw.0 shows a zero as blanks
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    put_sign(value < 0, plus, body);
    append_digits(static_cast<std::uint64_t>(magnitude), min_digits < 1 ? 1 : min_digits, body);
}

void fixed_body(Decimal x, int decimals, bool plus, std::string& body) {
    body.clear();
    if (!x.zero()) round_digits(x, x.exponent + decimals);
    put_sign(x.negative && !x.zero(), plus, body);
    if (!x.zero() && x.exponent > 0) {
        for (int i = 0; i < x.exponent; ++i) body += x.digit(i);
    } else if (decimals == 0) {
        body += '0';  // a whole number of zero still shows its digit: "0."
    }
    body += '.';
    for (int j = 0; j < decimals; ++j) body += x.digit(x.exponent + j);
}

bool exponent_body(Decimal x, int w, int d, int k, int exp_digits, char letter, bool plus, std::string& body) {
    body.clear();
    // The scale factor must leave at least one significant digit in the mantissa.
    if (k <= -d || k > d + 1) return false;
    int significant = k <= 0 ? d + k : d + 1;
    round_digits(x, significant);
    int exponent = x.zero() ? 0 : x.exponent - k;
    put_sign(x.negative && !x.zero(), plus, body);
    std::size_t zero_at = std::string::npos;
    if (k <= 0) {
        zero_at = body.size();
        body += "0.";
        body.append(-k, '0');
        for (int i = 0; i < significant; ++i) body += x.digit(i);
    } else {
        for (int i = 0; i < k; ++i) body += x.digit(i);
        body += '.';
        for (int i = k; i <= d; ++i) body += x.digit(i);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const char exp_sign = exponent < 0 ? '-' : '+';
    if (exp_digits == 0) {
        if (magnitude <= 99) {
            body += letter;
            body += exp_sign;
            append_digits(magnitude, 2, body);
        } else if (magnitude <= 999) {
            body += exp_sign;  // a three-digit exponent takes the letter's place
            append_digits(magnitude, 3, body);
        } else {
            return false;
        }
    } else {
        if (digit_count(magnitude) > exp_digits) return false;
        body += letter;
        body += exp_sign;
        append_digits(magnitude, exp_digits, body);
    }
    // The zero before the point is written only where the field has room for it.
    if (zero_at != std::string::npos && static_cast<int>(body.size()) > w) body.erase(zero_at, 1);
    return true;
}

// ---------------------------------------------------------------------------------------
// The writer.

namespace {

struct Writer {
    Writer(const CompiledFormat& compiled, Records& records)
        : format(compiled), out(records), record(records), body(records.field) {}

    const CompiledFormat& format;
    Records& out;
    RecordEditor record;
    std::string& body;      // the field being edited
    int scale = 0;          // kP
    bool plus = false;      // SP
    bool dollar = false;    // the last descriptor performed was "$"

    // The numeric body just edited, or w asterisks when the value has none.
    void put_number(bool edited, int w) {
        if (edited) {
            record.put_field(body, w);
        } else {
            record.put_repeated('*', w);
        }
    }

    // The value of a real item: its significant digits (7 of a single, 16 of a double).
    // False for an infinity or a NaN.
    bool real_digits(const Edit& edit, const Out& item, Decimal& x) {
        double value = 0.0;
        int significant = DOUBLE_DIGITS;
        if (item.kind == Kind::Real) {
            value = item.r;
            significant = SINGLE_DIGITS;
        } else if (item.kind == Kind::Double) {
            value = item.d;
        } else {
            layout_fault(format, std::string("a non-real item under ") + edit_name(edit.op));
        }
        if (!std::isfinite(value)) return false;
        x = to_decimal(value, significant);
        return true;
    }

    static const char* edit_name(EditOp op) {
        switch (op) {
        case EditOp::I: return "I";
        case EditOp::F: return "F";
        case EditOp::E: return "E";
        case EditOp::D: return "D";
        case EditOp::G: return "G";
        case EditOp::A: return "A";
        default: return "L";
        }
    }

    // The writing side of the format driver: never a status of its own.

    // Edits `item` under the data descriptor `edit`.
    int data(const Edit& edit, const Out& item) {
        dollar = false;
        write_item(edit, item);
        return 0;
    }

    void write_item(const Edit& edit, const Out& item) {
        switch (edit.op) {
        case EditOp::I:
            if (item.kind != Kind::Integer) layout_fault(format, "a non-integer item under I");
            integer_body(item.i, edit.d, plus, body);
            record.put_field(body, edit.w);
            return;
        case EditOp::F: {
            Decimal x;
            if (!real_digits(edit, item, x)) return put_number(false, edit.w);
            if (!x.zero()) x.exponent += scale;
            fixed_body(x, edit.d, plus, body);
            record.put_field(body, edit.w);
            return;
        }
        case EditOp::E:
        case EditOp::D: {
            Decimal x;
            const char letter = edit.op == EditOp::E ? 'E' : 'D';
            put_number(real_digits(edit, item, x) && exponent_body(x, edit.w, edit.d, scale, edit.e, letter, plus, body),
                       edit.w);
            return;
        }
        case EditOp::G: return write_general(edit, item);
        case EditOp::A: {
            if (item.kind != Kind::Text) layout_fault(format, "a non-text item under A");
            if (edit.w == 0) return record.put_text(item.t);
            const std::size_t w = edit.w;
            if (item.t.size() >= w) return record.put_text(item.t.substr(0, w));
            record.put_field(item.t, w);
            return;
        }
        case EditOp::L:
            if (item.kind != Kind::Logical) layout_fault(format, "a non-logical item under L");
            record.put_field(item.l ? "T" : "F", edit.w);
            return;
        default: return;
        }
    }

    // Gw.d: a value from 0.1 up to 10^d (after rounding to d digits) shows as F with d
    // significant digits followed by the blanks of the exponent's place; others as Ew.d.
    void write_general(const Edit& edit, const Out& item) {
        Decimal x;
        if (!real_digits(edit, item, x)) return put_number(false, edit.w);
        Decimal rounded = x;
        round_digits(rounded, edit.d);
        bool fixed = rounded.zero() || (rounded.exponent >= 0 && rounded.exponent <= edit.d);
        if (!fixed) {
            put_number(exponent_body(x, edit.w, edit.d, scale, edit.e, 'E', plus, body), edit.w);
            return;
        }
        int blanks = edit.e > 0 ? edit.e + 2 : 4;
        int decimals = rounded.zero() ? (edit.d > 0 ? edit.d - 1 : 0) : edit.d - rounded.exponent;
        if (edit.w < blanks) return put_number(false, edit.w);
        fixed_body(x, decimals, plus, body);
        record.put_field(body, edit.w - blanks);
        record.put_repeated(' ', blanks);
    }

    // A descriptor that takes no item.
    int control(const Edit& edit) {
        dollar = edit.op == EditOp::Dollar;
        if (move_column(edit, record.column)) return 0;
        switch (edit.op) {
        case EditOp::Slash: record.end_record(); return 0;
        case EditOp::Literal: record.put_text(edit.text); return 0;
        case EditOp::Scale: scale = edit.n; return 0;
        case EditOp::SP: plus = true; return 0;
        case EditOp::S:
        case EditOp::SS: plus = false; return 0;
        default: return 0;  // BN, BZ: input only
        }
    }

    // Items left at the end of the format: a new record.
    int next_record() {
        record.end_record();
        dollar = false;
        return 0;
    }

    // Items left that no descriptor can take: a fault of the program's own layout.
    [[noreturn]] int no_reversion() const { layout_fault(format, "items left that no descriptor can take"); }
};

}  // namespace

void format_write(const CompiledFormat& format, OutList items, Records& out) {
    Writer writer{format, out};
    drive_format(format, items, writer);
    writer.record.end_record();
    out.keep_cursor = writer.dollar;
}

}  // namespace recio::detail
