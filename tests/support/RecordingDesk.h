// A desk for tests: records every message, field text and picture.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "state/Desk.h"

struct RecordedMessage {
    std::string title;
    std::string text;
    MessageIcon icon;
};

class RecordingDesk final : public Desk {
public:
    void ProcessEvents() override {
        ++eventCalls;
        if (onEvents) onEvents();
    }
    void ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) override {
        messages.push_back({std::string(title), std::string(text), icon});
    }
    void SetBusy(bool b) override { busy = b; }
    void SetField(std::string_view name, std::string_view text) override { fields[std::string(name)] = text; }
    std::string PlanetFieldText() override { return planetField; }
    void DrawPicture(const std::vector<Disc>& d) override { discs = d; }
    bool StopRequested() override { return stopRequested || (stopAfterEvents >= 0 && eventCalls >= stopAfterEvents); }
    bool OffersAnotherStart() const override { return true; }  // as the window's dialog
    void ShowScanProgress(int factor, int factors, double share) override {
        scanProgress.push_back({factor, factors, share});
    }

    std::vector<RecordedMessage> messages;
    std::map<std::string, std::string> fields;
    std::vector<Disc> discs;
    std::string planetField;
    bool busy = false;
    bool stopRequested = false;
    int stopAfterEvents = -1;  // >= 0: a stop is asked for once events were processed this often
    int eventCalls = 0;
    std::function<void()> onEvents;  // called at every ProcessEvents, after counting it
    struct ScanProgress {
        int factor, factors;
        double share;
    };
    std::vector<ScanProgress> scanProgress;
};
