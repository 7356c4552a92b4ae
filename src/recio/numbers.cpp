// Number conversion, one function each way. Decimal text to binary, one function per target
// type: the text is checked to be a number of the form sign, digits with at most one point,
// optional exponent after E or D, and converted straight to the target type (never through a
// wider one), without touching the floating-point traps. Binary to decimal: the significant
// digits that the output editors show.
#include <array>
#include <bit>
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
#include "traps_masked.h"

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

// Prints `value` in scientific form with `digits` significant digits into `text` and
// reads it back ("-d.ddde+XX"): the digits without sign and point stay at the start of
// `text`; the result is the power of ten of the first digit.
int print_digits(double value, int digits, char* text, std::size_t size) {
    const char* end = std::to_chars(text, text + size, value, std::chars_format::scientific, digits - 1).ptr;
    const char* p = text;
    if (*p == '-') ++p;
    char* out = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') *out++ = *p;
    int power = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, power);
    return power;
}

// Whole numbers of 128 bits, for the rounding of the values that fit them.
__extension__ typedef unsigned __int128 Wide;
constexpr int WIDE_BITS = 128;
// 10^0 to 10^38: the powers of ten that a Wide holds.
constexpr int WIDE_POWERS = 39;
constexpr std::array<Wide, WIDE_POWERS> POWERS_OF_TEN = [] {
    std::array<Wide, WIDE_POWERS> p{};
    p[0] = 1;
    for (int i = 1; i < WIDE_POWERS; ++i) p[i] = p[i - 1] * 10;
    return p;
}();
// The largest power of ten that a 53-bit mantissa may be multiplied by within a Wide:
// 10^22 < 2^74.
constexpr int MAX_SCALE_UP = 22;

// Writes the `count` decimal digits of `value` (zeros in front) to `out`, two at a time.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
void put_digits(std::uint32_t value, int count, char* out) {
    for (; count >= 2; count -= 2, value /= 100) {
        const std::uint32_t pair = value % 100;
        out[count - 2] = DIGIT_PAIRS[2 * pair];
        out[count - 1] = DIGIT_PAIRS[2 * pair + 1];
    }
    if (count == 1) out[0] = static_cast<char>('0' + value);
}
// The significant digits are written in halves of this many digits (a half fits 32 bits).
constexpr int HALF_DIGITS = 8;
constexpr std::uint64_t HALF_UNIT = 100000000;

// floor(k log10 2), exact for |k| <= 1200 (beyond every double's binary exponent).
int floor_log10_of_power_of_two(int k) { return (k * 78913) >> 18; }

// |value| (finite, not zero) rounded half up on its exact binary value to `significant`
// digits by whole-number arithmetic, where that fits 128 bits: from about 10^-7 (a double)
// or 10^-16 (a single) up to 2^128. `digits` is the rounded value as a whole number of
// exactly `significant` digits and |value| is about 0.d1 d2 ... x 10^power. False where it
// does not fit.
bool round_in_wide(double value, int significant, std::uint64_t& digits, int& power) {
    // |value| = m x 2^e, exactly.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased > 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    // Without its trailing zero bits a whole number has e >= 0.
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    // 2^(b-1) <= |value| < 2^b with b = bit width + e, so its power of ten is p or p + 1.
    int p = floor_log10_of_power_of_two(std::bit_width(m) - 1 + e) + 1;
    // whole = |value| x 10^scale, cut to a whole number, has `significant` digits or one
    // more; half: what was cut is at least one half.
    const int scale = significant - p;
    Wide whole = 0;
    bool half = false;
    if (scale >= 0) {
        if (scale > MAX_SCALE_UP) return false;
        const Wide scaled = Wide{m} * POWERS_OF_TEN[scale];
        if (e >= 0) {
            if (e > 0 && (e >= WIDE_BITS || scaled >> (WIDE_BITS - e) != 0)) return false;
            whole = scaled << e;
        } else {
            const int shift = -e;
            if (shift >= WIDE_BITS) return false;
            whole = scaled >> shift;
            half = scaled - (whole << shift) >= Wide{1} << (shift - 1);
        }
    } else {
        if (-scale >= WIDE_POWERS || e < 0 || std::bit_width(m) + e > WIDE_BITS) return false;
        const Wide exact = Wide{m} << e;
        const Wide unit = POWERS_OF_TEN[-scale];
        whole = exact / unit;
        half = 2 * (exact - whole * unit) >= unit;
    }
    // From here on 64 bits hold it: fewer than 10^(significant + 1) <= 10^17.
    const std::uint64_t limit = static_cast<std::uint64_t>(POWERS_OF_TEN[significant]);
    std::uint64_t kept = static_cast<std::uint64_t>(whole);
    if (kept >= limit) {
        // One digit more than kept: that digit alone decides, what lies beyond it is below
        // one unit of it.
        half = kept % 10 >= 5;
        kept /= 10;
        ++p;
    }
    if (kept < limit / 10) return false;
    if (half) ++kept;
    if (kept == limit) {
        kept = limit / 10;
        ++p;
    }
    digits = kept;
    power = p;
    return true;
}

}  // namespace

Decimal to_decimal(double value, int significant) {
    Decimal x;
    x.negative = std::signbit(value);
    if (value == 0.0) return x;
    std::uint64_t whole = 0;
    if (round_in_wide(value, significant, whole, x.exponent)) {
        // Two halves of at most eight digits, written independently of each other.
        char* digits = x.digits.data();
        if (significant > HALF_DIGITS) {
            put_digits(static_cast<std::uint32_t>(whole / HALF_UNIT), significant - HALF_DIGITS, digits);
            put_digits(static_cast<std::uint32_t>(whole % HALF_UNIT), HALF_DIGITS, digits + significant - HALF_DIGITS);
        } else {
            put_digits(static_cast<std::uint32_t>(whole), significant, digits);
        }
        x.count = significant;
        while (x.digits[x.count - 1] == '0') --x.count;
        return x;
    }
    // Beyond the whole numbers: the exact expansion from the C++ library. Printed with a few
    // guard digits first, it is printed in full only when those leave the rounding in doubt.
    char digits[EXACT_DIGITS + 16];  // room for the exact expansion with sign, point and exponent
    int power = print_digits(value, significant + GUARD_DIGITS, digits, sizeof digits);
    if (std::string_view(digits + significant, GUARD_DIGITS) == "5000")
        power = print_digits(value, EXACT_DIGITS, digits, sizeof digits);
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
