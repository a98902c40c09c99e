// The planets' entries in the star tables of the occultation finder: their
// places, and the cells the grid lists them in.
#include "events/OccultationSearch.h"

#include <algorithm>

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "datafiles/StarTables.h"
#include "events/Occultations.h"
#include "text/NumberText.h"

namespace occultation {

EntryPlace PlaceOfVector(const Vec3& w) {
    EntryPlace p;
    RaDecOfVector(w, p.ra, p.dec);
    p.raCell = RaCell(p.ra);
    p.decCell = DecCell(p.dec);
    return p;
}

namespace {

// Planet b's entry given the step's place: right ascension, declination
// and angular radius (from the step's geocentric distance).
void StorePlanetPlace(RunState& s, int b, double ra, double dec) {
    s.stars.starCoord[static_cast<std::size_t>(s.occ.planetEntry(b, 3))] = {
        ra, dec, 0, 0, Atan2Deg(s.bodyRadius(b, 1), s.bodyDist(b, kEarth))};
    s.occ.planetCell[static_cast<std::size_t>(b)].placeCurrent = true;
}

}  // namespace

// Planet b's entry brought to the step's place, when a search reads it.
void MakePlaceCurrent(RunState& s, int b) {
    const PlanetEntryCell& cell = s.occ.planetCell[static_cast<std::size_t>(b)];
    if (cell.placeCurrent) return;
    double ra = 0, dec = 0;
    RaDecOfVector(Direction(cell.seen), ra, dec);
    StorePlanetPlace(s, b, ra, dec);
}

namespace {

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

}  // namespace

}  // namespace occultation

using namespace occultation;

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
