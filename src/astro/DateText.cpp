// Calendar text to Julian Date and back (Meeus, Astronomical Algorithms,
// 2nd ed., ch. 7), and the text forms of model times.
#include "astro/DateText.h"

#include <cmath>
#include <vector>

#include "state/RunState.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

DateTextError::DateTextError(const std::string& t)
    : std::runtime_error("Kan inte tolka datumet \"" + t + "\""), text(t) {}

namespace {

struct CalendarDay {
    double year, month, day;
};

// The calendar day of the Julian Day Number z (Julian calendar before
// z = 2299161, 1582-10-15, Gregorian from then on).
CalendarDay CalendarDayOf(double z) {
    double a = z;
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double b = a + 1524;
    const double k = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * k);
    const double e = std::floor((b - d) / 30.6001);
    CalendarDay c{};
    c.day = b - d - std::floor(30.6001 * e);
    c.month = e >= 14 ? e - 13 : e - 1;
    c.year = c.month < 3 ? k - 4715 : k - 4716;
    return c;
}

std::string TwoDigits(double n) { return FormatPattern(n, "0#"); }

// Days of a month of the calendar in force: Julian leap years up to 1582,
// Gregorian ones from 1583 on.
double DaysInMonth(double year, double month) {
    constexpr double kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return kDays[static_cast<int>(month) - 1];
    const bool julianLeap = std::fmod(year, 4) == 0;
    const bool leap = year <= 1582 ? julianLeap
                                   : (julianLeap && std::fmod(year, 100) != 0) || std::fmod(year, 400) == 0;
    return leap ? 29 : 28;
}

}  // namespace

// A field of a date or a clock as digits, perhaps with decimals: no sign,
// no exponent, no blank ("+2006" and "1e3" are no years).
bool IsDigits(std::string_view field) {
    return !field.empty() && field.front() >= '0' && field.front() <= '9' &&
           field.find_first_not_of("0123456789.,") == std::string_view::npos;
}

double DateTextToJD(std::string_view text) {
    const std::string original(text);
    const auto fail = [&original]() { return DateTextError(original); };
    const std::string trimmed = TrimBlanks(text);
    std::string_view rest = trimmed;
    double sign = 1;
    if (!rest.empty() && rest.front() == '-') {
        sign = -1;
        rest.remove_prefix(1);
    }
    const auto fields = SplitFields(rest, '-');
    if (fields.size() != 3) throw fail();
    const std::string_view dayField = fields[2].substr(0, fields[2].find(' '));
    if (!IsDigits(fields[0]) || !IsDigits(fields[1]) || !IsDigits(dayField)) throw fail();

    try {
        double year = static_cast<double>(RoundToInteger(ParseNumber(fields[0]) * sign));
        double month = static_cast<double>(RoundToInteger(ParseNumber(fields[1])));
        double day = 0;
        double fraction = 0;
        const std::string_view dayAndTime = fields[2];
        if (dayAndTime.find(':') == std::string_view::npos) {
            day = static_cast<double>(RoundToInteger(ParseNumber(dayAndTime)));
        } else {
            const auto blank = dayAndTime.find(' ');
            if (blank == std::string_view::npos) throw fail();
            day = static_cast<double>(RoundToInteger(ParseNumber(dayAndTime.substr(0, blank))));
            const std::string clock = TrimBlanks(dayAndTime.substr(blank + 1));
            const auto hms = SplitFields(clock, ':');
            if (hms.size() < 2 || hms.size() > 3) throw fail();
            for (const std::string_view f : hms)
                if (!IsDigits(f)) throw fail();
            const double hours = ParseNumber(hms[0]);
            const double minutes = ParseNumber(hms[1]);
            const double seconds = hms.size() == 3 ? ParseNumber(hms[2]) : 0;
            // A clock that does not exist (25:00, 12:60) is no time of its day.
            const auto onClock = [](double x, double end) { return x >= 0 && x < end; };
            if (!onClock(hours, 24) || !onClock(minutes, 60) || !onClock(seconds, 60)) throw fail();
            fraction = hours / 24 + minutes / 1440 + seconds / 86400;
        }
        // A day that the calendar does not have would silently become the
        // Julian Date of some other day.
        if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) throw fail();

        if (month <= 2) {
            year = year - 1;
            month = month + 12;
        }
        const double a = std::floor(year / 100);
        double b = 0;
        const bool gregorian =
            year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
        if (gregorian) b = 2 - a + std::floor(a / 4);
        return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b -
               1524.5 + fraction;
    } catch (const NumberFormatError&) {
        throw fail();
    }
}

DateTextRange DateTextYears() {
    static const DateTextRange range{DateTextToJD("-999999-01-01"), DateTextToJD("1000000-01-01")};
    return range;
}

std::string JDToDateText(double jd) {
    const double z = std::floor(jd + 0.5);
    const double f = jd + 0.5 - z;
    const double hours = std::floor(24 * f);
    const double minutes = std::floor((24 * f - hours) * 60);
    const double seconds = std::floor((1440 * f - 60 * hours - minutes) * 60);

    // The three floors are taken of separately rounded products, so for some
    // fractions they disagree by one unit: 60 seconds, 60 minutes, 24 hours
    // or -1 seconds. Carry them into a clock time of 0..86399 s and the day.
    // (All values are whole numbers, exact in double.)
    double clock = hours * 3600 + minutes * 60 + seconds;
    double dayNumber = z;
    if (clock >= 86400) {
        clock -= 86400;
        dayNumber += 1;
    }
    const CalendarDay c = CalendarDayOf(dayNumber);
    return NumText(c.year) + "-" + TwoDigits(c.month) + "-" + TwoDigits(c.day) + " " +
           TwoDigits(std::floor(clock / 3600)) + ":" + TwoDigits(std::floor(std::fmod(clock, 3600) / 60)) +
           ":" + TwoDigits(std::fmod(clock, 60));
}

std::string FormatDayOffset(const RunState& s, double days, std::string_view formatCode,
                            std::string_view scale) {
    if (scale == "UT") {
        const double deltaT = s.syncUtEt ? s.deltaTSeconds - 63.862 : s.deltaTSeconds;
        days = days - deltaT / 86400;
    }
    if (formatCode == "YYYY-MM-DD HH:MI:SS") return JDToDateText(s.epochJD + days + 0.5 / 86400);
    if (formatCode == "YYYY-MM-DD") {
        const std::string t = JDToDateText(s.epochJD + days);
        return t.substr(0, t.size() - 9);
    }
    if (formatCode == "HH:MI") {
        const std::string t = JDToDateText(s.epochJD + days + 0.5 / 1440);
        return t.substr(t.size() - 8, 5);
    }
    if (formatCode == "HH:MI:SS") {
        const std::string t = JDToDateText(s.epochJD + days + 0.5 / 86400);
        return t.substr(t.size() - 8);
    }
    if (formatCode == "YYYY.0000") {
        // The pattern rounds the number's 15-digit text half to even, so the
        // value is rounded twice, as the plain conversion and then the
        // pattern would round it.
        return FormatPattern((days + 732842.6034) / 365.25, "#######0.0000");
    }
    const std::string t = JDToDateText(s.epochJD + days + 0.5 / 1440);
    return t.substr(0, t.size() - 3);
}

std::string DateValueText(double dateValue) {
    const std::string t = JDToDateText(DateValueToJD(dateValue) + 0.5 / 86400);
    const std::string midnight = " 00:00:00";
    if (t.ends_with(midnight)) return t.substr(0, t.size() - midnight.size());
    return t;
}
