// An installed JPL ephemeris (DE405, DE200), read by the plug-in tav_jpl
// (datafiles/jpl/JplPlugIn.h), which the program opens only for the commands
// that use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datafiles/StateVector.h"
#include "state/RunState.h"
#include "datafiles/jpl/JplPlugIn.h"

class InstalledEphemeris {
public:
    // The ephemeris "DE405" or "DE200", or nothing with why (Swedish, with
    // how to install what is missing) when the plug-in or the table cannot
    // be had.
    static std::optional<InstalledEphemeris> Open(const std::string& name, std::string& why);

    const std::string& Name() const { return name_; }
    double Au() const { return table_.au; }
    // The span of the table, Julian Dates (TDB): [FirstJD, EndJD).
    double FirstJD() const { return table_.firstJD; }
    double EndJD() const { return table_.endJD; }
    // "1959-12-10 till 2060-01-30": the span as date text.
    std::string SpanText() const;

    // The barycentric state (km, km/s) of an ephemeris body (JplPlugIn.h) at
    // the Julian Date jd (TDB), on the ecliptic and mean equinox of J2000:
    // the ephemeris' ICRF axes turned about X by 84381.448 arcsec, the
    // obliquity Horizons uses for that frame. Nothing with why when the
    // table has no state there.
    std::optional<StateVector> EclipticState(int body, double jd, std::string& why) const;

    // A number of the ephemeris' header ("GM1", "EMRAT"), or nothing.
    std::optional<double> Constant(const std::string& keyword) const;

private:
    std::string name_;
    TavJplTable table_{};
    TavJplState* state_ = nullptr;
    TavJplConstant* constant_ = nullptr;
};

// The ephemeris body of a body's namn1 ("Sun", "Mercury" .. "Pluto",
// "Earth", "Moon"), or nothing for a body the ephemeris does not carry.
std::optional<int> EphemerisBody(std::string_view namn1);

// Whether text names an ephemeris the program can read: "DE405" or "DE200".
bool IsEphemerisName(std::string_view text);

// "--jämför DE405": the run's heliocentric samples compared with the
// installed ephemeris name itself, at every sample's time (s.comparison,
// named by the ephemeris): the bodies whose namn1 it carries (the rest are
// not compared), barycentric on its ecliptic of J2000, as the reference
// files are. False, with a message titled "Jämförelse", when it cannot be
// had.
[[nodiscard]] bool CompareWithInstalledEphemeris(RunState& s, const std::string& name);
