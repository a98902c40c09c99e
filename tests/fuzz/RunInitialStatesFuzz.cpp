// Fuzz target of a whole short run from any bytes as the Earth's reference
// file, past the reader: the initialisation and the finders meet every
// state the reader lets through (RunFuzz.h), with the corpus' settings of
// three bodies.
#include <cstdint>
#include <filesystem>

#include "RunFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string& dir = RunDirectory();
    static const bool installed = fs::copy_file(
        fs::path(TAV_SOURCE_DIR) / "tests/fuzz/corpus/run-settings/three-bodies.ini", dir + "Tav.ini",
        fs::copy_options::overwrite_existing);
    (void)installed;
    WriteScratchFile(dir + "JPL/JPL_Earth_2006.txt", data, size);
    RunTwoDays(dir + "Tav.ini");
    return 0;
}
