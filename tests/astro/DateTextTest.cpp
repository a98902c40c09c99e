#include "astro/DateText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "state/RunState.h"

namespace {

struct JdCase {
    const char* text;
    double jd;
};

// Julian Dates from Meeus, Astronomical Algorithms, ch. 7 (examples and
// table 7.a) and the calendar reform.
TEST(DateTextToJD, KnownDates) {
    const JdCase cases[] = {
        {"2000-01-01 12:00", 2451545.0},
        {"2000-01-01", 2451544.5},
        {"2000-1-1 12:0:0", 2451545.0},
        {"1582-10-15", 2299160.5},
        {"1582-10-04", 2299159.5},
        {"1987-06-19 12:00", 2446966.0},
        {"1988-01-27", 2447187.5},
        {"1900-01-01", 2415020.5},
        {"1899-12-30", 2415018.5},
        {"1600-12-31", 2305812.5},
        {"837-04-10 07:12", 2026871.8},
        {"333-01-27 12:00", 1842713.0},
        {"-1000-02-29", 1355866.5},
        {"-0100-03-01", 1684592.5},
        {"-100-3-1", 1684592.5},
        {"-4712-01-01 12:00", 0.0},
        {" 2000-01-01 ", 2451544.5},
        {"1500-02-29", 2268991.5},  // a Julian leap day
        {"2000-02-29", 2451603.5},
    };
    for (const auto& c : cases) EXPECT_NEAR(DateTextToJD(c.text), c.jd, 1e-9) << c.text;
}

TEST(DateTextToJD, TimeFieldsAreDecimalsAndNotRounded) {
    EXPECT_EQ(DateTextToJD("2000-01-01 12:00:30"), 2451545.0 + 30.0 / 86400);
    EXPECT_EQ(DateTextToJD("2000-01-01 12:00:30,5"), 2451545.0 + 30.5 / 86400);
    EXPECT_EQ(DateTextToJD("2000-01-01 12:30"), 2451545.0 + 30.0 / 1440);
    EXPECT_EQ(DateTextToJD("2000-01-01 6,5:00"), 2451544.5 + 6.5 / 24);
    // Calendar fields are rounded half to even.
    EXPECT_EQ(DateTextToJD("2000-01-1,5"), 2451545.5);
    EXPECT_EQ(DateTextToJD("2000-01-2,5"), 2451545.5);
}

TEST(DateTextToJD, RejectsTextsOfOtherForms) {
    const char* texts[] = {
        "",                  "2000",               "2000-01",           "2000-01-01-01",
        "abc-01-01",         "2000-xx-01",         "2000-01-01 12",     "2000-01-01 aa:00",
        "2000-01-01T12:00",  "2000-01-01 1:2:3:4", "2000-01-01 1:inf",  "2000-13-01",
        "2000-00-10",        "2000-01-00",         "2000-01-32",        "1e30-01-01",
        "2006-02-29",        "1900-02-29",         "2006-04-31",        "-101-02-29",
        "2006-02-30",        "2006-09-01 25:00",   "2006-09-01 24:00",  "2006-09-01 12:60",
        "2006-09-01 12:00:60", "2006-09-01 -1:00", "2006-09-01 12:-0,5",
        // Regression: a sign or an exponent in a field was taken as a number.
        "+2006-09-03",       "1e3-01-01",          "2006-+9-01",        "2006-09-01 +1:00",
        "2006-09-1e0",
    };
    for (const char* t : texts) {
        try {
            DateTextToJD(t);
            ADD_FAILURE() << "accepted \"" << t << "\"";
        } catch (const DateTextError& e) {
            EXPECT_EQ(e.text, t);
            EXPECT_NE(std::string(e.what()).find(t), std::string::npos);
        }
    }
}

TEST(JDToDateText, KnownDatesWithSecondsTruncated) {
    const JdCase cases[] = {
        {"2000-01-01 12:00:00", 2451545.0},
        {"1582-10-15 00:00:00", 2299160.5},
        {"1582-10-04 00:00:00", 2299159.5},
        {"-100-03-01 00:00:00", 1684592.5},
        {"-4712-01-01 12:00:00", 0.0},
        {"-4713-12-31 12:00:00", -1.0},
        {"2000-01-01 12:00:59", 2451545.0 + 59.9 / 86400},
        {"2000-02-29 23:59:59", 2451604.5 - 0.4 / 86400},
    };
    for (const auto& c : cases) EXPECT_EQ(JDToDateText(c.jd), c.text) << c.jd;
}

TEST(JDToDateText, CarriesClockFieldsThatTheFloorsDisagreeOn) {
    // 60 s after noon: the seconds floor alone gives "12:00:60".
    EXPECT_EQ(JDToDateText(60.0 / 86400), "-4712-01-01 12:01:00");
    // Here the minutes floor rounds up and the seconds floor gives -1.
    EXPECT_EQ(JDToDateText(0.17152777777777778), "-4712-01-01 16:06:59");
}

TEST(DateText, EverySecondTextSurvivesTheRoundTrip) {
    // Across both calendars, negative years and leap days: the JD of a text,
    // plus half a second, gives the text back.
    const int years[] = {-4712, -1001, -100, 0, 4, 1582, 1583, 1899, 1900, 2000, 2006, 2100, 3000};
    for (int year : years) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 15, 28, 29}) {
                if (year == 1582 && month == 10 && day > 4 && day < 15) continue;
                const bool leap = year % 4 == 0 && (year <= 1582 || year % 100 != 0 || year % 400 == 0);
                if (month == 2 && day == 29 && !leap) continue;
                for (int second : {0, 1, 4259, 45296, 86399}) {
                    char text[40];
                    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", year, month, day,
                                  second / 3600, second / 60 % 60, second % 60);
                    EXPECT_EQ(JDToDateText(DateTextToJD(text) + 0.5 / 86400), text);
                }
            }
        }
    }
}

TEST(DateValueText, KeepsEverySecondOfTheStartTime) {
    // A date value stored from its text and formatted back loses no second,
    // whatever its fraction of a day.
    for (int second = 0; second < 86400; second += 7) {
        char text[40];
        std::snprintf(text, sizeof text, "2006-09-01 %02d:%02d:%02d", second / 3600, second / 60 % 60,
                      second % 60);
        const double dateValue = JDToDateValue(DateTextToJD(text));
        const std::string expected = second == 0 ? "2006-09-01" : text;
        ASSERT_EQ(DateValueText(dateValue), expected);
        ASSERT_EQ(DateTextToJD(DateValueText(dateValue)), DateValueToJD(dateValue));
    }
    EXPECT_EQ(DateValueText(0), "1899-12-30");
    EXPECT_EQ(DateValueToJD(0), 2415018.5);
    EXPECT_EQ(JDToDateValue(DateTextToJD("2000-01-01 12:00")), kJ2000DateValue);
}

class FormatDayOffsetTest : public ::testing::Test {
protected:
    void SetUp() override { s.epochJD = DateTextToJD("2006-09-01"); }
    // Model time of a clock time on the epoch's day.
    static double At(double hours, double minutes, double seconds) {
        return hours / 24 + minutes / 1440 + seconds / 86400;
    }
    RunState s{};
};

TEST_F(FormatDayOffsetTest, FormatCodes) {
    struct Case {
        double days;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {At(7, 12, 59.6), "YYYY-MM-DD HH:MI:SS", "2006-09-01 07:13:00"},
        {At(7, 12, 59.4), "YYYY-MM-DD HH:MI:SS", "2006-09-01 07:12:59"},
        {At(7, 12, 30), "YYYY-MM-DD HH:MI:SS", "2006-09-01 07:12:30"},
        {At(7, 12, 30.1), "YYYY-MM-DD HH:MI", "2006-09-01 07:13"},
        {At(7, 12, 29.9), "YYYY-MM-DD HH:MI", "2006-09-01 07:12"},
        {At(7, 12, 59.6), "HH:MI:SS", "07:13:00"},
        {At(7, 12, 30.1), "HH:MI", "07:13"},
        {At(7, 12, 29.9), "HH:MI", "07:12"},
        {At(23, 59, 59.9), "YYYY-MM-DD", "2006-09-01"},
        {At(23, 59, 59.9), "YYYY-MM-DD HH:MI:SS", "2006-09-02 00:00:00"},
        {At(7, 12, 30.1), "no such code", "2006-09-01 07:13"},
        {-At(0, 0, 1), "YYYY-MM-DD", "2006-08-31"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDayOffset(s, c.days, c.code, "CT"), c.text) << c.code;
}

TEST_F(FormatDayOffsetTest, UniversalTimeSubtractsDeltaT) {
    s.deltaTSeconds = 65.18;
    const double noon = At(12, 0, 0);
    EXPECT_EQ(FormatDayOffset(s, noon, "HH:MI:SS", "CT"), "12:00:00");
    EXPECT_EQ(FormatDayOffset(s, noon, "HH:MI:SS", "ET"), "12:00:00");
    EXPECT_EQ(FormatDayOffset(s, noon, "HH:MI:SS", "UT"), "11:58:55");  // 11:58:54.82
    EXPECT_EQ(FormatDayOffset(s, noon, "YYYY-MM-DD HH:MI:SS", "UT"),
              FormatDayOffset(s, noon - 65.18 / 86400, "YYYY-MM-DD HH:MI:SS", "CT"));
    s.syncUtEt = true;  // the state was advanced by 63.862 s: 1.318 s remain
    EXPECT_EQ(FormatDayOffset(s, noon, "HH:MI:SS", "UT"), "11:59:59");  // 11:59:58.682
    EXPECT_EQ(FormatDayOffset(s, noon, "YYYY-MM-DD HH:MI:SS", "UT"),
              FormatDayOffset(s, noon - 1.318 / 86400, "YYYY-MM-DD HH:MI:SS", "CT"));
}

TEST_F(FormatDayOffsetTest, DecimalYearRoundsItsFifteenDigitTextHalfToEven) {
    // (days + 732842.6034) / 365.25 is 2006.41425000000004 as a double: its
    // 15-digit text 2006.41425 rounds half to even to 2006,4142.
    EXPECT_EQ(FormatDayOffset(s, 0.20141249999869615, "YYYY.0000", "CT"), "2006,4142");
    EXPECT_EQ(FormatDayOffset(s, 0, "YYYY.0000", "UT"), "2006,4137");  // epochJD plays no part
    EXPECT_EQ(FormatDayOffset(s, -732842.6034, "YYYY.0000", "CT"), "0,0000");
    EXPECT_EQ(FormatDayOffset(s, -1e6, "YYYY.0000", "CT"), "-731,4371");
}

}  // namespace
