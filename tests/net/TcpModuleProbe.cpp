// Built next to the program (in its folder): loads the TCP module the way the program does,
// from its own folder, and makes one loopback connection through it. Exit status 0 when all
// went as it should; the reason on standard error otherwise.
#include "net/TcpTransport.h"

#include <QCoreApplication>
#include <QTimer>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

int Fail(const std::string& reason) {
    std::fprintf(stderr, "tcp_module_probe: %s\n", reason.c_str());
    return 1;
}

std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string program(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    return program.substr(0, program.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::string error;
    const quendric::TcpFactoryPort* tcp = quendric::Tcp(&error);
    if (tcp == nullptr) return Fail("not loaded: " + error);
    if (quendric::TcpModulePath() != OwnFolder() + "/libquendric_tcp.so")
        return Fail("loaded from " + quendric::TcpModulePath() + ", not from the program's folder");

    std::unique_ptr<quendric::TcpListenerPort> listener = tcp->NewListener();
    if (!listener->Listen(0, 5)) return Fail("could not listen");
    std::unique_ptr<quendric::TcpStreamPort> client = tcp->NewStream();
    std::unique_ptr<quendric::TcpStreamPort> accepted;
    QByteArray received;
    quendric::TcpListenerPort::Handlers listening;
    listening.newConnection = [&] {
        accepted = listener->NextPendingConnection();
        quendric::TcpStreamPort::Handlers reading;
        reading.readyRead = [&] {
            received += accepted->Read(1024);
            if (received == "hello") app.quit();
        };
        accepted->SetHandlers(std::move(reading));
    };
    listener->SetHandlers(std::move(listening));
    quendric::TcpStreamPort::Handlers connecting;
    connecting.connected = [&] { client->Write("hello", 5); };
    client->SetHandlers(std::move(connecting));
    client->ConnectToHost("127.0.0.1", listener->Port());
    QTimer::singleShot(10000, &app, [&] { app.exit(2); });
    if (app.exec() != 0) return Fail("no connection within 10 s");
    if (accepted->PeerAddress() != "127.0.0.1") return Fail("peer address " + accepted->PeerAddress());
    return 0;
}
