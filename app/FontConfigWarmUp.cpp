#include "app/FontConfigWarmUp.h"

#include <dlfcn.h>

namespace quendric {

namespace {

using FcInitFunction = int (*)();

// FcInit of the font library Qt was linked with; null when it is not in the process. Found
// through the loaded library, so that this program needs no headers or link of its own.
FcInitFunction LoadedFcInit() {
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    auto* function = reinterpret_cast<FcInitFunction>(dlsym(library, "FcInit"));
    // The library stays loaded: Qt holds it too.
    dlclose(library);
    return function;
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp() {
    if (FcInitFunction fcInit = LoadedFcInit()) m_thread = std::thread(fcInit);
}

FontConfigWarmUp::~FontConfigWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace quendric
