// The table of the run's choices against what the rest of the program and
// the guide say of them.
#include "ui/RunChoices.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <variant>

#include "run/SettingsKeys.h"
#include "support/Files.h"
#include "ui/FactorScan.h"

namespace {

// The switch of the settings file a key sets, or null.
bool RunState::*SwitchOfKey(std::string_view key) {
    for (const SettingsKey& k : kSettingsKeys)
        if (k.key == key && k.section == KeySection::Grund)
            if (const auto* w = std::get_if<SwitchKey>(&k.value)) return w->field;
    return nullptr;
}

TEST(RunChoices, RowsAreWholeAndTheirNamesOneEach) {
    std::set<std::string_view> names, options;
    for (const RunChoice& c : kRunChoices) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_TRUE(options.insert(c.options).second);
        EXPECT_TRUE(c.options.starts_with("--"));
        EXPECT_FALSE(c.help.empty());
        // A row without a control is found by its option.
        if (c.control == Control::None) {
            EXPECT_TRUE(c.caption.empty() && c.options.starts_with(c.name));
        }
        EXPECT_TRUE(!HasBox(c) || (IsSwitch(c) && !c.caption.empty()));
        // A preset is the settings switch the row decides.
        if (IsSwitch(c) && !c.presetKey.empty()) {
            EXPECT_EQ(SwitchOfKey(c.presetKey), c.on);
        }
        // Every switch whose files a factor would share is named when left out.
        if (IsSwitch(c) && c.trial == InTrial::Writes) {
            EXPECT_FALSE(c.leftOutAs.empty() || c.files.empty());
        }
        EXPECT_EQ(c.files.empty(), c.trial == InTrial::Nothing || c.trial == InTrial::WindowOnly);
    }
}

// A factor beside others names every output it leaves out, in the table's order.
TEST(RunChoices, TheThreadedScanLeavesOutEveryOutputItWouldShare) {
    RunState s;
    for (const RunChoice& c : kRunChoices)
        if (IsSwitch(c)) s.*c.on = true;
    EXPECT_EQ(OutputsLeftOutSideBySide(s),
              "koordinater, banelement, månens filer, oppositioner och elongationer, ockultationer, energikontrollen");
}

// The guide describes every text file the table says a run writes, in a
// section of its own, and no other.
TEST(RunChoices, TheGuideHasASectionForEveryOutputFile) {
    std::set<std::string> table, guide;
    for (const RunChoice& c : kRunChoices)
        for (std::string_view f : ChoiceFiles(c)) table.insert(std::string(f));
    const std::string text = ReadAll(std::string(TAV_SOURCE_DIR) + "/docs/utfiler.md");
    const std::regex heading(R"(\n### 4\.\d+ ([^\n]*))"), file("`([^`]+\\.txt)`");
    for (auto h = std::sregex_iterator(text.begin(), text.end(), heading); h != std::sregex_iterator(); ++h) {
        const std::string line = (*h)[1];
        for (auto f = std::sregex_iterator(line.begin(), line.end(), file); f != std::sregex_iterator(); ++f)
            guide.insert((*f)[1]);
    }
    EXPECT_EQ(table, guide);
}

}  // namespace
