// The fine scan of the occultation finder: a body's window stepped through
// by the time to the nearest contact, and the contacts seen.
#include "events/OccultationSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Constants.h"
#include "astro/Observer.h"
#include "datafiles/StarTables.h"
#include "events/OccultationGeometry.h"

namespace occultation {

namespace {

// The fine scan's step within a second of a contact, seconds.
constexpr double kFineStep = 0.2;
// The time to the nearest contact when none is ahead, seconds.
constexpr double kNoContact = 999999;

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

}  // namespace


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
    const double halfWindow = std::fabs(s.loop.stepSeconds / 2);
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

}  // namespace occultation
