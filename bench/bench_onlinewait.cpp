// How the program's events fare while it waits for the online server: a read from a server that
// takes the connection and never answers (a server that hangs), given up after the settings'
// connect timeout of a second, beside an idle event loop as long. A timer of the waiting thread
// measures the longest stand of its events in both, in turns, as the online windows wait.
// Prints `ratio online-hang-stand <x>`.
// Usage: bench_onlinewait [rounds]

#include "bench/benchsupport.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int TickMs = 5;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    bench::Database database;
    // Takes connections (the system completes them) and never answers.
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost, 0))
        qFatal("no port to listen on");
    const Settings settings;
    WRITTEN(settings.write(keys::OnlineHost, QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())));
    WRITTEN(settings.write(keys::OnlineDatabase, QStringLiteral("online")));
    WRITTEN(settings.write(keys::OnlineUser, QStringLiteral("bench")));
    WRITTEN(settings.write(keys::OnlineTimeout, 1));
    const OnlineConnection online(QStringLiteral("benchOnline"));
    std::vector<double> waiting, idle, given;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer took;
        QString error;
        waiting.push_back(bench::longestStand(TickMs, [&] {
            took.start();
            error = online.read([](const QSqlDatabase &) {});
            given.push_back(double(took.nsecsElapsed()) / 1e6);
        }));
        if (error.isEmpty())
            qFatal("a server that never answers answered");
        idle.push_back(bench::idleStand(TickMs, given.back()));
    }
    std::printf("online-hang: a read from an online server that never answers, connect timeout 1 s, median of %d\n", rounds);
    std::printf("  given up after %.1f ms; longest stand of the events %.1f ms (an idle loop as long: %.1f ms)\n", median(given),
                median(waiting), median(idle));
    std::printf("ratio online-hang-stand %.2f\n", median(waiting) / median(idle));
    return 0;
}
