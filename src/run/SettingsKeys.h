// The keys of the settings file, in one table: for each key its section,
// whether a run can do without it, what its value is and where it goes.
// The reader applies the table and the --kontroll report lists it, so the
// two cannot drift apart. A new key is one entry here (and its field in the
// run state). Keys are written folded to lower case, as the reader compares
// them.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "state/RunState.h"

// The section a key belongs to: "[Grund]" or the "[PlanetN]" of a body.
enum class KeySection { Grund, Body };

// Required: a run cannot do without the key (its absence, or an empty
// value, is refused). Optional: its absence has a meaning (off, zero, no
// site, no harmonics).
enum class KeyNeed { Optional, Required };

// The range a number must lie in. Every number must also be finite.
struct Bounds {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowExcluded = false;  // low itself refused: the value must be above it
};
inline constexpr Bounds kAnyNumber{};
constexpr Bounds Above(double low) { return {low, std::numeric_limits<double>::infinity(), true}; }
constexpr Bounds AtLeast(double low) { return {low, std::numeric_limits<double>::infinity(), false}; }
constexpr Bounds Between(double low, double high) { return {low, high, false}; }

// How a text value is taken.
enum class TextForm {
    Plain,        // as it stands
    Directory,    // a directory prefix: "\" becomes "/", a final "/" is added (empty: the working directory)
    MethodCode,   // upper-cased
    FileNamePart, // becomes part of a file name: no separator, "..", control character; not too long
    FieldText,    // becomes one field of the tab-separated outputs: no tab or CR
    JulianDate,   // a Julian Date as a number text, kept as its text
};

// How a switch is given.
enum class SwitchForm {
    OnlyOn,  // a yes-value turns it on; any other value leaves it as it was, nothing turns it off
    OnOff,   // a yes-value turns it on, a no-value off, any other value is refused
};

// The value forms, one per kind of field. [Grund] keys:
struct DecimalKey { double RunState::*field; Bounds bounds; };
struct IntegerKey { int RunState::*field; Bounds bounds; };  // read as a decimal, rounded half to even
struct SwitchKey { bool RunState::*field; SwitchForm form = SwitchForm::OnlyOn; };
struct TextKey { std::string RunState::*field; TextForm form; };
struct EpochKey {};                                           // starttid: starttid and epochJD
// Keys of a body section, stored into slot or row i of body i:
struct BodyDecimalKey { PerBody<double> RunState::*field; Bounds bounds; };
struct BodyColumnKey { BodyColumns<double, 3> RunState::*table; int column; Bounds bounds; };
struct BodyNameKey { int column; };                           // bodyName(i, column), a file name part
struct SampleSpanKey {};                                      // ellipstid: elemSchedule(i, 2) = span / antep

using KeyValue = std::variant<DecimalKey, IntegerKey, SwitchKey, TextKey, EpochKey, BodyDecimalKey, BodyColumnKey,
                              BodyNameKey, SampleSpanKey>;

// A visitor of a KeyValue made of one lambda per form.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

struct SettingsKey {
    std::string_view key;
    KeySection section;
    KeyNeed need;
    KeyValue value;
};

inline constexpr KeySection kGrund = KeySection::Grund;
inline constexpr KeySection kBody = KeySection::Body;
inline constexpr KeyNeed kRequired = KeyNeed::Required;
inline constexpr KeyNeed kOptional = KeyNeed::Optional;

// The observer's height in metres: from below the Dead Sea to an aircraft.
inline constexpr Bounds kSiteHeight = Between(-1000, 20000);

inline constexpr SettingsKey kSettingsKeys[] = {
    // [Grund]. An absent datapath is the working directory.
    {"datapath", kGrund, kOptional, TextKey{&RunState::datapath, TextForm::Directory}},
    {"metod", kGrund, kRequired, TextKey{&RunState::metod, TextForm::MethodCode}},
    {"antp", kGrund, kRequired, IntegerKey{&RunState::antp, Between(1, kMaxBodies)}},
    {"starttid", kGrund, kRequired, EpochKey{}},
    {"initjd", kGrund, kRequired, TextKey{&RunState::initjd, TextForm::JulianDate}},
    {"initver", kGrund, kRequired, TextKey{&RunState::initver, TextForm::FileNamePart}},
    {"t", kGrund, kRequired, DecimalKey{&RunState::stepSeconds, Above(0)}},
    {"eber", kGrund, kOptional, SwitchKey{&RunState::eber}},
    {"relkorr", kGrund, kOptional, SwitchKey{&RunState::relkorr}},
    {"figurkorr", kGrund, kOptional, SwitchKey{&RunState::figurkorr}},
    {"berplanetdata", kGrund, kOptional, SwitchKey{&RunState::berplanetdata}},
    {"bermåndata", kGrund, kOptional, SwitchKey{&RunState::bermåndata}},
    {"skrivmåndata", kGrund, kOptional, SwitchKey{&RunState::skrivmåndata}},
    {"skrivbanelem", kGrund, kOptional, SwitchKey{&RunState::skrivbanelem}},
    {"skrivkoord", kGrund, kOptional, SwitchKey{&RunState::skrivkoord}},
    {"långtidber", kGrund, kOptional, SwitchKey{&RunState::långtidber}},
    // The velocity tuning starts on, so that a file without the key keeps it.
    {"hastkorr", kGrund, kOptional, SwitchKey{&RunState::hastkorr, SwitchForm::OnOff}},
    // Compensated sums start off, so that a file without the key gives the bits it gave.
    {"kompsumma", kGrund, kOptional, SwitchKey{&RunState::kompsumma, SwitchForm::OnOff}},
    // Apparent places for the event finders start off, so that a file without the key gives the bits it gave.
    {"skenbar", kGrund, kOptional, SwitchKey{&RunState::skenbar, SwitchForm::OnOff}},
    {"prectid", kGrund, kOptional, DecimalKey{&RunState::prectid, Above(0)}},
    {"antep", kGrund, kOptional, IntegerKey{&RunState::antep, kAnyNumber}},
    {"ellipsper", kGrund, kOptional, DecimalKey{&RunState::ellipsper, kAnyNumber}},
    {"ellipsskriv", kGrund, kOptional, DecimalKey{&RunState::ellipsskriv, kAnyNumber}},
    {"koffunodma", kGrund, kOptional, DecimalKey{&RunState::koffunodma, kAnyNumber}},
    {"koffunodmb", kGrund, kOptional, DecimalKey{&RunState::koffunodmb, kAnyNumber}},
    {"koffrotma", kGrund, kOptional, DecimalKey{&RunState::koffrotma, kAnyNumber}},
    {"koffrotmb", kGrund, kOptional, DecimalKey{&RunState::koffrotmb, kAnyNumber}},
    {"obslong", kGrund, kOptional, DecimalKey{&RunState::obslong, Between(-360, 360)}},
    {"obslat", kGrund, kOptional, DecimalKey{&RunState::obslat, Between(-90, 90)}},
    {"obshöjd", kGrund, kOptional, DecimalKey{&RunState::obshöjd, kSiteHeight}},
    {"obsort", kGrund, kOptional, TextKey{&RunState::obsort, TextForm::FieldText}},
    {"stjärnkatalog", kGrund, kOptional, TextKey{&RunState::stjärnkatalog, TextForm::Plain}},
    // The optimisation's reference directory; absent: datapath + "OptRef/".
    {"optpath", kGrund, kOptional, TextKey{&RunState::optpath, TextForm::Directory}},
    {"stjärnminmag", kGrund, kOptional, DecimalKey{&RunState::stjärnminmag, kAnyNumber}},
    {"ockultmaxsalt", kGrund, kOptional, DecimalKey{&RunState::ockultmaxsalt, Between(-90, 90)}},
    {"ockultminpalt", kGrund, kOptional, DecimalKey{&RunState::ockultminpalt, Between(-90, 90)}},
    // [PlanetN] of every integrated body. The harmonics and magnitudes are
    // zero when absent: no figure, no magnitude law.
    {"namn1", kBody, kRequired, BodyNameKey{1}},
    {"namn2", kBody, kRequired, BodyNameKey{2}},
    {"my", kBody, kRequired, BodyDecimalKey{&RunState::bodyGM, AtLeast(0)}},
    {"m", kBody, kOptional, BodyDecimalKey{&RunState::bodyMass, kAnyNumber}},
    {"radiee", kBody, kRequired, BodyColumnKey{&RunState::bodyRadius, 1, Above(0)}},
    {"radiep", kBody, kRequired, BodyColumnKey{&RunState::bodyRadius, 2, Above(0)}},
    {"j2", kBody, kOptional, BodyDecimalKey{&RunState::bodyJ2, kAnyNumber}},
    {"j3", kBody, kOptional, BodyDecimalKey{&RunState::bodyJ3, kAnyNumber}},
    {"j4", kBody, kOptional, BodyDecimalKey{&RunState::bodyJ4, kAnyNumber}},
    {"c22", kBody, kOptional, BodyDecimalKey{&RunState::bodyC22, kAnyNumber}},
    {"s22", kBody, kOptional, BodyDecimalKey{&RunState::bodyS22, kAnyNumber}},
    {"absmag", kBody, kOptional, BodyColumnKey{&RunState::bodyMag, 1, kAnyNumber}},
    {"slopemag", kBody, kOptional, BodyColumnKey{&RunState::bodyMag, 2, kAnyNumber}},
    {"ellipstid", kBody, kOptional, SampleSpanKey{}},
};
