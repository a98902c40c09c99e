#include "run/Continuation.h"

#include <string>
#include <vector>

#include "datafiles/ContinuationBlock.h"
#include "datafiles/PlanetPos.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

// What a run that does not take up the block does instead, and why it
// matters.
constexpr const char* kStartsAfresh =
    " Körningen fortsätter från lägena och hastigheterna i filen och räknar fram resten på nytt, som vid en ny "
    "start (accelerationerna, jordens ram och dess schema, stegmetodens start): kedjan blir inte bit för bit samma "
    "beräkning som en obruten körning. Körningen skriver ett nytt block när den sparar filen.";

std::string StepText(double seconds) {
    return NumTextRoundTrip(seconds < 0 ? -seconds : seconds) + " s " + (seconds < 0 ? "bakåt" : "framåt");
}

// What differs between the block and the run, "key: in the block, in the
// run", joined by "; "; empty when the block belongs to the run.
std::string Differences(const RunState& s) {
    const ContinuationState& c = s.continuation;
    std::vector<std::string> items;
    const auto differ = [&](bool same, const std::string& key, const std::string& block, const std::string& run) {
        if (!same) items.push_back(key + " " + block + " i blocket, " + run + " i körningen");
    };
    differ(c.method == s.metod, "metod", c.method, s.metod);
    differ(c.stepSeconds == s.stepSeconds, "steget t", StepText(c.stepSeconds), StepText(s.stepSeconds));
    differ(c.bodies == s.antp, "antp", std::to_string(c.bodies), std::to_string(s.antp));
    differ(c.kompsumma == s.kompsumma, "kompsumma", SwitchText(c.kompsumma), SwitchText(s.kompsumma));
    differ(c.relkorr == s.relkorr, "relkorr", SwitchText(c.relkorr), SwitchText(s.relkorr));
    differ(c.figurkorr == s.figurkorr, "figurkorr", SwitchText(c.figurkorr), SwitchText(s.figurkorr));
    differ(c.day == s.elapsedDays, "dag", NumTextRoundTrip(c.day), NumTextRoundTrip(s.elapsedDays) + " (rad 1)");
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) text += (k > 0 ? "; " : "") + items[k];
    return text;
}

}  // namespace

void ChooseContinuation(RunState& s) {
    using Block = ContinuationState::Block;
    const ContinuationState& c = s.continuation;
    if (c.block == Block::None) return;
    const std::string path = OutputDirectory(s) + kSnapshotFileName;
    std::string message;
    if (s.optimiseRun) {
        // Its trials change Mars's velocity: the method's memory is not theirs.
    } else if (c.block == Block::Absent) {
        message = path + " har inget fortsättningsblock efter banelementringen (filen är skriven av en äldre version "
                         "av Tav eller av ett annat program)." + kStartsAfresh;
    } else if (c.block == Block::Edited) {
        message = path + ": läges- eller elementraderna är ändrade sedan fortsättningsblocket skrevs: körningen "
                         "börjar från de ändrade lägena och är inte längre en exakt fortsättning." + kStartsAfresh;
    } else if (c.block == Block::Unreadable) {
        message = c.unreadable + ". Fortsättningsblocket används inte." + kStartsAfresh;
    } else if (const std::string differences = Differences(s); !differences.empty()) {
        message = path + ": fortsättningsblocket hör till en annan körning: " + differences + "." + kStartsAfresh +
                  " Med samma metod, steg, riktning, antp, kompsumma, relkorr och figurkorr som körningen som skrev "
                  "filen fortsätter kedjan exakt.";
    } else {
        s.continuation.resume = true;
        return;
    }
    if (!message.empty()) s.desk->ShowMessage("LäsPlanetPos", message, MessageIcon::Information);
    s.continuation = {};
}

int StartUpCallsMade(const RunState& s) {
    return s.continuation.resume ? s.continuation.startupCount : s.gj.startupCount;
}
