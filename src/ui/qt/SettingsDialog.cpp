#include "ui/qt/SettingsDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

#include "ui/qt/QtText.h"
#include "ui/qt/WindowProgram.h"

namespace {

constexpr int kBodyColumns = 8;

// The label of a text box: its row's caption.
QLabel* Caption(ChoiceName field) { return new QLabel(ToQString(ChoiceRow(field).caption)); }

// What a control's tooltip says: its row's help, then the settings key
// that presets it and the terminal option that sets it.
QString ChoiceTip(const RunChoice& c) {
    const std::string_view option = c.options.substr(0, c.options.find(','));
    QString tip = ToQString(c.help) + "\n\nInställningsfilen: ";
    tip += c.presetKey.empty() ? QString("ingen nyckel") : ToQString(c.presetKey);
    tip += "\nTerminalen: tav --batch " + ToQString(option);
    if (!c.form.empty()) tip += " " + ToQString(c.form);
    return tip;
}

}  // namespace

QGroupBox* frmVal::Frame(ChoiceName box) {
    auto* frame = new QGroupBox(ToQString(ChoiceRow(box).caption));
    frame->setCheckable(true);
    frames_[box.row] = frame;
    return frame;
}

frmVal::frmVal(WindowProgram& program) : program_(program) {
    setWindowTitle("Inställningar");
    auto* layout = new QVBoxLayout(this);

    // The dates and the interval.
    auto* dates = new QGridLayout;
    layout->addLayout(dates);
    txtStart = new QLineEdit;
    txtSlut = new QLineEdit;
    txtIntervall = new QLineEdit;
    cboIntervall = new QComboBox;
    dates->addWidget(Caption("txtStart"), 0, 0);
    dates->addWidget(txtStart, 0, 1);
    dates->addWidget(Caption("txtSlut"), 0, 2);
    dates->addWidget(txtSlut, 0, 3);
    dates->addWidget(Caption("txtIntervall"), 1, 0);
    dates->addWidget(txtIntervall, 1, 1);
    dates->addWidget(cboIntervall, 1, 2);
    txtStart->setPlaceholderText("ÅÅÅÅ-MM-DD");
    txtSlut->setPlaceholderText(ToQString(kDefaultEndDate));

    // "Koordinater": its bodies, "Typ" and "Koordsys".
    chkSkrivKoord = Frame("chkSkrivKoord");
    layout->addWidget(chkSkrivKoord);
    auto* coordinates = new QVBoxLayout(chkSkrivKoord);
    chkPlanetAlla = new QCheckBox("Välj alla");
    coordinates->addWidget(chkPlanetAlla);
    auto* bodies = new QGridLayout;
    coordinates->addLayout(bodies);
    for (int i = 0; i <= kExtraStar; ++i) {
        QCheckBox*& box = chkPlanet[static_cast<std::size_t>(i)];
        box = new QCheckBox(ToQString(kBodyFacts[i].box));
        bodies->addWidget(box, i / kBodyColumns, i % kBodyColumns);
    }
    chkPlanet[kExtraStar]->setEnabled(false);  // never read: no extra star is integrated
    auto* kinds = new QHBoxLayout;
    coordinates->addLayout(kinds);
    fraTyp = new QGroupBox(ToQString(ChoiceRow("fraTyp").caption));
    auto* typ = new QVBoxLayout(fraTyp);
    optHel = new QRadioButton("Heliocent.");
    optGeo = new QRadioButton("Geocent.");
    optTopoc = new QRadioButton("Topocent.");
    optRADekl = new QRadioButton("RA/Dekl");
    for (QRadioButton* b : {optHel, optGeo, optTopoc, optRADekl}) typ->addWidget(b);
    fraKoordsys = new QGroupBox(ToQString(ChoiceRow("fraKoordsys").caption));
    auto* koordsys = new QVBoxLayout(fraKoordsys);
    optEkl = new QRadioButton("Ekliptikala");
    optEkv = new QRadioButton("Ekvatoriala");
    koordsys->addWidget(optEkl);
    koordsys->addWidget(optEkv);
    koordsys->addStretch();
    kinds->addWidget(fraTyp);
    kinds->addWidget(fraKoordsys);
    kinds->addStretch();

    // "Banelement" and "Options", side by side.
    auto* lower = new QHBoxLayout;
    layout->addLayout(lower);
    chkSkrivBanelem = Frame("chkSkrivBanelem");
    auto* elements = new QVBoxLayout(chkSkrivBanelem);
    auto* elementBodies = new QGridLayout;
    chkPlanetB[0] = new QCheckBox("Välj alla");
    elements->addWidget(chkPlanetB[0]);
    elements->addLayout(elementBodies);
    for (int i = kFirstElementBox; i <= kLastBodyBox; ++i) {
        QCheckBox*& box = chkPlanetB[static_cast<std::size_t>(i)];
        box = new QCheckBox(ToQString(kBodyFacts[i].box));
        elementBodies->addWidget(box, (i - kFirstElementBox) / 5, (i - kFirstElementBox) % 5);
    }
    elements->addStretch();
    lower->addWidget(chkSkrivBanelem);
    fraOptions = new QGroupBox("Options");
    auto* optionBoxes = new QGridLayout(fraOptions);
    int options = 0;  // four boxes to a column
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        if (kRunChoices[k].control != Control::Box) continue;
        boxes[k] = new QCheckBox(ToQString(kRunChoices[k].caption));
        optionBoxes->addWidget(boxes[k], options % 4, options / 4);
        ++options;
    }
    lower->addWidget(fraOptions);

    // The commands.
    auto* commands = new QHBoxLayout;
    layout->addLayout(commands);
    Command1 = new QPushButton("Command1");
    Command1->setEnabled(false);  // it never did anything the user could see
    cmdStart = new QPushButton("Starta");
    commands->addStretch();
    commands->addWidget(Command1);
    commands->addWidget(cmdStart);

    ShowChoiceTips();

    connect(chkPlanetAlla, &QCheckBox::clicked, this, [this] { chkPlanetAlla_Click(); });
    for (int i = 0; i <= kLastBodyBox; ++i) {
        QCheckBox* box = chkPlanetB[static_cast<std::size_t>(i)];
        if (box != nullptr) connect(box, &QCheckBox::clicked, this, [this, i] { chkPlanetB_Click(i); });
    }
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
}

void frmVal::ShowChoiceTips() {
    std::array<std::vector<QWidget*>, kRunChoiceCount> controls{};
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        if (boxes[k] != nullptr) controls[k].push_back(boxes[k]);
        if (frames_[k] != nullptr) controls[k].push_back(frames_[k]);
    }
    const auto add = [&](ChoiceName row, std::initializer_list<QWidget*> widgets) {
        controls[row.row].insert(controls[row.row].end(), widgets);
    };
    add("txtStart", {txtStart});
    add("txtSlut", {txtSlut});
    add("txtIntervall", {txtIntervall});
    add("cboIntervall", {cboIntervall});
    add("fraTyp", {fraTyp, optHel, optGeo, optTopoc, optRADekl});
    add("fraKoordsys", {fraKoordsys, optEkl, optEkv});
    add("chkPlanet", {chkPlanetAlla});
    for (QCheckBox* box : chkPlanet) add("chkPlanet", {box});
    for (QCheckBox* box : chkPlanetB)
        if (box != nullptr) add("chkPlanetB", {box});
    for (std::size_t k = 0; k < kRunChoiceCount; ++k)
        for (QWidget* w : controls[k]) w->setToolTip(ChoiceTip(kRunChoices[k]));
}

void frmVal::Form_Load(const std::string& settingsPath) {
    DialogChoices d;
    ::Form_Load(program_.State(), d, settingsPath);
    cboIntervall->addItems({"Timmar", "Dagar", "År"});
    ShowChoices(d);
}

DialogChoices frmVal::Choices() const {
    DialogChoices d;
    d.txtStart = txtStart->text().toStdString();
    d.txtSlut = txtSlut->text().toStdString();
    d.txtIntervall = txtIntervall->text().toStdString();
    d.cboIntervall = cboIntervall->currentText().toStdString();
    d.chkPlanetAlla = chkPlanetAlla->isChecked();
    for (std::size_t i = 0; i < chkPlanet.size(); ++i) d.chkPlanet[i] = chkPlanet[i]->isChecked();
    d.typ = optGeo->isChecked() ? 'G' : optTopoc->isChecked() ? 'T' : optRADekl->isChecked() ? 'S' : 'H';
    d.optEkv = optEkv->isChecked();
    for (std::size_t i = 0; i < chkPlanetB.size(); ++i)
        if (chkPlanetB[i] != nullptr) d.chkPlanetB[i] = chkPlanetB[i]->isChecked();
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        if (boxes[k] != nullptr) d.boxes[k] = boxes[k]->isChecked();
        if (frames_[k] != nullptr) d.boxes[k] = frames_[k]->isChecked();
    }
    return d;
}

void frmVal::ShowChoices(const DialogChoices& d) {
    txtStart->setText(ToQString(d.txtStart));
    txtSlut->setText(ToQString(d.txtSlut));
    txtIntervall->setText(ToQString(d.txtIntervall));
    cboIntervall->setCurrentText(ToQString(d.cboIntervall));
    chkPlanetAlla->setChecked(d.chkPlanetAlla);
    for (std::size_t i = 0; i < chkPlanet.size(); ++i) chkPlanet[i]->setChecked(d.chkPlanet[i]);
    (d.typ == 'G' ? optGeo : d.typ == 'T' ? optTopoc : d.typ == 'S' ? optRADekl : optHel)->setChecked(true);
    (d.optEkv ? optEkv : optEkl)->setChecked(true);
    for (std::size_t i = 0; i < chkPlanetB.size(); ++i)
        if (chkPlanetB[i] != nullptr) chkPlanetB[i]->setChecked(d.chkPlanetB[i]);
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        if (boxes[k] != nullptr) boxes[k]->setChecked(d.boxes[k]);
        if (frames_[k] != nullptr) frames_[k]->setChecked(d.boxes[k]);
    }
}

void frmVal::chkPlanetAlla_Click() {
    DialogChoices d = Choices();
    ::chkPlanetAlla_Click(program_.State(), d);
    ShowChoices(d);
}

void frmVal::chkPlanetB_Click(int index) {
    DialogChoices d = Choices();
    ::chkPlanetB_Click(program_.State(), d, index);
    ShowChoices(d);
}

void frmVal::cmdStart_Click() {
    DialogChoices d = Choices();
    program_.Guarded([&] {
        // A refused start keeps the dialog open for correction.
        if (::cmdStart_Click(program_.State(), d, [this] { program_.ShowSolarSystemWindow(); }) ==
            StartResult::Refused)
            program_.Desk().DropPendingNotices();
        ShowChoices(d);  // an empty "Slutdatum" now shows the date it stood for
    });
    program_.RunEnded();
}

void frmVal::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (cmdStart->isEnabled()) cmdStart->click();
            return;
        case Qt::Key_Escape: close(); return;
        default: QWidget::keyPressEvent(event);
    }
}

void frmVal::closeEvent(QCloseEvent* event) {
    event->ignore();
    program_.End(0);
}
