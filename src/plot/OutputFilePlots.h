// Plots of the output files of a data directory: the energy check, the
// comparison with a reference ephemeris, the mean orbital elements and the
// lengths of the Moon's months.
//
// Output files are appended to by every run, so a file may hold several
// runs: a plot shows the last one, or each as a series of its own. A run
// begins where its file says so: Jämförelse.txt and Ellipsdata.txt with
// their header line (a continued link of a long chain writes none, so a
// chain is one run), Energi.txt where its lines stop following one another
// by 1000 model days, Fullmåne.txt with the two-field line of the first full
// moon after a program start, MåneMinMax.txt with the second max/min pair of
// one kind (the first month of each kind gives both lines at once).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "plot/Plot.h"

enum class PlotKind { Energy, Comparison, Elements, Months };

// A body's two names, as the settings file gives them.
struct PlotBodyName {
    std::string namn1;  // as Ellipsdata.txt writes it ("Earth")
    std::string namn2;  // the short name Jämförelse.txt writes and the options take ("Jor")
};

struct PlotRequest {
    PlotKind kind = PlotKind::Energy;
    std::string directory;                 // the data directory, a prefix ending in "/" or empty
    bool everyRun = false;                 // every run of the file as its own series, not only the last
    std::vector<std::string> bodies;       // Comparison, Elements: the bodies, either name (empty: every body)
    std::vector<std::string> elements;     // Elements: column headers of Ellipsdata.txt (empty: Exc and Inkl)
    std::vector<PlotBodyName> names;       // the bodies' names from the settings, when read
    std::string runText;                   // the method and step for the title ("GJ8, t = 3600 s"), or empty
};

// What a plot cannot be made of, in one line for the user: a missing or
// empty file, a line that cannot be read (file, line number, text), a body
// or element the file does not have.
struct PlotError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The plot asked for, from the files in the request's directory.
Plot MakePlot(const PlotRequest& request);

// The element columns of Ellipsdata.txt that can be plotted, as its header
// names them.
const std::vector<std::string>& PlottableElements();
