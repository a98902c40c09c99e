// frmVal, the settings dialog "Inställningar": the dates and the interval,
// the bodies and kind of the coordinates, the bodies of the orbital
// elements, the options, and "Starta". Its state is read into and shown
// from the toolkit-independent DialogChoices, on which the dialog's logic
// works.
#pragma once

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>

#include "ui/StartCommand.h"

class WindowProgram;

class frmVal final : public QWidget {
public:
    explicit frmVal(WindowProgram& program);

    // Form_Load: reads the settings file and shows its presets.
    void Form_Load(const std::string& settingsPath);

    // The controls' state as the dialog's logic sees it, and back.
    DialogChoices Choices() const;
    void ShowChoices(const DialogChoices& d);

    // The controls, named as the dialog's code always named them. The
    // frames "Koordinater" and "Banelement" carry their check boxes
    // chkSkrivKoord and chkSkrivBanelem in their titles. chkPlanetB[1]
    // does not exist (there is no box for the Sun).
    QLineEdit *txtStart, *txtSlut, *txtIntervall;
    QComboBox* cboIntervall;
    QGroupBox* chkSkrivKoord;
    QCheckBox* chkPlanetAlla;
    std::array<QCheckBox*, kExtraStar + 1> chkPlanet{};
    QGroupBox *fraTyp, *fraKoordsys, *fraOptions;
    QRadioButton *optHel, *optGeo, *optTopoc, *optRADekl, *optEkl, *optEkv;
    QGroupBox* chkSkrivBanelem;
    std::array<QCheckBox*, kLastBodyBox + 1> chkPlanetB{};
    // The check boxes of kRunChoices's rows (the frame "Options"), by row;
    // null for the other rows.
    std::array<QCheckBox*, kRunChoiceCount> boxes{};
    QCheckBox* Box(ChoiceName box) const { return boxes[box.row]; }
    QPushButton *cmdStart, *Command1;

protected:
    // Closing the dialog before a run ends the program.
    void closeEvent(QCloseEvent* event) override;
    // Return (or Enter), from any control that does not take it itself,
    // presses "Starta"; Escape closes the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The frames whose titles carry a check box of kRunChoices, by row.
    std::array<QGroupBox*, kRunChoiceCount> frames_{};

    // A frame whose title carries the check box of a row.
    QGroupBox* Frame(ChoiceName box);

    // Each control's tooltip names what it does, the settings key that
    // presets it and the terminal option that sets it (ChoiceTip).
    void ShowChoiceTips();

    void chkPlanetAlla_Click();
    void chkPlanetB_Click(int index);
    void cmdStart_Click();

    WindowProgram& program_;
};
