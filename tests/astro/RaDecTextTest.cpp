// The text forms of right ascension and declination, carries included.
#include "astro/RaDecText.h"

#include <gtest/gtest.h>

namespace {

// Degrees from hours (or degrees), minutes and seconds.
constexpr double Sexagesimal(double units, double minutes, double seconds) {
    return units + minutes / 60 + seconds / 3600;
}

TEST(FormatRa, Table) {
    struct Case {
        double deg;
        const char* text;
    } const cases[] = {
        {0, "00h00m00,00s"},
        {90, "06h00m00,00s"},
        {15 * Sexagesimal(5, 34, 31.94), "05h34m31,94s"},
        {15 * Sexagesimal(23, 59, 59.994), "23h59m59,99s"},
        // Seconds that round to 60 carry into the minutes, minutes into the
        // hours, and 24h is 00h.
        {15 * Sexagesimal(0, 59, 59.996), "01h00m00,00s"},
        {15 * Sexagesimal(12, 14, 59.999), "12h15m00,00s"},
        {15 * Sexagesimal(23, 59, 59.996), "00h00m00,00s"},
        {360, "00h00m00,00s"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatRa(c.deg), c.text) << c.deg;
}

TEST(FormatDec, Table) {
    struct Case {
        double deg;
        const char* text;
    } const cases[] = {
        {5.5, " 05°30'00,0\""},
        {-0.5, "-00°30'00,0\""},
        {0, " 00°00'00,0\""},
        {Sexagesimal(22, 0, 52.1), " 22°00'52,1\""},
        {-Sexagesimal(5, 23, 27.9), "-05°23'27,9\""},
        {90, " 90°00'00,0\""},
        {-90, "-90°00'00,0\""},
        // Carries, in the magnitude of a negative value too.
        {Sexagesimal(9, 59, 59.97), " 10°00'00,0\""},
        {-Sexagesimal(0, 59, 59.96), "-01°00'00,0\""},
        {-Sexagesimal(0, 0, 0.01), "-00°00'00,0\""},
        {-Sexagesimal(45, 30, 59.95), "-45°31'00,0\""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDec(c.deg), c.text) << c.deg;
}

}  // namespace
