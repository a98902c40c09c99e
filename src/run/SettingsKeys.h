// The keys of the settings file whose values go straight into one field:
// decimal numbers and switches of [Grund], decimal constants of a body
// section. The reader applies them and the --kontroll report lists them from
// these same tables, so the two cannot drift apart. Keys are written folded
// to lower case, as the reader compares them.
#pragma once

#include <string_view>

#include "state/RunState.h"

struct GrundDecimalKey {
    std::string_view key;
    double RunState::*field;
};

struct GrundSwitchKey {
    std::string_view key;
    bool RunState::*field;
};

// A body constant in a per-body array: slot i of the field.
struct BodyDecimalKey {
    std::string_view key;
    PerBody<double> RunState::*field;
};

// A body constant in a two-column per-body table: cell (i, column).
struct BodyColumnKey {
    std::string_view key;
    BodyColumns<double, 3> RunState::*table;
    int column;
};

inline constexpr GrundDecimalKey kGrundDecimalKeys[] = {
    {"t", &RunState::stepSeconds},
    {"prectid", &RunState::prectid},
    {"ellipsper", &RunState::ellipsper},
    {"ellipsskriv", &RunState::ellipsskriv},
    {"koffunodma", &RunState::koffunodma},
    {"koffunodmb", &RunState::koffunodmb},
    {"koffrotma", &RunState::koffrotma},
    {"koffrotmb", &RunState::koffrotmb},
    {"obslong", &RunState::obslong},
    {"obslat", &RunState::obslat},
    {"obshöjd", &RunState::obshöjd},
    {"stjärnminmag", &RunState::stjärnminmag},
    {"ockultmaxsalt", &RunState::ockultmaxsalt},
    {"ockultminpalt", &RunState::ockultminpalt},
};

inline constexpr GrundSwitchKey kGrundSwitchKeys[] = {
    {"eber", &RunState::eber},
    {"relkorr", &RunState::relkorr},
    {"figurkorr", &RunState::figurkorr},
    {"berplanetdata", &RunState::berplanetdata},
    {"bermåndata", &RunState::bermåndata},
    {"skrivmåndata", &RunState::skrivmåndata},
    {"skrivbanelem", &RunState::skrivbanelem},
    {"skrivkoord", &RunState::skrivkoord},
    {"långtidber", &RunState::långtidber},
};

inline constexpr BodyDecimalKey kBodyDecimalKeys[] = {
    {"my", &RunState::bodyGM},   {"m", &RunState::bodyMass},   {"j2", &RunState::bodyJ2},
    {"j3", &RunState::bodyJ3},   {"j4", &RunState::bodyJ4},    {"c22", &RunState::bodyC22},
    {"s22", &RunState::bodyS22},
};

inline constexpr BodyColumnKey kBodyColumnKeys[] = {
    {"radiee", &RunState::bodyRadius, 1},
    {"radiep", &RunState::bodyRadius, 2},
    {"absmag", &RunState::bodyMag, 1},
    {"slopemag", &RunState::bodyMag, 2},
};
