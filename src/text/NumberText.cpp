#include "text/NumberText.h"

NumberFormatError::NumberFormatError(const std::string& t)
    : std::runtime_error("Kan inte tolka talet \"" + t + "\""), text(t) {}
