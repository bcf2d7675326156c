#include "net/TcpTransport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace quendric {

namespace {

constexpr const char* kModuleName = "libquendric_tcp.so";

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
std::string BuildTree() {
    char path[PATH_MAX];
    return realpath(QUENDRIC_BUILD_TREE, path) != nullptr ? std::string(path) + "/" : std::string(QUENDRIC_BUILD_TREE "/");
}

struct Loaded {
    const TcpFactoryPort* factory = nullptr;
    std::string path;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    std::vector<std::string> places;
    const std::string folder = ProgramFolder();
    if (!folder.empty()) {
        places.push_back(folder + "/" + kModuleName);
        places.push_back(folder + "/" QUENDRIC_TCP_MODULE_FROM_PROGRAM "/" + kModuleName);
    }
    // Only a program in the build tree may take the build's module: an installed one must not
    // load code from wherever it was once built.
    if ((folder + "/").rfind(BuildTree(), 0) == 0) places.push_back(QUENDRIC_TCP_MODULE_IN_BUILD_TREE);
    for (const std::string& place : places) {
        if (access(place.c_str(), R_OK) != 0) continue;
        // Kept loaded for the rest of the run: its objects may live to the end.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* reason = dlerror();
            loaded.error = reason != nullptr ? reason : place;
            continue;
        }
        using Entry = const TcpFactoryPort* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(module, "quendric_tcp_factory"));
        if (entry == nullptr || (loaded.factory = entry()) == nullptr) {
            loaded.error = place + " is not the program's network module";
            continue;
        }
        loaded.error.clear();
        loaded.path = place;
        return loaded;
    }
    if (loaded.error.empty())
        loaded.error = std::string(kModuleName) + " was not found next to the program nor in " +
                       (folder + "/" QUENDRIC_TCP_MODULE_FROM_PROGRAM);
    return loaded;
}

const Loaded& TheModule() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

void CloseDroppingInput(TcpStreamPort& stream, const std::function<void()>& closed) {
    if (stream.GetState() == TcpStreamPort::State::Unconnected) {
        closed();
        return;
    }
    constexpr std::int64_t kDropChunk = 64 * 1024;
    TcpStreamPort::Handlers closing;
    closing.disconnected = closed;
    closing.readyRead = [&stream] {
        while (!stream.Read(kDropChunk).isEmpty()) {
        }
    };
    stream.SetHandlers(std::move(closing));
    stream.DisconnectFromHost();
    if (stream.GetState() == TcpStreamPort::State::Unconnected) closed();
}

const TcpFactoryPort* Tcp(std::string* error) {
    if (error != nullptr) *error = TheModule().error;
    return TheModule().factory;
}

std::string TcpModulePath() { return TheModule().path; }

}  // namespace quendric
