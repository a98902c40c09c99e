// frmTav, the solar-system window "Solsystemet": the column of labelled
// figures that the main loop fills, each with its unit beside it, the body-number field with its place
// and magnitude, the scrollable picture, the commands "Nästa", "Slut",
// "Spara bild…" and "Hela bilden", the notes the run gives, and a status
// bar with the run's progress. Laid out in twips as the program always was
// (15 twips a pixel at 96 dpi, scaled with the screen's logical dpi).
//
// The picture can be zoomed (the wheel about the cursor; "+", "-" and "0"
// about the Sun) and panned (dragging it, or the scroll bars, whose range
// is the zoomed picture's). Over the view lie its caption, legend and scale
// bar, which "Spara bild…" writes with it.
#pragma once

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

#include "state/WindowFields.h"
#include "ui/PictureFile.h"
#include "ui/qt/PictureBox.h"
#include "ui/qt/PictureNotes.h"
#include "ui/qt/PlotWindow.h"
#include "ui/qt/ScanReportDialog.h"

class WindowProgram;

class frmTav final : public QWidget {
public:
    // A value box of the window with the name the main loop writes it by.
    struct Field {
        std::string_view name;
        QLineEdit* box;
        QLabel* unit;  // the unit beside it (kWindowFields), or null
    };

    // Form_Load: builds and sizes the window and its picture, and gives the
    // picture its scale (SizeSolarSystemPicture).
    explicit frmTav(WindowProgram& program);

    // Every value box the main loop writes, in the window's order.
    const std::vector<Field>& Fields() const { return fields_; }

    // A run has started or ended: "Nästa" is off while it goes on.
    void SetRunning(bool running);
    // The optimisation's scan at factor `factor` of `factors`, in the title
    // ("Solsystemet – Optimering 3/10"); `factors` 0 when it has ended.
    void ShowScanProgress(int factor, int factors);
    // The run's progress in the status bar; empty clears it.
    void ShowProgress(const QString& text);
    // A notice of the run: in the status bar, and kept in the notes.
    void ShowNotice(const QString& title, const QString& text);

    // The optimisation's outcome, in the dialog "Optimering" (not modal).
    void ShowScanReport(const ScanReport& report);

    // The picture at the end of a run (RitaPlanet's display list).
    void ShowPicture(const std::vector<Disc>& discs);

    // The view: its zoom (1 shows the whole picture), which grows tenfold
    // in kZoomStepsPerDecade steps, each a notch of the wheel.
    static constexpr int kZoomStepsPerDecade = 8;
    double Zoom() const;
    // Zooms by `steps` steps (negative: smaller) about a point of the
    // unmagnified picture, which stays where it is in the view; the zoom
    // stays within 1 and 1000.
    void ZoomAbout(int steps, QPointF point);
    // The same about the Sun.
    void ZoomAboutSun(int steps);
    // "Hela bilden": zoom 1, the Sun in the middle.
    void ResetView();
    // The picture of the view as a file gets it: the window's picture
    // magnified as the view is, about the point in the middle of the view,
    // as large as the drawing box at zoom 1 (about the Sun, what the
    // terminal's "--bild" writes for the same "--bild-zoom").
    PictureView SavedView() const;

    // Writes the picture of the view in the format its name's ending says
    // (PNG, SVG, JPEG, ...); false (after a message) when it cannot.
    bool SavePicture(const QString& path);

    // The controls, named as the window's code always named them.
    QLineEdit *txtTid, *txtR, *txtV, *txtRMed, *txtOT, *txtOTsen;
    QLineEdit *txtRm, *txtVm, *txtRmMed, *txtOTmSid, *txtOTmSidSen, *txtOTmSyn, *txtOTmSynSen, *txtFullm, *txtNym;
    QLineEdit *txtPlanet, *txtMag, *txtRA, *txtDekl, *txtE, *txtTimer;
    QPushButton *cmdStega, *cmdSlut, *cmdSparaBild, *cmdHelaBilden, *cmdDiagram;
    QFrame* pic1;
    PictureBox* picTav;
    PictureNotes* picNotes;
    QScrollBar *hscr1, *vscr1;
    QPlainTextEdit* txtMeddelanden;  // the run's notices
    QStatusBar* statusBar;
    QLabel* lblProgress;  // the run's progress, at the right of the status bar
    ScanReportDialog* frmOptimering = nullptr;  // made by the first optimisation's end
    PlotWindow* frmDiagram = nullptr;           // made by the first click on "Diagram…"

protected:
    // Closing the window: Form_Unload.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Ends the program, closing both windows; during a run, once the run
    // has stopped after its step and made its end-of-run actions.
    void Form_Unload();
    void cmdStega_Click();
    void cmdSlut_Click();
    void cmdSparaBild_Click();
    void cmdDiagram_Click();
    void hscr1_Change(int value);
    void vscr1_Change(int value);
    void txtPlanet_Change();

    // Pixels of a length in twips on this window's screen.
    int Tw(double twips) const;
    // A value box the main loop writes, with the unit of its field beside
    // it; its font fits the widest text it shows.
    QLineEdit* ValueBox(const WindowField& field, double left, double top, double width, const QString& widest,
                        bool withUnit = true);
    QLabel* Label(const QString& caption, double left, double top, double width, bool bold = false,
                  Qt::Alignment align = Qt::AlignLeft);
    // A command of the row above the picture, right of the ones before it.
    QPushButton* Command(const QString& caption, double width);
    // An action of the picture's context menu (and, with a shortcut, of
    // the window).
    QAction* PictureAction(const QString& caption, const QList<QKeySequence>& shortcuts, std::function<void()> act);
    void LayOutPicture();

    // Sizes the drawing box and sets the scroll bars for the view, then
    // paints it.
    void ApplyView();
    // What the box and the notes paint, from the display list and the view.
    void RefreshPicture();
    void RefreshNotes();

    WindowProgram& program_;
    std::vector<Field> fields_;
    double nextCommandLeft_;  // twips
    // The view: zoom step, the unmagnified picture's point in the middle of
    // the view, the model time of the picture.
    int zoomStep_ = 0;
    double viewX_ = 0, viewY_ = 0;
    double pictureDay_ = 0;
    int pictureSide_ = 0;        // the drawing box's side at zoom 1
    int viewWidth_ = 0, viewHeight_ = 0;  // the part of the frame the scroll bars leave
    bool settingView_ = false;   // the scroll bars are being set for the view, not moved by the user
};
