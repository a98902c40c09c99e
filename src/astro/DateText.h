// Calendar text and Julian Dates, the text forms of model times, and date
// values.
//
// A Julian Date (JD) counts days from the Julian Date origin; the day begins
// at noon. The calendar is Julian before 1582-10-15 and Gregorian from then
// on. Model time counts days of dynamical time from the start epoch epochJD.
// A date value counts days from 1899-12-30 00:00 (the zero date value), so
// differences of date values are days; starttid is one.
//
// Reference: J. Meeus, Astronomical Algorithms, 2nd ed., ch. 7.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct RunState;

// A date text that is not of the form Y-M-D, Y-M-D H:M or Y-M-D H:M:S;
// what() names the text.
struct DateTextError : std::runtime_error {
    explicit DateTextError(const std::string& text);
    std::string text;
};

// Julian Date of the zero date value, 1899-12-30 00:00.
inline constexpr double kDateValueZeroJD = 2415018.5;

// Date value of J2000.0, 2000-01-01 12:00.
inline constexpr double kJ2000DateValue = 36526.5;

inline double DateValueToJD(double dateValue) { return dateValue + kDateValueZeroJD; }
inline double JDToDateValue(double jd) { return jd - kDateValueZeroJD; }

// Julian Date of a calendar text "Y-M-D", "Y-M-D H:M" or "Y-M-D H:M:S" (Y may
// start with "-"; fields are digits, perhaps with decimals, without sign or
// exponent, and need not be zero-padded). Throws DateTextError, also
// for a day the month does not have and a clock outside 00:00:00..23:59:59
// (the fields may carry decimals).
double DateTextToJD(std::string_view text);

// The dates the date texts write and read back to the second: the years
// -999999 to 999999, as Julian Dates from the first moment of the first
// year to the last moment of the last.
struct DateTextRange {
    double firstJD, lastJD;
    bool Holds(double jd) const { return jd >= firstJD && jd <= lastJD; }
};
DateTextRange DateTextYears();
// The range as messages name it.
inline constexpr const char* kDateTextRangeText = "år -999999 till 999999";

// Text "Y-MM-DD HH:MI:SS" of a Julian Date, seconds truncated.
std::string JDToDateText(double jd);

// Text of a model time (days from epochJD) by a format code:
// "YYYY-MM-DD HH:MI:SS", "YYYY-MM-DD HH:MI", "YYYY-MM-DD", "HH:MI",
// "HH:MI:SS", "YYYY.0000"; any other code as "YYYY-MM-DD HH:MI". Scale "UT"
// subtracts deltaTSeconds (less 63.862 s with syncUtEt); anything else is
// dynamical time.
std::string FormatDayOffset(const RunState& s, double days, std::string_view formatCode,
                            std::string_view scale);

// Text of a date value rounded to the nearest second: "Y-MM-DD" at midnight,
// else "Y-MM-DD HH:MI:SS". DateTextToJD of the text gives the date value back
// to the second.
std::string DateValueText(double dateValue);
