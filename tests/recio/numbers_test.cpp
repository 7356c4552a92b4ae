// Decimal text to binary: the values of the number reader against the C library's conversion
// of the same text (strtof for a single, strtod for a double, exponent letter E), bit for bit,
// on edge cases and on many seeded random texts, with the run's floating-point traps enabled.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <type_traits>

#include "recio/engine.h"

namespace {

using recio::detail::text_to_double;
using recio::detail::text_to_float;

constexpr int RUN_TRAPS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The run's traps, enabled while one lives: a conversion that raised one of them would end
// the test with the fault.
class TrapsEnabled {
public:
    TrapsEnabled() {
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(RUN_TRAPS);
    }
    ~TrapsEnabled() {
        fedisableexcept(RUN_TRAPS);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
};

// What the reader gives for a text: refused, or accepted with this value.
template <class Real>
struct Converted {
    bool accepted = false;
    Real value = 0;
};

template <class Real>
Converted<Real> reader(const std::string& text) {
    Converted<Real> c;
    if constexpr (std::is_same_v<Real, float>) {
        c.accepted = text_to_float(text, c.value);
    } else {
        c.accepted = text_to_double(text, c.value);
    }
    return c;
}

// The reference: the form sign, digits with at most one point, an optional exponent after E
// or D (either case); then the C library on the text with the letter E, with the traps
// masked (it raises overflow for a value beyond the range, which comes back infinite and is
// refused).
template <class Real>
Converted<Real> reference(const std::string& text) {
    static const std::regex FORM("[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([EeDd][+-]?[0-9]+)?");
    Converted<Real> c;
    if (!std::regex_match(text, FORM)) return c;
    std::string s = text;
    for (char& ch : s)
        if (ch == 'D' || ch == 'd' || ch == 'e') ch = 'E';
    const int traps = fegetexcept();
    fedisableexcept(RUN_TRAPS);
    Real v;
    if constexpr (std::is_same_v<Real, float>) {
        v = std::strtof(s.c_str(), nullptr);
    } else {
        v = std::strtod(s.c_str(), nullptr);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(traps);
    if (std::isinf(v)) return c;
    c.accepted = true;
    c.value = v;
    return c;
}

template <class Real>
auto bits(Real v) {
    if constexpr (std::is_same_v<Real, float>) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    } else {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
}

// The reader and the reference agree on `text`: both refuse it, or both give the same bits
// (a zero keeps its sign). Returns whether they agree; the first disagreements are shown.
template <class Real>
bool agrees(const std::string& text) {
    const Converted<Real> got = reader<Real>(text);
    const Converted<Real> want = reference<Real>(text);
    const bool same = got.accepted == want.accepted && (!got.accepted || bits(got.value) == bits(want.value));
    if (!same) {
        ADD_FAILURE() << (std::is_same_v<Real, float> ? "single" : "double") << " from \"" << text
                      << "\": reader " << (got.accepted ? "" : "refuses ") << got.value << ", reference "
                      << (want.accepted ? "" : "refuses ") << want.value;
    }
    return same;
}

bool agrees_both(const std::string& text) { return agrees<float>(text) && agrees<double>(text); }

// Texts on the edges: the forms, the ends of each type's range, the subnormals, the halfway
// points of the rounding, long digit strings and long exponents.
TEST(Numbers, EdgeTextsConvertAsTheCLibraryDoes) {
    TrapsEnabled traps;
    struct Case {
        const char* id;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "123.456"},
        {"plus", "+1.5"},
        {"minus", "-1.5"},
        {"point-last", "5."},
        {"point-first", ".5"},
        {"minus-point-first", "-.5"},
        {"plus-exponent", "1.5E+03"},
        {"lower-e", "1.5e3"},
        {"letter-d", "1.5D3"},
        {"lower-d-negative", "-2.5d-2"},
        {"point-then-exponent", "5.E3"},
        {"plus-and-d", "+7.25D+01"},
        {"zero", "0"},
        {"minus-zero", "-0.0"},
        {"zero-huge-exponent", "0E99999999999999999999"},
        {"minus-zero-exponent", "-0.000E-400"},
        {"leading-zeros", "000000000000000000000000001.25"},
        {"many-zeros-then-digit", "0.0000000000000000000000000000000000000000000000000001E52"},
        {"missing-value", "-999.99"},
        {"tenth", "0.1"},
        {"coordinate", "455999.75"},
        // single range
        {"float-max", "3.4028234663852886E38"},
        {"float-max-rounds-down", "3.4028235677973365E38"},
        {"float-max-halfway", "3.4028235677973366E38"},
        {"float-max-rounds-up", "3.4028235677973367E38"},
        {"float-beyond", "1E39"},
        {"float-beyond-negative", "-1E39"},
        {"float-min-normal", "1.17549435E-38"},
        {"float-subnormal", "1E-40"},
        {"float-min-subnormal", "1.4E-45"},
        {"float-below-half-min", "7E-46"},
        {"float-half-min", "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625E-46"},
        {"float-above-half-min", "7.1E-46"},
        {"float-to-zero-negative", "-1E-50"},
        // double range
        {"double-max", "1.7976931348623157E308"},
        {"double-max-rounds-down", "1.7976931348623158E308"},
        {"double-beyond", "1.7976931348623159E308"},
        {"double-far-beyond", "1E400"},
        {"double-huge-exponent", "1E99999999999999999999"},
        {"double-min-normal", "2.2250738585072014E-308"},
        {"double-min-subnormal", "4.9406564584124654E-324"},
        {"double-half-min", "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125E-324"},
        {"double-below-half-min", "2.4703282292062327E-324"},
        {"double-above-half-min", "2.4703282292062328E-324"},
        {"double-to-zero-negative", "-1E-400"},
        {"huge-negative-exponent", "1E-99999999999999999999"},
        // rounding: halfway between neighbours, and just either side
        {"float-tie-to-even-down", "16777217"},
        {"float-tie-to-even-up", "16777219"},
        {"float-just-above-tie", "16777217.000000000000000000000001"},
        {"double-tie-to-even", "9007199254740993"},
        {"double-just-above-tie", "9007199254740993.0000000000000000000000000001"},
        {"long-digits", "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899"},
        // refused forms
        {"empty", ""},
        {"sign-only", "-"},
        {"point-only", "."},
        {"two-points", "1.2.3"},
        {"exponent-without-digits", "1E"},
        {"exponent-sign-only", "1E+"},
        {"exponent-only", "E5"},
        {"exponent-with-point", "1E2.5"},
        {"two-signs", "+-1"},
        {"hexadecimal", "0x1p3"},
        {"infinity", "inf"},
        {"not-a-number", "nan"},
        {"blank-inside", "1 2"},
        {"leading-blank", " 12"},
        {"trailing-blank", "12 "},
        {"other-letter", "12abc"},
        {"q-exponent", "1Q5"},
        {"comma", "1,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        agrees_both(c.text);
    }
}

// The values that anchor the reference: worked out by hand from the binary formats.
TEST(Numbers, RangeEndsByHand) {
    TrapsEnabled traps;
    float single = 0.0f;
    double twice = 0.0;
    EXPECT_FALSE(text_to_float("1E39", single));
    EXPECT_TRUE(text_to_double("1E39", twice));
    EXPECT_EQ(twice, 1e39);
    EXPECT_TRUE(text_to_float("3.4028235E38", single));
    EXPECT_EQ(single, FLT_MAX);
    EXPECT_FALSE(text_to_float("3.4028236E38", single));  // nearer to 2^128 than to FLT_MAX
    EXPECT_TRUE(text_to_float("-1E-50", single));
    EXPECT_EQ(single, 0.0f);
    EXPECT_TRUE(std::signbit(single));
    EXPECT_TRUE(text_to_float("1.4E-45", single));
    EXPECT_EQ(single, std::ldexp(1.0f, -149));
    EXPECT_TRUE(text_to_float("7E-46", single));  // just under half the smallest subnormal
    EXPECT_EQ(single, 0.0f);
    EXPECT_TRUE(text_to_double("4.9E-324", twice));
    EXPECT_EQ(twice, std::ldexp(1.0, -1074));
    EXPECT_FALSE(text_to_double("1E309", twice));
    EXPECT_TRUE(text_to_float("16777217", single));  // halfway: to the even neighbour
    EXPECT_EQ(single, 16777216.0f);
    // The traps are still enabled after a refused value, and no flag is left raised.
    EXPECT_EQ(fegetexcept() & RUN_TRAPS, RUN_TRAPS);
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

// Random texts in every form the reader takes: digits with leading zeros, the point
// anywhere, any exponent letter, exponents across both ranges and beyond.
TEST(Numbers, RandomTextsConvertAsTheCLibraryDoes) {
    TrapsEnabled traps;
    std::mt19937_64 random(20240613);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const char* const SIGNS[] = {"", "+", "-"};
    const char* const LETTERS[] = {"E", "e", "D", "d"};
    int failures = 0;
    for (int n = 0; n < 200000 && failures < 10; ++n) {
        std::string text = SIGNS[pick(0, 2)];
        const int zeros = pick(0, 3) == 0 ? pick(1, 30) : 0;
        const int digits = pick(1, 4) == 1 ? pick(18, 60) : pick(1, 17);
        const int point = pick(-1, digits + zeros);  // -1: no point
        for (int i = 0; i < zeros + digits; ++i) {
            if (i == point) text += '.';
            text += static_cast<char>(i < zeros ? '0' : '0' + pick(i == zeros ? 1 : 0, 9));
        }
        if (point == digits + zeros) text += '.';
        if (pick(0, 5) > 0) {
            text += LETTERS[pick(0, 3)];
            text += SIGNS[pick(0, 2)];
            const int exponent = pick(0, 9) == 0 ? pick(0, 99999) : std::abs(pick(-340, 340));
            text += std::to_string(exponent);
        }
        if (!agrees_both(text)) ++failures;
    }
}

// Halfway points between neighbouring values, written out exactly, and the texts just below
// and above them: the rounding to even, in the normal and the subnormal range of each type.
TEST(Numbers, HalfwayTextsRoundAsTheCLibraryDoes) {
    TrapsEnabled traps;
    std::mt19937_64 random(1107);
    int failures = 0;
    char exact[1200];
    auto check_around = [&](long double halfway, bool single) {
        // long double holds the halfway point of two doubles (54 bits) exactly.
        std::snprintf(exact, sizeof exact, "%.800Le", halfway);
        std::string tie = exact;
        const std::size_t e = tie.find('e');
        std::string mantissa = tie.substr(0, e);
        // The exponent as printed, with the letter E (the letter replaced rather than put
        // before a temporary text, which makes GCC 12 at -O3 warn of an overlapping copy).
        std::string exponent = tie.substr(e);
        exponent[0] = 'E';
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
        std::string below = mantissa.substr(0, mantissa.size() - 1) + static_cast<char>(mantissa.back() - 1);
        std::string above = mantissa + (mantissa.find('.') == std::string::npos ? ".1" : "1");
        for (const std::string& m : {mantissa, below, above}) {
            const std::string text = m + exponent;
            if (!(single ? agrees<float>(text) : agrees<double>(text))) ++failures;
        }
    };
    for (int n = 0; n < 4000 && failures < 10; ++n) {
        // A positive finite single or double from random bits, and its upper neighbour.
        const std::uint32_t fb = static_cast<std::uint32_t>(random()) % 0x7f7fffffu;
        float f;
        std::memcpy(&f, &fb, sizeof f);
        check_around((static_cast<long double>(f) + std::nextafter(f, INFINITY)) / 2, true);
        const std::uint64_t db = random() % 0x7fefffffffffffffu;
        double d;
        std::memcpy(&d, &db, sizeof d);
        check_around((static_cast<long double>(d) + std::nextafter(d, INFINITY)) / 2, false);
    }
}

}  // namespace
