#include "ui/qt/SolarSystemWindow.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>

#include "run/SolarSystemPicture.h"
#include "state/WindowFields.h"
#include "text/AppendLine.h"
#include "ui/PlotSettings.h"
#include "ui/SolarSystemWindow.h"
#include "ui/qt/PicturePainting.h"
#include "ui/qt/QtText.h"
#include "ui/qt/SwedishFileDialog.h"
#include "ui/qt/Twips.h"
#include "ui/qt/WindowProgram.h"

namespace {

// The window and its value boxes, in twips.
constexpr double kWindowWidth = 14000, kWindowHeight = 11500;
constexpr double kLabelLeft = 120, kBoxLeft = 1200, kBoxWidth = 1695, kBoxHeight = 285;
constexpr double kButtonTop = 120, kButtonWidth = 975, kButtonHeight = 375, kButtonGap = 225;
// The units beside the value boxes, in a column of their own, which moves
// the commands and the picture right by as much and widens the window.
constexpr double kUnitGap = 60, kUnitWidth = 1320, kUnitColumn = kUnitGap + kUnitWidth;
// The picture: its frame (its size from the window's width before the
// units), and how far the drawing box reaches beyond it.
constexpr double kFrameLeft = 3000 + kUnitColumn, kFrameTop = 720, kFrameMargin = 3800, kPictureBeyond = 10000;
constexpr int kSmallChange = 10, kLargeChange = 100;
constexpr int kFontPoints = 8;
// The least room between a caption and its box, and what a value box's
// frame and margins take of its width, in twips.
constexpr double kLabelGap = 75, kBoxMargins = 135;
// How far a text may be narrowed to fit its room (per cent of its width).
constexpr int kNarrowestStretch = 80;

// The widest texts the value boxes show: a time with its seconds (the full
// and new moons), a magnitude, a right ascension, a declination.
const QString kWidestFigure = "2006-09-22 11:45:00", kWidestMagnitude = "-26,74", kWidestRa = "12h55m21,96s",
              kWidestDec = "-05°17'37,2\"";

// The font narrowed where needed, so that the text fits its room (the
// fonts here run wider than the ones the layout was made with): a caption
// or a figure is better narrow than cut.
QFont Fitting(QFont font, const QString& text, int room) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed > room) font.setStretch(std::max(kNarrowestStretch, 100 * room / needed));
    return font;
}

// A labelled figure of the column, filled by the main loop; its caption
// is its row's of kWindowFields.
struct FigureRow {
    double top;
    WindowFieldName name;
    QLineEdit* frmTav::*box;
    double boxLeft = kBoxLeft;
};

const FigureRow kFigureRows[] = {
    {120, "txtTid", &frmTav::txtTid, 960},
    {960, "txtR", &frmTav::txtR},
    {1320, "txtV", &frmTav::txtV},
    {1680, "txtRMed", &frmTav::txtRMed},
    {2040, "txtOT", &frmTav::txtOT},
    {2400, "txtOTsen", &frmTav::txtOTsen},
    {3120, "txtRm", &frmTav::txtRm},
    {3480, "txtVm", &frmTav::txtVm},
    {3840, "txtRmMed", &frmTav::txtRmMed},
    {4200, "txtOTmSid", &frmTav::txtOTmSid},
    {4560, "txtOTmSidSen", &frmTav::txtOTmSidSen},
    {4920, "txtOTmSyn", &frmTav::txtOTmSyn},
    {5280, "txtOTmSynSen", &frmTav::txtOTmSynSen},
    {5640, "txtFullm", &frmTav::txtFullm},
    {6000, "txtNym", &frmTav::txtNym},
    {7320, "txtE", &frmTav::txtE},
    {7680, "txtTimer", &frmTav::txtTimer},
};

constexpr double kPlanetTop = 6480, kRaDecTop = 6840;
// The run's notices, under the column of figures.
constexpr double kNotesTop = 8040, kNotesBoxTop = 8400, kNotesBottom = 10920, kNotesWidth = 2775;

// The zoom's range, in steps from 1: up to 1000.
constexpr int kMaxZoomStep = 3 * frmTav::kZoomStepsPerDecade;
// A key press zooms as far as two notches of the wheel.
constexpr int kKeyZoomSteps = 2;

const QString kCaption = "Solsystemet";

}  // namespace

frmTav::frmTav(WindowProgram& program) : program_(program), nextCommandLeft_(kFrameLeft) {
    setWindowTitle(kCaption);
    // The layout in twips was made for text of 8 points.
    QFont font = this->font();
    font.setPointSize(kFontPoints);
    setFont(font);

    Label(ToQString(WindowFieldRow("txtR").heading), kLabelLeft, 600, kBoxWidth, true);
    Label(ToQString(WindowFieldRow("txtRm").heading), kLabelLeft, 2760, kBoxWidth, true);
    for (const FigureRow& row : kFigureRows) {
        const WindowField& field = WindowFieldRow(row.name);
        Label(ToQString(field.caption), kLabelLeft, row.top, row.boxLeft - kLabelLeft);
        this->*row.box = ValueBox(field, row.boxLeft, row.top, kBoxWidth, kWidestFigure);
    }
    Label(ToQString(WindowFieldRow("txtPlanet").caption) + ":", kLabelLeft, kPlanetTop, kBoxLeft - kLabelLeft, true);
    txtPlanet = new QLineEdit(this);
    txtPlanet->setGeometry(Tw(kBoxLeft), Tw(kPlanetTop), Tw(375), Tw(kBoxHeight));
    txtPlanet->setToolTip("Ett kroppsnummer (1 solen, 3 månen, 4 Jupiter …); Retur eller Tab visar dess plats och "
                          "magnitud.");
    Label(ToQString(WindowFieldRow("txtMag").caption) + "  ", 1800, kPlanetTop, 2280 - 1800, false, Qt::AlignRight);
    txtMag = ValueBox(WindowFieldRow("txtMag"), 2280, kPlanetTop, 615, kWidestMagnitude);
    // Right ascension and declination share their unit, after the row.
    txtRA = ValueBox(WindowFieldRow("txtRA"), kLabelLeft, kRaDecTop, 1455, kWidestRa, false);
    txtDekl = ValueBox(WindowFieldRow("txtDekl"), 1680, kRaDecTop, 1215, kWidestDec);

    Label("Meddelanden", kLabelLeft, kNotesTop, kNotesWidth, true);
    txtMeddelanden = new QPlainTextEdit(this);
    txtMeddelanden->setGeometry(Tw(kLabelLeft), Tw(kNotesBoxTop), Tw(kNotesWidth), Tw(kNotesBottom - kNotesBoxTop));
    txtMeddelanden->setReadOnly(true);
    txtMeddelanden->setPlaceholderText("Vad körningen säger utan att fråga.");

    cmdStega = Command("Nästa", kButtonWidth);
    cmdSlut = Command("Slut", kButtonWidth);
    cmdSparaBild = Command("Spara bild…", 1395);
    cmdHelaBilden = Command("Hela bilden", 1395);
    cmdDiagram = Command("Diagram…", 1095);
    cmdDiagram->setToolTip("Diagram av utfilerna i datakatalogen: energikontrollen, jämförelsen med referensen, "
                           "medelbanelementen, månens månader (som \"tav --diagram\").");
    LayOutPicture();

    statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    lblProgress = new QLabel(statusBar);
    statusBar->addPermanentWidget(lblProgress);
    resize(Tw(kWindowWidth + kUnitColumn), Tw(kWindowHeight) + statusBar->sizeHint().height());

    connect(cmdStega, &QPushButton::clicked, this, [this] { cmdStega_Click(); });
    connect(cmdSlut, &QPushButton::clicked, this, [this] { cmdSlut_Click(); });
    connect(cmdSparaBild, &QPushButton::clicked, this, [this] { cmdSparaBild_Click(); });
    connect(cmdHelaBilden, &QPushButton::clicked, this, [this] { ResetView(); });
    connect(cmdDiagram, &QPushButton::clicked, this, [this] { cmdDiagram_Click(); });
    connect(txtPlanet, &QLineEdit::editingFinished, this, [this] { txtPlanet_Change(); });
}

int frmTav::Tw(double twips) const { return TwipsToPixels(twips, logicalDpiY()); }

QLineEdit* frmTav::ValueBox(const WindowField& field, double left, double top, double width, const QString& widest,
                            bool withUnit) {
    auto* box = new QLineEdit(this);
    box->setGeometry(Tw(left), Tw(top), Tw(width), Tw(kBoxHeight));
    box->setFont(Fitting(box->font(), widest, box->width() - Tw(kBoxMargins)));
    box->setReadOnly(true);
    QLabel* unit = nullptr;
    if (withUnit && !field.unit.empty()) unit = Label(ToQString(field.unit), left + width + kUnitGap, top, kUnitWidth);
    fields_.push_back({field.name, box, unit});
    return box;
}

QLabel* frmTav::Label(const QString& caption, double left, double top, double width, bool bold,
                      Qt::Alignment align) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(Tw(left), Tw(top), Tw(width), Tw(kBoxHeight));
    label->setAlignment(align | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(Fitting(font, caption, label->width() - Tw(kLabelGap)));
    return label;
}

QPushButton* frmTav::Command(const QString& caption, double width) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(Tw(nextCommandLeft_), Tw(kButtonTop), Tw(width), Tw(kButtonHeight));
    nextCommandLeft_ += width + kButtonGap;
    return button;
}

QAction* frmTav::PictureAction(const QString& caption, const QList<QKeySequence>& shortcuts,
                               std::function<void()> act) {
    auto* action = new QAction(caption, this);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(act));
    picTav->addAction(action);
    addAction(action);
    return action;
}

// The picture frame pic1, square, right of the column; inside it the
// drawing box picTav, larger than the frame, moved by the scroll bars, and
// over the part of it in view the notes picNotes.
void frmTav::LayOutPicture() {
    pic1 = new QFrame(this);
    pic1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const int side = Tw(kWindowWidth - kFrameMargin);
    pic1->setGeometry(Tw(kFrameLeft), Tw(kFrameTop), side, side);
    // The frame's inner area, where its contents are clipped.
    auto* inner = new QWidget(pic1);
    inner->setGeometry(pic1->contentsRect());
    const int innerWidth = inner->width(), innerHeight = inner->height();

    hscr1 = new QScrollBar(Qt::Horizontal, inner);
    vscr1 = new QScrollBar(Qt::Vertical, inner);
    const int barHeight = hscr1->sizeHint().height(), barWidth = vscr1->sizeHint().width();
    hscr1->setGeometry(0, innerHeight - barHeight, innerWidth - barWidth, barHeight);
    vscr1->setGeometry(innerWidth - barWidth, 0, barWidth, innerHeight - barHeight);
    viewWidth_ = innerWidth - barWidth;
    viewHeight_ = innerHeight - barHeight;

    pictureSide_ = innerWidth - barHeight + Tw(kPictureBeyond);
    picTav = new PictureBox(inner, {.zoom = [this](int notches, QPointF at) { ZoomAbout(notches, at / Zoom()); },
                                    .pan =
                                        [this](QPoint by) {
                                            hscr1->setValue(hscr1->value() - by.x());
                                            vscr1->setValue(vscr1->value() - by.y());
                                        }});
    picTav->setToolTip("Hjulet förstorar kring markören, + och − kring solen, 0 visar hela bilden; dra för att "
                       "flytta bilden.");
    picTav->lower();
    picNotes = new PictureNotes(inner);
    picNotes->setGeometry(0, 0, viewWidth_, viewHeight_);

    // "+" is shifted on many keyboards, "=" not; Ctrl with either as everywhere.
    PictureAction("Förstora", {Qt::Key_Plus, Qt::Key_Equal, QKeySequence::ZoomIn},
                  [this] { ZoomAboutSun(kKeyZoomSteps); });
    PictureAction("Förminska", {Qt::Key_Minus, QKeySequence::ZoomOut}, [this] { ZoomAboutSun(-kKeyZoomSteps); });
    PictureAction("Hela bilden", {Qt::Key_0}, [this] { ResetView(); });
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    picTav->addAction(separator);
    PictureAction("Spara bild…", {QKeySequence::Save}, [this] { cmdSparaBild_Click(); });

    for (QScrollBar* bar : {hscr1, vscr1}) {
        bar->setSingleStep(kSmallChange);
        bar->setPageStep(kLargeChange);
    }
    connect(hscr1, &QScrollBar::valueChanged, this, [this](int value) { hscr1_Change(value); });
    connect(vscr1, &QScrollBar::valueChanged, this, [this](int value) { vscr1_Change(value); });

    SizeSolarSystemPicture(program_.State(), pictureSide_);
    ResetView();
}

double frmTav::Zoom() const { return std::pow(10.0, static_cast<double>(zoomStep_) / kZoomStepsPerDecade); }

void frmTav::ZoomAbout(int steps, QPointF point) {
    const double before = Zoom();
    zoomStep_ = std::clamp(zoomStep_ + steps, 0, kMaxZoomStep);
    const double kept = before / Zoom();
    viewX_ = point.x() - kept * (point.x() - viewX_);
    viewY_ = point.y() - kept * (point.y() - viewY_);
    ApplyView();
}

void frmTav::ZoomAboutSun(int steps) { ZoomAbout(steps, QPointF(pictureSide_ / 2.0, pictureSide_ / 2.0)); }

void frmTav::ResetView() {
    zoomStep_ = 0;
    viewX_ = viewY_ = pictureSide_ / 2.0;
    ApplyView();
}

// Each bar runs from one edge of the drawing box to the other across the
// part of the frame the bars leave visible; at zoom 1 and the Sun in the
// middle both stand at half their maximum.
void frmTav::ApplyView() {
    const double zoom = Zoom();
    const int side = static_cast<int>(std::lround(zoom * pictureSide_));
    settingView_ = true;
    picTav->resize(side, side);
    hscr1->setRange(0, side - viewWidth_);
    vscr1->setRange(0, side - viewHeight_);
    const auto barValue = [zoom](double centre, int view) {
        return static_cast<int>(std::floor(zoom * centre - view / 2.0));
    };
    hscr1->setValue(barValue(viewX_, viewWidth_));
    vscr1->setValue(barValue(viewY_, viewHeight_));
    picTav->move(-hscr1->value(), -vscr1->value());
    settingView_ = false;
    // A view beyond the picture's edge stops at it.
    if (hscr1->value() != barValue(viewX_, viewWidth_)) viewX_ = (hscr1->value() + viewWidth_ / 2.0) / zoom;
    if (vscr1->value() != barValue(viewY_, viewHeight_)) viewY_ = (vscr1->value() + viewHeight_ / 2.0) / zoom;
    RefreshPicture();
}

void frmTav::ShowPicture(const std::vector<Disc>& discs) {
    picTav->SetDiscs(discs);
    pictureDay_ = program_.State().elapsedDays;
    RefreshPicture();
}

void frmTav::RefreshPicture() {
    const double zoom = Zoom(), centre = pictureSide_ / 2.0;
    picTav->SetPicture(MakePictureFile(program_.State(), picTav->Discs(),
                                       {zoom, centre, centre, zoom * pictureSide_, pictureDay_}));
    RefreshNotes();
}

void frmTav::RefreshNotes() {
    picNotes->SetPicture(MakePictureFile(program_.State(), picTav->Discs(),
                                         {Zoom(), viewX_, viewY_, static_cast<double>(viewWidth_), pictureDay_}));
}

PictureView frmTav::SavedView() const {
    return {Zoom(), viewX_, viewY_, static_cast<double>(pictureSide_), pictureDay_};
}

void frmTav::SetRunning(bool running) {
    cmdStega->setEnabled(!running);
    cmdDiagram->setEnabled(!running);
}

void frmTav::ShowScanProgress(int factor, int factors) {
    setWindowTitle(factors == 0 ? kCaption : QString("%1 – Optimering %2/%3").arg(kCaption).arg(factor).arg(factors));
}

void frmTav::ShowScanReport(const ScanReport& report) {
    if (frmOptimering == nullptr) frmOptimering = new ScanReportDialog(this);
    frmOptimering->ShowReport(report);
    ShowNotice("Optimera", "\"Nästa\" kör vidare från det nyss förberedda begynnelsetillståndet, utan någon av "
                           "faktorerna.");
}

void frmTav::ShowProgress(const QString& text) { lblProgress->setText(text); }

void frmTav::ShowNotice(const QString& title, const QString& text) {
    const QString line = title.isEmpty() ? text : title + ": " + text;
    statusBar->showMessage(line);
    txtMeddelanden->appendPlainText(line);
}

bool frmTav::SavePicture(const QString& path) {
    const PictureFile picture = MakePictureFile(program_.State(), picTav->Discs(), SavedView());
    const auto failure = WritePictureFileAs(picture, path.toStdString());
    if (!failure) return true;
    program_.Desk().ShowMessage("Spara bild", "Kan inte skriva bilden till " + path.toStdString() + ": " + *failure,
                                MessageIcon::Critical);
    return false;
}

void frmTav::cmdSparaBild_Click() {
    const QString start = QDir(ToQString(program_.State().datapath)).filePath("solsystemet.png");
    const QString path = AskPictureFileName(this, start);
    if (!path.isEmpty()) SavePicture(path);
}

// The plots of the run's output files, in a window of their own; the files
// are read anew at each click, so that it shows what the runs so far wrote.
void frmTav::cmdDiagram_Click() {
    if (frmDiagram == nullptr) {
        const RunState& s = program_.State();
        frmDiagram = new PlotWindow(OutputDirectory(s), PlotBodyNames(s), PlotRunText(s), this);
    }
    frmDiagram->Redraw();
    frmDiagram->show();
    frmDiagram->raise();
    frmDiagram->activateWindow();
}

void frmTav::cmdStega_Click() {
    program_.Guarded([this] { ::cmdStega_Click(program_.State()); });
    program_.RunEnded();
}

void frmTav::cmdSlut_Click() { close(); }

void frmTav::closeEvent(QCloseEvent* event) {
    event->ignore();  // the program hides its windows when it ends
    Form_Unload();
}

void frmTav::resizeEvent(QResizeEvent* event) {
    const int height = statusBar->sizeHint().height();
    statusBar->setGeometry(0, event->size().height() - height, event->size().width(), height);
}

void frmTav::Form_Unload() { program_.RequestEnd(); }

void frmTav::hscr1_Change(int value) {
    picTav->move(-value, picTav->y());
    if (settingView_) return;
    viewX_ = (value + viewWidth_ / 2.0) / Zoom();
    RefreshNotes();
}

void frmTav::vscr1_Change(int value) {
    picTav->move(picTav->x(), -value);
    if (settingView_) return;
    viewY_ = (value + viewHeight_ / 2.0) / Zoom();
    RefreshNotes();
}

// The number is taken when the entry is complete (Return, or leaving the
// field), not at each keystroke: "12" is body 12, never body 1 first.
void frmTav::txtPlanet_Change() {
    const std::string typed = txtPlanet->text().toStdString();
    program_.Guarded([&] {
        const bool shown = ::txtPlanet_Change(program_.State(), typed);
        // The loop keeps the place of a body it shows current, and of no other.
        program_.Desk().SetPlanetFieldText(shown ? typed : std::string());
    });
}
