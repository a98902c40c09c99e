#include "ui/PictureFile.h"

#include <algorithm>

#include "astro/Constants.h"
#include "astro/DateText.h"
#include "run/SolarSystemPicture.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

constexpr double kMargin = 12;
// A character of the sans-serif font is about this many font sizes wide.
constexpr double kCharacterWidth = 0.55;

}  // namespace

PictureLayout::Row PictureLayout::LegendRow(std::size_t k) const {
    const double top = legendY + kMargin / 2 + rowHeight * static_cast<double>(k);
    return {legendX + kMargin, top + rowHeight / 2, legendX + 2 * kMargin + kLegendMarkRadius,
            top + rowHeight / 2 + kPictureFontSize / 3};
}

PictureLayout LayOutPicture(const PictureFile& p) {
    PictureLayout l{};
    l.rowHeight = kPictureFontSize * 1.5;
    l.captionX = kMargin;
    l.captionY = kMargin + kPictureFontSize;
    std::size_t longest = Utf8Length(p.note);
    for (const LegendEntry& e : p.legend) longest = std::max(longest, Utf8Length(e.name) + 4);
    l.legendWidth = static_cast<double>(longest) * kPictureFontSize * kCharacterWidth + 2 * kMargin;
    l.legendHeight = l.rowHeight * static_cast<double>(p.legend.size() + 1) + kMargin;
    l.legendX = p.side - kMargin - l.legendWidth;
    l.legendY = l.captionY + kMargin;
    l.noteX = l.legendX + kMargin;
    l.noteY = l.legendY + kMargin / 2 + l.rowHeight * (static_cast<double>(p.legend.size()) + 0.5) +
              kPictureFontSize / 3;
    l.barX = 2 * kMargin;
    l.barY = p.side - 2 * kMargin;
    return l;
}

std::vector<PictureLabel> LabelDiscs(const std::vector<Disc>& discs, const std::vector<std::string>& names,
                                     double side) {
    struct Box {
        double left, top, right, bottom;
        bool Overlaps(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
    };
    std::vector<Box> taken;
    std::vector<PictureLabel> labels;
    for (std::size_t k = 0; k < discs.size() && k < names.size(); ++k) {
        const Disc& d = discs[k];
        const double x = d.centreX + d.radius + kLabelFontSize / 4, y = d.centreY + kLabelFontSize / 3;
        const Box box{x, y - kLabelFontSize * 0.8,
                      x + static_cast<double>(Utf8Length(names[k])) * kLabelFontSize * kCharacterWidth,
                      y + kLabelFontSize * 0.25};
        const bool inside = box.left >= 0 && box.top >= 0 && box.right <= side && box.bottom <= side;
        const auto clear = [&](const Box& other) { return !box.Overlaps(other); };
        const bool freeOfDiscs = std::all_of(discs.begin(), discs.end(), [&](const Disc& o) {
            return &o == &d || clear({o.centreX - o.radius, o.centreY - o.radius, o.centreX + o.radius,
                                      o.centreY + o.radius});
        });
        if (names[k].empty() || !inside || !freeOfDiscs || !std::all_of(taken.begin(), taken.end(), clear)) continue;
        taken.push_back(box);
        labels.push_back({names[k], x, y});
    }
    return labels;
}

PictureView SunView(const RunState& s, double zoom) {
    const double side = s.window.pictureInnerHeight;
    return {zoom, side / 2, side / 2, side, s.elapsedDays};
}

PictureFile MakePictureFile(const RunState& s, const std::vector<Disc>& discs, double zoom) {
    return MakePictureFile(s, discs, SunView(s, zoom));
}

PictureFile MakePictureFile(const RunState& s, const std::vector<Disc>& discs, const PictureView& view) {
    PictureFile p;
    p.side = view.side;
    const double c = p.side / 2;
    for (Disc d : discs) {
        d.centreX = c + view.zoom * (d.centreX - view.centreX);
        d.centreY = c + view.zoom * (d.centreY - view.centreY);
        d.radius *= view.zoom;
        p.discs.push_back(d);
    }
    p.caption = "Solsystemet " + FormatDayOffset(s, view.day, "YYYY-MM-DD HH:MI", "CT") +
                " (CT), sett från ekliptikans nordpol (J2000)" +
                (view.zoom == 1 ? std::string() : ", förstorat " + NumText(view.zoom) + " gånger");
    p.auLength = kAU / s.window.drawScale * view.zoom;
    p.scaleText = "1 AE";
    // The bodies drawn, by colour: the picture gives several bodies one
    // colour, and one whose disc lies beyond the edge is not drawn.
    const std::vector<int> bodies = PictureBodies(s);
    std::vector<Disc> shown;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < bodies.size() && k < p.discs.size(); ++k) {
        const Disc& d = p.discs[k];
        const bool inside = d.centreX + d.radius > 0 && d.centreX - d.radius < p.side &&
                            d.centreY + d.radius > 0 && d.centreY - d.radius < p.side;
        if (!inside) continue;
        const std::string& name = s.bodyName(bodies[k], 2);
        shown.push_back(d);
        names.push_back(name);
        const auto same = std::find_if(p.legend.begin(), p.legend.end(),
                                       [&](const LegendEntry& e) { return e.rgb == d.rgb; });
        if (same == p.legend.end())
            p.legend.push_back({name, d.rgb});
        else
            same->name += ", " + name;
    }
    p.labels = LabelDiscs(shown, names, p.side);
    p.note = "Storlekarna förstorade; månens avstånd från jorden × 100.";
    return p;
}
