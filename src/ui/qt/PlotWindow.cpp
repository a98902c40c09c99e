#include "ui/qt/PlotWindow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "plot/PlotFileFormat.h"
#include "ui/qt/PlotPainting.h"
#include "ui/qt/QtText.h"
#include "ui/qt/SwedishFileDialog.h"

namespace {

struct KindChoice {
    const char* caption;
    PlotKind kind;
};
constexpr KindChoice kKinds[]{{"Energikontrollen (Energi.txt)", PlotKind::Energy},
                              {"Jämförelse med referensen (Jämförelse.txt)", PlotKind::Comparison},
                              {"Medelbanelement (Ellipsdata.txt)", PlotKind::Elements},
                              {"Månens månader (Fullmåne.txt, MåneMinMax.txt)", PlotKind::Months}};

std::vector<std::string> CommaList(const QString& text) {
    std::vector<std::string> items;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (!item.isEmpty() && item.compare("alla", Qt::CaseInsensitive) != 0) items.push_back(item.toStdString());
    }
    return items;
}

}  // namespace

PlotCanvas::PlotCanvas(QWidget* parent) : QWidget(parent) {
    setMinimumSize(600, 400);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void PlotCanvas::SetPlot(std::optional<Plot> plot) {
    plot_ = std::move(plot);
    update();
}

void PlotCanvas::paintEvent(QPaintEvent*) {
    if (!plot_) return;
    QPainter painter(this);
    PaintPlot(painter, DrawPlot(*plot_, width(), height()));
}

PlotWindow::PlotWindow(std::string directory, std::vector<PlotBodyName> names, std::string runText, QWidget* parent)
    : QWidget(parent, Qt::Window), directory_(std::move(directory)), names_(std::move(names)), runText_(std::move(runText)) {
    setWindowTitle("Diagram");
    cboSlag = new QComboBox(this);
    for (const KindChoice& k : kKinds) cboSlag->addItem(k.caption);
    txtKroppar = new QLineEdit(this);
    txtKroppar->setPlaceholderText("alla");
    txtKroppar->setToolTip("Kropparna, kommaseparerade namn1 eller namn2 (jämförelse och banelement); tomt: alla.");
    txtElement = new QLineEdit(this);
    txtElement->setPlaceholderText("Exc,Inkl");
    txtElement->setToolTip("Banelementen, kommaseparerade kolumner ur Ellipsdata.txt.");
    chkAllaKörningar = new QCheckBox("Alla körningar", this);
    chkAllaKörningar->setToolTip("Varje körning i filen som en egen kurva; annars bara den sista.");
    cmdSpara = new QPushButton("Spara…", this);
    cmdStäng = new QPushButton("Stäng", this);
    lblMeddelande = new QLabel(this);
    canvas = new PlotCanvas(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(cboSlag);
    controls->addWidget(new QLabel("Kroppar:", this));
    controls->addWidget(txtKroppar);
    controls->addWidget(new QLabel("Element:", this));
    controls->addWidget(txtElement);
    controls->addWidget(chkAllaKörningar);
    controls->addStretch();
    controls->addWidget(cmdSpara);
    controls->addWidget(cmdStäng);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(lblMeddelande);
    layout->addWidget(canvas, 1);
    resize(1200, 860);

    connect(cboSlag, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(txtKroppar, &QLineEdit::editingFinished, this, [this] { Redraw(); });
    connect(txtElement, &QLineEdit::editingFinished, this, [this] { Redraw(); });
    connect(chkAllaKörningar, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(cmdSpara, &QPushButton::clicked, this, [this] { cmdSpara_Click(); });
    connect(cmdStäng, &QPushButton::clicked, this, &QWidget::close);
    Redraw();
}

PlotRequest PlotWindow::Request() const {
    PlotRequest r;
    r.kind = kKinds[std::max(cboSlag->currentIndex(), 0)].kind;
    r.directory = directory_;
    r.everyRun = chkAllaKörningar->isChecked();
    r.bodies = CommaList(txtKroppar->text());
    r.elements = CommaList(txtElement->text());
    r.names = names_;
    r.runText = runText_;
    return r;
}

void PlotWindow::Redraw() {
    const PlotKind kind = Request().kind;
    txtKroppar->setEnabled(kind == PlotKind::Comparison || kind == PlotKind::Elements);
    txtElement->setEnabled(kind == PlotKind::Elements);
    try {
        canvas->SetPlot(MakePlot(Request()));
        lblMeddelande->clear();
    } catch (const PlotError& e) {
        canvas->SetPlot(std::nullopt);
        lblMeddelande->setText(ToQString(e.what()));
    }
    cmdSpara->setEnabled(canvas->CurrentPlot().has_value());
}

bool PlotWindow::SavePlot(const QString& path) {
    if (!canvas->CurrentPlot()) return false;
    const PlotDrawing drawing = DrawPlot(*canvas->CurrentPlot());
    const std::string file = path.toStdString();
    const PlotFileFormat format = PlotFileFormatOf(file);
    if (format == PlotFileFormat::Unknown) {
        lblMeddelande->setText("Filnamnet ska sluta på .svg, .png eller .jpg: " + path);
        return false;
    }
    const bool written = format == PlotFileFormat::Svg ? WriteSvgPlot(drawing, file) : WritePlotImage(drawing, file);
    lblMeddelande->setText(written ? "Sparat: " + path : "Kan inte skriva diagrammet till " + path);
    return written;
}

void PlotWindow::cmdSpara_Click() {
    const QString path = AskPictureFileName(this, ToQString(directory_ + "diagram.png"), "Spara diagram");
    if (!path.isEmpty()) SavePlot(path);
}
