// The parts of the occultation finder, shared by its files: the step's
// site, the search cells, one body's search and the moments of its fine
// scan. Occultations.cpp runs the search of each step, with the stars'
// proper motion; OccultationPlanetEntries.cpp keeps the planets' entries in
// the star tables; OccultationScreen.cpp screens each body's search cells
// for entries within reach; OccultationScan.cpp steps through the window
// of a body that has some; OccultationRecord.cpp writes the lines of
// "Ockultation.txt". Not for use outside the finder.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "astro/ApparentPlaces.h"
#include "astro/Vec3.h"
#include "state/RunState.h"

namespace occultation {

inline Vec3 Position(const RunState& s, int i) { return {s.posX[i], s.posY[i], s.posZ[i]}; }
inline Vec3 Velocity(const RunState& s, int i) { return {s.velX[i], s.velY[i], s.velZ[i]}; }
inline Vec3 Acceleration(const RunState& s, int i) { return {s.accX[i], s.accY[i], s.accZ[i]}; }

// The observer's site at model time `days` (ComputeObserverPosition).
Vec3 ObserverAt(RunState& s, double days);

// The observer the apparent places are seen from: the site at `observer`,
// or the Earth's centre when no site is set (ApparentRaDec's rule).
inline Vec3 PlaceSite(const RunState& s, const Vec3& observer) { return HasObserverSite(s) ? observer : Vec3{}; }

inline Vec3 Direction(const std::array<double, 3>& d) { return {d[0], d[1], d[2]}; }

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

// The 5 x 3 search cells around a place: right-ascension cells a - 2 .. a + 2
// (within -2..361, where the copy cells cover the wrap at 0h) and
// declination cells d - 1 .. d + 1 within -90..89.
struct SearchCells {
    int ra, decFirst, decLast;
};

inline SearchCells CellsAround(int raCell, int decCell) {
    return {raCell, std::max(decCell - 1, -90), std::min(decCell + 1, 89)};
}

// The place of cell (a, d) in the order in which the grid lists the search
// cells (column by column, each from its lowest row), or -1 when it is none
// of them.
inline int VisitOrder(const SearchCells& cells, int a, int d) {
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

// The place and cell of a direction.
EntryPlace PlaceOfVector(const Vec3& w);

// Planet b's entry brought to the step's place, when a search reads it.
void MakePlaceCurrent(RunState& s, int b);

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

// The body's geometry at T and the screen of its search cells; false when
// no entry is within reach of its disk in the window (OccultationScreen.cpp).
bool ScreenBody(RunState& s, StepSite& site, BodySearch& b);

// The fine scan of the body's window (OccultationScan.cpp).
void ScanWindow(RunState& s, BodySearch& b);

// The line of a disappearance ("Start") or reappearance ("Slut") of a
// candidate at a scan moment, after the file's header when it is the
// program's first (OccultationRecord.cpp).
void WriteEvent(RunState& s, const BodySearch& b, const ScanMoment& m, const Candidate& c, const char* event);

}  // namespace occultation
