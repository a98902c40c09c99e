// "Diagram": a window of its own that shows the plots of a data directory's
// output files, the same plots "tav --diagram" draws, and saves the one
// shown with "Spara…".
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <optional>

#include "plot/OutputFilePlots.h"

// The drawing area: the plot laid out anew at the widget's size.
class PlotCanvas final : public QWidget {
public:
    explicit PlotCanvas(QWidget* parent);
    void SetPlot(std::optional<Plot> plot);
    const std::optional<Plot>& CurrentPlot() const { return plot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Plot> plot_;
};

class PlotWindow final : public QWidget {
public:
    // The plots of the files in `directory` (a prefix ending in "/", or
    // empty for the working directory); `names` and `runText` as the
    // terminal's command takes them from the settings.
    PlotWindow(std::string directory, std::vector<PlotBodyName> names, std::string runText,
               QWidget* parent = nullptr);

    // Draws the plot the controls ask for; a file it cannot draw is said
    // under the controls and leaves the area empty.
    void Redraw();
    // Writes the plot shown, in the format the name's ending says (.svg,
    // .png, .jpg); false, with the reason under the controls, when it
    // cannot.
    bool SavePlot(const QString& path);

    QComboBox* cboSlag;
    QLineEdit *txtKroppar, *txtElement;
    QCheckBox* chkAllaKörningar;
    QPushButton *cmdSpara, *cmdStäng;
    QLabel* lblMeddelande;
    PlotCanvas* canvas;

private:
    PlotRequest Request() const;
    void cmdSpara_Click();

    std::string directory_;
    std::vector<PlotBodyName> names_;
    std::string runText_;
};
