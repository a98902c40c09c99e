// What a reader's message says about a failure: an error number and its
// description.
#pragma once

#include <stdexcept>
#include <string>

// A value that a reader refuses although it is well formed (a number out of
// range, a name that is no safe file name, a line that ends too early).
// number is the platform error number that fits (EINVAL, EDOM).
struct ValueError : std::runtime_error {
    ValueError(int number, const std::string& description);
    int number;
};

// "number description" of a failure met while reading: a FileError's
// platform number and description; a ValueError's number and text; any other
// failure (a text that is not a number or not a date) EINVAL and the
// failure's own text, which names what could not be read.
std::string ErrorNumberAndDescription(const std::exception& e);
