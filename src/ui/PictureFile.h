// The solar-system picture with what makes it readable: the window's
// picture of the end of the run, magnified about the Sun or any other point
// when asked, the bodies' short names beside their discs where there is
// room, a caption that dates it, a bar of one astronomical unit and a
// legend of the bodies drawn. The terminal's picture file, the window's
// view and the file "Spara bild…" writes are all made by MakePictureFile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "state/RunState.h"

struct LegendEntry {
    std::string name;  // the short names (namn2) of the bodies drawn in this colour, in body order
    unsigned rgb = 0;  // the colour, 0xRRGGBB
};

// A body's short name beside its disc: the text's baseline start.
struct PictureLabel {
    std::string text;
    double x = 0, y = 0;
};

struct PictureFile {
    double side = 0;          // the picture's side, in the window's drawing units (pixels)
    std::vector<Disc> discs;  // the bodies, as the window draws them, magnified
    std::vector<PictureLabel> labels;  // the short names (namn2) beside the discs that have room for one
    std::string caption;      // what the picture shows and when
    double auLength = 0;      // one astronomical unit in drawing units
    std::string scaleText;    // the scale bar's label
    std::vector<LegendEntry> legend;  // one entry per colour of the discs inside the picture, in body order
    std::string note;         // what the sizes and the Moon's place mean
};

// Sizes of the picture's annotations, in drawing units.
inline constexpr double kPictureFontSize = 15;
inline constexpr double kLabelFontSize = 12;
inline constexpr double kLegendMarkRadius = 6;
inline constexpr double kScaleBarWidth = 2;
inline constexpr double kScaleTick = 5;

// Where the annotations go, the same for every format: the caption at the
// top left, the legend in a framed box at the top right with the note under
// its rows, the scale bar at the bottom left (barX, barY its left end).
struct PictureLayout {
    double captionX, captionY;  // the caption's baseline start
    double legendX, legendY, legendWidth, legendHeight;
    double noteX, noteY;
    double barX, barY;
    double rowHeight;
    // The mark's centre and the text's baseline start of legend row k.
    struct Row {
        double markX, markY, textX, textY;
    };
    Row LegendRow(std::size_t k) const;
};

// The layout for this picture; text widths are estimated from the number
// of characters, so that every format can place them without measuring.
PictureLayout LayOutPicture(const PictureFile& p);

// Which part of the window's picture a picture shows: the point (centreX,
// centreY) of the window's drawing box (its drawing units, unmagnified)
// comes to the picture's centre, magnified zoom times; side is the
// picture's side; day the model time the discs show.
struct PictureView {
    double zoom = 1;
    double centreX = 0, centreY = 0;
    double side = 0;
    double day = 0;
};

// The view of the terminal's picture file: about the Sun, as large as the
// window's drawing box, at the state's model time.
PictureView SunView(const RunState& s, double zoom);

// The picture of the last run's end: discs the window's display list
// (SolarSystemPicture), magnified as the view says (positions and radii;
// what falls outside is cut off by the edge and left out of the legend and
// the names).
PictureFile MakePictureFile(const RunState& s, const std::vector<Disc>& discs, const PictureView& view);
// The same about the Sun (SunView).
PictureFile MakePictureFile(const RunState& s, const std::vector<Disc>& discs, double zoom);

// The names beside the discs, in the discs' order: each just right of its
// disc, where it lies wholly inside the picture and overlaps no earlier
// name and no other disc; widths estimated as the layout estimates them.
std::vector<PictureLabel> LabelDiscs(const std::vector<Disc>& discs, const std::vector<std::string>& names,
                                     double side);
