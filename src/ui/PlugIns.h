// Libraries that only some commands need (the window toolkit, for one) are
// kept out of the program itself: each lives in a plug-in, tav_<name>.so,
// that is opened the first time a command asks for one of its entries, so a
// run that needs none of them never loads them. A plug-in is looked for
// beside the program, then in the folder it is installed in; never in a
// folder named by the environment or the working directory.
#pragma once

#include <string>

// The entry `symbol` of plug-in `plugIn` ("qt" for tav_qt.so), the plug-in
// opened on first use and kept open. Null when it cannot be had; `why` then
// says in Swedish which file and why.
void* PlugInSymbol(const std::string& plugIn, const char* symbol, std::string& why);

template <class Function>
Function* PlugInEntry(const std::string& plugIn, const char* symbol, std::string& why) {
    return reinterpret_cast<Function*>(PlugInSymbol(plugIn, symbol, why));
}
