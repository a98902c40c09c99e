// Plane rotations of the force library.
#include "dynamics/nkropp/nkropp.h"

namespace {

void Turn(double s, double c, double a, double b, double* aOut, double* bOut) {
    *aOut = c * a - s * b;
    *bOut = s * a + c * b;
}

}  // namespace

extern "C" void RotX(double s, double c, double a, double b, double* aOut, double* bOut) {
    Turn(s, c, a, b, aOut, bOut);
}

extern "C" void RotZ(double s, double c, double a, double b, double* aOut, double* bOut) {
    Turn(s, c, a, b, aOut, bOut);
}
