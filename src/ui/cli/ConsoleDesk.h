// The window services of the terminal front end.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "state/Desk.h"
#include "ui/RunProgress.h"

struct RunState;

// Message boxes go to standard error as one line "tav: title: text" (the
// title left out when it is the program's name, "Tav"); the fields of the
// solar-system window are kept for the end report; the last picture is kept
// for a file; Ctrl-C or SIGTERM asks the run to stop (a second signal ends
// the program at once, ui/StopSignals.h). On a terminal a status line on standard error shows the model
// time, the share of the run done, steps per second and the time left,
// refreshed a few times a second; during an optimisation's scan it shows
// the scan instead ("Optimering 3/10", the share done, the time left).
class ConsoleDesk final : public Desk {
public:
    // state: the run whose progress the status line shows.
    explicit ConsoleDesk(const RunState& state);
    ~ConsoleDesk() override;
    ConsoleDesk(const ConsoleDesk&) = delete;
    ConsoleDesk& operator=(const ConsoleDesk&) = delete;

    void ProcessEvents() override;
    void ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) override;
    void SetBusy(bool busy) override;
    void SetField(std::string_view name, std::string_view text) override;
    std::string PlanetFieldText() override;
    void DrawPicture(const std::vector<Disc>& discs) override;
    bool StopRequested() override;
    void ShowScanProgress(int factor, int factors, double share) override;

    // What the user typed into "Planet:".
    void SetPlanetField(std::string text);
    // The window's figures that the runs have computed, one "caption: value
    // unit" line each, in the window's order.
    std::string FieldReport() const;
    // The picture last drawn.
    const std::vector<Disc>& Picture() const { return picture_; }

private:
    void DrawStatusLine(std::chrono::steady_clock::time_point now);
    void ClearStatusLine();

    const RunState& state_;
    std::map<std::string, std::string, std::less<>> fields_;
    std::string planetField_;
    std::vector<Disc> picture_;
    bool statusLine_ = false;  // standard error is a terminal
    bool statusShown_ = false;
    std::chrono::steady_clock::time_point lastStatus_;
    RunProgress progress_;
};
