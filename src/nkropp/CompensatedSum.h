// Compensated summation of a running sum: the sum is kept as the rounded
// value and the rounding it has lost so far (the carry), and each new term
// is added together with that carry.
//
// The error of each addition is found exactly by Knuth's two-sum (The Art of
// Computer Programming, vol. 2, 4.2.2, Theorem B), which holds for operands
// of any magnitudes, so a term larger than the sum (a body near the origin)
// loses nothing either; carrying it into the next term is Kahan's
// compensated summation (Comm. ACM 8, 40, 1965). The represented value is
// sum + carry, with |carry| at most half a unit in the last place of sum.
//
// Six operations in a fixed order and no fused multiply-add: the same bits
// on every machine that rounds to nearest in double precision. Each
// function takes a double or a vector of doubles (GCC's vector extension),
// whose lanes then do the very operations of the double.
#pragma once

// sum + carry += term.
template <class T>
inline void CompensatedAdd(T& sum, T& carry, T term) {
    const T y = term + carry;
    const T t = sum + y;
    const T z = t - sum;
    carry = (sum - (t - z)) + (y - z);
    sum = t;
}

// t = fl(a + b) and e, the exact rounding error: a + b = t + e.
template <class T>
inline T TwoSum(T a, T b, T& e) {
    const T t = a + b;
    const T z = t - a;
    e = (a - (t - z)) + (b - z);
    return t;
}

// Veltkamp's split: a = hi + lo exactly, each half with at most 26
// significant bits, so that a product of two halves is exact (Dekker 1971,
// Numer. Math. 18, 224).
template <class T>
inline void Split(T a, T& hi, T& lo) {
    const T c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// p = fl(a b) and e, its exact rounding error: a b = p + e (Dekker's
// two-product, without a fused multiply-add), with a already split.
template <class T>
inline T TwoProduct(double a, double aHi, double aLo, T b, T& e) {
    const T p = a * b;
    T bHi, bLo;
    Split(b, bHi, bLo);
    e = ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo;
    return p;
}

inline double TwoProduct(double a, double b, double& e) {
    double aHi, aLo;
    Split(a, aHi, aLo);
    return TwoProduct(a, aHi, aLo, b, e);
}

// A factor and its two halves (Split), for many products by it.
struct SplitFactor {
    double value, hi, lo;
    explicit SplitFactor(double a) : value(a) { Split(a, hi, lo); }
};

// fl(h2 T) for T = S + u, and the rest that makes it h2 (S + u) to about
// twice double precision: the error of the sum and of the product.
template <class V>
inline V ScaledSum(const SplitFactor& h2, V S, V u, V& rest) {
    V sumError, productError;
    const V T = TwoSum(S, u, sumError);
    const V x = TwoProduct(h2.value, h2.hi, h2.lo, T, productError);
    rest = productError + h2.value * sumError;
    return x;
}
