// The picture a file gets: the window's discs magnified about the Sun, a
// scale bar of one astronomical unit, and a legend of what was drawn.
#include "ui/PictureFile.h"

#include <gtest/gtest.h>

#include "astro/Constants.h"
#include "astro/DateText.h"
#include "run/SolarSystemPicture.h"
#include "ui/cli/SvgPicture.h"

namespace {

// The Sun, the Earth 1 AU along x with the Moon beside it, Jupiter 5 AU out
// and Mars 1.5 AU out, in a picture of the window's size.
RunState FourPlanets() {
    RunState s;
    s.antp = 7;
    s.epochJD = 2453979.5;
    s.elapsedDays = 30;
    const double x[8] = {0, 0, kAU, kAU, 5 * kAU, 0.4 * kAU, 0, -1.5 * kAU};
    const double y[8] = {0, 0, 0, 384400, 0, 0, 0.7 * kAU, 0};
    const char* names[8] = {"", "Sol", "Jor", "Mån", "Jup", "Mer", "Ven", "Mar"};
    for (int i = 1; i <= 7; ++i) {
        s.posX[i] = x[i];
        s.posY[i] = y[i];
        s.bodyRadius(i, 1) = 3000;
        s.bodyName(i, 2) = names[i];
    }
    SizeSolarSystemPicture(s, 1000);
    return s;
}

}  // namespace

TEST(PictureFile, ZoomMagnifiesAboutTheSunAndTheBarIsOneAstronomicalUnit) {
    const RunState s = FourPlanets();
    const std::vector<Disc> window = SolarSystemPicture(s);
    for (const double zoom : {1.0, 10.0}) {
        const PictureFile p = MakePictureFile(s, window, zoom);
        ASSERT_EQ(p.discs.size(), window.size());
        EXPECT_EQ(p.side, 1000);
        EXPECT_DOUBLE_EQ(p.discs[0].centreX, 500);  // the Sun stays at the centre
        // The Earth's disc 1 AU from the Sun, and the bar as long.
        EXPECT_NEAR(p.discs[1].centreX - 500, p.auLength, 1e-9 * p.auLength);
        EXPECT_NEAR(p.auLength, zoom * 1000 / (4487936120.73 * 2.1) * kAU, 1e-9);
        EXPECT_DOUBLE_EQ(p.discs[1].radius, zoom * window[1].radius);
        EXPECT_EQ(p.scaleText, "1 AE");
        EXPECT_NE(p.caption.find(FormatDayOffset(s, 30, "YYYY-MM-DD HH:MI", "CT") + " (CT)"), std::string::npos);
    }
}

// The legend names what the picture shows: one row per colour (the Moon,
// Pluto and the asteroids share one), none for a body beyond the edge.
TEST(PictureFile, TheLegendHoldsTheBodiesDrawnByColour) {
    RunState s = FourPlanets();
    const auto names = [](const PictureFile& p) {
        std::vector<std::string> n;
        for (const LegendEntry& e : p.legend) n.push_back(e.name);
        return n;
    };
    EXPECT_EQ(names(MakePictureFile(s, SolarSystemPicture(s), 1)),
              (std::vector<std::string>{"Sol", "Jor", "Mån", "Jup", "Mer", "Ven", "Mar"}));
    // Ten times: Jupiter (5 AU) lies beyond the edge, 3.3 AU out.
    EXPECT_EQ(names(MakePictureFile(s, SolarSystemPicture(s), 10)),
              (std::vector<std::string>{"Sol", "Jor", "Mån", "Mer", "Ven", "Mar"}));
    // Saturn to Pluto beyond the edge (a picture spans 63 AU), Ceres inside:
    // Ceres shares the Moon's colour, and Pluto's is not shown.
    s.antp = 12;
    const char* outer[] = {"Sat", "Ura", "Nep", "Plu"};
    for (int i = 8; i <= 11; ++i) {
        s.bodyName(i, 2) = outer[i - 8];
        s.posX[i] = 40 * kAU;
    }
    s.bodyName(12, 2) = "Cer";
    s.posX[12] = 2.7 * kAU;
    EXPECT_EQ(names(MakePictureFile(s, SolarSystemPicture(s), 1)).at(2), "Mån, Cer");
}

TEST(PictureFile, TheSvgDocumentHoldsTheCaptionTheLegendAndTheBar) {
    RunState s = FourPlanets();
    s.bodyName(7, 2) = "M<a>r & co";  // names come from the settings file
    const std::string svg = SvgPicture(MakePictureFile(s, SolarSystemPicture(s), 1));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    for (const std::string part : {">Solsystemet 2006-10-01 00:00 (CT)", ">1 AE</text>", ">Jor</text>",
                                   ">M&lt;a&gt;r &amp; co</text>", "fill=\"#ffff00\"", "<line "})
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    EXPECT_EQ(svg.find("<a>"), std::string::npos);
}

// The names go just right of their discs where there is room: none over
// another name or another disc, none across the edge; a view about another
// point than the Sun brings that point to the middle.
TEST(PictureFile, NamesBesideTheDiscsWhereThereIsRoom) {
    const std::vector<Disc> discs{{100, 100, 10, 0}, {150, 100, 2, 0}, {103, 108, 2, 0}, {195, 50, 2, 0}};
    const std::vector<PictureLabel> labels = LabelDiscs(discs, {"Sol", "Jor", "Mån", "Mars"}, 200);
    // The Moon's name would cover the Sun's, Mars's cross the edge.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "Sol");
    EXPECT_DOUBLE_EQ(labels[0].x, 110 + kLabelFontSize / 4);
    EXPECT_DOUBLE_EQ(labels[0].y, 100 + kLabelFontSize / 3);
    EXPECT_EQ(labels[1].text, "Jor");

    const RunState s = FourPlanets();
    const std::vector<Disc> window = SolarSystemPicture(s);
    const PictureFile aboutEarth = MakePictureFile(s, window, {20, window[1].centreX, window[1].centreY, 400, 30});
    EXPECT_DOUBLE_EQ(aboutEarth.discs[1].centreX, 200);
    EXPECT_DOUBLE_EQ(aboutEarth.discs[1].centreY, 200);
    std::vector<std::string> named;
    for (const PictureLabel& l : aboutEarth.labels) named.push_back(l.text);
    EXPECT_EQ(named, (std::vector<std::string>{"Jor", "Mån", "Mer"}));  // the Sun lies beyond the edge
}
