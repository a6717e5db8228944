#pragma once
// Permission bits do not hold for root, who writes through any read-only file or folder. A
// test of such a file that finds itself running as root runs its current test function and
// data row again in a child process as user "nobody", for whom they hold:
//
//     if (asnobody::isRoot()) {
//         asnobody::rerun();
//         return;
//     }

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <unistd.h>

namespace asnobody {

inline bool isRoot() { return ::geteuid() == 0; }

// Runs the current test function and data row again as "nobody" and fails unless it passed
// there; skips when that cannot be done here.
inline void rerun()
{
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList asNobody{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                               QStringLiteral("--clear-groups"), QStringLiteral("--"), self};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    // A test program that names its screens in a file of its own has removed that file once
    // started (tillscreens.h): the child writes its own.
    if (environment.value(QStringLiteral("QT_QPA_PLATFORM")).startsWith(QLatin1String("offscreen:")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral("setpriv"), asNobody + QStringList{QStringLiteral("-functions")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP("running as root, and this test program cannot be run as user nobody (setpriv missing, or the "
              "build folder not readable for others): root writes through read-only permission bits");
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString row = tag.isEmpty() ? function : function + QLatin1Char(':') + tag;
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"), asNobody + QStringList{row});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    const QRegularExpression passed(QStringLiteral("PASS   : \\w+::%1\\(%2\\)")
                                        .arg(QRegularExpression::escape(function), QRegularExpression::escape(tag)));
    QVERIFY2(passed.match(QString::fromUtf8(output)).hasMatch(), output.constData());
}

} // namespace asnobody
