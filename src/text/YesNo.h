// The yes- and no-values of a switch, as the settings file and the
// terminal's options write them.
#pragma once

#include <string_view>

enum class YesNo {
    Yes,      // "y", "yes", "true", "ja", "j"
    No,       // "n", "no", "false", "nej", "0"
    Neither,  // any other text; what it means is the caller's
};

// The value of a switch in any case, compared as it stands (blanks are the
// caller's to remove).
YesNo ParseYesNo(std::string_view text);
