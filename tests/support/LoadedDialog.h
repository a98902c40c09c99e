// A program on a copy of the bundled default data, as a test starts it: a
// recording desk, the settings dialog loaded from the copy's Tav.ini
// (Form_Load) and the copy as the data directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/RecordingDesk.h"
#include "ui/StartCommand.h"

// The settings dialog d loaded from dir's Tav.ini into s (Form_Load), with
// dir as the data directory: how every start in a test's data copy begins.
inline void LoadDialog(const DefaultDataCopy& dir, RunState& s, DialogChoices& d) {
    Form_Load(s, d, dir.settingsFile());
    s.datapath = dir.prefix();
}

struct LoadedDialog {
    // iniEdits: as DefaultDataCopy takes them ("metod=GJ8").
    explicit LoadedDialog(const std::vector<std::string>& iniEdits = {}) : dir(iniEdits) {
        s->desk = &desk;
        LoadDialog(dir, *s, d);
    }
    DefaultDataCopy dir;
    RecordingDesk desk;
    std::unique_ptr<RunState> s = std::make_unique<RunState>();
    DialogChoices d;
};
