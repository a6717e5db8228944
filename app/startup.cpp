/*
 * Runs the program's two console commands, creating a database and restoring a backup, without
 * opening a window. main asks isCommandLine first and, on true, hands the same arguments to
 * runCommandLine under a plain QCoreApplication, so no display is needed. Both commands return 0
 * on success, 1 when the work itself fails and 2 when an argument is missing; results go to
 * stdout, problems and usage to stderr.
 */
#include "app/startup.h"

#include "shell/core/backup.h"
#include "shell/core/databasecreator.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"

#include <QDir>

#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Takes the password from the environment if it is set and not empty, else one line from stdin, so
// scripts can supply it either way.
QString readPassword(QTextStream &out)
{
    const QByteArray env = qgetenv("INVENTORY_ADMIN_PASSWORD");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // With piped input there is no prompt and the terminal calls are skipped.
    const bool tty = isatty(STDIN_FILENO);
    termios saved{};
    if (tty) {
        out << "Password untuk ADMIN: " << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        // Echo is cleared in a copy, so that `saved` still holds the settings to put back.
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        // The terminal keeps its settings after the program ends: without this the user's shell
        // would stay without echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter typed was not echoed, so the line is ended here.
        out << Qt::endl;
    }
    return line;
}

} // namespace

bool isCommandLine(const QStringList &args)
{
    return args.contains(QStringLiteral("--create-database")) || args.contains(QStringLiteral("--restore-backup"));
}

int runCommandLine(const QStringList &args)
{
    // Restoring wins if both options are given.
    return args.contains(QStringLiteral("--restore-backup")) ? runRestoreBackup(args) : runCreateDatabase(args);
}

int runRestoreBackup(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int at = int(args.indexOf(QStringLiteral("--restore-backup")));
    // For `inventory --restore-backup` alone, at is 1 and the size 2, so 2 >= 2 gives the usage
    // text.
    if (at + 1 >= args.size() || args.at(at + 1).startsWith(QLatin1String("--"))) {
        err << "Pemakaian: inventory --restore-backup FILE.zip\n";
        return 2;
    }
    // The database of the program's own settings: the one the program opens.
    const backup::WorkstationRestore r = backup::restoreWorkstation(Settings(), args.at(at + 1), seams::clock().now());
    if (!r.problem.isEmpty()) {
        err << r.problem << Qt::endl;
        return 1;
    }
    out << "Backup sudah dipulihkan ke " << QDir::toNativeSeparators(r.folder) << Qt::endl;
    for (const QString &name : r.setAside)
        out << "  - disisihkan: " << QDir::toNativeSeparators(name) << Qt::endl;
    return 0;
}

int runCreateDatabase(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int at = int(args.indexOf(QStringLiteral("--create-database")));
    const int remoteAt = int(args.indexOf(QStringLiteral("--remote")));
    const bool remote = remoteAt >= 0;
    // With --remote no folder is needed: in `--create-database --remote db:3307` the word after
    // the command is itself an option, which only the local form refuses.
    if ((!remote && (at + 1 >= args.size() || args.at(at + 1).startsWith(QLatin1String("--"))))
        || (remote && remoteAt + 1 >= args.size())) {
        err << "Pemakaian: inventory --create-database FOLDER\n"
               "           inventory --create-database --remote HOST[:PORT]\n";
        return 2;
    }
    // The setup writes the first rows before any operator exists.
    rights::setSetupWork(true);
    // Asked for only once the arguments have passed, so a mistyped command ends without a prompt.
    const QString password = readPassword(out);
    CreateResult r;
    if (remote) {
        const auto [host, port] = splitHostPort(args.at(remoteAt + 1));
        r = dbcreate::createRemote(host, port, qEnvironmentVariable("INVENTORY_DB_USER"),
                                   qEnvironmentVariable("INVENTORY_DB_PASSWORD"), password);
    } else {
        r = dbcreate::createLocal(args.at(at + 1), password);
    }
    if (!r.ok) {
        err << r.message << Qt::endl;
        return 1;
    }
    out << r.message << Qt::endl;
    for (const QString &line : r.made)
        out << "  - " << line << Qt::endl;
    return 0;
}
