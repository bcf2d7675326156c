// The session bus address set before Qt starts: only where the bus library's fallback (forking
// and running dbus-launch) cannot find a bus, and then the standard address it tries first.
#include "app/SessionBusAutolaunch.h"
#include "tests/support/SavedVariable.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <set>
#include <string>

namespace session_bus = quendric::session_bus;

namespace {

// Checks when a bus address has to be supplied. The table feeds the decision function an invented
// environment and an invented set of files, so nothing depends on the machine; an empty expected
// string means that the address is left alone. A null pointer stands for an unset variable and ""
// for one set to nothing. The last test calls the real entry point, which reads and changes the
// process's own variables.
struct Case {
    const char* what;
    const char* address;
    const char* runtimeDir;
    const char* path;
    std::set<std::string> files;  // what exists; every file here is executable too
    std::string expected;
};

TEST(SessionBusAutolaunch, TheAddressIsSetOnlyWhereTheFallbackCouldNotFindABus) {
    const Case cases[] = {
        {"a bus address is set", "unix:path=/x/bus", "/run/user/7", "/usr/bin", {}, ""},
        {"the bus is in the runtime folder", nullptr, "/run/user/7", "/usr/bin", {"/run/user/7/bus"}, ""},
        {"dbus-launch can start one", nullptr, "/run/user/7", "/usr/local/bin:/usr/bin",
         {"/usr/bin/dbus-launch"}, ""},
        {"dbus-launch in the working folder", nullptr, "/run/user/7", "/usr/bin::/bin",
         {"./dbus-launch"}, ""},
        {"no bus and no dbus-launch", nullptr, "/run/user/7", "/usr/local/bin:/usr/bin",
         {"/usr/bin/dbus-daemon"}, "unix:path=/run/user/7/bus"},
        {"an empty address counts as none", "", "/tmp/rt", "/usr/bin", {}, "unix:path=/tmp/rt/bus"},
        {"no runtime folder: the user's standard one", nullptr, nullptr, "/usr/bin", {},
         "unix:path=/run/user/7/bus"},
        {"no runtime folder, but the bus is in the standard one", nullptr, "", "/usr/bin",
         {"/run/user/7/bus"}, ""},
        {"no PATH: the default folders are searched", nullptr, "/run/user/7", nullptr,
         {"/usr/bin/dbus-launch"}, ""},
        {"no PATH and no dbus-launch", nullptr, "/run/user/7", nullptr, {"/usr/local/bin/dbus-launch"},
         "unix:path=/run/user/7/bus"},
    };
    for (const Case& c : cases) {
        session_bus::Environment environment;
        environment.address = c.address;
        environment.runtimeDir = c.runtimeDir;
        environment.path = c.path;
        // User 7 makes /run/user/7 the standard folder, used when the runtime folder is null or
        // empty.
        environment.userId = 7;
        // Serves as both the exists and the executable check. Paths are compared as plain text, so
        // the empty entry in "/usr/bin::/bin" must be looked up as "./dbus-launch".
        const auto present = [&c](const std::string& file) { return c.files.count(file) > 0; };
        EXPECT_EQ(session_bus::AddressWithoutFutileAutolaunch(environment, present, present), c.expected)
            << c.what;
    }
}

// The process's own environment: an address that is set but empty is replaced, as the bus library
// reads it as none.
TEST(SessionBusAutolaunch, AnEmptyAddressInTheEnvironmentIsReplaced) {
    QTemporaryDir runtimeDir;
    // As the only PATH entry, this empty folder hides any dbus-launch installed on the machine.
    QTemporaryDir folderWithoutLauncher;
    ASSERT_TRUE(runtimeDir.isValid() && folderWithoutLauncher.isValid());
    const std::string runtime = runtimeDir.path().toStdString();
    // Created before the setenv calls, while the variables still have their earlier values.
    const quendric::test::SavedVariable address("DBUS_SESSION_BUS_ADDRESS");
    const quendric::test::SavedVariable runtimeVariable("XDG_RUNTIME_DIR");
    const quendric::test::SavedVariable path("PATH");
    setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("PATH", folderWithoutLauncher.path().toStdString().c_str(), 1);

    session_bus::SkipFutileAutolaunch();

    const char* result = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A std::string must not be built from null, so an unset variable is shown as "(unset)".
    EXPECT_EQ(std::string(result ? result : "(unset)"), "unix:path=" + runtime + "/bus");
}

}  // namespace
