// The window services of the Qt windows.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "state/Desk.h"
#include "ui/RunProgress.h"

class frmTav;

// Message boxes over the window in front; notices in the window's status
// bar and notes (those given before the window is made, once it is); the busy pointer and a disabled "Nästa" while a run goes on; the
// figures the main loop writes, kept and shown in their boxes each time the
// window system gets its turn (at most every 20 ms of wall time during a
// run, at once otherwise), and the run's progress in the status bar with
// them; the picture in picTav; the optimisation's progress in the window's
// title and status bar; the stop that "Slut" or closing a window asks for.
class QtDesk final : public Desk {
public:
    // state: the run whose progress the status bar shows.
    explicit QtDesk(const RunState& state) : progress_(state) {}

    void ShowNotice(std::string_view title, std::string_view text) override;
    void ProcessEvents() override;
    void ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) override;
    void SetBusy(bool busy) override;
    void SetField(std::string_view name, std::string_view text) override;
    std::string PlanetFieldText() override { return planetField_; }
    void DrawPicture(const std::vector<Disc>& discs) override;
    bool StopRequested() override { return stopRequested_; }
    bool OffersAnotherStart() const override { return true; }
    void ShowScanProgress(int factor, int factors, double share) override;
    void ShowScanReport(const ScanReport& report) override;

    // The settings dialog: the parent of messages until the window shows.
    void SetDialog(QWidget* dialog) { dialog_ = dialog; }
    // The solar-system window, whose boxes and picture the desk writes.
    void SetWindow(frmTav* window);
    // "Slut" or a window closed during a run: the run stops after its step.
    void RequestStop() { stopRequested_ = true; }
    // The notices of a start the dialog refused: the window never showed.
    void DropPendingNotices() { pendingNotices_.clear(); }
    // The text of txtPlanet, as the user has entered it.
    void SetPlanetFieldText(std::string text) { planetField_ = std::move(text); }

private:
    // A value box with the text the main loop last wrote into it.
    struct FieldText {
        std::string_view name;
        QLineEdit* box;
        std::string text;
        bool shown = true;
    };
    void ShowFields();
    void ShowProgress();

    QWidget* dialog_ = nullptr;
    frmTav* window_ = nullptr;
    std::vector<FieldText> fields_;
    std::string planetField_;
    // Notices given before the window was made: shown in it when it is.
    std::vector<std::pair<std::string, std::string>> pendingNotices_;
    bool busy_ = false;
    bool stopRequested_ = false;
    std::chrono::steady_clock::time_point lastEvents_{};
    RunProgress progress_;
};
