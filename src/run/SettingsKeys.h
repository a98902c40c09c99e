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
// value, is refused). Defaulted: the field keeps its program-start value
// (zero, off, empty) when the key is absent, and a warning says so, since a
// deleted line would otherwise go unseen. Optional: a key of this program's
// own whose absence is its documented meaning, silent.
enum class KeyNeed { Optional, Defaulted, Required };

// The range a number must lie in. Every number must also be finite; the
// ranges keep every quantity that the run derives from them finite.
struct Bounds {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowExcluded = false;  // low itself refused: the value must be above it
};
inline constexpr Bounds kAnyNumber{};
constexpr Bounds Above(double low) { return {low, std::numeric_limits<double>::infinity(), true}; }
constexpr Bounds AtLeast(double low) { return {low, std::numeric_limits<double>::infinity(), false}; }
constexpr Bounds Between(double low, double high) { return {low, high, false}; }
constexpr Bounds AboveUpTo(double low, double high) { return {low, high, true}; }

// How a text value is taken.
enum class TextForm {
    Plain,        // as it stands
    Directory,    // a directory prefix: "\" becomes "/", a final "/" is added (empty: the working directory)
    MethodCode,   // upper-cased
    FileNamePart, // becomes part of a file name: no separator, "..", control character; not too long
    FieldText,    // becomes one field of the tab-separated outputs: no tab or CR
    JulianDate,   // a Julian Date as a number text, kept as its text
    Catalogue,    // a star catalogue's name, exactly as the reader knows it
};

// How a switch is given.
enum class SwitchForm {
    OnlyOn,  // a yes-value turns it on, a no-value leaves it as it was, any other value is refused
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
inline constexpr KeyNeed kDefaulted = KeyNeed::Defaulted;

// The observer's height in metres: from below the Dead Sea to an aircraft.
inline constexpr Bounds kSiteHeight = Between(-1000, 20000);
// An angle in degrees, a turn either way.
inline constexpr Bounds kAngle = Between(-360, 360);
// The rates of the Moon's laws, degrees per day: the node turns 0.053°, the
// body 13.18° a day; a day's turn either way is far beyond any fit.
inline constexpr Bounds kDailyTurn = Between(-360, 360);
// A span of years (element batches, written lines), 0 when no elements are
// written.
inline constexpr Bounds kYears = Between(0, 1e6);
// A step in seconds: above 0, at most some 30 years.
inline constexpr Bounds kStepSeconds = AboveUpTo(0, 1e9);
// GM in km³/s²: the Sun's is 1.327E+11; up to some seven solar masses.
inline constexpr Bounds kGM = Between(0, 1e12);
// A radius in km: from a metre to ten times the Sun's.
inline constexpr Bounds kRadius = Between(1e-3, 7e6);
// A mass, stored and read by no computation.
inline constexpr Bounds kMass = Between(0, 1e35);
// A dimensionless harmonic coefficient (the Earth's J2 is 1.08E-03).
inline constexpr Bounds kHarmonic = Between(-1, 1);
// A magnitude and its slope parameter.
inline constexpr Bounds kMagnitude = Between(-100, 100);
// The span of one element batch, days (a Moon month to a Neptune year and more).
inline constexpr Bounds kBatchDays = Between(0, 1e7);

inline constexpr SettingsKey kSettingsKeys[] = {
    // [Grund]. An absent datapath is the working directory.
    {"datapath", kGrund, kDefaulted, TextKey{&RunState::datapath, TextForm::Directory}},
    {"metod", kGrund, kRequired, TextKey{&RunState::metod, TextForm::MethodCode}},
    {"antp", kGrund, kRequired, IntegerKey{&RunState::antp, Between(1, kMaxBodies)}},
    {"starttid", kGrund, kRequired, EpochKey{}},
    {"initjd", kGrund, kRequired, TextKey{&RunState::initjd, TextForm::JulianDate}},
    {"initver", kGrund, kRequired, TextKey{&RunState::initver, TextForm::FileNamePart}},
    {"t", kGrund, kRequired, DecimalKey{&RunState::stepSeconds, kStepSeconds}},
    {"eber", kGrund, kDefaulted, SwitchKey{&RunState::eber}},
    {"relkorr", kGrund, kDefaulted, SwitchKey{&RunState::relkorr}},
    {"figurkorr", kGrund, kDefaulted, SwitchKey{&RunState::figurkorr}},
    {"berplanetdata", kGrund, kDefaulted, SwitchKey{&RunState::berplanetdata}},
    {"bermåndata", kGrund, kDefaulted, SwitchKey{&RunState::bermåndata}},
    {"skrivmåndata", kGrund, kDefaulted, SwitchKey{&RunState::skrivmåndata}},
    {"skrivbanelem", kGrund, kDefaulted, SwitchKey{&RunState::skrivbanelem}},
    {"skrivkoord", kGrund, kDefaulted, SwitchKey{&RunState::skrivkoord}},
    {"långtidber", kGrund, kDefaulted, SwitchKey{&RunState::långtidber}},
    // The velocity tuning starts on, so that a file without the key keeps it.
    {"hastkorr", kGrund, kOptional, SwitchKey{&RunState::hastkorr, SwitchForm::OnOff}},
    // Compensated sums start off, so that a file without the key gives the bits it gave.
    {"kompsumma", kGrund, kOptional, SwitchKey{&RunState::kompsumma, SwitchForm::OnOff}},
    // Apparent places for the event finders start off, so that a file without the key gives the bits it gave.
    {"skenbar", kGrund, kOptional, SwitchKey{&RunState::skenbar, SwitchForm::OnOff}},
    // The precession's period divides the precession angle: it has no zero.
    {"prectid", kGrund, kRequired, DecimalKey{&RunState::prectid, Between(1000, 1e6)}},
    {"antep", kGrund, kDefaulted, IntegerKey{&RunState::antep, AtLeast(0)}},
    {"ellipsper", kGrund, kDefaulted, DecimalKey{&RunState::ellipsper, kYears}},
    {"ellipsskriv", kGrund, kDefaulted, DecimalKey{&RunState::ellipsskriv, kYears}},
    {"koffunodma", kGrund, kDefaulted, DecimalKey{&RunState::koffunodma, kDailyTurn}},
    {"koffunodmb", kGrund, kDefaulted, DecimalKey{&RunState::koffunodmb, kAngle}},
    {"koffrotma", kGrund, kDefaulted, DecimalKey{&RunState::koffrotma, kDailyTurn}},
    {"koffrotmb", kGrund, kDefaulted, DecimalKey{&RunState::koffrotmb, kAngle}},
    // The rotation law's long-period terms start off, so that a file without the key gives the bits it gave.
    {"månlångper", kGrund, kOptional, SwitchKey{&RunState::månlångper, SwitchForm::OnOff}},
    {"obslong", kGrund, kDefaulted, DecimalKey{&RunState::obslong, kAngle}},
    {"obslat", kGrund, kDefaulted, DecimalKey{&RunState::obslat, Between(-90, 90)}},
    {"obshöjd", kGrund, kDefaulted, DecimalKey{&RunState::obshöjd, kSiteHeight}},
    {"obsort", kGrund, kDefaulted, TextKey{&RunState::obsort, TextForm::FieldText}},
    {"stjärnkatalog", kGrund, kDefaulted, TextKey{&RunState::stjärnkatalog, TextForm::Catalogue}},
    // The optimisation's reference directory; absent: datapath + "OptRef/".
    {"optpath", kGrund, kOptional, TextKey{&RunState::optpath, TextForm::Directory}},
    {"stjärnminmag", kGrund, kDefaulted, DecimalKey{&RunState::stjärnminmag, kMagnitude}},
    {"ockultmaxsalt", kGrund, kDefaulted, DecimalKey{&RunState::ockultmaxsalt, Between(-90, 90)}},
    {"ockultminpalt", kGrund, kDefaulted, DecimalKey{&RunState::ockultminpalt, Between(-90, 90)}},
    // [PlanetN] of every integrated body. The harmonics and magnitudes are
    // zero when absent: no figure, no magnitude law.
    {"namn1", kBody, kRequired, BodyNameKey{1}},
    {"namn2", kBody, kRequired, BodyNameKey{2}},
    {"my", kBody, kRequired, BodyDecimalKey{&RunState::bodyGM, kGM}},
    {"m", kBody, kDefaulted, BodyDecimalKey{&RunState::bodyMass, kMass}},
    {"radiee", kBody, kRequired, BodyColumnKey{&RunState::bodyRadius, 1, kRadius}},
    {"radiep", kBody, kRequired, BodyColumnKey{&RunState::bodyRadius, 2, kRadius}},
    {"j2", kBody, kDefaulted, BodyDecimalKey{&RunState::bodyJ2, kHarmonic}},
    {"j3", kBody, kDefaulted, BodyDecimalKey{&RunState::bodyJ3, kHarmonic}},
    {"j4", kBody, kDefaulted, BodyDecimalKey{&RunState::bodyJ4, kHarmonic}},
    {"c22", kBody, kDefaulted, BodyDecimalKey{&RunState::bodyC22, kHarmonic}},
    {"s22", kBody, kDefaulted, BodyDecimalKey{&RunState::bodyS22, kHarmonic}},
    {"absmag", kBody, kDefaulted, BodyColumnKey{&RunState::bodyMag, 1, kMagnitude}},
    {"slopemag", kBody, kDefaulted, BodyColumnKey{&RunState::bodyMag, 2, kMagnitude}},
    {"ellipstid", kBody, kDefaulted, SampleSpanKey{}},
};
