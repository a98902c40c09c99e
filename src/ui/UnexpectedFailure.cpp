#include "ui/UnexpectedFailure.h"

#include <filesystem>
#include <iostream>
#include <new>

#include "state/ProgramEnd.h"
#include "text/TextFile.h"

std::string UnexpectedFailureText(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "minnet räcker inte; programmet avslutas.";
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e))
        return DescribeError(fs->code().value()) + ": " + fs->path1().string();
    // The program's own failures carry Swedish texts; the standard
    // library's do not, but say what went wrong.
    return std::string("oväntat fel: ") + e.what();
}

int ExitStatusOf(const std::function<int()>& frontEnd) {
    try {
        return frontEnd();
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    } catch (const std::exception& e) {
        std::cerr << "tav: " << UnexpectedFailureText(e) << "\n";
        return 1;
    }
}
