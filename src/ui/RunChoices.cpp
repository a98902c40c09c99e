/*
 * Splits a choice's file list at ", " into views of the same text, so no characters are copied.
 */
#include "ui/RunChoices.h"

std::vector<std::string_view> ChoiceFiles(const RunChoice& c) {
    std::vector<std::string_view> files;
    for (std::string_view rest = c.files; !rest.empty();) {
        const std::size_t comma = rest.find(", ");
        files.push_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
    }
    return files;
}
