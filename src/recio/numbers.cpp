// Number conversion, one function each way. Decimal text to binary, one function per target
// type: the text is checked to be a number of the form sign, digits with at most one point,
// optional exponent after E or D, and converted straight to the target type (never through a
// wider one), without touching the floating-point traps. Binary to decimal: the significant
// digits that the output editors show.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine.h"
#include "format_internal.h"
#include "fpu.h"

namespace recio::detail {

namespace {

// A whole-number magnitude beyond every 32-bit value: accumulation stops growing there,
// so a long string of digits can neither overflow nor pass the range test.
constexpr std::int64_t WHOLE_CAP = std::int64_t{1} << 33;
// Room for a real's text with the exponent letter D rewritten: far more than any data field
// holds; a longer text takes the C library's path.
constexpr std::size_t CONVERTER_TEXT = 64;

// Digit value of `c` in bases up to 36 (letters either case), or 36 for no digit.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 36;
}

// Checks the form: sign, digits with at most one point, then an optional exponent after E or
// D (either case) with an optional sign and at least one digit. `letter` is the index of the
// exponent letter, or npos when there is none.
bool real_form(std::string_view text, std::size_t& letter) {
    letter = std::string_view::npos;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    const char c = upper(text[i]);
    if (c != 'E' && c != 'D') return false;
    letter = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent_digits = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i > exponent_digits && i == text.size();
}

// The C library's conversion of a checked text (exponent letter E), with the traps masked:
// it raises the overflow flag on purpose for a value beyond the type's range, which then
// comes back infinite and is refused; a value below the smallest one comes back as zero.
template <class Real>
bool convert_in_c_library(std::string_view text, std::size_t letter, Real& value) {
    std::string s(text);
    if (letter != std::string_view::npos) s[letter] = 'E';
    TrapsMasked masked;
    Real v;
    if constexpr (std::is_same_v<Real, float>) {
        v = std::strtof(s.c_str(), nullptr);
    } else {
        v = std::strtod(s.c_str(), nullptr);
    }
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

// Checks the form, then converts straight to `Real`, correctly rounded to nearest. The C++
// converter raises no floating-point flag that traps, so the traps stay as they are; it takes
// neither a plus sign nor the letter D (dropped or replaced here) and reports a value outside
// the type's range without a value: such a text, rare in data, goes to the C library.
template <class Real>
bool text_to_real(std::string_view text, Real& value) {
    std::size_t letter = 0;
    if (!real_form(text, letter)) return false;
    std::string_view body = text;
    if (body.front() == '+') body.remove_prefix(1);
    char copy[CONVERTER_TEXT];
    if (letter != std::string_view::npos && upper(text[letter]) == 'D' && body.size() <= sizeof copy) {
        body.copy(copy, body.size());
        copy[letter - (text.size() - body.size())] = 'E';
        body = std::string_view(copy, body.size());
    }
    Real v;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (error == std::errc{} && end == body.data() + body.size()) {
        value = v;
        return true;
    }
    return convert_in_c_library(text, letter, value);
}

}  // namespace

bool text_to_float(std::string_view text, float& value) { return text_to_real(text, value); }

bool text_to_double(std::string_view text, double& value) { return text_to_real(text, value); }

bool text_to_whole(std::string_view text, int base, std::int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int d = digit_value(text[i]);
        if (d >= base) return false;
        if (magnitude < WHOLE_CAP) magnitude = magnitude * base + d;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

namespace {

// Digits printed beyond the ones kept, to decide the rounding of the last kept digit: with
// the printed value within half a unit of the exact one, the rounding is only in doubt when
// these digits read 5000 (the exact value may lie just below or exactly at the half).
constexpr int GUARD_DIGITS = 4;
// The longest exact decimal expansion of a double: 767 significant digits (the values just
// below the smallest normal double); printed in full only when the guard digits leave doubt.
constexpr int EXACT_DIGITS = 767;

// Reads the output of std::to_chars in scientific form ("-d.ddde+XX"): the digits without
// sign and point into `digits`, and the power of ten of the first digit.
void scan_scientific(const char* begin, const char* end, std::string& digits, int& power) {
    digits.clear();
    const char* p = begin;
    if (p < end && *p == '-') ++p;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    power = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, power);
}

}  // namespace

Decimal to_decimal(double value, int significant) {
    Decimal x;
    x.negative = std::signbit(value);
    if (value == 0.0) return x;
    char guarded[64];
    std::string digits;
    int power = 0;
    auto printed = std::to_chars(guarded, guarded + sizeof guarded, value, std::chars_format::scientific,
                                 significant - 1 + GUARD_DIGITS);
    scan_scientific(guarded, printed.ptr, digits, power);
    if (digits.compare(significant, GUARD_DIGITS, "5000") == 0) {
        char exact[EXACT_DIGITS + 16];
        printed = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, EXACT_DIGITS - 1);
        scan_scientific(exact, printed.ptr, digits, power);
    }
    // The kept digits and the first dropped one, then half up at the kept count.
    x.count = significant + 1;
    for (int i = 0; i < x.count; ++i) x.digits[i] = digits[i];
    x.exponent = power + 1;
    round_digits(x, significant);
    return x;
}

void round_digits(Decimal& x, int keep) {
    if (x.zero() || keep >= x.count) {
        while (x.count > 0 && x.digits[x.count - 1] == '0') --x.count;
        if (x.zero()) x.exponent = 0;
        return;
    }
    bool up = keep >= 0 && x.digits[keep] >= '5';
    x.count = keep < 0 ? 0 : keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && x.digits[i] == '9') --i;
        if (i < 0) {
            // All kept digits were nines (or none was kept): one unit of the next power.
            x.digits[0] = '1';
            x.count = 1;
            x.exponent += 1;
        } else {
            ++x.digits[i];
            x.count = i + 1;
        }
    }
    while (x.count > 0 && x.digits[x.count - 1] == '0') --x.count;
    if (x.zero()) x.exponent = 0;
}

}  // namespace recio::detail
