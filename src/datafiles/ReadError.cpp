// What a reader's message says about a failure.
#include "datafiles/ReadError.h"

#include <cerrno>

#include "text/TextFile.h"

ValueError::ValueError(int n, const std::string& description) : std::runtime_error(description), number(n) {}

std::string ErrorNumberAndDescription(const std::exception& e) {
    if (const auto* file = dynamic_cast<const FileError*>(&e))
        return std::to_string(file->number) + " " + file->description;
    if (const auto* value = dynamic_cast<const ValueError*>(&e))
        return std::to_string(value->number) + " " + value->what();
    return std::to_string(EINVAL) + " " + e.what();
}
