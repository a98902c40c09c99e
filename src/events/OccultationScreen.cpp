// The screen of the occultation finder: which entries of the star tables
// a body's disk can reach within the step's window.
#include "events/OccultationSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "nkropp.h"

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Constants.h"
#include "datafiles/StarTables.h"

namespace occultation {

namespace {

// The screen's rate of approach is the largest angular motion of the step
// times this safety factor, so that no jump of the fine scan passes a
// contact.
constexpr double kSafetyFactor = 1.3;

void KnowHalfSteps(RunState& s, StepSite& site) {
    if (site.halfStepsKnown) return;
    site.before = ObserverAt(s, site.T - site.h / 86400);
    site.after = ObserverAt(s, site.T + site.h / 86400);
    site.halfStepsKnown = true;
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

}  // namespace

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

}  // namespace occultation
