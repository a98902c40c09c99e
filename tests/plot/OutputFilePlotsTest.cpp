// The plots of the output files: which runs and series they take, their
// axes and legends, and what they say of a file they cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "plot/PlotDrawing.h"
#include "plot/OutputFilePlots.h"
#include "plot/SvgPlot.h"
#include "support/TempDir.h"

namespace {

// Keeps the order of the series, so one comparison checks both which series were taken and how
// they are sorted.
std::vector<std::string> Names(const PlotPanel& panel) {
    std::vector<std::string> names;
    for (const PlotSeries& s : panel.series) names.push_back(s.name);
    return names;
}

// The fields not set here keep their defaults; the tests rely on these meaning the last run only,
// all bodies and the standard elements.
PlotRequest Request(const TempDir& dir, PlotKind kind) {
    PlotRequest r;
    r.kind = kind;
    r.directory = dir.prefix();
    return r;
}

// Two program starts: the second begins again 1000 days after its own start,
// which does not follow the first run's last line by 1000 days.
const char* kEnergy =
    "2009-05-28 05:00\t1,118868E-09\r\n"
    "2012-02-22 04:00\t1,739207E-09\r\n"
    "2014-11-18 05:00\t1,128605E-10\r\n"
    "2009-05-28 05:00\t2E-09\r\n"
    "2012-02-22 04:00\t-3E-09\r\n";

TEST(PlotFiles, EnergyShowsTheLastRunOrEveryRun) {
    TempDir dir;
    dir.Write("Energi.txt", kEnergy);
    PlotRequest r = Request(dir, PlotKind::Energy);
    const Plot last = MakePlot(r);
    ASSERT_EQ(last.panels.size(), 1u);
    ASSERT_EQ(last.panels[0].series.size(), 1u);
    // The last run is the two final lines of the file; the three lines before them belong to the
    // first start and must not leak in.
    EXPECT_EQ(last.panels[0].series[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(last.panels[0].series[0].points[1].y, -3e-9);
    // The title's dates come from the run that is drawn, so 2014-11-18 from the first run must not
    // appear as the end.
    EXPECT_NE(last.title.find("2009-05-28 – 2012-02-22"), std::string::npos) << last.title;

    r.everyRun = true;
    const Plot every = MakePlot(r);
    EXPECT_EQ(Names(every.panels[0]),
              (std::vector<std::string>{"(E − E₀)/E₀, körning 1", "(E − E₀)/E₀, körning 2"}));
    EXPECT_EQ(every.panels[0].series[0].points.size(), 3u);

    // The time axis spans the points from 2009-05-28 to 2014-11-18, the y axis holds every value.
    const PanelLayout l = LayOutPlot(every, kPlotWidth, kPlotHeight).at(0);
    // Dates become decimal years: 28 May 2009 has 147 days before it, and 147 / 365 gives 2009.40.
    // 18 November 2014 has 321, which gives 2014.88.
    EXPECT_NEAR(l.x.low, 2009.40, 0.01);
    EXPECT_NEAR(l.x.high, 2014.88, 0.01);
    // Both bounds come from the second run, so an axis fitted to the first series alone would fail
    // here.
    EXPECT_LE(l.y.low, -3e-9);
    EXPECT_GE(l.y.high, 2e-9);
    // A logarithmic axis cannot show the negative value.
    EXPECT_FALSE(l.y.logScale);
}

TEST(PlotFiles, ComparisonTakesBodiesByEitherNameAndALogScaleOverDecades) {
    TempDir dir;
    const std::string header = "JD\tDatum\tKropp\tAvstånd (km)\tRadiellt (km)\tLängs banan (km)\tTvärs banan (km)\r\n";
    // The repeated header starts a new run. Mars occurs only before it, so the names expected
    // below also show that the earlier run is left out.
    dir.Write("Jämförelse.txt", header +
                                    "2453979,5\t2006-09-01 00:00\tMar\t5\t0\t0\t0\r\n" +  // an earlier run
                                    header +
                                    "2454000,5\t2006-09-22 00:00\tJor\t0,01\t0\t0\t0\r\n"
                                    "2454000,5\t2006-09-22 00:00\tMån\t0,002\t0\t0\t0\r\n"
                                    "2457631,5\t2016-09-01 00:00\tJor\t0,16\t0\t0\t0\r\n"
                                    "2457631,5\t2016-09-01 00:00\tMån\t2,5\t0\t0\t0\r\n");
    PlotRequest r = Request(dir, PlotKind::Comparison);
    const Plot all = MakePlot(r);
    EXPECT_EQ(Names(all.panels[0]), (std::vector<std::string>{"Jor", "Mån"}));
    EXPECT_TRUE(all.panels[0].logScale);  // 0.002 .. 2.5 km
    const PanelLayout l = LayOutPlot(all, kPlotWidth, kPlotHeight).at(0);
    // A logarithmic axis ends on whole powers of ten: 0.002 goes down to 0.001 and 2.5 goes up to
    // 10.
    EXPECT_DOUBLE_EQ(l.y.low, 1e-3);
    EXPECT_DOUBLE_EQ(l.y.high, 10);
    EXPECT_NE(all.title.find("2006-09-22 – 2016-09-01"), std::string::npos) << all.title;

    // Each pair ties a body's long name to its short one. The choice "moon" finds the lines marked
    // Mån through the pair, whatever the case of the letters, and the legend keeps the name the
    // file uses.
    r.names = {{"Earth", "Jor"}, {"Moon", "Mån"}};
    r.bodies = {"moon"};
    const Plot moon = MakePlot(r);
    EXPECT_EQ(Names(moon.panels[0]), (std::vector<std::string>{"Mån"}));
    // A body that the file lacks must give an error and not an empty plot.
    r.bodies = {"Ven"};
    try {
        MakePlot(r);
        FAIL() << "a body without lines made a plot";
    } catch (const PlotError& e) {
        EXPECT_STREQ(e.what(), "Jämförelse.txt har inga rader för de kroppar som valts.");
    }
}

TEST(PlotFiles, ElementsMakeAPanelPerElementAndAChainIsOneRun) {
    TempDir dir;
    const std::string header =
        "Namn\tDatum\tStoraxel\tLillaxel\tExc\tLong perh\tInkl\tUpp nod\tInkl L\tUpp nod L\tPerih\tAph\r\n";
    // The second block has no header: a later link of the same chain.
    dir.Write("Ellipsdata.txt", header +
                                    "Earth\t2030,4137\t149598023\t0\t0,0167\t102,9\t0,0003\t174\t1,57\t107\t147098000\t152098000\r\n"
                                    "Mars\t2030,4137\t227939200\t0\t0,0934\t336,1\t1,849\t49,5\t1,67\t3,4\t206650000\t249230000\r\n"
                                    "Earth\t2040,4137\t149598023\t0\t0,0166\t103,1\t0,0004\t174\t1,57\t107\t147098000\t152098000\r\n"
                                    "Mars\t2040,4137\t227939200\t0\t0,0935\t336,3\t1,848\t49,4\t1,67\t3,4\t206650000\t249230000\r\n");
    PlotRequest r = Request(dir, PlotKind::Elements);
    // Here the file has the long names, the reverse of the comparison file, and the same pairs
    // must serve both ways.
    r.names = {{"Earth", "Jor"}, {"Mars", "Mar"}};
    const Plot plot = MakePlot(r);
    // With no elements asked for, two panels are made: eccentricity and inclination.
    ASSERT_EQ(plot.panels.size(), 2u);
    EXPECT_EQ(plot.panels[0].yLabel, "Excentricitet");
    EXPECT_EQ(plot.panels[1].yLabel, "Lutning mot J2000-ekliptikan (grader)");
    EXPECT_EQ(Names(plot.panels[0]), (std::vector<std::string>{"Earth", "Mars"}));
    // Two points mean that the 2030 and 2040 blocks were joined; taking the second as a new run
    // would leave one.
    EXPECT_EQ(plot.panels[0].series[1].points.size(), 2u);
    // Mars in 2040 has 1,848 under Inkl and 1,67 under Inkl L, so the value tells which of the two
    // columns was read.
    EXPECT_DOUBLE_EQ(plot.panels[1].series[1].points[1].y, 1.848);
    const std::vector<PanelLayout> l = LayOutPlot(plot, kPlotWidth, kPlotHeight);
    // The axis has to span both bodies, from the Earth's 0.0166 to 0.0935 for Mars.
    EXPECT_LE(l[0].y.low, 0.0166);
    EXPECT_GE(l[0].y.high, 0.0935);
    EXPECT_LT(l[0].top + l[0].height, l[1].top);  // stacked, the same time axis
    EXPECT_EQ(l[0].x.low, l[1].x.low);

    r.bodies = {"Jor"};
    // Panels follow the order asked for, and the lower-case name still finds the column Storaxel.
    r.elements = {"storaxel", "Upp nod L"};
    const Plot earth = MakePlot(r);
    EXPECT_EQ(earth.panels[0].yLabel, "Halva storaxeln (km)");
    EXPECT_EQ(Names(earth.panels[1]), (std::vector<std::string>{"Earth"}));
    // The Earth has 174 under Upp nod and 107 under Upp nod L, so a match on the beginning of the
    // name would give the wrong column.
    EXPECT_DOUBLE_EQ(earth.panels[1].series[0].points[0].y, 107);

    // The header has this column, yet it is not among the elements that can be drawn.
    r.elements = {"Lillaxel"};
    EXPECT_THROW(MakePlot(r), PlotError);
}

TEST(PlotFiles, MonthsFromFullMoonsAndExtremes) {
    TempDir dir;
    // Two program starts: each begins with its two-field line.
    dir.Write("Fullmåne.txt",
              "2006-09-07 18:42:11\t\r\n"
              "2006-10-07 03:12:45\t35,2\t29,354\t\r\n"
              "2006-09-07 18:42:11\t\r\n"
              "2006-10-07 03:12:45\t35,2\t29,354\t\r\n"
              "2006-11-05 12:58:11\t64,6\t29,393\t\r\n");
    dir.Write("MåneMinMax.txt",
              "2006-09-28 10:00:00\tSid max\t27,3\r\n"
              "2006-09-28 10:00:00\tSid min\t27,3\r\n"
              "2006-10-07 03:12:45\tSyn max\t29,354\r\n"
              "2006-10-07 03:12:45\tSyn min\t29,354\r\n"
              "2006-09-28 10:00:00\tSid max\t27,3\r\n"
              "2006-09-28 10:00:00\tSid min\t27,3\r\n"
              "2006-10-25 18:00:00\tSid max\t27,4\r\n");
    const Plot plot = MakePlot(Request(dir, PlotKind::Months));
    ASSERT_EQ(plot.panels.size(), 2u);
    EXPECT_EQ(Names(plot.panels[0]), (std::vector<std::string>{"Synodisk månad"}));
    // The last start has three lines, but the first carries only a date and no month length, so
    // two points remain.
    EXPECT_EQ(plot.panels[0].series[0].points.size(), 2u);
    // The Syn lines stand in the first start only and leave no series here.
    EXPECT_EQ(Names(plot.panels[1]), (std::vector<std::string>{"Sid max", "Sid min"}));
    // Sid max has 27,3 and 27,4 in the last start; with the first start included there would be
    // three points.
    EXPECT_EQ(plot.panels[1].series[0].points.size(), 2u);
    EXPECT_TRUE(plot.panels[1].series[0].markers);
}

TEST(PlotFiles, WhatCannotBeDrawnIsSaidInOneLine) {
    TempDir dir;
    const std::string where = dir.prefix();
    // Gives the error's text, or "(ingen)" when a plot was made after all, so a missing error
    // fails the comparison and shows in its output. Each call reads the directory afresh, so the
    // files can be changed in between.
    const auto message = [&](PlotKind kind) {
        try {
            MakePlot(Request(dir, kind));
        } catch (const PlotError& e) {
            return std::string(e.what());
        }
        return std::string("(ingen)");
    };
    // rfind with position 0 tests only the beginning of the message, which leaves its continuation
    // free.
    EXPECT_EQ(message(PlotKind::Energy).rfind("Energi.txt finns inte i " + where, 0), 0u) << message(PlotKind::Energy);
    dir.Write("Energi.txt", "\r\n");
    // A lone line break counts as an empty file, not as a faulty line.
    EXPECT_EQ(message(PlotKind::Energy), "Energi.txt i " + where + " är tom: det finns inget att rita.");
    dir.Write("Energi.txt", "2009-05-28 05:00\t1E-09\r\n2012-02-22 04:00\tx\r\n");
    // Lines and fields are counted from 1, and the faulty line is quoted whole with its tab.
    EXPECT_EQ(message(PlotKind::Energy), "Energi.txt, rad 2: fält 2 är inget tal: \"2012-02-22 04:00\tx\"");
    // This plot reads two files; with both missing, one message must name both without a line
    // break.
    const std::string months = message(PlotKind::Months);
    EXPECT_NE(months.find("Fullmåne.txt finns inte"), std::string::npos);
    EXPECT_NE(months.find("MåneMinMax.txt finns inte"), std::string::npos);
    EXPECT_EQ(months.find('\n'), std::string::npos);
}

TEST(PlotAxes, TicksReadWell) {
    struct Case {
        double low, high;
        double axisLow, axisHigh;
        std::string firstTick;
        int exponent;
    };
    // The bounds are widened to round values and a common power of ten is taken out of the tick
    // texts: -3e-9 reads "-3" with exponent -9. The last case has no width at all and must still
    // get an axis around its value, 4.94 to 5.06.
    for (const Case& c : std::vector<Case>{{2006.4, 3006.4, 2000, 3200, "2000", 0},
                                           {-3e-9, 2.2e-9, -3e-9, 3e-9, "-3", -9},
                                           {0.0166, 0.0935, 0.01, 0.1, "0,01", 0},
                                           {29.27, 29.83, 29.2, 29.9, "29,2", 0},
                                           {1.4e8, 2.5e8, 1.4e8, 2.6e8, "1,4", 8},
                                           {5, 5, 4.94, 5.06, "4,94", 0}}) {
        const Axis a = LinearAxis(c.low, c.high);
        // The tolerance is relative for large bounds but never below 1e-12, which is still fine
        // enough to tell bounds of 3e-9 apart.
        EXPECT_NEAR(a.low, c.axisLow, 1e-12 * std::max(1.0, std::fabs(c.axisLow))) << c.low;
        EXPECT_NEAR(a.high, c.axisHigh, 1e-12 * std::max(1.0, std::fabs(c.axisHigh))) << c.high;
        EXPECT_EQ(a.ticks.front().text, c.firstTick) << c.low;
        EXPECT_EQ(a.exponent, c.exponent) << c.low;
        EXPECT_GE(a.ticks.size(), 4u);
        EXPECT_LE(a.ticks.size(), 12u);
    }
    EXPECT_EQ(ExponentText(LinearAxis(-3e-9, 2e-9)), " (×1E-09)");
    // A time axis ends where its data ends, with its ticks inside.
    const Axis time = LinearAxis(2006.4, 3006.4, 8, true);
    // The bounds stay exactly as given, so a tick at 2000 would fall outside and the first one is
    // 2100.
    EXPECT_EQ(time.low, 2006.4);
    EXPECT_EQ(time.high, 3006.4);
    EXPECT_EQ(time.ticks.front().text, "2100");
    EXPECT_EQ(time.ticks.back().text, "3000");

    const Axis log = LogAxis(0.002, 2.5);
    EXPECT_DOUBLE_EQ(log.low, 1e-3);
    EXPECT_DOUBLE_EQ(log.high, 10);
    // One tick for each power of ten: 0.001, 0.01, 0.1, 1 and 10.
    EXPECT_EQ(log.ticks.size(), 5u);
    EXPECT_EQ(log.ticks[0].text, "0,001");
    // The fraction is taken between logarithms: 0.1 is two decades above 0.001 on an axis of four,
    // hence one half.
    EXPECT_DOUBLE_EQ(AxisFraction(log, 0.1), 0.5);
}

TEST(PlotDrawing, TheSvgHoldsTitleAxisLabelsAndLegend) {
    Plot plot;
    plot.title = "Energikontrollen (Energi.txt) & mer";
    plot.xLabel = "År (CT)";
    plot.panels.push_back({"Relativ ändring", {}, false, {{"körning 1", {{2006, 1}, {2007, 2}}, false}}});
    const std::string svg = SvgPlot(DrawPlot(plot));
    // Looking for fragments leaves positions and styling free to change. The ampersand of the
    // title must come out escaped, since a bare one makes the SVG invalid XML.
    for (const char* text : {"Energikontrollen (Energi.txt) &amp; mer", "År (CT)", "Relativ ändring", "körning 1",
                             "<polyline", "rotate(-90"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

}  // namespace
