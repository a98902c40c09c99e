// The value boxes of the solar-system window, in one table: the name the
// writers fill a box by (Desk::SetField), the heading and caption the user
// sees beside it, and the unit of its value. The writers name their boxes
// through WindowFieldName, the Qt window takes its captions from here and
// the terminal prints its end figures from here, so that a new figure is
// one row.
#pragma once

#include <cstddef>
#include <string_view>

struct WindowField {
    std::string_view name;     // the box ("txtR")
    std::string_view heading;  // the heading it stands under ("Jorden", "Månen"), or empty
    std::string_view caption;  // beside the box
    std::string_view unit;     // of the value, as the terminal's end figures give it; empty: none
    // The box shows a figure of the run only with "Planetdata": without it,
    // the last step's figures still fill it, but as those of the start.
    bool needsPlanetData = false;
};

// In the window's order, top to bottom.
inline constexpr WindowField kWindowFields[] = {
    {"txtTid", "", "Tid", "(CT)"},
    {"txtR", "Jorden", "Avstånd", "tusen km"},
    {"txtV", "Jorden", "Hastighet", "km/s", true},
    {"txtRMed", "Jorden", "Medelavst.", "tusen km", true},
    {"txtOT", "Jorden", "Omlopp med", "dygn"},
    {"txtOTsen", "Jorden", "Omlopp sen", "dygn"},
    {"txtRm", "Månen", "Avstånd", "tusen km"},
    {"txtVm", "Månen", "Hastighet", "km/s"},
    {"txtRmMed", "Månen", "Medelavst.", "tusen km", true},
    {"txtOTmSid", "Månen", "Sid Mån med", "dygn"},
    {"txtOTmSidSen", "Månen", "Sid Mån sen", "dygn"},
    {"txtOTmSyn", "Månen", "Syn Mån med", "dygn"},
    {"txtOTmSynSen", "Månen", "Syn Mån sen", "dygn"},
    {"txtFullm", "Månen", "Fullmåne sen", "(UT)"},
    {"txtNym", "Månen", "Nymåne sen", "(UT)"},
    {"txtPlanet", "", "Planet", ""},
    {"txtMag", "", "Mag", ""},
    {"txtRA", "", "RA", "(J2000)"},
    {"txtDekl", "", "Dekl", "(J2000)"},
    {"txtE", "", "Energi", "(relativ ändring)"},
    {"txtTimer", "", "Körtid", "s"},
};

// The row of a box, found at compile time, so that a name no row has does
// not build.
struct WindowFieldName {
    std::size_t row;
    consteval WindowFieldName(const char* name) : row(Find(name)) {}

private:
    static consteval std::size_t Find(std::string_view name) {
        for (std::size_t k = 0; k < std::size(kWindowFields); ++k)
            if (kWindowFields[k].name == name) return k;
        throw "no row of kWindowFields has this name";
    }
};

constexpr const WindowField& WindowFieldRow(WindowFieldName box) { return kWindowFields[box.row]; }

// A box's name as the writers pass it to Desk::SetField: FieldName("txtR").
consteval std::string_view FieldName(WindowFieldName box) { return kWindowFields[box.row].name; }
