/*
 * Finds a plug-in file, opens it and looks up entries in it. PlugInSymbol keeps the handles in a
 * map by file name and calls Open only while a file has none; handles are never closed, so entries
 * handed out stay valid.
 */
#include "ui/PlugIns.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders a plug-in may be in: the program's own (a build tree), then
// where the installation puts plug-ins relative to the program.
std::vector<fs::path> PlugInFolders() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Without the program's own path there is no folder to search, and Open reports the file as
    // not found.
    if (ec) return {};
    const fs::path folder = program.parent_path();
    return {folder, (folder / TAV_PLUGIN_DIR_FROM_BIN).lexically_normal()};
}

void* Open(const std::string& file, std::string& why) {
    why.clear();
    for (const fs::path& folder : PlugInFolders()) {
        const fs::path path = folder / file;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        why = dlerror();
        // A file that exists but fails to load ends the search; the next folder is not tried.
        return nullptr;
    }
    why = "filen finns varken bredvid programmet eller där det är installerat";
    return nullptr;
}

}  // namespace

void* PlugInSymbol(const std::string& plugIn, const char* symbol, std::string& why) {
    static std::mutex guard;
    static std::map<std::string, void*> opened;
    const std::string file = "tav_" + plugIn + ".so";
    const std::lock_guard lock(guard);
    void*& handle = opened[file];
    // A failed open leaves the null handle in the map, so the next call tries again.
    if (handle == nullptr) handle = Open(file, why);
    if (handle == nullptr) {
        why = "insticksmodulen " + file + " kan inte laddas: " + why + ".";
        return nullptr;
    }
    dlerror();
    void* entry = dlsym(handle, symbol);
    if (entry == nullptr) why = "insticksmodulen " + file + " saknar " + symbol + ".";
    return entry;
}
