#include "ui/qt/SolarSystemWindow.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "run/SolarSystemPicture.h"
#include "state/WindowFields.h"
#include "ui/SolarSystemWindow.h"
#include "ui/qt/PicturePainting.h"
#include "ui/qt/QtText.h"
#include "ui/qt/Twips.h"
#include "ui/qt/WindowProgram.h"

namespace {

// The window and its value boxes, in twips.
constexpr double kWindowWidth = 14000, kWindowHeight = 11500;
constexpr double kLabelLeft = 120, kBoxLeft = 1200, kBoxWidth = 1695, kBoxHeight = 285;
constexpr double kButtonTop = 120, kButtonWidth = 975, kButtonHeight = 375;
// The picture: its frame, and how far the drawing box reaches beyond it.
constexpr double kFrameLeft = 3000, kFrameTop = 720, kFrameMargin = 3800, kPictureBeyond = 10000;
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

const QString kCaption = "Solsystemet";

}  // namespace

frmTav::frmTav(WindowProgram& program) : program_(program) {
    setWindowTitle(kCaption);
    resize(Tw(kWindowWidth), Tw(kWindowHeight));
    // The layout in twips was made for text of 8 points.
    QFont font = this->font();
    font.setPointSize(kFontPoints);
    setFont(font);

    Label(ToQString(WindowFieldRow("txtR").heading), kLabelLeft, 600, kBoxWidth, true);
    Label(ToQString(WindowFieldRow("txtRm").heading), kLabelLeft, 2760, kBoxWidth, true);
    for (const FigureRow& row : kFigureRows) {
        const WindowField& field = WindowFieldRow(row.name);
        Label(ToQString(field.caption), kLabelLeft, row.top, row.boxLeft - kLabelLeft);
        this->*row.box = ValueBox(field.name, row.boxLeft, row.top, kBoxWidth, kWidestFigure);
    }
    Label(ToQString(WindowFieldRow("txtPlanet").caption) + ":", kLabelLeft, kPlanetTop, kBoxLeft - kLabelLeft, true);
    txtPlanet = new QLineEdit(this);
    txtPlanet->setGeometry(Tw(kBoxLeft), Tw(kPlanetTop), Tw(375), Tw(kBoxHeight));
    Label(ToQString(WindowFieldRow("txtMag").caption) + "  ", 1800, kPlanetTop, 2280 - 1800, false, Qt::AlignRight);
    txtMag = ValueBox(FieldName("txtMag"), 2280, kPlanetTop, 615, kWidestMagnitude);
    txtRA = ValueBox(FieldName("txtRA"), kLabelLeft, kRaDecTop, 1455, kWidestRa);
    txtDekl = ValueBox(FieldName("txtDekl"), 1680, kRaDecTop, 1215, kWidestDec);

    cmdStega = new QPushButton("Nästa", this);
    cmdStega->setGeometry(Tw(3000), Tw(kButtonTop), Tw(kButtonWidth), Tw(kButtonHeight));
    cmdSlut = new QPushButton("Slut", this);
    cmdSlut->setGeometry(Tw(4200), Tw(kButtonTop), Tw(kButtonWidth), Tw(kButtonHeight));
    cmdSparaBild = new QPushButton("Spara bild…", this);
    cmdSparaBild->setGeometry(Tw(5400), Tw(kButtonTop), Tw(1395), Tw(kButtonHeight));
    LayOutPicture();

    connect(cmdStega, &QPushButton::clicked, this, [this] { cmdStega_Click(); });
    connect(cmdSlut, &QPushButton::clicked, this, [this] { cmdSlut_Click(); });
    connect(cmdSparaBild, &QPushButton::clicked, this, [this] { cmdSparaBild_Click(); });
    connect(txtPlanet, &QLineEdit::textChanged, this, [this](const QString& text) { txtPlanet_Change(text); });
}

int frmTav::Tw(double twips) const { return TwipsToPixels(twips, logicalDpiY()); }

QLineEdit* frmTav::ValueBox(std::string_view name, double left, double top, double width, const QString& widest) {
    auto* box = new QLineEdit(this);
    box->setGeometry(Tw(left), Tw(top), Tw(width), Tw(kBoxHeight));
    box->setFont(Fitting(box->font(), widest, box->width() - Tw(kBoxMargins)));
    box->setReadOnly(true);
    fields_.push_back({name, box});
    return box;
}

void frmTav::Label(const QString& caption, double left, double top, double width, bool bold,
                   Qt::Alignment align) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(Tw(left), Tw(top), Tw(width), Tw(kBoxHeight));
    label->setAlignment(align | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(Fitting(font, caption, label->width() - Tw(kLabelGap)));
}

// The picture frame pic1, square, right of the column; inside it the
// drawing box picTav, larger than the frame, moved by the scroll bars.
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

    const int pictureSide = innerWidth - barHeight + Tw(kPictureBeyond);
    picTav = new PictureBox(inner, [this] { cmdSparaBild_Click(); });
    picTav->setGeometry(pictureSide / 2, pictureSide / 2, pictureSide, pictureSide);
    picTav->lower();

    // Each bar runs from one edge of the drawing box to the other across
    // the part of the frame the bars leave visible.
    hscr1->setRange(0, pictureSide - (innerWidth - barWidth));
    vscr1->setRange(0, pictureSide - (innerHeight - barHeight));
    for (QScrollBar* bar : {hscr1, vscr1}) {
        bar->setSingleStep(kSmallChange);
        bar->setPageStep(kLargeChange);
    }
    connect(hscr1, &QScrollBar::valueChanged, this, [this](int value) { hscr1_Change(value); });
    connect(vscr1, &QScrollBar::valueChanged, this, [this](int value) { vscr1_Change(value); });
    hscr1->setValue(hscr1->maximum() / 2);
    vscr1->setValue(vscr1->maximum() / 2);

    SizeSolarSystemPicture(program_.State(), pictureSide);
}

void frmTav::SetRunning(bool running) { cmdStega->setEnabled(!running); }

void frmTav::ShowScanProgress(int factor, int factors) {
    setWindowTitle(factors == 0 ? kCaption : QString("%1 – Optimering %2/%3").arg(kCaption).arg(factor).arg(factors));
}

bool frmTav::SavePicture(const QString& path) {
    if (WritePngPicture(picTav->Discs(), picTav->width(), path.toStdString())) return true;
    program_.Desk().ShowMessage("Spara bild", "Kan inte skriva bilden till " + path.toStdString(),
                                MessageIcon::Critical);
    return false;
}

void frmTav::cmdSparaBild_Click() {
    const QString start = QDir(ToQString(program_.State().datapath)).filePath("solsystemet.png");
    QString path = QFileDialog::getSaveFileName(this, "Spara bild", start, "PNG-bild (*.png)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".png";
    SavePicture(path);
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

void frmTav::Form_Unload() { program_.RequestEnd(); }

void frmTav::hscr1_Change(int value) { picTav->move(-value, picTav->y()); }

void frmTav::vscr1_Change(int value) { picTav->move(picTav->x(), -value); }

void frmTav::txtPlanet_Change(const QString& text) {
    const std::string typed = text.toStdString();
    program_.Desk().SetPlanetFieldText(typed);
    program_.Guarded([&] { ::txtPlanet_Change(program_.State(), typed); });
}

void frmTav::wheelEvent(QWheelEvent* event) {
    if (!pic1->geometry().contains(event->position().toPoint())) {
        QWidget::wheelEvent(event);
        return;
    }
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || event->angleDelta().x() != 0;
    QCoreApplication::sendEvent(sideways ? hscr1 : vscr1, event);
}
