// Text of right ascension and declination: truncated whole units and
// minutes, rounded seconds, carried upwards when the seconds round to 60.
#include "astro/RaDecText.h"

#include <cmath>
#include <string_view>

#include "text/NumberText.h"

namespace {

// A sexagesimal split of a non-negative amount: whole units, whole minutes
// and seconds rounded to `decimals`, with a seconds field that rounds to 60
// carried into the minutes and 60 minutes carried into the units.
struct Sexagesimal {
    double units;
    double minutes;
    double seconds;
};

Sexagesimal Split(double amount, int decimals) {
    Sexagesimal p;
    p.units = std::trunc(amount);
    const double m = (amount - p.units) * 60;
    p.minutes = std::trunc(m);
    p.seconds = RoundHalfEven((m - p.minutes) * 60, decimals);
    if (p.seconds >= 60) {
        p.seconds = 0;
        p.minutes += 1;
    }
    if (p.minutes >= 60) {
        p.minutes = 0;
        p.units += 1;
    }
    return p;
}

}  // namespace

std::string FormatRa(double raDeg) {
    Sexagesimal p = Split(raDeg / 15, 2);
    if (p.units >= 24) p.units -= 24;
    return FormatPattern(p.units, "0#") + "h" + FormatPattern(p.minutes, "0#") + "m" +
           FormatPattern(p.seconds, "0#.00") + "s";
}

std::string FormatDec(double decDeg) {
    // Degrees and minutes are truncated towards zero and the fields of a
    // negative value are those of its magnitude, so -0.5 is -00°30'00,0".
    const Sexagesimal p = Split(std::fabs(decDeg), 1);
    const std::string_view sign = decDeg < 0 ? "-" : " ";
    return std::string(sign) + FormatPattern(p.units, "0#") + "°" + FormatPattern(p.minutes, "0#") + "'" +
           FormatPattern(p.seconds, "0#.0") + "\"";
}
