// The occultation finder: the search of each step, and the stars' proper
// motion.
#include "events/Occultations.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "astro/Observer.h"
#include "datafiles/LunarLimb.h"
#include "datafiles/StarCatalogue.h"
#include "datafiles/StarTables.h"
#include "events/OccultationSearch.h"

namespace occultation {

Vec3 ObserverAt(RunState& s, double days) {
    ComputeObserverPosition(s, days);
    return {s.obsX, s.obsY, s.obsZ};
}

}  // namespace occultation

using namespace occultation;

namespace {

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

}  // namespace

void PrepareOccultationSearch(RunState& s) {
    ClearStarTables(s);
    s.occ.planetEntriesAdded = false;
    LäsStjärndata(s);
    ReadLunarLimbFile(s);
    // The catalogue gives the stars at J2000.0: their first move for proper
    // motion is due at the first search, then once a year.
    s.occ.nextProperMotionDay = std::numeric_limits<double>::quiet_NaN();
}

void FindOccultations(RunState& s) {
    RequireBarycentre(s);
    const double T = s.elapsedDays;
    OccultationTrackers& o = s.occ;
    // Due at the first search and whenever the run reaches the next grid
    // day in its own direction, wherever day 0 lies (a run from a snapshot
    // may go back towards the epoch).
    if (std::isnan(o.nextProperMotionDay) || (T - o.nextProperMotionDay) * s.loop.stepSeconds >= 0) {
        const double day = ProperMotionDay(T, s.loop.stepSeconds);
        o.nextProperMotionDay = day + 365 * Sgn(s.loop.stepSeconds);
        RefreshProperMotion(s, day);
    }
    if (s.antp < kMoon) return;

    StepSite site;
    site.T = T;
    site.h = s.loop.stepSeconds / 2;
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
