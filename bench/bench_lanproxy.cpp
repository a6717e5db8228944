// A shop's LAN between the benchmarks and the run's private MariaDB server: a relay on a
// loopback port that hands on what either side sends after a fixed delay (0.5 ms a direction
// unless told otherwise), so that every round trip a statement takes costs what it costs
// between a till and the shop's server. A benchmark of a -lan path starts it in front of its
// server (bench/benchsetup.h); it talks to 127.0.0.1 only, serves a bounded number of
// connections through bounded buffers, and ends by itself when the program that started it
// ends.
//
//   build-bench/bench_lanproxy <server port> [delay in microseconds]
//
// Prints the port it listens on as its first line.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MostConnections = 64;
// What one direction holds before the relay stops reading its sender.
constexpr std::size_t MostHeld = 4 * 1024 * 1024;
constexpr std::size_t ReadSize = 64 * 1024;

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Chunk {
    long long due = 0;
    std::string bytes;
    std::size_t sent = 0;
};

// One direction of a connection: read from `from`, written to `to` once due.
struct Direction {
    int from = -1;
    int to = -1;
    std::deque<Chunk> held;
    std::size_t heldBytes = 0;
    bool ended = false;     // its sender closed
    bool shutDown = false;  // passed on to its receiver
};

struct Connection {
    Direction up;    // client to server
    Direction down;  // server to client
    bool broken = false;
    ~Connection()
    {
        close(up.from);
        close(up.to);
    }
};

void noDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int connectToServer(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    noDelay(fd);
    return fd;
}

void readInto(Direction &d, long long delayNs, bool &broken)
{
    char buffer[ReadSize];
    const ssize_t n = read(d.from, buffer, sizeof buffer);
    if (n > 0) {
        d.held.push_back({nowNs() + delayNs, std::string(buffer, std::size_t(n)), 0});
        d.heldBytes += std::size_t(n);
    } else if (n == 0) {
        d.ended = true;
    } else if (errno != EAGAIN && errno != EINTR) {
        broken = true;
    }
}

// Writes what is due, as much as the receiver takes now; passes on the sender's end once all
// it sent is written.
void writeDue(Direction &d, long long now, bool &broken)
{
    while (!d.held.empty() && d.held.front().due <= now) {
        Chunk &c = d.held.front();
        const ssize_t n = send(d.to, c.bytes.data() + c.sent, c.bytes.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno != EAGAIN && errno != EINTR)
                broken = true;
            return;
        }
        c.sent += std::size_t(n);
        d.heldBytes -= std::size_t(n);
        if (c.sent < c.bytes.size())
            return;
        d.held.pop_front();
    }
    if (d.ended && d.held.empty() && !d.shutDown) {
        shutdown(d.to, SHUT_WR);
        d.shutDown = true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <server port> [delay in microseconds]\n", argv[0]);
        return 2;
    }
    const int serverPort = std::atoi(argv[1]);
    const long long delayNs = (argc > 2 ? std::atoll(argv[2]) : 500) * 1000LL;
    // Ends with the program that started it, and wakes on time to the microsecond.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    prctl(PR_SET_TIMERSLACK, 1UL);
    // Started by a program that had already ended: nothing to serve.
    if (parent == 1 || getppid() != parent)
        return 0;

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 || listen(listener, 16) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&at), &length) != 0) {
        std::perror("bench_lanproxy");
        return 1;
    }
    std::printf("%d\n", ntohs(at.sin_port));
    std::fflush(stdout);

    std::vector<std::unique_ptr<Connection>> connections;
    for (;;) {
        if (getppid() != parent)
            return 0;
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        long long next = nowNs() + 1000000000LL;   // looks for its parent once a second
        for (const auto &c : connections)
            for (Direction *d : {&c->up, &c->down}) {
                const bool reading = !d->ended && d->heldBytes < MostHeld;
                const bool waiting = !d->held.empty() && d->held.front().due <= nowNs();
                fds.push_back({d->from, short(reading ? POLLIN : 0), 0});
                fds.push_back({d->to, short(waiting ? POLLOUT : 0), 0});
                if (!d->held.empty())
                    next = std::min(next, d->held.front().due);
            }
        const long long wait = std::max(0LL, next - nowNs());
        const timespec timeout{time_t(wait / 1000000000LL), long(wait % 1000000000LL)};
        if (ppoll(fds.data(), fds.size(), &timeout, nullptr) < 0 && errno != EINTR)
            return 1;

        const std::size_t polled = connections.size();
        if (fds[0].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                const int server = connections.size() < MostConnections ? connectToServer(serverPort) : -1;
                if (server < 0) {
                    close(client);
                } else {
                    noDelay(client);
                    auto c = std::make_unique<Connection>();
                    c->up.from = c->down.to = client;
                    c->up.to = c->down.from = server;
                    connections.push_back(std::move(c));
                }
            }
        }
        for (std::size_t i = 0; i < polled; ++i) {
            Connection &c = *connections[i];
            const pollfd *fromFds = &fds[1 + 4 * i];
            if (fromFds[0].revents & (POLLIN | POLLHUP | POLLERR))
                readInto(c.up, delayNs, c.broken);
            if (fromFds[2].revents & (POLLIN | POLLHUP | POLLERR))
                readInto(c.down, delayNs, c.broken);
        }
        const long long now = nowNs();
        for (const auto &c : connections)
            for (Direction *d : {&c->up, &c->down})
                writeDue(*d, now, c->broken);
        std::erase_if(connections, [](const std::unique_ptr<Connection> &c) {
            return c->broken || (c->up.shutDown && c->down.shutDown);
        });
    }
}
