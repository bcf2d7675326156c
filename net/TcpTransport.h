#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quendric {

// The program's TCP connections, as plain interfaces. Their implementation on Qt's network
// library lives in a module of its own (libquendric_tcp.so, next to the program), loaded when
// the first connection is made: that library and the ones it brings (Kerberos, proxies,
// compression) would otherwise be loaded, and cost the start, in every run, though most runs
// never open a connection. Everything runs on the thread of the event loop.

// One TCP connection. The handlers are called from the event loop, never from within a call
// on the stream; deleting the stream from a handler is not allowed (delete it later).
class TcpStreamPort {
public:
    enum class State { Unconnected, Connecting, Connected, Closing };
    struct Handlers {
        std::function<void()> connected;
        std::function<void()> readyRead;
        std::function<void()> disconnected;
        // Connecting failed, or the connection broke (disconnected follows for a broken one).
        std::function<void()> error;
    };

    virtual ~TcpStreamPort() = default;
    virtual void SetHandlers(Handlers handlers) = 0;
    // host: a name or a dotted address.
    virtual void ConnectToHost(const std::string& host, std::uint16_t port) = 0;
    virtual void Write(const char* data, std::int64_t size) = 0;
    // Up to max bytes of what has arrived; empty when nothing waits.
    virtual QByteArray Read(std::int64_t max) = 0;
    virtual std::int64_t BytesAvailable() const = 0;
    // What is read ahead of the reader at most; beyond it the sender waits for TCP to make room.
    virtual void SetReadBufferSize(std::int64_t size) = 0;
    // Small writes go out at once (no Nagle delay).
    virtual void SetLowDelay() = 0;
    // Closes after what was written has gone.
    virtual void DisconnectFromHost() = 0;
    // Closes at once, dropping what waits.
    virtual void Abort() = 0;
    virtual State GetState() const = 0;
    // The peer's address, dotted for IPv4 (also when mapped into IPv6), and port.
    virtual std::string PeerAddress() const = 0;
    virtual std::uint16_t PeerPort() const = 0;
};

// A listening socket on all local addresses.
class TcpListenerPort {
public:
    struct Handlers {
        std::function<void()> newConnection;
        std::function<void()> acceptError;
    };

    virtual ~TcpListenerPort() = default;
    virtual void SetHandlers(Handlers handlers) = 0;
    // False when the port cannot be bound. port 0 takes a free one.
    virtual bool Listen(std::uint16_t port, int backlog) = 0;
    virtual std::uint16_t Port() const = 0;
    virtual bool HasPendingConnections() const = 0;
    // The next accepted connection, already connected; nullptr when none waits.
    virtual std::unique_ptr<TcpStreamPort> NextPendingConnection() = 0;
};

class TcpFactoryPort {
public:
    virtual ~TcpFactoryPort() = default;
    virtual std::unique_ptr<TcpStreamPort> NewStream() const = 0;
    virtual std::unique_ptr<TcpListenerPort> NewListener() const = 0;
};

// Closes the stream after what was written has gone, and calls closed when it is closed: within
// this call when that is at once, else from the event loop; possibly more than once, so closed is
// meant for deleteLater. What arrives meanwhile is read and dropped, which lets the close go through.
void CloseDroppingInput(TcpStreamPort& stream, const std::function<void()>& closed);

// The factory, loading the module on first use; nullptr when it cannot be loaded, with the
// reason in error. The module is looked for next to the program, then in the build tree it
// was built in.
const TcpFactoryPort* Tcp(std::string* error = nullptr);
// The module Tcp loaded; empty when it could not.
std::string TcpModulePath();

}  // namespace quendric
