// Plane rotations of the force library.
#include "dynamics/nkropp/PlaneTurn.h"
#include "dynamics/nkropp/nkropp.h"

extern "C" void RotX(double s, double c, double a, double b, double* aOut, double* bOut) {
    PlaneTurn(s, c, a, b);
    *aOut = a;
    *bOut = b;
}

extern "C" void RotZ(double s, double c, double a, double b, double* aOut, double* bOut) {
    PlaneTurn(s, c, a, b);
    *aOut = a;
    *bOut = b;
}
