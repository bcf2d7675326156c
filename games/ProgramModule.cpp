#include "games/ProgramModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace quendric {

namespace {

// The folder of the running program.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

// The build tree as the running program's own path names it (symbolic links resolved).
std::string RealFolder(const char* folder) {
    char path[PATH_MAX];
    return realpath(folder, path) != nullptr ? std::string(path) + "/" : std::string(folder) + "/";
}

}  // namespace

LoadedModule LoadProgramModule(const ModulePlaces& places, const char* symbol) {
    LoadedModule loaded;
    std::vector<std::string> candidates;
    const std::string folder = ProgramFolder();
    if (!folder.empty()) {
        candidates.push_back(folder + "/" + places.fileName);
        candidates.push_back(folder + "/" + places.fromProgram + "/" + places.fileName);
    }
    // Only a program in the build tree may take the build's module: an installed one must not
    // load code from wherever it was once built.
    if ((folder + "/").rfind(RealFolder(places.buildTree), 0) == 0) candidates.push_back(places.inBuildTree);
    for (const std::string& place : candidates) {
        if (access(place.c_str(), R_OK) != 0) continue;
        // Kept loaded for the rest of the run: its objects may live to the end.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* reason = dlerror();
            loaded.error = reason != nullptr ? reason : place;
            continue;
        }
        void* entry = dlsym(module, symbol);
        if (entry == nullptr) {
            loaded.error = place + " is not the program's module it was taken for";
            continue;
        }
        loaded.entry = entry;
        loaded.error.clear();
        loaded.path = place;
        return loaded;
    }
    if (loaded.error.empty())
        loaded.error = std::string(places.fileName) + " was not found next to the program nor in " + folder + "/" +
                       places.fromProgram;
    return loaded;
}

}  // namespace quendric
