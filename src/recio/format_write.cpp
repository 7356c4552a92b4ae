// Formatted output: the items of one write edited under a compiled FORMAT into records, one
// writer per edit descriptor, the stop at the first data descriptor without an item and the
// reversion to the last outermost group; the field bodies and their padding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine.h"
#include "format_internal.h"

namespace recio::detail {

// ---------------------------------------------------------------------------------------
// Padding, in one place.

void put_text(std::string& record, std::size_t& column, std::string_view text) {
    if (record.size() < column) record.resize(column, ' ');
    std::size_t overlap = std::min(text.size(), record.size() - column);
    record.replace(column, overlap, text);
    column += text.size();
}

void put_field(std::string& record, std::size_t& column, std::string_view body, std::size_t w) {
    if (body.size() > w) {
        put_text(record, column, std::string(w, '*'));
    } else {
        put_text(record, column, std::string(w - body.size(), ' '));
        put_text(record, column, body);
    }
}

// ---------------------------------------------------------------------------------------
// Field bodies.

namespace {

std::string sign_of(bool negative, bool plus) {
    if (negative) return "-";
    return plus ? "+" : "";
}

// Writes `value` with exactly `digits` decimal digits (zeros in front).
std::string padded_digits(std::int64_t value, int digits) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
    return s;
}

}  // namespace

std::string integer_body(std::int32_t value, int min_digits, bool plus) {
    if (min_digits == 0 && value == 0) return "";  // Iw.0 shows a zero as blanks
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    return sign_of(value < 0, plus) + padded_digits(magnitude, min_digits < 1 ? 1 : min_digits);
}

std::string fixed_body(Decimal x, int decimals, bool plus) {
    if (!x.zero()) round_digits(x, x.exponent + decimals);
    std::string body = sign_of(x.negative && !x.zero(), plus);
    if (!x.zero() && x.exponent > 0) {
        for (int i = 0; i < x.exponent; ++i) body += x.digit(i);
    } else if (decimals == 0) {
        body += '0';  // a whole number of zero still shows its digit: "0."
    }
    body += '.';
    for (int j = 0; j < decimals; ++j) body += x.digit(x.exponent + j);
    return body;
}

std::optional<std::string> exponent_body(Decimal x, int w, int d, int k, int exp_digits, char letter, bool plus) {
    // The scale factor must leave at least one significant digit in the mantissa.
    if (k <= -d || k > d + 1) return std::nullopt;
    int significant = k <= 0 ? d + k : d + 1;
    round_digits(x, significant);
    int exponent = x.zero() ? 0 : x.exponent - k;
    std::string body = sign_of(x.negative && !x.zero(), plus);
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
    int magnitude = exponent < 0 ? -exponent : exponent;
    char exp_sign = exponent < 0 ? '-' : '+';
    if (exp_digits == 0) {
        if (magnitude <= 99) {
            body += letter;
            body += exp_sign;
            body += padded_digits(magnitude, 2);
        } else if (magnitude <= 999) {
            body += exp_sign;  // a three-digit exponent takes the letter's place
            body += padded_digits(magnitude, 3);
        } else {
            return std::nullopt;
        }
    } else {
        std::string digits = padded_digits(magnitude, exp_digits);
        if (static_cast<int>(digits.size()) > exp_digits) return std::nullopt;
        body += letter;
        body += exp_sign;
        body += digits;
    }
    // The zero before the point is written only where the field has room for it.
    if (zero_at != std::string::npos && static_cast<int>(body.size()) > w) body.erase(zero_at, 1);
    return body;
}

// ---------------------------------------------------------------------------------------
// The writer.

namespace {

struct Writer {
    Writer(const CompiledFormat& compiled, Records& records) : format(compiled), out(records) {}

    const CompiledFormat& format;
    Records& out;
    std::string record;
    std::size_t column = 0;
    int scale = 0;          // kP
    bool plus = false;      // SP
    bool dollar = false;    // the last descriptor performed was "$"

    void end_record() {
        out.lines.push_back(std::move(record));
        record.clear();
        column = 0;
    }

    // A numeric body, or w asterisks when there is none.
    void put_number(const std::optional<std::string>& body, int w) {
        if (body) {
            put_field(record, column, *body, w);
        } else {
            put_field(record, column, std::string(w + 1, '*'), w);
        }
    }

    // The value of a real item: its significant digits (7 of a single, 16 of a double).
    std::optional<Decimal> real_digits(const Edit& edit, const Out& item) {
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
        if (!std::isfinite(value)) return std::nullopt;
        return to_decimal(value, significant);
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

    void write_item(const Edit& edit, const Out& item) {
        switch (edit.op) {
        case EditOp::I:
            if (item.kind != Kind::Integer) layout_fault(format, "a non-integer item under I");
            put_field(record, column, integer_body(item.i, edit.d, plus), edit.w);
            return;
        case EditOp::F: {
            std::optional<Decimal> x = real_digits(edit, item);
            if (!x) return put_number(std::nullopt, edit.w);
            if (!x->zero()) x->exponent += scale;
            put_field(record, column, fixed_body(*x, edit.d, plus), edit.w);
            return;
        }
        case EditOp::E:
        case EditOp::D: {
            std::optional<Decimal> x = real_digits(edit, item);
            char letter = edit.op == EditOp::E ? 'E' : 'D';
            put_number(x ? exponent_body(*x, edit.w, edit.d, scale, edit.e, letter, plus) : std::nullopt, edit.w);
            return;
        }
        case EditOp::G: return write_general(edit, item);
        case EditOp::A: {
            if (item.kind != Kind::Text) layout_fault(format, "a non-text item under A");
            if (edit.w == 0) return put_text(record, column, item.t);
            std::size_t w = edit.w;
            if (item.t.size() >= w) return put_text(record, column, item.t.substr(0, w));
            put_field(record, column, item.t, w);
            return;
        }
        case EditOp::L:
            if (item.kind != Kind::Logical) layout_fault(format, "a non-logical item under L");
            put_field(record, column, item.l ? "T" : "F", edit.w);
            return;
        default: return;
        }
    }

    // Gw.d: a value from 0.1 up to 10^d (after rounding to d digits) shows as F with d
    // significant digits followed by the blanks of the exponent's place; others as Ew.d.
    void write_general(const Edit& edit, const Out& item) {
        std::optional<Decimal> x = real_digits(edit, item);
        if (!x) return put_number(std::nullopt, edit.w);
        Decimal rounded = *x;
        round_digits(rounded, edit.d);
        bool fixed = rounded.zero() || (rounded.exponent >= 0 && rounded.exponent <= edit.d);
        if (!fixed) {
            put_number(exponent_body(*x, edit.w, edit.d, scale, edit.e, 'E', plus), edit.w);
            return;
        }
        int blanks = edit.e > 0 ? edit.e + 2 : 4;
        int decimals = rounded.zero() ? (edit.d > 0 ? edit.d - 1 : 0) : edit.d - rounded.exponent;
        if (edit.w < blanks) return put_number(std::nullopt, edit.w);
        put_field(record, column, fixed_body(*x, decimals, plus), edit.w - blanks);
        put_text(record, column, std::string(blanks, ' '));
    }

    // A descriptor that takes no item.
    void control(const Edit& edit) {
        if (move_column(edit, column)) return;
        switch (edit.op) {
        case EditOp::Slash: end_record(); return;
        case EditOp::Literal: put_text(record, column, edit.text); return;
        case EditOp::Scale: scale = edit.n; return;
        case EditOp::SP: plus = true; return;
        case EditOp::S:
        case EditOp::SS: plus = false; return;
        default: return;  // BN, BZ: input only
        }
    }
};

}  // namespace

void format_write(const CompiledFormat& format, OutList items, Records& out) {
    Writer writer{format, out};
    FormatCursor cursor(format);
    std::size_t next = 0;
    for (;;) {
        const Edit* edit = cursor.next();
        if (edit == nullptr) {
            if (next == items.size()) break;
            // Items left at the end of the format: a new record, from the reversion point.
            if (!format.reversion_has_data) layout_fault(format, "items left that no descriptor can take");
            writer.end_record();
            writer.dollar = false;
            cursor.revert();
            continue;
        }
        if (edit->op == EditOp::Colon && next == items.size()) break;
        if (is_data(edit->op)) {
            if (next == items.size()) break;  // output stops at the first descriptor without an item
            writer.write_item(*edit, items[next++]);
        } else {
            writer.control(*edit);
        }
        writer.dollar = edit->op == EditOp::Dollar;
    }
    out.lines.push_back(std::move(writer.record));
    out.keep_cursor = writer.dollar;
}

}  // namespace recio::detail
