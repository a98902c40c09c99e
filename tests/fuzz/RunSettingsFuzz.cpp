// Fuzz target of a whole short run from any bytes as Tav.ini, past the
// reader: the initialisation and the finders meet every value the reader
// lets through (RunFuzz.h).
#include <cstdint>

#include "RunFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = RunDirectory() + "Tav.ini";
    WriteScratchFile(path, data, size);
    RunTwoDays(path);
    return 0;
}
