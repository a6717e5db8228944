#pragma once
// A stand-in for the network between a workstation and the database server: a TCP relay on a
// loopback port, run in a thread of its own (the program's statements block the test's
// thread), that the test can cut as a server restart or a dropped cable does. A data module
// whose RemoteHost names the relay talks to the server through it.

#include <QString>
#include <functional>
#include <memory>

class ServerProxy {
public:
    // Relays to `host`:`port` from a free loopback port.
    ServerProxy(const QString &host, int port);
    ~ServerProxy();
    ServerProxy(const ServerProxy &) = delete;
    ServerProxy &operator=(const ServerProxy &) = delete;

    int port() const;
    // "127.0.0.1:<port>", for RemoteHost.
    QString address() const;

    // Closes every open connection at once, as a server that stops does.
    void cut();
    // While down, a new connection is closed as soon as it comes (the server does not answer).
    void setDown(bool down);
    // While silent, a new connection is taken and held open but never answered (a server
    // that hangs); the next cut() closes it.
    void setSilent(bool silent);
    // What happens at the next COMMIT a client sends: `delivered` true, the server receives it
    // and commits, but its answer never reaches the client; false, the connection drops
    // before the server sees it. Either way that connection is closed.
    void cutAtNextCommit(bool delivered);
    // How many connections a silent relay holds open unanswered now, their clients waiting.
    int heldUnanswered() const;
    // How many connections were cut at a COMMIT so far.
    int commitsCut() const;
    // Runs `work` in the relay's thread once the next client connects, before its connection is
    // relayed: what another workstation does between a client's lost connection and its
    // reconnect.
    void runAtNextConnection(std::function<void()> work);

private:
    struct Relay;
    std::unique_ptr<Relay> d;
};
