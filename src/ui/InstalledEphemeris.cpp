#include "ui/InstalledEphemeris.h"

#include <array>
#include <cmath>
#include <utility>

#include "astro/DateText.h"
#include "ui/PlugIns.h"

namespace {

constexpr int kWhyLength = 1024;

// The obliquity of the ecliptic of J2000 that Horizons uses, radians.
constexpr double kHorizonsObliquity = 84381.448 / 3600 * 3.14159265358979323846 / 180;

constexpr std::array<std::pair<std::string_view, int>, 11> kBodies{{
    {"Mercury", 1}, {"Venus", 2}, {"Earth", 3}, {"Mars", 4}, {"Jupiter", 5}, {"Saturn", 6},
    {"Uranus", 7}, {"Neptune", 8}, {"Pluto", 9}, {"Moon", kTavJplMoon}, {"Sun", kTavJplSun},
}};

std::string DateOnly(double jd) { return JDToDateText(jd).substr(0, JDToDateText(jd).find(' ')); }

}  // namespace

std::optional<InstalledEphemeris> InstalledEphemeris::Open(const std::string& name, std::string& why) {
    auto* open = PlugInEntry<TavJplOpen>("jpl", "tav_jpl_open", why);
    InstalledEphemeris e;
    e.name_ = name;
    e.state_ = PlugInEntry<TavJplState>("jpl", "tav_jpl_state", why);
    e.constant_ = PlugInEntry<TavJplConstant>("jpl", "tav_jpl_constant", why);
    if (!open || !e.state_ || !e.constant_) {
        why += " Efemeriderna läses genom casacore: installera casacore-dev och casacore-data-jpl-de405 "
               "(tools/setup.sh gör det) och bygg om programmet.";
        return std::nullopt;
    }
    std::array<char, kWhyLength> text{};
    if (open(name.c_str(), &e.table_, text.data(), kWhyLength) != 0) {
        why = text.data();
        return std::nullopt;
    }
    return e;
}

std::string InstalledEphemeris::SpanText() const {
    return DateOnly(FirstJD()) + " till " + DateOnly(EndJD());
}

std::optional<StateVector> InstalledEphemeris::EclipticState(int body, double jd, std::string& why) const {
    std::array<double, 6> icrf{};
    std::array<char, kWhyLength> text{};
    if (state_(name_.c_str(), body, jd, icrf.data(), text.data(), kWhyLength) != 0) {
        why = text.data();
        return std::nullopt;
    }
    const double c = std::cos(kHorizonsObliquity), s = std::sin(kHorizonsObliquity);
    return StateVector{icrf[0], c * icrf[1] + s * icrf[2], -s * icrf[1] + c * icrf[2],
                       icrf[3], c * icrf[4] + s * icrf[5], -s * icrf[4] + c * icrf[5]};
}

std::optional<double> InstalledEphemeris::Constant(const std::string& keyword) const {
    double value = 0;
    if (constant_(name_.c_str(), keyword.c_str(), &value) != 0) return std::nullopt;
    return value;
}

std::optional<int> EphemerisBody(std::string_view namn1) {
    for (const auto& [name, body] : kBodies)
        if (name == namn1) return body;
    return std::nullopt;
}

bool IsEphemerisName(std::string_view text) { return text == "DE405" || text == "DE200"; }

bool CompareWithInstalledEphemeris(RunState& s, const std::string& name) {
    std::string why;
    const auto ephemeris = InstalledEphemeris::Open(name, why);
    if (!ephemeris) {
        s.desk->ShowMessage("Jämförelse", why, MessageIcon::Information);
        return false;
    }
    PerBody<std::optional<int>> bodies{};
    for (int i = 1; i <= s.antp; ++i) bodies[i] = EphemerisBody(s.bodyName(i, 1));
    ReferenceComparison read;
    read.directory = name;
    read.stateAt = [ephemeris = *ephemeris, bodies](int i, double jd) -> std::optional<std::array<double, 6>> {
        std::string why;
        if (!bodies[i]) return std::nullopt;
        return ephemeris.EclipticState(*bodies[i], jd, why);
    };
    s.comparison = std::move(read);
    return true;
}
