// What the program knows of each body number beyond the settings file, in
// one table by body number: the caption of its box in the settings dialog,
// what it is in the bundled settings file (as the terminal's help names it),
// its colour and size in the solar-system picture and the phase law of its
// magnitude. The settings file may put other bodies in slots 11 and up; the
// table keeps what the program does with each slot.
#pragma once

#include <array>
#include <string_view>

#include "state/BodyTable.h"

// Fixed roles of the body numbers (the settings file lists the bodies in
// this order).
enum Body : int {
    kBarycentre = 0,
    kSun = 1,
    kEarth = 2,
    kMoon = 3,
    kJupiter = 4,
    kMercury = 5,
    kVenus = 6,
    kMars = 7,
    kSaturn = 8,
    kUranus = 9,
    kNeptune = 10,
};

// The dialog's body boxes: chkPlanet(0..kLastBodyBox) of the coordinates,
// chkPlanetB(kFirstElementBox..kLastBodyBox) of the elements, and one box
// more, "Extra stjärna", which is never read.
inline constexpr int kLastBodyBox = 14;
inline constexpr int kFirstElementBox = 2;
inline constexpr int kExtraStar = kLastBodyBox + 1;

// How the magnitude of a body grows with its phase angle i (degrees), on
// top of its absolute magnitude absmag; coefficients c.
enum class PhaseLaw {
    None,       // no phase term (the Moon, Neptune); the Sun and the Earth have no magnitude
    PerDegree,  // c[0] * i
    Cubic,      // c[0] t + c[1] t^2 + c[2] t^3 with t = i / 100
    HG,         // the IAU two-parameter law with the slope slopemag (the minor planets)
};

struct BodyFacts {
    std::string_view box;   // caption of its box in the dialog; empty beyond the boxes
    std::string_view help;  // what it is in the bundled settings file, as the help says
    unsigned rgb;           // colour in the picture, 0xRRGGBB
    double radiusFactor;    // enlargement of its radius in the picture; 0: not drawn
    PhaseLaw phase;
    std::array<double, 3> c{};
};

inline constexpr BodyFacts kBodyFacts[kSlots] = {
    {"BC", "barycentrum (bara --planeter)", 0, 0, PhaseLaw::None},
    {"Tav", "solen, skrivs också Sol", 0xFFFF00, 50, PhaseLaw::None},  // drawn at the centre
    {"Jor", "jorden", 0x00C832, 2000, PhaseLaw::None},
    {"Mån", "månen", 0xC80000, 2000, PhaseLaw::None},  // drawn at 100 times its distance from the Earth
    {"Jup", "Jupiter", 0x009696, 200, PhaseLaw::PerDegree, {0.005}},
    {"Mer", "Merkurius", 0xA58705, 2000, PhaseLaw::Cubic, {3.8, -2.73, 2}},
    {"Ven", "Venus", 0xC8C864, 2000, PhaseLaw::Cubic, {0.09, 2.39, -0.65}},
    {"Mar", "Mars", 0xFF7D00, 2000, PhaseLaw::PerDegree, {0.016}},
    {"Sat", "Saturnus", 0xF0C800, 200, PhaseLaw::PerDegree, {0.044}},
    {"Ura", "Uranus", 0x05FFE6, 200, PhaseLaw::PerDegree, {0.0028}},
    {"Nep", "Neptunus", 0x5096FF, 200, PhaseLaw::None},
    {"Plu", "Pluto", 0xC80000, 4000, PhaseLaw::PerDegree, {0.041}},
    {"Cer", "Ceres", 0xC80000, 4000, PhaseLaw::HG},
    {"Pal", "Pallas", 0xC80000, 4000, PhaseLaw::HG},
    {"Ves", "Vesta", 0xC80000, 4000, PhaseLaw::HG},
    {"Extra stjärna", "", 0xFF6400, 50, PhaseLaw::HG},
    {"", "", 0, 0, PhaseLaw::HG},
    {"", "", 0, 0, PhaseLaw::HG},
    {"", "", 0, 0, PhaseLaw::HG},
    {"", "", 0, 0, PhaseLaw::HG},
    {"", "", 0, 0, PhaseLaw::HG},
};
