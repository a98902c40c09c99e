#include "ui/cli/ConsoleDesk.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "astro/DateText.h"
#include "state/RunState.h"
#include "text/NumberText.h"
#include "ui/StopSignals.h"

namespace {

constexpr auto kStatusEvery = std::chrono::milliseconds(250);

std::string Clock(double seconds) {
    const auto total = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

}  // namespace

ConsoleDesk::ConsoleDesk(const RunState& state) : state_(state), statusLine_(isatty(STDERR_FILENO) == 1) {
    InstallStopSignals();
}

ConsoleDesk::~ConsoleDesk() { RestoreStopSignals(); }

void ConsoleDesk::ProcessEvents() {
    ++stepsDone_;
    if (!statusLine_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastStatus_ >= kStatusEvery) DrawStatusLine(now);
}

void ConsoleDesk::DrawStatusLine(std::chrono::steady_clock::time_point now) {
    lastStatus_ = now;
    if (!scan_.empty()) {
        const double wall = std::chrono::duration<double>(now - scanStart_).count();
        const std::string left = scanShare_ > 0 ? Clock(wall * (1 - scanShare_) / scanShare_) : "-";
        const std::string percent = FormatPattern(100 * scanShare_, "0.0");
        std::fprintf(stderr, "\r\033[K%s  %5s %%  kvar %s", scan_.c_str(), percent.c_str(), left.c_str());
        std::fflush(stderr);
        statusShown_ = true;
        return;
    }
    const double wall = std::chrono::duration<double>(now - runStart_).count();
    const double rate = wall > 0 ? stepsDone_ / wall : 0;
    const double share = runSteps_ > 0 ? 100.0 * stepsDone_ / runSteps_ : 100.0;
    const std::string left = rate > 0 ? Clock((runSteps_ - stepsDone_) / rate) : "-";
    const std::string date = FormatDayOffset(state_, state_.elapsedDays, "YYYY-MM-DD HH:MI", "CT");
    const std::string percent = FormatPattern(share, "0.0");
    std::fprintf(stderr, "\r\033[KTid %s  %5s %%  %.0f steg/s  kvar %s", date.c_str(), percent.c_str(), rate,
                 left.c_str());
    std::fflush(stderr);
    statusShown_ = true;
}

void ConsoleDesk::ClearStatusLine() {
    if (!statusShown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    statusShown_ = false;
}

void ConsoleDesk::ShowMessage(std::string_view title, std::string_view text, MessageIcon) {
    ClearStatusLine();
    // The program's own name as a title says nothing on its own terminal.
    const std::string head = title == "Tav" ? std::string() : std::string(title) + ": ";
    std::fprintf(stderr, "tav: %s%.*s\n", head.c_str(), static_cast<int>(text.size()), text.data());
}

void ConsoleDesk::SetBusy(bool busy) {
    // A scan's line stays through the runs of its factors.
    if (!scan_.empty()) return;
    if (busy) {
        runStart_ = lastStatus_ = std::chrono::steady_clock::now();
        runSteps_ = state_.stepCount;
        stepsDone_ = 0;
    } else {
        ClearStatusLine();
    }
}

void ConsoleDesk::SetField(std::string_view name, std::string_view text) { fields_[std::string(name)] = text; }

std::string ConsoleDesk::PlanetFieldText() { return planetField_; }

void ConsoleDesk::SetPlanetField(std::string text) {
    planetField_ = std::move(text);
    fields_[std::string(FieldName("txtPlanet"))] = planetField_;
}

void ConsoleDesk::DrawPicture(const std::vector<Disc>& discs) { picture_ = discs; }

bool ConsoleDesk::StopRequested() { return StopSignal() != 0; }

void ConsoleDesk::ShowScanProgress(int factor, int factors, double share) {
    if (factors == 0) {
        scan_.clear();
        ClearStatusLine();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (scan_.empty()) scanStart_ = now;
    scan_ = "Optimering " + std::to_string(factor) + "/" + std::to_string(factors);
    scanShare_ = share;
    if (statusLine_ && now - lastStatus_ >= kStatusEvery) DrawStatusLine(now);
}

std::string ConsoleDesk::FieldReport() const {
    std::string report;
    for (const WindowField& f : kWindowFields) {
        const auto it = fields_.find(f.name);
        if (it == fields_.end() || it->second.empty() || (f.needsPlanetData && !state_.berplanetdata)) continue;
        if (!f.heading.empty()) report.append(f.heading).append(", ");
        report.append(f.caption).append(": ").append(it->second);
        if (!f.unit.empty()) report.append(" ").append(f.unit);
        report += "\n";
    }
    return report;
}
