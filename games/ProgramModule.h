#pragma once

// A module of the program (a shared library it loads when it needs what the module links, so
// that the library is not loaded at every start): looked for next to the program, then in its
// installed module folder, then, only for a program inside its build tree, where it was built.

#include <string>

namespace quendric {

struct ModulePlaces {
    const char* fileName;       // "libquendric_tcp.so"
    const char* fromProgram;    // the installed module folder, relative to the program's
    const char* inBuildTree;    // where the build made it
    const char* buildTree;      // the build tree
};

struct LoadedModule {
    void* entry = nullptr;  // the symbol asked for; null when no module had it
    std::string path;
    std::string error;      // why none was loaded
};

// Loads the first module found whose symbol resolves; it stays loaded for the rest of the run.
LoadedModule LoadProgramModule(const ModulePlaces& places, const char* symbol);

}  // namespace quendric
