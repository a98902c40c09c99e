// The optimisation of the bundled data against the bundled DE405 reference
// positions of Mars (36 samples 10 days apart) with "GJ8" at 60 s: the ten
// distance sums are smooth in f, a parabola to the round-off of the
// integration. Labelled "long": ten model years of steps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "support/LoadedDialog.h"
#include "support/TabFields.h"
#include "text/NumberText.h"

namespace {

// The least-squares parabola a + b x + c x^2 through the points, and the
// root mean square of what it leaves.
double ParabolaResidual(const std::vector<double>& x, const std::vector<double>& y) {
    // Normal equations, solved by Cramer's rule (x is centred, so they are
    // well conditioned).
    std::array<double, 5> p{};  // sums of x^0 .. x^4
    std::array<double, 3> q{};  // sums of y x^0 .. y x^2
    for (std::size_t i = 0; i < x.size(); ++i)
        for (int k = 0; k < 5; ++k) {
            p[static_cast<std::size_t>(k)] += std::pow(x[i], k);
            if (k < 3) q[static_cast<std::size_t>(k)] += y[i] * std::pow(x[i], k);
        }
    const auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double m = det(p[0], p[1], p[2], p[1], p[2], p[3], p[2], p[3], p[4]);
    const double a = det(q[0], p[1], p[2], q[1], p[2], p[3], q[2], p[3], p[4]) / m;
    const double b = det(p[0], q[0], p[2], p[1], q[1], p[3], p[2], q[2], p[4]) / m;
    const double c = det(p[0], p[1], q[0], p[1], p[2], q[1], p[2], p[3], q[2]) / m;
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) sum += std::pow(y[i] - (a + b * x[i] + c * x[i] * x[i]), 2);
    return std::sqrt(sum / static_cast<double>(x.size()));
}

}  // namespace

TEST(LongOptimera, DistanceSumsAgainstDe405LieOnAParabolaInTheFactor) {
    LoadedDialog program({"metod=GJ8"});
    program.d.txtSlut = "2007-09-01";
    program.d.Box("chkSkrivKoord") = false;
    program.d.Box("chkOptimera") = true;
    ASSERT_EQ(cmdStart_Click(*program.s, program.d), StartResult::Ran);
    ASSERT_FALSE(program.s->loop.runFailed);

    const std::vector<Fields> lines = TabFileLines((program.dir.path() / "OptInit.txt").string());
    ASSERT_EQ(lines.size(), 11u);
    std::vector<double> x, sums;
    for (std::size_t k = 0; k < 10; ++k) {
        x.push_back((ParseNumber(lines[k][0]) - 8.65e-11) / 1e-12);  // -4.5 .. 4.5
        sums.push_back(ParseNumber(lines[k][3]));
    }
    // Every sum is of 36 squared errors of a few tenths of a km; they grow
    // with f over the whole scan.
    for (std::size_t k = 1; k < 10; ++k) EXPECT_GT(sums[k], sums[k - 1]) << k;
    const double range = sums[9] - sums[0];
    EXPECT_GT(range, 0.05 * sums[0]);
    // What the parabola leaves is the round-off of ten model years of steps,
    // below a per cent of the range.
    EXPECT_LT(ParabolaResidual(x, sums), 0.01 * range);
    EXPECT_EQ(lines[10][0], "Bästa val 8,2E-11");
}
