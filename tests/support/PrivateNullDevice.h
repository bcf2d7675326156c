#pragma once

// A device for tests of outputs that must not be written to. As root a null device of the
// test's own is made in its folder, so that a writer that wrongly replaces a device's file can
// harm only that one; elsewhere /dev/null, which such a writer may not replace.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

namespace quendric::test {

inline std::string PrivateNullDevice(const std::string& folder) {
    const std::string own = folder + "/null-device";
    if (::mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return own;
    return "/dev/null";
}

}  // namespace quendric::test
