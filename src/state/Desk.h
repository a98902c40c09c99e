// The window services the computation may call, and nothing more.
//
// The computation never touches a window toolkit: the Qt windows, the
// terminal front end and the tests' recording desk each implement this
// interface. All calls come from the program's main thread: the factors of
// an optimisation that run on threads of their own talk to desks of their
// own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/WindowFields.h"

enum class MessageIcon { Information, Exclamation, Critical };

// One filled circle of the solar-system picture, in the picture box's own
// coordinates (pixels, origin top left, y downwards).
struct Disc {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
    unsigned rgb = 0;  // 0xRRGGBB
};

// The outcome of an optimisation's scan as a table, for the window to
// show: a row per factor with the texts of its line in "OptInit.txt", the
// captions of the columns with their units, and the best factor by each
// score ("Bästa val"; empty when the scan did not end), and what the reader
// should know of them (a best factor at an end of the range).
struct ScanReport {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> best;  // a text per score column after the first
    std::vector<std::string> remarks;
};

class Desk {
public:
    virtual ~Desk() = default;

    // Lets the window system handle pending events (called once per step;
    // implementations may throttle it by wall time).
    virtual void ProcessEvents() = 0;
    // A modal message box: title, text and icon.
    virtual void ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) = 0;
    // A notice that needs no answer, one line: what the run does with what
    // it was given ("Slutdatum" empty, files already in the directory).
    // The terminal prints it as it prints a message; the window shows it
    // without stopping the run. By default it is an information message.
    virtual void ShowNotice(std::string_view title, std::string_view text) {
        ShowMessage(title, text, MessageIcon::Information);
    }
    // The busy (hourglass) pointer on or off.
    virtual void SetBusy(bool busy) = 0;
    // Writes the text of a named field of the solar-system window, a name
    // of kWindowFields (FieldName("txtR")).
    virtual void SetField(std::string_view name, std::string_view text) = 0;
    // The text of the body-number field txtPlanet.
    virtual std::string PlanetFieldText() = 0;
    // Replaces the picture with these filled circles, drawn in order.
    virtual void DrawPicture(const std::vector<Disc>& discs) = 0;
    // True once the user has asked the current run to stop.
    virtual bool StopRequested() = 0;
    // True where a refused start leaves the settings dialog open for
    // another "Starta" (the windows): the start command then keeps the run
    // state from before the preparation, to put it back. The terminal ends
    // at a refusal, so its start copies nothing.
    virtual bool OffersAnotherStart() const { return false; }
    // Progress of the optimisation's scan: factor `factor` of `factors` is
    // being integrated (with several at once: the work done, counted in
    // factors), `share` (0..1) of the whole scan is done; `factors` 0 when
    // the scan has ended. The window shows it in its title bar
    // ("Solsystemet – Optimering 3/10"), the terminal in its status line.
    virtual void ShowScanProgress(int factor, int factors, double share) = 0;
    // The scan's outcome when it has ended; the terminal has it in
    // "OptInit.txt" and shows nothing more.
    virtual void ShowScanReport(const ScanReport&) {}
};

// A desk that shows nothing: what a fresh run state talks to until a front
// end installs its own, and the base of a tool's desk that shows only some.
class SilentDesk : public Desk {
public:
    void ProcessEvents() override {}
    void ShowMessage(std::string_view, std::string_view, MessageIcon) override {}
    void SetBusy(bool) override {}
    void SetField(std::string_view, std::string_view) override {}
    std::string PlanetFieldText() override { return {}; }
    void DrawPicture(const std::vector<Disc>&) override {}
    bool StopRequested() override { return false; }
    void ShowScanProgress(int, int, double) override {}
};

// The desk of a state that no front end has taken over.
inline SilentDesk silentDesk;
