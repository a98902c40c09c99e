/* nkropp: the force library. Pairwise force sums, figure forces, two plane
 * rotations and the Gauss-Jackson predictor and corrector.
 *
 * Plain C interface: 32-bit ints and doubles by value, arrays as pointers to
 * element 0. Per-body arrays hold bodies 1..n (element 0 unused). The 2-D
 * tables are N x N doubles (N = 21) stored column by column, element (i, j)
 * at i + N*j; per-body tables of a few columns (bodyRadius) likewise at
 * i + N*c. Units: km, s, km^3/s^2; frame: ecliptic and equinox of J2000.
 * No call allocates, keeps state or reports an error. */
#ifndef NKROPP_H
#define NKROPP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Positive turn of the vector (a, b) by the angle of sine s and cosine c:
 * aOut = c*a - s*b, bOut = s*a + c*b. RotX turns (y, z), RotZ turns (x, y);
 * they are the same arithmetic under two names. */
void RotX(double s, double c, double a, double b, double* aOut, double* bOut);
void RotZ(double s, double c, double a, double b, double* aOut, double* bOut);

#ifdef __cplusplus
}
#endif

#endif
