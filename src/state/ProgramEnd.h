// Thrown where the program ends (a missing reference file, for one); main
// catches it and leaves with the exit code.
#pragma once

struct ProgramEnd {
    int exitCode = 1;
};
