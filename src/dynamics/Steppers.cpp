#include "dynamics/Steppers.h"

#include <array>
#include <string_view>

#include "dynamics/CompositionSteppers.h"
#include "dynamics/GaussJackson.h"
#include "dynamics/Hermite.h"
#include "dynamics/Multistep.h"

namespace {

struct MethodEntry {
    std::string_view code;
    void (*step)(RunState&);
};

constexpr std::array<MethodEntry, 11> kMethods{{
    {"LF", StepLF},
    {"YO4", StepYO4},
    {"YO6", StepYO6},
    {"YO8", StepYO8},
    {"HE4", StepHE4},
    {"MS4", StepMS4},
    {"MS4C", StepMS4C},
    {"MS8", StepMS8},
    {"MS8C", StepMS8C},
    {"GJ8", StepGJ8},
    {"GJ8S", StepGJ8S},
}};

}  // namespace

void StepByMethod(RunState& s) {
    std::string code = s.metod;
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const MethodEntry& m : kMethods) {
        if (m.code == code) {
            m.step(s);
            return;
        }
    }
}

void NormaliseMethodCode(RunState& s) {
    if (s.metod == "GJ8S") s.metod = "GJ8";
}
