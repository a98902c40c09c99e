/* nkropp: the force library. Pairwise force sums, figure forces, two plane
 * rotations and the Gauss-Jackson predictor and corrector.
 *
 * Plain C interface: 32-bit ints and doubles by value, arrays as pointers to
 * element 0. Per-body arrays hold bodies 1..n (element 0 unused), n <= 20,
 * in 21 elements: the Gauss-Jackson calls may read (never write) the
 * elements beyond n, for the lanes of vector code that no result takes.
 * The 2-D tables are N x N doubles (N = 21) stored column by column, element
 * (i, j) at i + N*j; per-body tables of a few columns (bodyRadius) likewise
 * at i + N*c. Units: km, s, km^3/s^2; frame: ecliptic and equinox of J2000.
 * No call allocates, keeps state or reports an error; sums run in a fixed
 * order, so equal inputs give equal bits. */
#ifndef NKROPP_H
#define NKROPP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Newtonian point-mass attraction of every body on every body, bodies 1..n.
 *
 * Given: positions posX..posZ (km), bodyGM (km^3/s^2).
 * Returns: bodyDist(i, j) = bodyDist(j, i) = r (km), diagonal 0;
 *   pairAccX(i, j) = GM_j (x_j - x_i) / r^3, the pull of j on i (km/s^2),
 *   y and z alike, diagonal 0; accX(i) = sum over j of pairAccX(i, j).
 *
 * Notes:
 * 1. Each pair i < j is visited once, in increasing i, then j: dx = x_j - x_i,
 *    r = sqrt(dx^2 + dy^2 + dz^2), r^3 = (r r) r and q = 1 / r^3 (one square
 *    root and one division), then pairAccX(i, j) = (GM_j q) dx and
 *    pairAccX(j, i) = -(GM_i q) dx.
 * 2. accX(i) receives its terms in increasing j, starting from 0, so it
 *    equals the sum of row i of the pair table in that order, bit for bit.
 * 3. Coincident bodies give r = 0 and non-finite accelerations. */
void NewtonAll(int32_t n, int32_t N,
               const double* posX, const double* posY, const double* posZ,
               const double* bodyGM, double* bodyDist,
               double* pairAccX, double* pairAccY, double* pairAccZ,
               double* accX, double* accY, double* accZ);

/* NewtonAll without the pair tables: bodyDist and accX..accZ exactly as
 * NewtonAll fills them, bit for bit, for the callers that read no pair
 * table. */
void NewtonAcc(int32_t n, int32_t N,
               const double* posX, const double* posY, const double* posZ,
               const double* bodyGM, double* bodyDist,
               double* accX, double* accY, double* accZ);

/* NewtonAll and NewtonAcc of positions that carry their rounding: body i is
 * at posX[i] + carryX[i] (the carries of compensated updates, or the
 * rounding of a position computed to more than double precision), and each
 * difference is formed as dx = (x_j - x_i) + (c_j - c_i) before the rest of
 * note 1 of NewtonAll. A small separation of two far bodies (the Moon from
 * the Earth) then keeps the digits the rounded positions cut off. */
void NewtonAllK(int32_t n, int32_t N,
                const double* posX, const double* posY, const double* posZ,
                const double* carryX, const double* carryY, const double* carryZ,
                const double* bodyGM, double* bodyDist,
                double* pairAccX, double* pairAccY, double* pairAccZ,
                double* accX, double* accY, double* accZ);

void NewtonAccK(int32_t n, int32_t N,
                const double* posX, const double* posY, const double* posZ,
                const double* carryX, const double* carryY, const double* carryZ,
                const double* bodyGM, double* bodyDist,
                double* accX, double* accY, double* accZ);

/* Post-Newtonian point-mass correction: adds to accX..accZ the
 * Einstein-Infeld-Hoffmann acceleration, less its Newtonian part, of each
 * body i due to every j with relPair(i, j) != 0.
 *
 * Given: relPair (N x N, 32-bit); positions (km); relVelX..relVelZ, the
 *   velocities relative to the barycentre (km/s); bodyGM; bodyDist and the
 *   pair tables as NewtonAll (and the figure terms) left them; accX..accZ,
 *   the accelerations a_j of the equations below, read as they are on entry.
 * Returns: accX..accZ increased by the correction (km/s^2).
 *
 * Notes:
 * 1. The equations are those of the JPL ephemerides with beta = gamma = 1
 *    (Newhall, Standish & Williams 1983, A&A 125, 150; Moyer 2003, JPL
 *    Deep-Space Communications and Navigation Series 2, eq. 4-26):
 *      da_i = sum_j pairAcc(i, j) B_ij / c^2
 *           + sum_j GM_j / r^3 [(r_i - r_j).(4 v_i - 3 v_j)] (v_i - v_j) / c^2
 *           + sum_j 7/2 GM_j a_j / r / c^2,
 *      B_ij = -4 U_i - U_j + v_i^2 + 2 v_j^2 - 4 v_i.v_j
 *             - 3/2 [(r_i - r_j).v_j / r]^2 + 1/2 (r_j - r_i).a_j,
 *    where U_i = sum over all k != i of GM_k / r_ik and the sums over j take
 *    the pairs of relPair only; c = 299792.458 km/s.
 * 2. The potential sums are formed once per body (one division per pair), so
 *    the call is O(n^2). */
void EinsteinAll(int32_t n, int32_t N, const int32_t* relPair,
                 const double* posX, const double* posY, const double* posZ,
                 const double* relVelX, const double* relVelY, const double* relVelZ,
                 const double* bodyGM, const double* bodyDist,
                 const double* pairAccX, const double* pairAccY, const double* pairAccZ,
                 double* accX, double* accY, double* accZ);

/* Acceleration of point mass i by the figure of body k, and the reaction.
 *
 * Given: k, i (body numbers), N; entry k of the orientation arrays (sine and
 *   cosine of minus the tilt, of the spin node, of the orbit plane's
 *   inclination and node: the turns that carry k's equator frame to the
 *   integration frame); positions (km), bodyDist, bodyRadius ((k, 1) the
 *   reference radius R, km), bodyGM and the coefficients J2, J3, J4, C22,
 *   S22 of body k (unnormalised); w, the angle of k's prime meridian from the
 *   x axis of its equator frame (degrees).
 * Returns: figureAccI[1..3], the acceleration of i (km/s^2), and
 *   figureAccK[1..3] = -(GM_i / GM_k) figureAccI, the reaction on k; both in
 *   the integration frame.
 *
 * Notes:
 * 1. The potential, beyond the point mass, at rho = r_i - r_k in k's
 *    body-fixed frame (x, y, z), u = z / r the sine of the latitude:
 *      U = -GM_k / r sum_{n=2..4} J_n (R/r)^n P_n(u)
 *          + 3 GM_k R^2 [C22 (x^2 - y^2) + 2 S22 x y] / r^5,
 *    with the Legendre polynomials P_n; the acceleration is its gradient,
 *      sum_n GM_k J_n (R/r)^n / r^2 {[(n+1) P_n + u P_n'] rho/r - P_n' e_z}
 *      + 3 GM_k R^2 [grad Q / r^5 - 5 Q rho / r^7].
 *    (Montenbruck & Gill, Satellite Orbits, 2000, sect. 3.2.)
 * 2. rho is carried into k's equator frame by undoing the five turns of the
 *    orientation chain in reverse order, then into the body-fixed frame by a
 *    turn of -w about z; the acceleration goes back the same way. r is
 *    bodyDist(i, k). */
void ZonHarm(int32_t k, int32_t i, int32_t N,
             const double* sinTilt, const double* cosTilt,
             const double* sinSpinNode, const double* cosSpinNode,
             const double* sinPlaneIncl, const double* cosPlaneIncl,
             const double* sinPlaneNode, const double* cosPlaneNode,
             const double* posX, const double* posY, const double* posZ,
             const double* bodyDist, const double* bodyRadius, const double* bodyGM,
             const double* bodyJ2, const double* bodyJ3, const double* bodyJ4,
             const double* bodyC22, const double* bodyS22, double w,
             double* figureAccK, double* figureAccI);

/* Positive turn of the vector (a, b) by the angle of sine s and cosine c:
 * aOut = c*a - s*b, bOut = s*a + c*b. RotX turns (y, z), RotZ turns (x, y);
 * they are the same arithmetic under two names. */
void RotX(double s, double c, double a, double b, double* aOut, double* bOut);
void RotZ(double s, double c, double a, double b, double* aOut, double* bOut);

/* Predictor of the eighth-order Gauss-Jackson method in summed ordinate form
 * (Berry & Healy 2004, J. Astronaut. Sci. 52, 331), bodies 1..n.
 *
 * Given: h (s), h2 = h*h (s^2); the first sums sum1X..sum1Z and second sums
 *   sum2X..sum2Z at the newest window point; the acceleration windows
 *   accWinX..accWinZ (km/s^2), each a ring of 9 rows of N doubles, body i of
 *   row r at i + N*r: window point k = -4..4 (4 the newest) is row
 *   (oldest + k + 4) mod 9, oldest = 0..8 the same for the three axes.
 * Returns: the second sums advanced to the point one step beyond the window,
 *   S <- S + s + f_4/2, and the predicted state there:
 *   vel = h (s + f_4/2 + sum_k b(5, k) f_k) (km/s),
 *   pos = h2 (S + sum_k a(5, k) f_k) (km).
 *
 * Notes:
 * 1. a and b are the Gauss-Jackson and summed-Adams ordinate coefficients of
 *    the eighth order, row j = 5; the sums over k = -4..4 run in that order.
 * 2. The state is in the frame of the sums (the frame of the start-up); the
 *    call reads no position or velocity. */
void GJ8P(int32_t n, int32_t N, int32_t oldest, double h, double h2,
          double* posX, double* posY, double* posZ,
          double* velX, double* velY, double* velZ,
          const double* sum1X, const double* sum1Y, const double* sum1Z,
          double* sum2X, double* sum2Y, double* sum2Z,
          const double* accWinX, const double* accWinY, const double* accWinZ);

/* Corrector of the same method, after the forces at the predicted state.
 *
 * Given: as GJ8P, then accX..accZ, the accelerations at the predicted state.
 * Returns: the new accelerations in the oldest row, which becomes the
 *   window's newest point: the window moves one step on and its oldest point
 *   is now row (oldest + 1) mod 9, which the caller passes next; the first
 *   sums advanced, s <- s + (f_3 + f_4)/2 on the moved window; and the
 *   corrected state vel = h (s + sum_k b(4, k) f_k),
 *   pos = h2 (S + sum_k a(4, k) f_k).
 *
 * Notes:
 * 1. The forces are not evaluated again: the newest point keeps the
 *    accelerations of the predicted state. */
void GJ8C(int32_t n, int32_t N, int32_t oldest, double h, double h2,
          double* posX, double* posY, double* posZ,
          double* velX, double* velY, double* velZ,
          double* sum1X, double* sum1Y, double* sum1Z,
          const double* sum2X, const double* sum2Y, const double* sum2Z,
          double* accWinX, double* accWinY, double* accWinZ,
          const double* accX, const double* accY, const double* accZ);

/* GJ8P and GJ8C with compensated sums, for long runs at the limit of double
 * precision: the first and second sums keep the rounding they have lost in
 * carry arrays (carry1X.. with the first sums, carry2X.. with the second,
 * bodies 1..n, 0 after a start-up), so that their rounding does not
 * accumulate over the steps.
 *
 * Notes:
 * 1. Each sum is advanced by compensated summation: the increment plus the
 *    carry is added in one rounding, and the exact error of that addition
 *    (Knuth's two-sum) becomes the new carry (Kahan 1965, Comm. ACM 8, 40).
 *    The predictor advances S + C by s + (c + f_4/2), the corrector s + c by
 *    (f_3 + f_4)/2.
 * 2. The state takes the carries in: vel = h (s + ((f_4/2 + sum_b) + c)) in
 *    the predictor and h (s + (sum_b + c)) in the corrector,
 *    pos = h2 (S + (sum_a + C)) in both.
 * 3. posRestX..posRestZ receive the rounding of each position: x + rest is
 *    h2 (S + (sum_a + C)) to about twice double precision (the error of the
 *    sum and Dekker's exact error of the product), the carry of the
 *    position that NewtonAllK takes into the pair differences.
 * 4. A fixed order of operations and no fused multiply-add: the same bits
 *    for the same inputs. */
void GJ8PK(int32_t n, int32_t N, int32_t oldest, double h, double h2,
           double* posX, double* posY, double* posZ,
           double* posRestX, double* posRestY, double* posRestZ,
           double* velX, double* velY, double* velZ,
           const double* sum1X, const double* sum1Y, const double* sum1Z,
           const double* carry1X, const double* carry1Y, const double* carry1Z,
           double* sum2X, double* sum2Y, double* sum2Z,
           double* carry2X, double* carry2Y, double* carry2Z,
           const double* accWinX, const double* accWinY, const double* accWinZ);

void GJ8CK(int32_t n, int32_t N, int32_t oldest, double h, double h2,
           double* posX, double* posY, double* posZ,
           double* posRestX, double* posRestY, double* posRestZ,
           double* velX, double* velY, double* velZ,
           double* sum1X, double* sum1Y, double* sum1Z,
           double* carry1X, double* carry1Y, double* carry1Z,
           const double* sum2X, const double* sum2Y, const double* sum2Z,
           const double* carry2X, const double* carry2Y, const double* carry2Z,
           double* accWinX, double* accWinY, double* accWinZ,
           const double* accX, const double* accY, const double* accZ);

#ifdef __cplusplus
}
#endif

#endif
