// What a failure that no procedure caught tells the user, for every front
// end alike.
#pragma once

#include <exception>
#include <functional>
#include <string>

// The failure in Swedish: memory that ran out, a file system error with
// its path, or any other with the standard library's own (English) text.
std::string UnexpectedFailureText(const std::exception& e);

// Runs a front end (main's, or a plug-in's command) and turns its ending
// into the exit status: its own, ProgramEnd's, or 1 after the failure that
// nothing else caught is told on the standard error stream.
int ExitStatusOf(const std::function<int()>& frontEnd);
