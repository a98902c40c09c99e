// The force model: point masses, figures and tide, relativity; the
// relativistic barycentre and the energy sums.
#include "dynamics/Forces.h"

#include "nkropp.h"

#include "dynamics/FigureForces.h"

namespace {

// The gravitational constant of the energy check, km^3/(kg s^2); it only
// turns GM into masses, so the energy's unit is consistent, not SI.
constexpr double kG = 6.67259e-17;

}  // namespace

void ComputeForces(RunState& s, double hSub) {
    ForceTables& f = s.force;
    const int n = s.antp;
    const bool pairs = PairTablesFilled(s);
    // With kompsumma the positions' carries enter the pair differences.
    const StepperState& c = s.steps;
    if (pairs && s.kompsumma)
        NewtonAllK(n, kSlots, s.posX.data(), s.posY.data(), s.posZ.data(), c.posCarryX.data(), c.posCarryY.data(),
                   c.posCarryZ.data(), s.bodyGM.data(), s.bodyDist.data(), f.pairAccX.data(), f.pairAccY.data(),
                   f.pairAccZ.data(), s.accX.data(), s.accY.data(), s.accZ.data());
    else if (pairs)
        NewtonAll(n, kSlots, s.posX.data(), s.posY.data(), s.posZ.data(), s.bodyGM.data(),
                  s.bodyDist.data(), f.pairAccX.data(), f.pairAccY.data(), f.pairAccZ.data(),
                  s.accX.data(), s.accY.data(), s.accZ.data());
    else if (s.kompsumma)
        NewtonAccK(n, kSlots, s.posX.data(), s.posY.data(), s.posZ.data(), c.posCarryX.data(), c.posCarryY.data(),
                   c.posCarryZ.data(), s.bodyGM.data(), s.bodyDist.data(), s.accX.data(), s.accY.data(),
                   s.accZ.data());
    else
        NewtonAcc(n, kSlots, s.posX.data(), s.posY.data(), s.posZ.data(), s.bodyGM.data(),
                  s.bodyDist.data(), s.accX.data(), s.accY.data(), s.accZ.data());
    if (s.figurkorr) ComputeFigureForces(s, pairs);
    if (!s.relkorr) return;

    // The barycentre velocity in the frame of the velocities.
    const double baryX = s.baryVelX + f.frameVelX, baryY = s.baryVelY + f.frameVelY, baryZ = s.baryVelZ + f.frameVelZ;
    if (s.steps.halfKicked) {
        for (int i = 1; i <= n; ++i) {
            f.relVelX[i] = s.velX[i] + (hSub / 2) * (s.accX[i] + f.relAccX[i]) - baryX;
            f.relVelY[i] = s.velY[i] + (hSub / 2) * (s.accY[i] + f.relAccY[i]) - baryY;
            f.relVelZ[i] = s.velZ[i] + (hSub / 2) * (s.accZ[i] + f.relAccZ[i]) - baryZ;
        }
    } else {
        for (int i = 1; i <= n; ++i) {
            f.relVelX[i] = s.velX[i] - baryX;
            f.relVelY[i] = s.velY[i] - baryY;
            f.relVelZ[i] = s.velZ[i] - baryZ;
        }
    }
    const PerBody<double> nx = s.accX, ny = s.accY, nz = s.accZ;
    EinsteinAll(n, kSlots, s.relPair.data(), s.posX.data(), s.posY.data(), s.posZ.data(),
                f.relVelX.data(), f.relVelY.data(), f.relVelZ.data(), s.bodyGM.data(),
                s.bodyDist.data(), f.pairAccX.data(), f.pairAccY.data(), f.pairAccZ.data(),
                s.accX.data(), s.accY.data(), s.accZ.data());
    for (int i = 1; i <= n; ++i) {
        f.relAccX[i] = s.accX[i] - nx[i];
        f.relAccY[i] = s.accY[i] - ny[i];
        f.relAccZ[i] = s.accZ[i] - nz[i];
    }
}

double PotentialEnergy(RunState& s) {
    // Negative terms summed from +0, so no bodies or one body give +0.
    double sum = 0;
    for (int i = 1; i < s.antp; ++i) {
        for (int j = i + 1; j <= s.antp; ++j) {
            sum -= s.bodyGM[i] * s.bodyGM[j] / (kG * s.bodyDist(i, j));
        }
    }
    return sum;
}

double KineticEnergy(RunState& s) {
    ComputeBarycentre(s);
    double sum = 0;
    for (int i = 1; i <= s.antp; ++i) {
        const double dvx = s.velX[i] - s.baryVelX;
        const double dvy = s.velY[i] - s.baryVelY;
        const double dvz = s.velZ[i] - s.baryVelZ;
        sum += 0.5 * (dvx * dvx + dvy * dvy + dvz * dvz) * s.bodyGM[i] / kG;
    }
    return sum;
}
