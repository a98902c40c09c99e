// Contact times of the eclipse searches.
//
// A search that never reaches a contact within its window leaves the time
// unset; it is written as an empty field rather than as some made-up time
// of day.
#pragma once

#include <optional>
#include <string>

#include "astro/DateText.h"

// A model time (days) that a search may not have found.
using ContactTime = std::optional<double>;

// "HH:MI:SS" in Universal Time, or empty when the time was not found.
inline std::string ContactTimeText(const RunState& s, const ContactTime& t) {
    return t ? FormatDayOffset(s, *t, "HH:MI:SS", "UT") : std::string();
}
