/*
 * Loads the TCP module once, hands out its factory, and closes streams while draining their input.
 * The first call to Tcp or TcpModulePath does the loading through TheModule. Its outcome is kept
 * for the rest of the run, so a failed load is not tried again.
 */
#include "net/TcpTransport.h"

#include "games/ProgramModule.h"

#include <string>

namespace quendric {

namespace {

constexpr const char* kModuleName = "libquendric_tcp.so";

struct Loaded {
    const TcpFactoryPort* factory = nullptr;
    std::string path;
    std::string error;
};

Loaded Load() {
    const ModulePlaces places{kModuleName, QUENDRIC_TCP_MODULE_FROM_PROGRAM, QUENDRIC_TCP_MODULE_IN_BUILD_TREE,
                              QUENDRIC_BUILD_TREE};
    const LoadedModule module = LoadProgramModule(places, "quendric_tcp_factory");
    Loaded loaded;
    loaded.path = module.path;
    loaded.error = module.error;
    if (module.entry == nullptr) return loaded;
    using Entry = const TcpFactoryPort* (*)();
    // The cast is unchecked: Entry has to match the signature of quendric_tcp_factory in the
    // module exactly.
    loaded.factory = reinterpret_cast<Entry>(module.entry)();
    if (loaded.factory == nullptr) loaded.error = module.path + " is not the program's network module";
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
    // The handlers go in before the close starts, since disconnected may fire during
    // DisconnectFromHost. The readyRead one holds a reference, so the stream has to outlive the
    // close.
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
