// The star catalogues: the columns of both layouts, the grid and its copy
// cells, the directions, and what a bad or missing file does.
#include "datafiles/StarCatalogue.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/Frames.h"
#include "datafiles/StarTables.h"
#include "state/RunState.h"
#include "support/RecordingDesk.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = TAV_SOURCE_DIR;

// A Bright Star Catalogue record: the given texts at their 1-based columns
// of a 160-column line of blanks.
std::string BscLine(const std::string& hr, const std::string& name, const std::string& ra, const std::string& dec,
                    const std::string& vmag, const std::string& pm) {
    std::string line(160, ' ');
    const auto put = [&](std::size_t column, const std::string& text) { line.replace(column - 1, text.size(), text); };
    put(1, hr);
    put(5, name);
    put(76, ra);    // hhmmss.s
    put(84, dec);   // sddmmss
    put(103, vmag);
    put(149, pm);   // pmRA and pmDE, 6 columns each
    return line;
}

struct Catalogue {
    explicit Catalogue(const std::string& catalogue, double minMagnitude, const std::string& datapath) {
        s.desk = &desk;
        s.datapath = datapath;
        s.stjärnkatalog = catalogue;
        s.stjärnminmag = minMagnitude;
        SeedOrientationTable(s);
        ClearStarTables(s);
        LäsStjärndata(s);
    }
    // The first entry whose text column 0 or 1 is text, or 0.
    std::int32_t Find(const std::string& text) const {
        for (std::int32_t e = 1; e <= s.stars.starCount; ++e)
            for (int c = 0; c < 2; ++c)
                if (s.stars.starText[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)] == text) return e;
        return 0;
    }
    const std::array<double, 5>& Coord(std::int32_t e) const { return s.stars.starCoord[static_cast<std::size_t>(e)]; }
    RecordingDesk desk;
    RunState s;
};

bool Lists(RunState& s, int a, int d, std::int32_t e) {
    const auto& cell = StarGridCell(s.stars, a, d);
    return std::find(cell.begin(), cell.end(), e) != cell.end();
}

}  // namespace

TEST(LäsStjärndata, ReadsTheBrightStarCatalogueColumns) {
    TempDir dir;
    dir.Write("BSC/catalog.txt",
              BscLine("   1", "", "000510.0", "+451345", " 6.70", "-0.029-0.019") + "\n" +  // as faint as the limit
                  BscLine("   2", "", "000503.8", "-003011", " 6.29", "+0.046-0.054") + "\n" +
                  BscLine("  92", "", "", "", "", "") + "\n" +                                    // no position
                  BscLine("   3", "33    Psc", "000520.0", "-054227", " 4.61", "-0.013+0.089").substr(0, 89) +
                  "\n" +                                                                          // too short
                  BscLine("   4", "", "000520.0", "-054227", " n.a.", "-0.013+0.089") + "\n" +   // no magnitude
                  BscLine("  21", "11Bet Cas", "000910.7", "+590859", " 2.27", "+0.523-0.180") + "\r\n" +
                  BscLine("9110", "", "240000.0", "+900000", " 6.00", "+0.000+0.000"));  // last line, no end
    Catalogue c("BSC", 6.7, dir.prefix());
    ASSERT_TRUE(c.desk.messages.empty());
    EXPECT_TRUE(c.desk.messages.empty());
    ASSERT_EQ(c.s.stars.starCount, 3);
    ASSERT_EQ(c.s.stars.starText.size(), 4u);

    // HR 2: the sign of column 84 also for whole degrees 0.
    EXPECT_EQ(c.s.stars.starText[1], (std::array<std::string, 3>{"2", "", "6,29"}));
    EXPECT_DOUBLE_EQ(c.Coord(1)[0], 0 * 15 + 5.0 / 4 + 3.8 / 240);
    EXPECT_DOUBLE_EQ(c.Coord(1)[1], -(30.0 / 60 + 11.0 / 3600));
    EXPECT_DOUBLE_EQ(c.Coord(1)[3], -0.054 / 3600);
    EXPECT_EQ(c.Coord(1)[4], 0);

    // HR 21 at +59 degrees: the catalogue's mu_alpha cos(dec) becomes the
    // motion of the right ascension, twice as large there.
    EXPECT_EQ(c.s.stars.starText[2], (std::array<std::string, 3>{"21", "11Bet Cas", "2,27"}));
    EXPECT_NEAR(c.Coord(2)[2], 0.523 / 3600 / std::cos((59 + 8.0 / 60 + 59.0 / 3600) * M_PI / 180), 1e-15);

    // 24h00m00s and +90 degrees: cell 0 (and its copy 360) and cell 89.
    EXPECT_TRUE(Lists(c.s, 0, 89, 3));
    EXPECT_TRUE(Lists(c.s, 360, 89, 3));
}

TEST(LäsStjärndata, GridCopyCellsAreTheirOriginals) {
    TempDir dir;
    dir.Write("BSC/catalog.txt", BscLine("   1", "", "000510.0", "+451345", " 5.00", "+0.000+0.000") + "\n" +
                                     BscLine("   2", "", "235500.0", "-451345", " 5.00", "+0.000+0.000") + "\n" +
                                     BscLine("   3", "", "000400.0", "-000100", " 5.00", "+0.000+0.000"));
    Catalogue c("BSC", 6.5, dir.prefix());
    ASSERT_EQ(c.s.stars.starCount, 3);
    // 1 deg 17 min of right ascension: cell 1 and its copy 361; 358.75 deg:
    // cell 358 and its copy -2; -0.017 deg is declination cell -1.
    EXPECT_TRUE(Lists(c.s, 1, 45, 1) && Lists(c.s, 361, 45, 1));
    EXPECT_TRUE(Lists(c.s, 358, -46, 2) && Lists(c.s, -2, -46, 2));
    EXPECT_TRUE(Lists(c.s, 1, -1, 3));
    EXPECT_EQ(StarGridCell(c.s.stars, 1, 45).size(), 1u);
}

TEST(LäsStjärndata, DirectionsAreOnTheJ2000Ecliptic) {
    Catalogue c("BSC", 6.5, kSource + "/data/");
    ASSERT_TRUE(c.desk.messages.empty());
    EXPECT_GT(c.s.stars.starCount, 8000);
    // Ecliptic longitude and latitude of the catalogue places (J2000), from
    // PyEphem's Ecliptic of each Equatorial position.
    const std::map<std::string, std::pair<double, double>> ecliptic{
        {"32Alp Leo", {149.8287058, 0.4646924}},
        {"87Alp Tau", {69.7894106, -5.4674963}},
        {"1Alp UMi", {88.5676717, 66.1015147}},
    };
    for (const auto& [name, lonLat] : ecliptic) {
        const std::int32_t e = c.Find(name);
        ASSERT_NE(e, 0) << name;
        const auto& d = c.s.stars.starDir[static_cast<std::size_t>(e)];
        EXPECT_NEAR(std::hypot(d[0], d[1], d[2]), 1, 1e-15);
        EXPECT_NEAR(Atan2Deg(d[1], d[0]), lonLat.first, 2e-6) << name;
        EXPECT_NEAR(AsinDeg(d[2]), lonLat.second, 2e-6) << name;
    }
}

// SKY2000 gives d(RA)/dt in seconds of time, the Bright Star Catalogue
// mu_alpha cos(dec) in arcseconds: read, both are the same motion of the
// right ascension.
TEST(LäsStjärndata, ProperMotionsAgreeBetweenTheCatalogues) {
    Catalogue bsc("BSC", 4, kSource + "/data/");
    Catalogue sky("SKYMAP", 4, kSource + "/data/");
    ASSERT_TRUE(bsc.desk.messages.empty() && sky.desk.messages.empty());
    int compared = 0;
    for (std::int32_t e = 1; e <= sky.s.stars.starCount; ++e) {
        const std::string& designation = sky.s.stars.starText[static_cast<std::size_t>(e)][0];
        if (!designation.starts_with("HR")) continue;
        const std::int32_t b = bsc.Find(designation.substr(2));
        if (b == 0) continue;
        const auto& x = bsc.Coord(b);
        const auto& y = sky.Coord(e);
        ++compared;
        EXPECT_NEAR(x[0], y[0], 0.1 / 240) << designation;
        EXPECT_NEAR(x[1], y[1], 1.0 / 3600) << designation;
        // The BSC field has 1 mas of resolution, magnified by 1/cos(dec).
        EXPECT_NEAR(x[2], y[2], 0.0006 / 3600 / CosDeg(x[1])) << designation;
        EXPECT_NEAR(x[3], y[3], 0.0006 / 3600) << designation;
    }
    EXPECT_GT(compared, 400);
}

TEST(LäsStjärndata, ReadsTheSkymapDesignationsNamesAndMagnitudes) {
    Catalogue c("SKYMAP", 6.29, kSource + "/data/");
    ASSERT_TRUE(c.desk.messages.empty());
    EXPECT_TRUE(c.desk.messages.empty());
    const auto text = [&](std::int32_t e) { return c.s.stars.starText[static_cast<std::size_t>(e)]; };

    // The altered fixture records (data/SKY2000/README.md).
    const std::int32_t hd6 = c.Find("HD6");  // HR removed; V 6.29, at the limit: taken
    ASSERT_NE(hd6, 0);
    EXPECT_EQ(text(hd6)[2], "6,29");
    EXPECT_NE(c.Find("SAO147090"), 0);    // HR and HD removed (HR 10)
    const std::int32_t hr4 = c.Find("HR4");  // observed magnitude blank, the derived one used
    ASSERT_NE(hr4, 0);
    EXPECT_EQ(text(hr4)[2], "5,51");
    const std::int32_t hr5 = c.Find("HR5");  // an "AG+" name is no name
    ASSERT_NE(hr5, 0);
    EXPECT_EQ(text(hr5)[1], "");
    EXPECT_EQ(c.Find("HR1"), 0);  // V 6.70, fainter than the limit

    // Regulus: the Bayer part and the constellation; Flamsteed only when
    // there is no Bayer letter.
    const std::int32_t regulus = c.Find("HR3982");
    ASSERT_NE(regulus, 0);
    EXPECT_EQ(text(regulus)[1], "Alp Leo");
    EXPECT_EQ(text(c.Find("HR1156"))[1], "23 Tau");

    // No HR, HD or SAO number and no name (HR 6, V 5.70): empty texts.
    int anonymous = 0;
    for (std::int32_t e = 1; e <= c.s.stars.starCount; ++e)
        if (text(e)[0].empty() && text(e)[1].empty()) ++anonymous;
    EXPECT_EQ(anonymous, 5);  // HR 6, 1230, 2859, 4729 and 6803
}

// The run goes on with the stars read before the line.
TEST(LäsStjärndata, ABadLineStopsTheReadingAndNamesFileLineAndText) {
    TempDir dir;
    dir.Write("BSC/catalog.txt", BscLine("   1", "", "000510.0", "+451345", " 5.00", "+0.000+0.000") + "\n" +
                                     BscLine("   2", "", "00x503.8", "-003011", " 5.00", "+0.000+0.000") + "\n" +
                                     BscLine("   3", "", "000520.0", "-054227", " 4.61", "+0.000+0.000") + "\n");
    Catalogue c("BSC", 6.5, dir.prefix());
    ASSERT_EQ(c.desk.messages.size(), 1u);
    EXPECT_EQ(c.desk.messages[0].title, "LäsStjärndata");
    const std::string& text = c.desk.messages[0].text;
    EXPECT_NE(text.find("\"x5\""), std::string::npos) << text;
    EXPECT_NE(text.find(dir.prefix() + "BSC/catalog.txt, rad 2"), std::string::npos) << text;
    EXPECT_NE(text.find("körningen fortsätter med de 1 stjärnor som lästes"), std::string::npos) << text;
    EXPECT_EQ(c.s.stars.starCount, 1);
}

TEST(LäsStjärndata, AMissingFileSaysHowManyStarsWereRead) {
    {
        TempDir dir;
        Catalogue c("BSC", 6.5, dir.prefix());
        ASSERT_EQ(c.desk.messages.size(), 1u);
        EXPECT_EQ(c.desk.messages[0].title, "LäsStjärndata");
        EXPECT_EQ(c.desk.messages[0].text, "Stjärnkatalog saknas.0 " + dir.prefix() + "BSC/catalog.txt");
    }
    {
        // SKY2000 without its file 05: the stars of hours 0 to 4 stay.
        TempDir dir;
        fs::copy(kSource + "/data/SKY2000", dir.path() / "SKY2000");
        fs::remove(dir.path() / "SKY2000" / "sky2kv4.dat.05");
        Catalogue c("SKYMAP", 4, dir.prefix());
        ASSERT_EQ(c.desk.messages.size(), 1u);
        const std::int32_t n = c.s.stars.starCount;
        EXPECT_GT(n, 20);
        EXPECT_EQ(c.desk.messages[0].text,
                  "Stjärnkatalog saknas." + std::to_string(n) + " " + dir.prefix() + "SKY2000/sky2kv4.dat.05");
        for (std::int32_t e = 1; e <= n; ++e) EXPECT_LT(c.Coord(e)[0], 75) << e;
    }
}

TEST(LäsStjärndata, AnyOtherCatalogueNameLoadsNothingAndSaysNothing) {
    Catalogue c("bsc", 6.5, kSource + "/data/");
    EXPECT_TRUE(c.desk.messages.empty());
    EXPECT_EQ(c.s.stars.starCount, 0);
    EXPECT_EQ(c.s.stars.starText.size(), 1u);
}
