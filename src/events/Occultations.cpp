// The occultation finder: proper motion, the planet entries, the screen of
// each step and the fine scan of its window.
#include "events/Occultations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "nkropp.h"

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "astro/Constants.h"
#include "astro/DateText.h"
#include "astro/Observer.h"
#include "astro/RaDecText.h"
#include "astro/Vec3.h"
#include "datafiles/LunarLimb.h"
#include "datafiles/StarCatalogue.h"
#include "datafiles/StarTables.h"
#include "events/OccultationGeometry.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

constexpr const char* kFile = "Ockultation.txt";

// The screen's rate of approach is the largest angular motion of the step
// times this safety factor, so that no jump of the fine scan passes a
// contact.
constexpr double kSafetyFactor = 1.3;
// The fine scan's step within a second of a contact, seconds.
constexpr double kFineStep = 0.2;
// The time to the nearest contact when none is ahead, seconds.
constexpr double kNoContact = 999999;

Vec3 Position(const RunState& s, int i) { return {s.posX[i], s.posY[i], s.posZ[i]}; }
Vec3 Velocity(const RunState& s, int i) { return {s.velX[i], s.velY[i], s.velZ[i]}; }
Vec3 Acceleration(const RunState& s, int i) { return {s.accX[i], s.accY[i], s.accZ[i]}; }

Vec3 ObserverAt(RunState& s, double days) {
    ComputeObserverPosition(s, days);
    return {s.obsX, s.obsY, s.obsZ};
}

// The observer the apparent places are seen from: the site at `observer`,
// or the Earth's centre when no site is set (ApparentRaDec's rule).
Vec3 PlaceSite(const RunState& s, const Vec3& observer) { return HasObserverSite(s) ? observer : Vec3{}; }

Vec3 Direction(const std::array<double, 3>& d) { return {d[0], d[1], d[2]}; }

std::string Decimals1(double x) { return NumText(RoundHalfEven(x, 1)); }

// The day of the stars' proper motion at model time T: the day of a 365-day
// grid anchored at day 0 at or behind T in the run's direction. The stars'
// directions are then a function of model time alone, and a run continued
// from a snapshot sees the stars of one uninterrupted run.
double ProperMotionDay(double T, double stepSeconds) {
    return 365 * (stepSeconds > 0 ? std::floor(T / 365) : std::ceil(T / 365));
}

// The stars' directions moved by their proper motions to the years since
// J2000.0 of model time T; the catalogue coordinates and cells stay.
void RefreshProperMotion(RunState& s, double T) {
    StarTables& t = s.stars;
    const double years = (s.epochJD + T - 2451545) / 365.25;
    for (std::int32_t e = 1; e <= t.starCount; ++e) {
        const auto& c = t.starCoord[static_cast<std::size_t>(e)];
        t.starDir[static_cast<std::size_t>(e)] = StarDirection(s, c[0] + years * c[2], c[1] + years * c[3]);
    }
}

// The observer at the step's moment T, the same for every body, and half a
// step before and after it, taken when a body's screen first needs them;
// the most the observer turns in half a step (its distance from the axis
// times the Earth's rotation), and the barycentre's velocity.
struct StepSite {
    double T = 0, h = 0;  // model time, days; half the step, seconds
    Vec3 now;
    bool halfStepsKnown = false;
    Vec3 before, after;
    double turn = 0;  // km
    Vec3 baryVel;     // km/s
};

void KnowHalfSteps(RunState& s, StepSite& site) {
    if (site.halfStepsKnown) return;
    site.before = ObserverAt(s, site.T - site.h / 86400);
    site.after = ObserverAt(s, site.T + site.h / 86400);
    site.halfStepsKnown = true;
}

// The 5 x 3 search cells around a place: right-ascension cells a - 2 .. a + 2
// (within -2..361, where the copy cells cover the wrap at 0h) and
// declination cells d - 1 .. d + 1 within -90..89.
struct SearchCells {
    int ra, decFirst, decLast;
};

SearchCells CellsAround(int raCell, int decCell) {
    return {raCell, std::max(decCell - 1, -90), std::min(decCell + 1, 89)};
}

// The place of cell (a, d) in the order in which the grid lists the search
// cells (column by column, each from its lowest row), or -1 when it is none
// of them.
int VisitOrder(const SearchCells& cells, int a, int d) {
    int column = a - (cells.ra - 2);
    if (column < 0) column += 360;
    if (column >= 360) column -= 360;
    if (column > 4 || d < cells.decFirst || d > cells.decLast) return -1;
    return column * (cells.decLast - cells.decFirst + 1) + (d - cells.decFirst);
}

// A place on the J2000 equator, degrees, and its grid cell.
struct EntryPlace {
    double ra = 0, dec = 0;
    int raCell = 0, decCell = 0;
};

EntryPlace PlaceOfVector(const Vec3& w) {
    EntryPlace p;
    RaDecOfVector(w, p.ra, p.dec);
    p.raCell = RaCell(p.ra);
    p.decCell = DecCell(p.dec);
    return p;
}

// Planet b's entry given the step's place: right ascension, declination
// and angular radius (from the step's geocentric distance).
void StorePlanetPlace(RunState& s, int b, double ra, double dec) {
    s.stars.starCoord[static_cast<std::size_t>(s.occ.planetEntry(b, 3))] = {
        ra, dec, 0, 0, Atan2Deg(s.bodyRadius(b, 1), s.bodyDist(b, kEarth))};
    s.occ.planetCell[static_cast<std::size_t>(b)].placeCurrent = true;
}

// Planet b's entry brought to the step's place, when a search reads it.
void MakePlaceCurrent(RunState& s, int b) {
    const PlanetEntryCell& cell = s.occ.planetCell[static_cast<std::size_t>(b)];
    if (cell.placeCurrent) return;
    double ra = 0, dec = 0;
    RaDecOfVector(Direction(cell.seen), ra, dec);
    StorePlanetPlace(s, b, ra, dec);
}

// The margin, radians, by which a direction must be inside its cell's
// bounds for the cell to be taken as its own without its angles: far above
// the rounding of the angles ApparentRaDec computes.
constexpr double kCellMargin = 1e-9;

// How far the direction w stands inside the bounds of its entry's cell:
// the unit normals of the meridian planes give cos(dec) times the sines of
// the right-ascension differences, and the parallels' sines differ by less
// than their angles; a direction on the far side of the axis is outside.
std::array<double, 4> ClearanceInCell(const PlanetEntryCell& c, int decCell, const Vec3& w) {
    const double length = Length(w);
    const bool facing = w.x * c.cosRa0 + w.y * c.sinRa0 > 0;
    const double sinDec = w.z / length;
    return {facing ? (w.y * c.cosRa0 - w.x * c.sinRa0) / length : -1,
            facing ? (w.x * c.sinRa1 - w.y * c.cosRa1) / length : -1,
            decCell == -90 ? 1 : sinDec - c.sinDec0, decCell == 89 ? 1 : c.sinDec1 - sinDec};
}

// A new cell for planet b: its cell's bounds, and the place of the step.
void SetPlanetCell(RunState& s, int b, const EntryPlace& p) {
    OccultationTrackers& o = s.occ;
    o.planetEntry(b, 1) = p.raCell;
    o.planetEntry(b, 2) = p.decCell;
    PlanetEntryCell& c = o.planetCell[static_cast<std::size_t>(b)];
    c.sinRa0 = SinDeg(p.raCell);
    c.cosRa0 = CosDeg(p.raCell);
    c.sinRa1 = SinDeg(p.raCell + 1);
    c.cosRa1 = CosDeg(p.raCell + 1);
    c.sinDec0 = SinDeg(p.decCell);
    c.sinDec1 = SinDeg(p.decCell + 1);
    StorePlanetPlace(s, b, p.ra, p.dec);
}

// One body's search within one step.
struct BodySearch {
    int body = 0;
    Vec3 r, v, a;          // relative to the Earth, km, km/s, km/s^2
    double relSpeed = 0;   // |v|, km/s
    double rate = 0;       // the screen's rate of approach, degrees per second
    SearchCells cells{};
    double litFraction = 0;  // IlluminatedFraction at T
};

// A candidate of one body's fine scan: a star, or a planet entry (whose
// place is followed through the window), where the grid lists it.
struct Candidate {
    std::int32_t entry = 0;
    int planet = 0;        // the planet's body number; 0 for a star
    EntryPlace place;      // its place and cell as of the scan moment
    Vec3 dir;              // its direction, integration frame
    int visitOrder = 0;    // VisitOrder of its cell; -1 while a planet is outside the search cells
    double sep = 0;        // its distance from the body's centre at the scan moment, degrees
    double limb = 0;       // the sum of the two semi-diameters there, degrees
    bool inside = false;   // covered by the body
};

// What the observer sees of the body and the Sun at a scan moment.
struct MomentSky {
    double ra = 0, dec = 0;                    // the body's apparent place, degrees
    double bodyAltitude = 0, sunAltitude = 0;  // degrees
    bool visible = false;                      // the body high enough, the Sun low enough
};

// The sky at model time t for an observer at placeSite (ApparentRaDec's):
// the altitudes of EquatorialToHorizontal, with the Earth turned once.
MomentSky SkyAt(const RunState& s, int body, double t, const Vec3& placeSite) {
    MomentSky sky;
    const double lst = LocalSiderealAngle(s, t);
    double ra = 0, dec = 0;
    ApparentRaDecFrom(s, kSun, t, placeSite, ra, dec);
    sky.sunAltitude = AltitudeAt(s, lst, ra, dec);
    ApparentRaDecFrom(s, body, t, placeSite, sky.ra, sky.dec);
    sky.bodyAltitude = AltitudeAt(s, lst, sky.ra, sky.dec);
    sky.visible = sky.bodyAltitude >= s.ockultminpalt && sky.sunAltitude <= s.ockultmaxsalt;
    return sky;
}

// How fast an altitude of SkyAt can change, degrees per second: the Earth's
// turn (15.04 degrees an hour) and the Moon's own apparent motion (under 1
// degree an hour) with room to spare.
constexpr double kAltitudeRate = 18.0 / 3600;

// False when a sky taken `seconds` away from a moment shows it cannot be
// visible: the Sun too high or the body too low by more than their
// altitudes can change in between.
bool MayBeVisible(const RunState& s, const MomentSky& known, double seconds) {
    const double change = kAltitudeRate * std::fabs(seconds) + 0.01;
    return known.bodyAltitude + change >= s.ockultminpalt && known.sunAltitude - change <= s.ockultmaxsalt;
}

// A model time and the observer of the apparent places there.
struct Instant {
    double t = 0;     // days
    Vec3 placeSite;   // km
};

// One moment of the fine scan.
struct ScanMoment {
    Instant now, previous;  // this scan moment and the one before it
    Vec3 p;                 // observer to the body, light time applied, km
    Vec3 sun;               // observer to the Sun (x and y used), km
    MomentSky sky;          // taken when an event can come of the moment
};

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

// The largest relative shift the screen's bounds are drawn for; beyond it
// they give no bound and everything goes to the exact screen.
constexpr double kBoundLimit = 0.1;

// 1/c rounded up a little, for bounds of light times, s/km.
constexpr double kBoundInverseLightSpeed = (1 + 1e-9) / kLightSpeed;

// The L1 norm, an upper bound of the length without a square root.
double Norm1(const Vec3& a) { return std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z); }

// A bound (radians) for the screen's radius of a body whose observer-centred
// vector p0 has length d0 and moves by at most `shift` km in half a step:
// the semi-diameter atan(R/d0) <= R/d0, and the angle theta to a vector
// within `shift` of p0 obeys sin(theta) <= shift/(d0 - shift), theta <=
// 1.01 sin(theta) below 0.1. Infinity when the bound is no use.
double ReachBound(double radius, double d0, double shift) {
    const double inverse = 1 / (d0 - shift);  // at least 1/d0
    const double s = shift * inverse;
    if (!(s >= 0 && s < kBoundLimit)) return std::numeric_limits<double>::infinity();
    return radius * inverse + 1.01 * s;
}

// The cells of the search block that can hold a point within `cap`
// radians of (ra, dec), in the order of the grid: a row is out when its
// declinations are all farther than the cap; a column when even
// (2/pi) cos(dec_max) times its nearest difference in right ascension
// exceeds it, dec_max the largest |declination| within the cap (the angle
// theta between points of declinations at most dec_max in magnitude and
// right ascensions Delta apart obeys sin(theta/2) >= cos(dec_max)
// sin(Delta/2) >= cos(dec_max) Delta/pi).
template <class Visit>
void ForEachCellWithin(const SearchCells& cells, double ra, double dec, double cap, Visit visit) {
    const double capDeg = RadToDeg(cap);
    // ra reduced as RaCell reduces it, so that it lies in the column
    // cells.ra, and the columns around it need no wrap.
    double alpha = ra - 360 * std::floor(ra / 360);
    if (alpha >= 360) alpha -= 360;
    // cos x >= 1 - x^2/2: a factor no larger than (2/pi) cos(dec_max).
    const double decMax = DegToRad(std::fabs(dec) + capDeg);
    const double raFactor = std::max(0.0, 2 / kPi * (1 - decMax * decMax / 2));
    for (int a = cells.ra - 2; a <= cells.ra + 2; ++a) {
        const double gap = alpha < a ? a - alpha : alpha >= a + 1 ? alpha - (a + 1) : 0;
        if (raFactor * DegToRad(gap) > cap) continue;
        for (int d = cells.decFirst; d <= cells.decLast; ++d) {
            const double decGap = dec < d ? d - dec : dec >= d + 1 ? dec - (d + 1) : 0;
            if (decGap > capDeg) continue;
            visit(a, d);
        }
    }
}

// Below this cap (radians) and this |declination| a cap around a direction
// inside its cell reaches at most the cells next to it: every point of a
// cell's neighbour but one is more than 1 degree of right ascension away,
// at least sin(1 deg) cos(75 deg) > 0.0045 radians below 75 degrees.
constexpr double kNeighbourCap = 0.004;
constexpr int kNeighbourDecLimit = 74;

// The cell of `place` and those of its neighbours that a cap of `cap`
// radians around a direction with these clearances inside it (west, east,
// south, north) can reach: a clearance is at most the angle to its bound.
template <class Visit>
void ForEachNeighbourWithin(const EntryPlace& place, const std::array<double, 4>& clearance, double cap,
                            Visit visit) {
    const bool west = clearance[0] <= cap, east = clearance[1] <= cap;
    const bool south = clearance[2] <= cap && place.decCell > -90;
    const bool north = clearance[3] <= cap && place.decCell < 89;
    for (int da = -1; da <= 1; ++da) {
        if ((da < 0 && !west) || (da > 0 && !east)) continue;
        for (int dd = -1; dd <= 1; ++dd) {
            if ((dd < 0 && !south) || (dd > 0 && !north)) continue;
            visit(place.raCell + da, place.decCell + dd);
        }
    }
}

// The body's geometry at T and the screen of its search cells; false when
// no entry is within reach of its disk in the window.
//
// The screen is exact; it is made cheap by first leaving out, without
// inverse functions, without the vector p0 the screen measures from and
// without the observer half a step away, what cannot be within reach.
// Around the apparent vector the search cells are centred on (the Moon's
// taken now, a planet's from the update of its entry), every entry the
// screen can take lies within a cap of a bound X of the screen's radius
// (ReachBound, with |p0| at least the apparent vector's length less their
// distance, and the observer turning by at most its distance from the axis
// times the Earth's rotation in half a step) plus a bound of the angle
// between p0 and the apparent vector: the cells farther than that and the
// stars whose dot product with the apparent direction is below
// 1 - cap^2/2 <= cos(cap) are left out. Every margin is far above the
// rounding of either side.
bool ScreenBody(RunState& s, StepSite& site, BodySearch& b) {
    const int i = b.body;
    const double h = site.h;
    b.r = Position(s, i) - Position(s, kEarth);
    b.v = Velocity(s, i) - Velocity(s, kEarth);
    b.a = Acceleration(s, i) - Acceleration(s, kEarth);
    const Vec3 bodyVel = Velocity(s, i);
    const Vec3 bodyAcc = Acceleration(s, i);
    StarTables& t = s.stars;
    OccultationTrackers& o = s.occ;

    // The apparent vector at T and the search cells around its place.
    const Vec3 placeSite = PlaceSite(s, site.now);
    EntryPlace place;
    Vec3 seen;
    if (i == kMoon) {
        seen = ApparentVectorFrom(s, kMoon, site.T, placeSite);
        place = PlaceOfVector(seen);
    } else {
        seen = Direction(o.planetCell[static_cast<std::size_t>(i)].seen);
        place.raCell = o.planetEntry(i, 1);
        place.decCell = o.planetEntry(i, 2);
    }
    b.cells = CellsAround(place.raCell, place.decCell);

    // p0 differs from the apparent vector by the site the apparent place is
    // seen from and by their light times: the apparent place takes the body
    // back along its barycentric motion for tau2 <= (|r| + |site| plus the
    // first pass's shift)/c, p0 along its heliocentric one for the light
    // time of the geocentric distance.
    const double lightTime = s.bodyDist(i, kEarth) * kBoundInverseLightSpeed;
    const double tau1 = (Norm1(b.r) + Norm1(placeSite)) * kBoundInverseLightSpeed;
    const double tau2 =
        (Norm1(b.r) + Norm1(placeSite) + tau1 * Norm1(bodyVel - site.baryVel) + tau1 * tau1 * Norm1(bodyAcc)) *
        kBoundInverseLightSpeed;
    const double placeShift = Norm1(site.now - placeSite) + std::max(lightTime, tau2) * Norm1(bodyVel) +
                              tau2 * Norm1(site.baryVel) + tau2 * tau2 * Norm1(bodyAcc);
    const double seenLength = Length(seen);
    const double reach = ReachBound(s.bodyRadius(i, 1), seenLength - placeShift,
                                    Norm1(h * b.v + (h * h / 2) * b.a) + site.turn);
    const double offset = ReachBound(0, seenLength + placeShift, placeShift);
    const double cap = (reach + offset) * (1 + 1e-6) + 1e-7;
    // The apparent direction turned from the J2000 equator to the
    // integration frame of the stars' directions, as StarDirection turns.
    Vec3 centre = (1 / seenLength) * seen;
    RotX(s.sinTilt[0], s.cosTilt[0], centre.y, centre.z, &centre.y, &centre.z);
    const double minDot = 1 - cap * cap / 2;

    std::vector<std::int32_t>& near = o.candidateList;
    near.clear();
    const auto visitCell = [&](int a, int d) {
        for (const std::int32_t e : StarGridCell(t, a, d))
            if (Dot(centre, Direction(t.starDir[static_cast<std::size_t>(e)])) >= minDot) near.push_back(e);
    };
    if (i != kMoon && cap < kNeighbourCap && std::abs(place.decCell) < kNeighbourDecLimit) {
        ForEachNeighbourWithin(place, o.planetCell[static_cast<std::size_t>(i)].clearance, cap, visitCell);
    } else {
        if (i != kMoon) {
            MakePlaceCurrent(s, i);
            const auto& c = t.starCoord[static_cast<std::size_t>(o.planetEntry(i, 3))];
            place.ra = c[0];
            place.dec = c[1];
        }
        ForEachCellWithin(b.cells, place.ra, place.dec, cap, visitCell);
    }
    // The planet entries of the block, the body itself and the planets
    // before it left out.
    for (int p = std::max(i + 1, static_cast<int>(kJupiter)); p <= s.antp; ++p)
        if (VisitOrder(b.cells, o.planetEntry(p, 1), o.planetEntry(p, 2)) >= 0) near.push_back(o.planetEntry(p, 3));
    if (near.empty()) return false;

    // The screen itself: observer to the body with the light time of the
    // geocentric distance, now and half a step either side; the
    // semi-diameter plus the largest angular motion in half a step.
    const Vec3 lightShift = (s.bodyDist(i, kEarth) / kLightSpeed) * bodyVel;
    const Vec3 p0 = b.r - lightShift - site.now;
    const double d0 = Length(p0);
    const Vec3 u0 = p0 / d0;
    KnowHalfSteps(s, site);
    const Vec3 before = b.r - h * b.v - (h * h / 2) * b.a - lightShift - site.before;
    const Vec3 after = b.r + h * b.v + (h * h / 2) * b.a - lightShift - site.after;
    const double motion =
        std::max(AcosDeg(Dot(before / Length(before), u0)), AcosDeg(Dot(after / Length(after), u0)));
    b.rate = kSafetyFactor * motion / std::fabs(h);
    const double radius = Atan2Deg(s.bodyRadius(i, 1), d0) + motion;
    std::erase_if(near, [&](std::int32_t e) {
        const auto k = static_cast<std::size_t>(e);
        if (e > t.starCount) MakePlaceCurrent(s, e - t.starCount + kMoon);
        const auto& c = t.starCoord[k];
        const Vec3 dir = Direction(e <= t.starCount ? t.starDir[k] : StarDirection(s, c[0], c[1]));
        return !(AcosDeg(Dot(u0, dir)) - c[4] < radius);
    });
    return !near.empty();
}

// The candidates of the screen (candidateList): a star with its catalogue
// place and the cell the grid lists it in; a planet, whose place the scan
// takes at every moment.
std::vector<Candidate> Candidates(const RunState& s, const BodySearch& b) {
    const StarTables& t = s.stars;
    std::vector<Candidate> out;
    for (const std::int32_t e : s.occ.candidateList) {
        const auto k = static_cast<std::size_t>(e);
        Candidate c;
        c.entry = e;
        c.planet = e > t.starCount ? e - t.starCount + kMoon : 0;
        if (!c.planet) {
            c.place = {t.starCoord[k][0], t.starCoord[k][1], RaCell(t.starCoord[k][0]), DecCell(t.starCoord[k][1])};
            c.dir = Direction(t.starDir[k]);
            c.visitOrder = VisitOrder(b.cells, c.place.raCell, c.place.decCell);
        }
        out.push_back(c);
    }
    return out;
}

// The fine scan of the window [T - |h|, T + |h|), forward in time whatever
// the direction of the run: the windows of consecutive steps meet, and
// every moment of the run is in one of them.
//
// It moves only what it looks at: the planet entries among the candidates,
// in a list of its own, each moment re-sorted into the order in which the
// grid would then list them (a planet that leaves the search cells drops
// out until it returns). The star tables keep the places of T, which every
// screen of the step reads. And it looks at the sky (the altitudes, the
// body's place) only at a moment where a candidate's side of the limb is
// not the side it is on the record: at any other moment nothing can change
// but the count of visible moments, whose one use, whether a moment is the
// first visible one, is then settled from the moments before it. A sky
// taken shortly before rules out what the altitudes cannot reach since.
void ScanWindow(RunState& s, BodySearch& b) {
    const int i = b.body;
    const double T = s.elapsedDays;
    const double halfWindow = std::fabs(s.stepSeconds / 2);
    const Vec3 bodyVel = Velocity(s, i);
    const Vec3 bodyAcc = Acceleration(s, i);
    const Vec3 baryVel{s.baryVelX, s.baryVelY, s.baryVelZ};
    const Vec3 earth = Position(s, kEarth);
    const Vec3 earthVel = Velocity(s, kEarth);
    const Vec3 earthAcc = Acceleration(s, kEarth);
    const StarTables& t = s.stars;
    b.relSpeed = Length(b.v);
    b.litFraction = IlluminatedFraction(s, i);

    std::vector<Candidate> candidates = Candidates(s, b);
    std::vector<Candidate*> listed;
    // The earlier moments whose sky was not looked at, until one of them
    // (or a moment looked at) is known to have been visible; and the last
    // sky taken, which rules moments out near it.
    std::vector<Instant> unseen;
    bool visibleBefore = false;
    MomentSky lastSky;
    double lastSkyT = 0;
    bool haveSky = false;
    const auto mayBeVisible = [&](double t) { return !haveSky || MayBeVisible(s, lastSky, (t - lastSkyT) * 86400); };
    const auto anyEarlierVisible = [&] {
        for (const Instant& earlier : unseen) {
            if (visibleBefore) break;
            visibleBefore = mayBeVisible(earlier.t) && SkyAt(s, i, earlier.t, earlier.placeSite).visible;
        }
        unseen.clear();
        return visibleBefore;
    };

    ScanMoment m;
    for (double tau = -halfWindow; tau < halfWindow;) {
        m.previous = m.now;
        m.now.t = T + tau / 86400;
        const Vec3 site = ObserverAt(s, m.now.t);
        m.now.placeSite = PlaceSite(s, site);
        listed.clear();
        for (Candidate& c : candidates) {
            if (c.planet) {
                c.place = PlaceOfVector(ApparentVectorFrom(s, c.planet, m.now.t, m.now.placeSite));
                c.dir = Direction(StarDirection(s, c.place.ra, c.place.dec));
                c.visitOrder = VisitOrder(b.cells, c.place.raCell, c.place.decCell);
            }
            if (c.visitOrder >= 0) listed.push_back(&c);
        }
        std::sort(listed.begin(), listed.end(), [](const Candidate* x, const Candidate* y) {
            return x->visitOrder < y->visitOrder || (x->visitOrder == y->visitOrder && x->entry < y->entry);
        });

        const double tau2 = tau * tau;
        m.sun = -(earth + tau * earthVel + (tau2 / 2) * earthAcc) - site;
        // Observer to the body with its light time in two passes, the body
        // taken back along its barycentric motion.
        const Vec3 q = b.r + tau * b.v + (tau2 / 2) * b.a - site;
        const double t1 = Length(q) / kLightSpeed;
        const double t2 = Length(q - t1 * bodyVel) / kLightSpeed;
        m.p = q - t2 * (bodyVel - baryVel) - (t2 * t2 / 2) * bodyAcc;
        const double d = Length(m.p);
        const Vec3 u = m.p / d;
        const double sigma = Atan2Deg(s.bodyRadius(i, 1), d);

        double minTime = kNoContact;
        bool sideChanged = false;
        for (Candidate* c : listed) {
            c->sep = AcosDeg(Dot(u, c->dir));
            c->limb = sigma + t.starCoord[static_cast<std::size_t>(c->entry)][4];
            minTime = std::min(minTime, std::fabs(c->sep - c->limb) / b.rate);
            sideChanged = sideChanged || (!c->inside && c->sep < c->limb) || (c->inside && c->sep > c->limb);
        }
        const bool look = sideChanged && mayBeVisible(m.now.t);
        if (look) {
            m.sky = SkyAt(s, i, m.now.t, m.now.placeSite);
            lastSky = m.sky;
            lastSkyT = m.now.t;
            haveSky = true;
        }
        if (!sideChanged) {
            if (!visibleBefore) unseen.push_back(m.now);
        } else if (look && m.sky.visible) {
            const bool firstVisible = !anyEarlierVisible();
            visibleBefore = true;
            for (Candidate* c : listed) {
                if (!c->inside && c->sep < c->limb) {
                    // Covered already at the first visible moment: the
                    // covering began before the window or before the body
                    // rose (or the Sun set), so it has no "Start" here, but
                    // its "Slut" counts.
                    c->inside = true;
                    if (!firstVisible) WriteEvent(s, b, m, *c, "Start");
                } else if (c->inside && c->sep > c->limb) {
                    c->inside = false;
                    WriteEvent(s, b, m, *c, "Slut");
                }
            }
        }
        // With no angular motion at all there is no estimate: step finely.
        if (!(b.rate > 0) || !std::isfinite(b.rate)) minTime = 0;
        const double jump = std::floor(minTime);
        tau += jump == 0 ? kFineStep : jump;
    }
}

}  // namespace

bool PrepareOccultationSearch(RunState& s) {
    ClearStarTables(s);
    s.occ.planetEntriesAdded = false;
    const bool catalogueRead = LäsStjärndata(s);
    const bool limbRead = ReadLunarLimbFile(s);
    // The catalogue gives the stars at J2000.0: their first move for proper
    // motion is due at the first search, then once a year.
    s.occ.nextProperMotionDay = std::numeric_limits<double>::quiet_NaN();
    return catalogueRead && limbRead;
}

void UpdatePlanetEntries(RunState& s, double t, const Vec3& observer) {
    if (s.antp < kJupiter) return;
    RequireBarycentre(s);
    const Vec3 site = PlaceSite(s, observer);
    StarTables& st = s.stars;
    OccultationTrackers& o = s.occ;
    for (int b = kJupiter; b <= s.antp; ++b) {
        const Vec3 w = ApparentVectorFrom(s, b, t, site);
        PlanetEntryCell& cell = o.planetCell[static_cast<std::size_t>(b)];
        cell.seen = {w.x, w.y, w.z};
        cell.placeCurrent = false;
        if (!o.planetEntriesAdded) {
            o.planetEntry(b, 3) = st.starCount + (b - kMoon);
            st.starText.push_back({s.bodyName(b, 2), s.bodyName(b, 1), NumText(RoundHalfEven(VisualMagnitude(s, b), 1))});
            st.starCoord.emplace_back();
        } else {
            // Safely inside its cell: the cell stays, and the place waits
            // until a search reads it.
            cell.clearance = ClearanceInCell(cell, o.planetEntry(b, 2), w);
            if (*std::min_element(cell.clearance.begin(), cell.clearance.end()) > kCellMargin) continue;
        }
        SetPlanetCell(s, b, PlaceOfVector(w));
        cell.clearance = ClearanceInCell(cell, o.planetEntry(b, 2), w);
    }
    o.planetEntriesAdded = true;
}

void FindOccultations(RunState& s) {
    RequireBarycentre(s);
    const double T = s.elapsedDays;
    OccultationTrackers& o = s.occ;
    // Due at the first search and whenever the run reaches the next grid
    // day in its own direction, wherever day 0 lies (a run from a snapshot
    // may go back towards the epoch).
    if (std::isnan(o.nextProperMotionDay) || (T - o.nextProperMotionDay) * s.stepSeconds >= 0) {
        const double day = ProperMotionDay(T, s.stepSeconds);
        o.nextProperMotionDay = day + 365 * Sgn(s.stepSeconds);
        RefreshProperMotion(s, day);
    }
    if (s.antp < kMoon) return;

    StepSite site;
    site.T = T;
    site.h = s.stepSeconds / 2;
    site.now = ObserverAt(s, T);
    site.turn = std::fabs(s.obsRhoCos) * (std::fabs(site.h) / 86400 * 1.0027379093508 * 2 * kPi);
    site.baryVel = {s.baryVelX, s.baryVelY, s.baryVelZ};
    // The planet entries at T, where every body's screen of the step looks
    // for them (the fine scans follow their own candidates).
    UpdatePlanetEntries(s, T, site.now);
    for (int body = kMoon; body <= s.antp; ++body) {
        BodySearch b;
        b.body = body;
        if (ScreenBody(s, site, b)) ScanWindow(s, b);
    }
}
