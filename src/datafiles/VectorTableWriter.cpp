#include "datafiles/VectorTableWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// The speed of light, km/s, for the one-way light time LT.
constexpr double kLightKmPerSecond = 299792.458;

const std::string kStars(79, '*');
const std::string kWideStars(266, '*');

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// ", " and x in 16 significant digits, right-aligned in 22 characters.
void AppendField(std::string& line, double x) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), " %22.15E,", x);
    line += text.data();
}

std::string DataLine(const ReferenceLine& line) {
    const auto& v = line.state;
    const double range = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double rate = (v[0] * v[3] + v[1] * v[4] + v[2] * v[5]) / range;
    std::array<char, 32> jd{};
    std::snprintf(jd.data(), jd.size(), "%.9f", line.jd);
    std::string text = std::string(jd.data()) + ", " + HorizonsCalendarDate(line.jd) + ",";
    for (const double x : v) AppendField(text, x);
    for (const double x : {range / kLightKmPerSecond, range, rate}) AppendField(text, x);
    return text;
}

}  // namespace

std::string HorizonsCalendarDate(double jd) {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Tenths of milliseconds from the day's start, then the civil date of
    // the day (Gregorian; Fliegel and Van Flandern's algorithm).
    const double shifted = jd + 0.5;
    double day = std::floor(shifted);
    auto ticks = static_cast<long long>(std::llround((shifted - day) * 864000000.0));
    if (ticks == 864000000LL) {
        ticks = 0;
        day = day + 1;
    }
    long long l = static_cast<long long>(day) + 68569;
    const long long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    const long long dayOfMonth = l - 2447 * j / 80;
    l = j / 11;
    const long long month = j + 2 - 12 * l;
    const long long year = 100 * (n - 49) + i + l;
    const long long seconds = ticks / 10000;
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s %04lld-%s-%02lld %02lld:%02lld:%02lld.%04lld",
                  year > 0 ? "A.D." : "B.C.", year > 0 ? year : 1 - year, kMonths[static_cast<std::size_t>(month - 1)],
                  dayOfMonth, seconds / 3600, seconds / 60 % 60, seconds % 60, ticks % 10000);
    return text.data();
}

std::string VectorTableText(const VectorTableSource& source, const std::vector<ReferenceLine>& lines) {
    std::string text = kStars + "\n";
    text += " Reference initial states in the layout of a JPL Horizons CSV vector table.\n";
    text += " Not an output of the Horizons service.\n";
    for (const std::string& line : source.origin) text += " " + line + "\n";
    text += " Axes: ICRF vectors of the ephemeris rotated about X by the obliquity\n";
    text += " 84381.448 arcsec (the value Horizons uses for its ecliptic of J2000).\n";
    text += kStars + "\n\n\n" + kStars + "\n";
    text += Padded("Ephemeris / reference data set", 64) + "/ " + source.ephemeris + " vectors\n";
    text += kStars + "\n";
    text += "Target body name: " + Padded(source.target, 32) + "{source: " + source.targetSource + "}\n";
    text += "Center body name: " + Padded("Solar System Barycenter (0)", 32) + "{source: " + source.ephemeris + "}\n";
    text += "Center-site name: BODY CENTER\n" + kStars + "\n";
    if (!lines.empty()) {
        text += "Start time      : " + HorizonsCalendarDate(lines.front().jd) + " TDB\n";
        text += "Stop  time      : " + HorizonsCalendarDate(lines.back().jd) + " TDB\n";
    }
    if (lines.size() > 1) {
        const double minutes = std::round((lines[1].jd - lines[0].jd) * 1440);
        text += "Step-size       : " + std::to_string(static_cast<long long>(minutes)) + " minutes\n";
    }
    text += kStars + "\n";
    text += "Center geodetic : 0.00000000,0.00000000,0.0000000 {E-lon(deg),Lat(deg),Alt(km)}\n";
    text += "Center cylindric: 0.00000000,0.00000000,0.0000000 {E-lon(deg),Dxy(km),Dz(km)}\n";
    text += "Center radii    : (undefined)\n";
    text += "Output units    : KM-S\n";
    text += "Output type     : GEOMETRIC cartesian states\n";
    text += "Output format   : 3 (position, velocity, LT, range, range-rate)\n";
    text += "Reference frame : ICRF/J2000.0\n";
    text += "Coordinate systm: Ecliptic and Mean Equinox of Reference Epoch\n";
    text += kStars + "\n";
    text += "            JDTDB,            Calendar Date (TDB),";
    for (const char* column : {"X", "Y", "Z", "VX", "VY", "VZ", "LT", "RG", "RR"})
        text.append(23 - std::string_view(column).size(), ' ').append(column).append(",");
    text += "\n" + kWideStars + "\n$$SOE\n";
    for (const ReferenceLine& line : lines) text += DataLine(line) + "\n";
    text += "$$EOE\n" + kWideStars + "\n";
    text += "Coordinate system description:\n\n  Ecliptic and Mean Equinox of Reference Epoch\n\n"
            "    Reference epoch: J2000.0\n"
            "    XY-plane: plane of the Earth's orbit at the reference epoch\n"
            "              Note: obliquity of 84381.448 arcseconds wrt ICRF equator (IAU76)\n"
            "    X-axis  : out along ascending node of instantaneous plane of the Earth's\n"
            "              orbit and the Earth's mean equator at the reference epoch\n"
            "    Z-axis  : perpendicular to the xy-plane in the directional (+ or -) sense\n"
            "              of Earth's north pole at the reference epoch.\n\n";
    text += "Symbol meaning [1 au= " + source.au + " km (" + source.ephemeris + "), 1 day= 86400.0 s]:\n\n";
    text += "    JDTDB    Julian Day Number, Barycentric Dynamical Time\n"
            "      X      X-component of position vector (km)\n"
            "      Y      Y-component of position vector (km)\n"
            "      Z      Z-component of position vector (km)\n"
            "      VX     X-component of velocity vector (km/sec)\n"
            "      VY     Y-component of velocity vector (km/sec)\n"
            "      VZ     Z-component of velocity vector (km/sec)\n"
            "      LT     One-way down-leg Newtonian light-time (sec)\n"
            "      RG     Range; distance from coordinate center (km)\n"
            "      RR     Range-rate; radial velocity wrt coord. center (km/sec)\n\n"
            "Geometric states/elements have no aberrations applied.\n\n";
    text += kStars + "\n";
    return text;
}
