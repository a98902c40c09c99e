// The terminal options set the dialog's controls as a user would tick them.
#include "ui/cli/BatchOptions.h"

#include <gtest/gtest.h>

namespace {

DialogChoices Apply(const std::vector<std::string>& args, int antp = 14) {
    std::vector<std::string> argv{"tav", "--batch"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto parsed = ParseBatchOptions(argv);
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed));
    RunState s;
    s.antp = antp;
    DialogChoices d;
    d.Box("chkPlanetd") = d.Box("chkMånd") = true;  // presets the options may clear
    EXPECT_EQ(ApplyBatchOptions(std::get<BatchOptions>(parsed), s, d), std::nullopt);
    return d;
}

std::vector<int> Ticked(const auto& boxes) {
    std::vector<int> on;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) on.push_back(static_cast<int>(i));
    return on;
}

}  // namespace

TEST(BatchOptions, BodyListsTakeCaptionsNumbersAndValjAlla) {
    EXPECT_EQ(Ticked(Apply({"--planeter", "Jor,man,7"}).chkPlanet), (std::vector<int>{2, 3, 7}));
    EXPECT_EQ(Ticked(Apply({"--planeter", "BC,Tav"}).chkPlanet), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ticked(Apply({"--planeter", "Sol,Mar"}).chkPlanet), (std::vector<int>{1, 7}));
    EXPECT_EQ(Ticked(Apply({"--planeter", "alla"}, 4).chkPlanet), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ticked(Apply({"--banelement-planeter", "alla"}, 5).chkPlanetB), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(Ticked(Apply({"--banelement-planeter", "Ves,8"}).chkPlanetB), (std::vector<int>{8, 14}));
}

TEST(BatchOptions, SwitchesUnitsAndOptionButtons) {
    const DialogChoices d = Apply({"--koordinater", "--planetdata=nej", "--mandata=n", "--synka-ut-et=ja",
                                   "--enhet", "ar", "--typ", "s", "--koordsys", "Ekv", "--intervall", "2,5"});
    EXPECT_TRUE(d.Box("chkSkrivKoord"));
    EXPECT_FALSE(d.Box("chkPlanetd"));
    EXPECT_FALSE(d.Box("chkMånd"));
    EXPECT_TRUE(d.Box("chkSynkaUTET"));
    EXPECT_EQ(d.cboIntervall, "År");
    EXPECT_EQ(d.typ, 'S');
    EXPECT_TRUE(d.optEkv);
    EXPECT_EQ(d.txtIntervall, "2,5");
    const DialogChoices untouched = Apply({});
    EXPECT_TRUE(untouched.Box("chkPlanetd") && untouched.Box("chkMånd"));  // an option not given keeps the preset
}

TEST(BatchOptions, CommandsOfTheWindowAndTheFrontEnd) {
    const auto parsed = ParseBatchOptions({"tav", "--batch", "--nasta", "3", "--planet", "7", "--ini", "x.ini",
                                           "--bild", "sol.svg", "--tradar", "2"});
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
    const BatchOptions& o = std::get<BatchOptions>(parsed);
    EXPECT_EQ(o.nästa, 3);
    EXPECT_EQ(o.planet, "7");
    EXPECT_EQ(o.ini, "x.ini");
    EXPECT_EQ(o.bild, "sol.svg");
    EXPECT_EQ(o.trådar, 2);
    EXPECT_EQ(std::get<BatchOptions>(ParseBatchOptions({"tav", "--batch"})).trådar, std::nullopt);
    EXPECT_EQ(std::get<int>(ParseBatchOptions({"tav", "--batch", "--trådar", "0"})), 2);
    EXPECT_EQ(std::get<BatchOptions>(ParseBatchOptions({"tav", "--batch", "--bild", "Sol.PNG"})).bild, "Sol.PNG");
    EXPECT_EQ(std::get<int>(ParseBatchOptions({"tav", "--batch", "--bild", "sol.gif"})), 2);
    EXPECT_EQ(std::get<int>(ParseBatchOptions({"tav", "--batch", "--nästa", "-1"})), 2);
    const auto epoch = ParseBatchOptions({"tav", "--batch", "--skriv-initdata", "1990-01-01", "--efemerid", "DE200"});
    EXPECT_EQ(std::get<BatchOptions>(epoch).skrivInitdata, "1990-01-01");
    EXPECT_EQ(std::get<BatchOptions>(epoch).efemerid, "DE200");
    // The ephemeris is chosen for the initial states only; a comparison names its own.
    EXPECT_EQ(std::get<int>(ParseBatchOptions({"tav", "--batch", "--jämför", "DE405", "--efemerid", "DE200"})), 2);
}
