// The decimal digits of a binary value, against an exact reference: the C library writes
// every digit of a double's exact value (%.800e), which the test rounds half up itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "recio/format_internal.h"

namespace {

using recio::detail::Decimal;

// The reference: |value| rounded half up to `significant` digits, as the mantissa's digits
// without trailing zeros and the exponent of 0.d1 d2 ... x 10^exponent.
struct Reference {
    std::string digits;
    int exponent = 0;
};

Reference reference(double value, int significant) {
    char text[1024];
    std::snprintf(text, sizeof text, "%.800e", std::fabs(value));
    // d.ddd...e±xx: the exact digits, then the exponent of the first digit.
    std::string all;
    all += text[0];
    const char* p = text + 2;
    while (*p != 'e') all += *p++;
    int exponent = std::atoi(p + 1) + 1;
    std::string kept = all.substr(0, significant);
    const bool up = all[significant] >= '5';  // half up: 5 followed by anything rounds up
    if (up) {
        int i = significant - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0) {
            kept = "1" + kept.substr(0, significant - 1);
            ++exponent;
        } else {
            ++kept[i];
        }
    }
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    return {kept, exponent};
}

std::string digits_of(const Decimal& x) { return std::string(x.digits.data(), x.count); }

void expect_matches(double value, int significant) {
    const Decimal got = recio::detail::to_decimal(value, significant);
    const Reference want = reference(value, significant);
    ASSERT_EQ(digits_of(got), want.digits) << value << " to " << significant << " digits";
    ASSERT_EQ(got.exponent, want.exponent) << value << " to " << significant << " digits";
    ASSERT_EQ(got.negative, std::signbit(value)) << value;
}

TEST(Decimal, SinglesAndDoublesRoundHalfUpOnTheExactValue) {
    std::mt19937_64 generator(20261231);
    std::uniform_int_distribution<std::uint64_t> any_bits;
    std::uniform_int_distribution<int> decade(-12, 12);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    for (int i = 0; i < 40000; ++i) {
        // Singles and doubles of every magnitude the files meet, and bit patterns at random.
        const double scaled = unit(generator) * std::pow(10.0, decade(generator));
        const float single = static_cast<float>(scaled);
        expect_matches(single, recio::detail::SINGLE_DIGITS);
        expect_matches(-single, recio::detail::SINGLE_DIGITS);
        expect_matches(scaled, recio::detail::DOUBLE_DIGITS);
        double random_double = 0.0;
        const std::uint64_t bits = any_bits(generator);
        std::memcpy(&random_double, &bits, sizeof bits);
        if (std::isfinite(random_double) && random_double != 0.0) {
            expect_matches(random_double, recio::detail::DOUBLE_DIGITS);
        }
    }
}

TEST(Decimal, ExactTiesRoundUp) {
    // Values whose exact expansion ends in a 5 just after the last digit kept.
    struct Case {
        const char* id;
        double value;
        int significant;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        {"0.125 to 2", 0.125, 2, "13", 0},
        {"2.5 to 1", 2.5, 1, "3", 1},
        {"-2.5 to 1", -2.5, 1, "3", 1},
        {"9.5 to 1", 9.5, 1, "1", 2},
        {"1234.5 to 4", 1234.5, 4, "1235", 4},
        {"1048576.5 to 7", 1048576.5, 7, "1048577", 7},
        {"0.0009765625 to 6", 0.0009765625, 6, "976563", -3},
        {"8388607.5 to 7", 8388607.5, 7, "8388608", 7},
        {"999999.95 (not a tie: 999999.949999...) to 7", 999999.95, 7, "9999999", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Decimal got = recio::detail::to_decimal(c.value, c.significant);
        EXPECT_EQ(digits_of(got), c.digits);
        EXPECT_EQ(got.exponent, c.exponent);
        expect_matches(c.value, c.significant);
    }
    // Every half-integer single from 2^22 on to 2^23 is a tie at 7 digits where it has 7.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> whole(1000000, 8388607);
    for (int i = 0; i < 20000; ++i) {
        const float tie = static_cast<float>(whole(generator)) + 0.5f;
        expect_matches(tie, recio::detail::SINGLE_DIGITS);
    }
}

TEST(Decimal, RoundDigitsKeepsTheLeadingDigitsHalfUp) {
    struct Case {
        const char* id;
        double value;
        int keep;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        {"1.2345 kept 3", 1.2345, 3, "123", 1},
        {"1.2355 kept 3", 1.2355, 3, "124", 1},
        // 9.995 is 9.99499999999999921... : 16 digits keep that, so 3 keep 999.
        {"9.995 kept 3", 9.995, 3, "999", 1},
        {"99.95 kept 3: all nines round to the next power", 99.95, 3, "1", 3},
        {"0.45 kept 0: below one unit at the first digit", 0.45, 0, "", 0},
        {"0.55 kept 0: one unit at the first digit", 0.55, 0, "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Decimal x = recio::detail::to_decimal(c.value, recio::detail::DOUBLE_DIGITS);
        recio::detail::round_digits(x, c.keep);
        EXPECT_EQ(digits_of(x), c.digits);
        if (x.count > 0) {
            EXPECT_EQ(x.exponent, c.exponent);
        }
    }
}

}  // namespace
