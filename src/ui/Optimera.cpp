#include "ui/Optimera.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>
#include <vector>

#include "run/RunIntegration.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"
#include "text/OutputFiles.h"
#include "ui/FactorScan.h"
#include "ui/MarsReference.h"

namespace {

constexpr const char* kOptInit = "OptInit.txt";

// The four scores, in the order of a factor's line, with the captions and
// units the window shows them under.
struct Score {
    double FactorScores::*score;
    std::string_view caption, name;
};
constexpr std::array<Score, 4> kScores{{
    {&FactorScores::distanceSum, "Avståndssumma (km²)", "avståndssumman"},
    {&FactorScores::longitudeSum, "Longitudsumma (grader²)", "longitudsumman"},
    {&FactorScores::maxDistance, "Största avstånd (km)", "det största avståndet"},
    {&FactorScores::maxLongitude, "Största longitudskillnad (grader)", "den största longitudskillnaden"},
}};

// A best factor at an end of the scanned range may have a better one
// beyond it: said score by score.
std::vector<std::string> BestAtAnEnd(std::span<const FactorScores> scores) {
    std::vector<std::string> remarks;
    const std::array<std::size_t, 4> best = BestFactors(scores);
    for (std::size_t k = 0; k < best.size(); ++k) {
        if (scores.size() < 2 || (best[k] != 0 && best[k] != scores.size() - 1)) continue;
        remarks.push_back("Bästa faktorn för " + std::string(kScores[k].name) + ", f = " +
                          NumText(scores[best[k]].factor) + ", ligger vid " + (best[k] == 0 ? "början" : "slutet") +
                          " av det genomsökta intervallet: en bättre kan ligga utanför det.");
    }
    return remarks;
}

}  // namespace

bool ReadyToOptimise(RunState& s) {
    if (s.antp < kMars) {
        s.desk->ShowMessage("Optimera",
                            "Optimeringen skalar Mars begynnelsehastighet, men Mars (kropp 7) integreras inte: antp = " +
                                std::to_string(s.antp) + ".",
                            MessageIcon::Exclamation);
        return false;
    }
    return ReadMarsReference(s);
}

std::string FactorLine(const FactorScores& f) {
    return NumText(f.factor) + "\t0\t0\t" + NumText(f.distanceSum) + "\t" + NumText(f.longitudeSum) + "\t" +
           NumText(f.maxDistance) + "\t" + NumText(f.maxLongitude);
}

std::array<std::size_t, 4> BestFactors(std::span<const FactorScores> scores) {
    std::array<std::size_t, 4> best{};
    for (std::size_t k = 0; k < kScores.size(); ++k) {
        double smallest = 1e99;
        best[k] = scores.size();
        for (std::size_t i = 0; i < scores.size(); ++i)
            if (scores[i].*kScores[k].score < smallest) {
                smallest = scores[i].*kScores[k].score;
                best[k] = i;
            }
    }
    return best;
}

std::string BestChoiceLine(std::span<const FactorScores> scores) {
    std::string line = "Bästa val ";
    const std::array<std::size_t, 4> best = BestFactors(scores);
    for (std::size_t k = 0; k < best.size(); ++k) {
        if (k > 0) line += '\t';
        line += NumText(best[k] < scores.size() ? scores[best[k]].factor : 0);
    }
    return line;
}

ScanReport MakeScanReport(std::span<const FactorScores> scores, bool complete) {
    ScanReport report;
    report.columns.push_back("f");
    for (const Score& score : kScores) report.columns.push_back(std::string(score.caption));
    for (const FactorScores& f : scores) {
        std::vector<std::string> row{NumText(f.factor)};
        for (const Score& score : kScores) row.push_back(NumText(f.*score.score));
        report.rows.push_back(std::move(row));
    }
    if (!complete) return report;
    for (const std::size_t b : BestFactors(scores))
        report.best.push_back(b < scores.size() ? NumText(scores[b].factor) : std::string());
    report.remarks = BestAtAnEnd(scores);
    return report;
}

void Optimera(RunState& s) {
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t intervalSteps = RoundToInteger(86400 / std::fabs(s.stepSeconds) * std::fabs(s.outputInterval));
    s.stepCount = intervalSteps;

    const std::span<const double> factors = kOptimisationFactors;
    const auto intervals = static_cast<std::int64_t>(s.opt.reference.size());
    const std::int64_t allIntervals = intervals * static_cast<std::int64_t>(factors.size());
    const int count = static_cast<int>(factors.size());
    std::vector<FactorScores> scores;
    const ScanHooks hooks{
        .factorDone =
            [&](const FactorScores& f) {
                AppendLine(s, kOptInit, FactorLine(f));
                scores.push_back(f);
                return !s.appendFailed;
            },
        .progress =
            [&](std::int64_t done) {
                const auto factor = static_cast<int>(std::min<std::int64_t>(count, done / intervals + 1));
                s.desk->ShowScanProgress(factor, count, static_cast<double>(done) / allIntervals);
            },
    };

    CheckReferenceDates(s);
    if (s.långtidber)
        s.desk->ShowNotice("Optimera",
                           "Optimeringens körningar är försök och sparar inte PlanetPos.txt: en långtidskedja i "
                           "datakatalogen fortsätter från den fil som fanns före optimeringen.");
    hooks.progress(0);
    const int threads = ScanThreads(s, factors.size());
    bool complete;
    s.loop.trialRun = true;
    if (threads == 1) {
        complete = ScanOneAfterAnother(s, factors, intervalSteps, hooks);
    } else {
        if (const std::string leftOut = OutputsLeftOutSideBySide(s); !leftOut.empty())
            s.desk->ShowNotice("Optimera", "Faktorerna körs samtidigt, " + std::to_string(threads) +
                                               " åt gången, så de här utdata skrivs inte under optimeringen: " +
                                               leftOut + ". Med en faktor åt gången skrivs de.");
        complete = ScanSideBySide(s, factors, intervalSteps, threads, hooks);
    }
    s.loop.trialRun = false;
    if (complete) AppendLine(s, kOptInit, BestChoiceLine(scores));
    if (s.outputFiles) s.outputFiles->CloseAll();
    s.loop.runFailed = s.loop.runFailed || s.appendFailed;
    s.desk->ShowScanProgress(0, 0, 1);
    ShowRunTime(s, start);
    const ScanReport report = MakeScanReport(scores, complete);
    for (const std::string& remark : report.remarks) s.desk->ShowNotice("Optimera", remark);
    s.desk->ShowScanReport(report);
}
