// Appending one record to an output file.
#pragma once

#include <string>
#include <string_view>

struct RunState;

// Appends text and CR LF to datapath + fileName, creating the file when it
// is missing; opens and closes the file every time, so the file stays
// readable while a run goes on and nothing is lost if it stops. A failed
// append shows one message (title "AppendLine", error number, description,
// full file name) and sets stopAfterStep; it is never ignored.
void AppendLine(RunState& s, const std::string& fileName, std::string_view text);
