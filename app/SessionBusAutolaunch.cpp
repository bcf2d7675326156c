#include "app/SessionBusAutolaunch.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace quendric {

namespace session_bus {

namespace {

bool IsEmpty(const char* value) {
    return value == nullptr || *value == '\0';
}

// What execvp searches when PATH is not set.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

bool LauncherOnPath(const char* path, const FileCheck& isExecutable) {
    std::istringstream folders(IsEmpty(path) ? kDefaultPath : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry is the working folder, as execvp reads it.
        if (isExecutable((folder.empty() ? std::string(".") : folder) + "/dbus-launch")) return true;
    }
    return false;
}

}  // namespace

std::string AddressWithoutFutileAutolaunch(const Environment& environment, const FileCheck& exists,
                                           const FileCheck& isExecutable) {
    if (!IsEmpty(environment.address)) return {};
    const std::string runtimeDir = IsEmpty(environment.runtimeDir)
                                       ? "/run/user/" + std::to_string(environment.userId)
                                       : std::string(environment.runtimeDir);
    const std::string socket = runtimeDir + "/bus";
    if (exists(socket)) return {};
    if (LauncherOnPath(environment.path, isExecutable)) return {};
    return "unix:path=" + socket;
}

void SkipFutileAutolaunch() {
    Environment environment;
    environment.address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    environment.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    environment.path = std::getenv("PATH");
    environment.userId = static_cast<unsigned>(getuid());
    const std::string address = AddressWithoutFutileAutolaunch(
        environment, [](const std::string& file) { return access(file.c_str(), F_OK) == 0; },
        [](const std::string& file) { return access(file.c_str(), X_OK) == 0; });
    // Overwriting is safe: an address comes back only where the variable is unset or empty.
    if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace session_bus

}  // namespace quendric
