// Copied into an installed tree's program folder by the install test: loads the network module
// the way the program does and prints where it came from. Exit status 0 when it was loaded.
#include "net/TcpTransport.h"

#include <cstdio>
#include <string>

int main() {
    std::string error;
    if (quendric::Tcp(&error) == nullptr) {
        std::fprintf(stderr, "not loaded: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", quendric::TcpModulePath().c_str());
    return 0;
}
