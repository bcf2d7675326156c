#pragma once

#include <functional>
#include <string>

namespace quendric {

// Qt's accessibility bridge asks for the session bus on the window's first label, and the window
// waits for the answer. With no bus address set and no bus in the runtime folder, the bus library
// falls back to forking the program and trying to run dbus-launch from every PATH folder: about
// 10 ms of every start on a machine where dbus-launch is not installed and the answer can only be
// "no bus". There the standard address is set instead, which the library tries first anyway, so
// it answers at once. Where dbus-launch is installed, or a bus is set or present, nothing changes.
namespace session_bus {

struct Environment {
    const char* address = nullptr;     // DBUS_SESSION_BUS_ADDRESS
    const char* runtimeDir = nullptr;  // XDG_RUNTIME_DIR
    const char* path = nullptr;        // PATH
    unsigned userId = 0;
};

using FileCheck = std::function<bool(const std::string& file)>;

// The address to set so that the futile fallback is skipped; empty to leave everything as it is.
std::string AddressWithoutFutileAutolaunch(const Environment& environment, const FileCheck& exists,
                                           const FileCheck& isExecutable);

// Applies the above to this process's environment, before Qt starts.
void SkipFutileAutolaunch();

}  // namespace session_bus

}  // namespace quendric
