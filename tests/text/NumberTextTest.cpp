#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct TextCase {
    double value;
    const char* text;
};

TEST(NumText, PlainConversion) {
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-1.5, "-1,5"},
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},                     // 15 significant digits, not 17
        {1.0 / 3.0, "0,333333333333333"},
        {1e-4, "0,0001"},                        // fixed from 1e-4 ...
        {9.99e-5, "9,99E-05"},                   // ... exponent just below
        {1.5e-5, "1,5E-05"},
        {999999999999999.0, "999999999999999"},  // fixed below 1e15 ...
        {1e15, "1E+15"},                         // ... exponent from 1e15
        {2.5e17, "2,5E+17"},
        {123456789012345678.0, "1,23456789012346E+17"},
        {-2.462747075988058E+08, "-246274707,598806"},
        {1e100, "1E+100"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText(c.value), c.text) << c.value;
}

// The snapshot's numbers: the shortest text that reads back to the same
// double, in the plain conversion's form.
TEST(NumTextRoundTrip, ShortestTextThatReadsBackExactly) {
    const TextCase cases[] = {
        {0.0, "0"},
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,30000000000000004"},  // 17 digits where 15 lose the last bit
        {1.0 / 3.0, "0,3333333333333333"},
        {-2.462747075988058E+08, "-246274707,5988058"},
        {1e-4, "0,0001"},  // fixed from 1e-4 ...
        {9.99e-5, "9,99E-05"},
        {999999999999999.9, "999999999999999,9"},  // ... and below 1e15
        {1e15, "1E+15"},
        {2.5e17, "2,5E+17"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumTextRoundTrip(c.value), c.text) << c.value;

    // Doubles of every magnitude the files hold, from random bit patterns.
    std::uint64_t bits = 0x9E3779B97F4A7C15u;
    for (int n = 0; n < 20000; ++n) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        const double x = std::ldexp(static_cast<double>(bits >> 11) / 9007199254740992.0, n % 120 - 60) *
                         (n % 2 ? -1 : 1);
        const std::string text = NumTextRoundTrip(x);
        EXPECT_EQ(ParseNumber(text), x) << text;
        std::string digits;
        for (char c : text.substr(0, text.find('E')))
            if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
        EXPECT_LE(digits.size(), 17u) << text;
    }
}

TEST(ParseNumber, AcceptsCommaPointExponentAndBlanks) {
    const TextCase cases[] = {
        {1.5, "  1,5 "},
        {1.5, "1.5"},
        {-0.0529537580399269, "-0,0529537580399269"},
        {1.5e-5, "1,5E-05"},
        {2e17, "2E+17"},
        {2e17, "2e17"},
        {3.0, "+3"},
        {0.5, ",5"},
        {730.0, "730"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumber, RefusesAnythingElseNamingTheText) {
    for (const char* bad : {"", "   ", "abc", "1,2,3", "1,234.5", "1e", "1E+", "inf", "nan", "1 2", "\t1", "0x10", "--1"}) {
        try {
            ParseNumber(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const NumberFormatError& e) {
            EXPECT_EQ(e.text, bad);
        }
    }
}

TEST(Rounding, HalfToEvenOnTheDecimalText) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } const cases[] = {
        {0.125, 2, 0.12},   // a binary half: to even
        {0.375, 2, 0.38},
        {0.135, 2, 0.14},   // 15-digit text 0.135000000000000: a tie, 4 is even
        {2.675, 2, 2.68},   // 15-digit text 2.67500000000000
        {2006.41425, 4, 2006.4142},
        {-2.5, 0, -2.0},
        {-0.004, 2, 0.0},
        {1e20, 2, 1e20},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.value;
    EXPECT_EQ(RoundToInteger(2.5), 2);
    EXPECT_EQ(RoundToInteger(3.5), 4);
    EXPECT_EQ(RoundToInteger(-2.5), -2);
    EXPECT_EQ(RoundToInteger(1440.4999), 1440);
    EXPECT_THROW(RoundToInteger(std::numeric_limits<double>::quiet_NaN()), NumberFormatError);
}

TEST(FormatPattern, Table) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } const cases[] = {
        {5, "0#", "05"},
        {0, "0#", "00"},
        {123, "0#", "123"},
        {2.5, "0#", "02"},
        {3.5, "0#", "04"},
        {-3.5, "0#", "-04"},
        {5.25, "0#.0", "05,2"},
        {3.14159, "0#.00", "03,14"},
        {59.999, "0#.00", "60,00"},
        {0.125, "#0.00", "0,12"},
        {12.5, "#0.00", "12,50"},
        {1, "0.###", "1"},
        {1.5, "0.###", "1,5"},
        {0.0004, "0.###", "0"},
        {-0.0001, "0.###", "0"},
        // Regression: below 1e-4 ("0.###") and 1e-5 ("0.####") nothing is
        // kept, and the text was "0,000", as in a grazing eclipse's "P 0,000".
        {5e-5, "0.###", "0"},
        {-3e-9, "0.###", "0"},
        {9e-6, "0.####", "0"},
        {4e-5, "#0.00", "0,00"},
        {1.23456, "0.####", "1,2346"},
        {27.32166, "0.####", "27,3217"},
        {12345.6789, "0.######E-0#", "1,234568E04"},
        {0.00012345, "0.######E-0#", "1,2345E-04"},
        {-6.5e-12, "0.######E-0#", "-6,5E-12"},
        {9.9999999, "0.######E-0#", "1E01"},
        {0, "0.######E-0#", "0"},
        {2451545.123456789, "#######0.0000", "2451545,1235"},
        {0.5, "#######0.0000", "0,5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

}  // namespace
