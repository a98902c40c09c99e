// Apparent places with the annual aberration, and longitudes of date.
#include "astro/AlmanacPlaces.h"

#include <cmath>

#include "astro/Angles.h"
#include "astro/Constants.h"

namespace {

Vec3 Position(const RunState& s, int i) { return {s.posX[i], s.posY[i], s.posZ[i]}; }
Vec3 Velocity(const RunState& s, int i) { return {s.velX[i], s.velY[i], s.velZ[i]}; }
Vec3 Acceleration(const RunState& s, int i) { return {s.accX[i], s.accY[i], s.accZ[i]}; }

}  // namespace

Vec3 AberratedVectorFrom(const RunState& s, int body, double days, const Vec3& site) {
    const double dt = (days - s.elapsedDays) * 86400;
    const Vec3 baryVel{s.baryVelX, s.baryVelY, s.baryVelZ};
    // The body and the Earth carried to days, positions and velocities.
    const Vec3 bodyAcc = Acceleration(s, body), earthAcc = Acceleration(s, kEarth);
    const Vec3 bodyPos = Position(s, body) + dt * Velocity(s, body) + (dt * dt / 2) * bodyAcc;
    const Vec3 earthPos = Position(s, kEarth) + dt * Velocity(s, kEarth) + (dt * dt / 2) * earthAcc;
    const Vec3 bodyVel = Velocity(s, body) + dt * bodyAcc - baryVel;
    const Vec3 earthVel = Velocity(s, kEarth) + dt * earthAcc - baryVel;
    // Light time in two passes: the body taken back along its barycentric
    // motion of that moment to where the light left it.
    const Vec3 r = bodyPos - earthPos - site;
    const auto retarded = [&](double tau) { return r - tau * bodyVel + (tau * tau / 2) * bodyAcc; };
    const Vec3 w = retarded(Length(retarded(Length(r) / kLightSpeed)) / kLightSpeed);
    // The annual aberration.
    const double length = Length(w);
    const Vec3 seen = (1 / length) * w + (1 / kLightSpeed) * earthVel;
    return (length / Length(seen)) * seen;
}

EclipticOfDate EclipticAt(const RunState& s, double days) {
    const double t = (s.epochJD + days - 2451545) / 36525;
    const double eta = DegToRad((47.0029 - 0.03302 * t + 0.000060 * t * t) * t / 3600);
    const double node = 174.876384 + (-869.8089 + 0.03536 * t) * t / 3600;
    const double p = (5029.0966 + 1.11113 * t - 0.000006 * t * t) * t / 3600;
    return {CosDeg(node), SinDeg(node), std::cos(eta), std::sin(eta), node + p};
}

double LongitudeOfDate(const EclipticOfDate& e, const Vec3& w) {
    // Turned about the ecliptic pole to the node of the ecliptic of date on
    // that of J2000, then about that node by eta; the longitude is counted
    // from the node again, plus Pi + p.
    const double x = w.x * e.cosNode + w.y * e.sinNode;
    const double y = -w.x * e.sinNode + w.y * e.cosNode;
    const double yOfDate = y * e.cosEta + w.z * e.sinEta;
    return ReduceTo360(Atan2Deg(yOfDate, x) + e.nodeLongitude);
}
