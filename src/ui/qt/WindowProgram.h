// The program with its windows: one run state, the Qt desk, the settings
// dialog frmVal and, from the first "Starta", the solar-system window
// frmTav. The main loop runs on the window thread, inside the handler of
// the command that started it, and lets the window system work between its
// steps.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "state/RunState.h"
#include "text/OutputFiles.h"
#include "ui/qt/QtDesk.h"

class QSocketNotifier;
class frmTav;
class frmVal;

class WindowProgram {
public:
    // Loads the dialog from the settings file (its Form_Load). Where that
    // ends the program, ProgramEnd is thrown, as everywhere.
    explicit WindowProgram(const std::string& settingsPath = "Tav.ini");
    ~WindowProgram();
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    RunState& State() { return *state_; }
    QtDesk& Desk() { return desk_; }
    frmVal& Dialog() { return *dialog_; }
    // Null until the first run starts.
    frmTav* Window() { return window_.get(); }

    // Shows the settings dialog, the program's first window.
    void Show();

    // Runs one handler of the program's logic. An exception must not cross
    // the window system's event loop: the program's own end (ProgramEnd)
    // and any fault nothing else caught (after a message) end the program
    // here with their exit status.
    void Guarded(const std::function<void()>& handler);

    // Where the start command hides the dialog: creates the solar-system
    // window (its Form_Load) the first time, and shows it.
    void ShowSolarSystemWindow();

    // "Slut" or a window closed: outside a run the program ends at once;
    // during a run the run is asked to stop after its step, and the program
    // ends when the run has made its end-of-run actions (RunEnded).
    void RequestEnd();
    // A run started by a command has returned.
    void RunEnded();

    // From now on Ctrl-C and SIGTERM end the program as "Slut" does (during
    // a run, after its step and its end-of-run actions), say where the run
    // stopped on standard error, and leave with 130 or 143
    // (ui/StopSignals.h).
    void ListenForStopSignals();

    // Hides both windows and passes this exit status to what SetOnEnd gave.
    void End(int exitCode);
    // What ending the program does besides (RunWindows: leave the event loop).
    void SetOnEnd(std::function<void(int exitCode)> onEnd) { onEnd_ = std::move(onEnd); }
    // The exit status the program has ended with, if it has.
    std::optional<int> EndCode() const { return endCode_; }

private:
    // Ends with the run's status: 1 after a fault, else what a signal asked.
    void EndAfterRun();

    std::unique_ptr<RunState> state_;
    QtDesk desk_;
    OutputFiles files_;  // kept open while a run goes on; the lock of the output directory
    std::unique_ptr<frmVal> dialog_;
    std::unique_ptr<frmTav> window_;
    bool endAfterRun_ = false;
    // The ending asked for by a signal: 130 or 143, else 0.
    int signalExit_ = 0;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    int signalPipe_[2] = {-1, -1};
    std::optional<int> endCode_;
    std::function<void(int)> onEnd_;
};

// "tav" without --batch: the windows, when there is a display to show them
// on. Without one, says so in Swedish, points to "tav --batch" and returns 2.
// argc and argv as main was given them (Qt takes its own options from them).
int RunWindows(int& argc, char** argv);
