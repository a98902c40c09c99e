#include "ui/cli/ConsoleDesk.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "state/RunState.h"
#include "ui/StopSignals.h"

namespace {

constexpr auto kStatusEvery = std::chrono::milliseconds(250);

}  // namespace

ConsoleDesk::ConsoleDesk(const RunState& state)
    : state_(state), statusLine_(isatty(STDERR_FILENO) == 1), progress_(state) {
    InstallStopSignals();
}

ConsoleDesk::~ConsoleDesk() { RestoreStopSignals(); }

void ConsoleDesk::ProcessEvents() {
    progress_.StepDone();
    if (!statusLine_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastStatus_ >= kStatusEvery) DrawStatusLine(now);
}

void ConsoleDesk::DrawStatusLine(std::chrono::steady_clock::time_point now) {
    lastStatus_ = now;
    std::fprintf(stderr, "\r\033[K%s", progress_.Text(now).c_str());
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
    if (progress_.Scanning()) return;
    if (busy) {
        lastStatus_ = std::chrono::steady_clock::now();
        progress_.RunStarted(lastStatus_);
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
    const auto now = std::chrono::steady_clock::now();
    progress_.ScanAt(factor, factors, share, now);
    if (factors == 0) ClearStatusLine();
    else if (statusLine_ && now - lastStatus_ >= kStatusEvery) DrawStatusLine(now);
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
