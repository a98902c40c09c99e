// The lines of "Ockultation.txt": its header, and each event with the
// Moon's quantities.
#include "events/OccultationSearch.h"

#include <cmath>
#include <string>

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/DateText.h"
#include "astro/RaDecText.h"
#include "datafiles/LunarLimb.h"
#include "events/OccultationGeometry.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace occultation {

namespace {

constexpr const char* kFile = "Ockultation.txt";

std::string Decimals1(double x) { return NumText(RoundHalfEven(x, 1)); }

void WriteHeader(RunState& s) {
    // FormatDec ends in its seconds mark: there are no trailing blanks to
    // take off.
    AppendLine(s, kFile,
               "Ort: " + s.obsort + ", Longitud: " + FormatDec(s.obslong) + ", Latitud: " + FormatDec(s.obslat));
    AppendLine(s, kFile, "");
    AppendLine(s, kFile,
               "Datum/Tid\tHändelse\tStjärnnamn\tvMag\tPlanet\tFas\tRA planet\tDekl planet\tAlt planet\tAlt "
               "solen\tPA ekv\tPA bana\tPA np\tLib L\tLib B\tFeltid");
    s.occ.occHeaderDone = true;
}

// The Moon's quantities of an event; all zero, and no phase letter, for a
// planet.
struct LunarEventQuantities {
    const char* phaseLetter = "";
    double paEkv = 0;   // position angle of the entry from the Moon's centre, degrees
    double paBana = 0;  // the same from the Moon's direction of motion, degrees
    double paNp = 0;    // the same from the Moon's north pole, degrees [0, 360)
    double libL = 0, libB = 0;  // librations, degrees
    double feltid = 0;  // limb correction of the time, seconds
};

LunarEventQuantities MoonQuantities(const RunState& s, const BodySearch& b, const ScanMoment& m, const Candidate& c) {
    LunarEventQuantities q;
    // Waxing (" v") while the Moon is less than 180 degrees east of the Sun
    // in ecliptic longitude, waning (" a") after.
    const double elongation = ReduceTo360(Atan2Deg(m.p.y, m.p.x) - Atan2Deg(m.sun.y, m.sun.x));
    q.phaseLetter = elongation < 180 ? " v" : " a";
    const double ra = m.sky.ra, dec = m.sky.dec;
    q.paEkv = PositionAngle(c.place.ra, c.place.dec, ra, dec);
    // The direction of motion from the place of the previous scan moment.
    double prevRa = 0, prevDec = 0;
    ApparentRaDecFrom(s, kMoon, m.previous.t, m.previous.placeSite, prevRa, prevDec);
    q.paBana = q.paEkv - PositionAngle(ra, dec, prevRa, prevDec);
    LunarOrientation moon;
    LunarLibration(s, m.now.t, -m.p, moon, q.libL, q.libB);
    double poleRa = 0, poleDec = 0;
    LunarPoleRaDec(s, moon, m.p, poleRa, poleDec);
    q.paNp = ReduceTo360(q.paEkv - PositionAngle(poleRa, poleDec, ra, dec));
    // A limb higher than the mean radius covers the entry earlier and
    // uncovers it later: the time the Moon's motion towards the entry needs
    // to cross the limb's height. No motion towards it, no correction.
    const double approach = CosDeg(q.paBana) * b.relSpeed;
    q.feltid = -LimbCorrection(s, q.paNp, q.libL, q.libB) / approach;
    if (std::fabs(approach) < 1e-12 || !std::isfinite(q.feltid)) q.feltid = 0;
    return q;
}

}  // namespace

void WriteEvent(RunState& s, const BodySearch& b, const ScanMoment& m, const Candidate& c, const char* event) {
    if (!s.occ.occHeaderDone) WriteHeader(s);
    const LunarEventQuantities q = b.body == kMoon ? MoonQuantities(s, b, m, c) : LunarEventQuantities{};
    const auto& text = s.stars.starText[static_cast<std::size_t>(c.entry)];
    // A planet's magnitude is that of the event's step, not the one its
    // entry was made with at the start of the run.
    const std::string fields[] = {
        FormatDayOffset(s, m.now.t + q.feltid / 86400, "YYYY-MM-DD HH:MI:SS", "UT"),
        event,
        text[1].empty() ? text[0] : text[1],
        c.planet ? NumText(RoundHalfEven(VisualMagnitude(s, c.planet), 1)) : text[2],
        s.bodyName(b.body, 2),
        NumText(RoundHalfEven(b.litFraction, 2)) + q.phaseLetter,
        FormatRa(m.sky.ra),
        FormatDec(m.sky.dec),
        Decimals1(m.sky.bodyAltitude),
        Decimals1(m.sky.sunAltitude),
        Decimals1(q.paEkv),
        Decimals1(q.paBana),
        Decimals1(q.paNp),
        Decimals1(q.libL),
        Decimals1(q.libB),
        Decimals1(q.feltid),
    };
    std::string line = fields[0];
    for (std::size_t k = 1; k < std::size(fields); ++k) line += '\t' + fields[k];
    AppendLine(s, kFile, line);
}

}  // namespace occultation
