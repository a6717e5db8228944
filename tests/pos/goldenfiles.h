#pragma once
// Printed bytes compared with the golden files of tests/pos/golden byte for byte;
// INVENTORY_UPDATE_GOLDEN=1 rewrites them.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

inline void compareGolden(const QByteArray &actual, const QString &name)
{
    // The test runs from the build folder; ctest names the source tree.
    const QString path = qEnvironmentVariable("INVENTORY_SOURCE_DIR") + QStringLiteral("/tests/pos/golden/") + name;
    if (qEnvironmentVariableIsSet("INVENTORY_UPDATE_GOLDEN")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(actual);
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray expected = in.readAll();
    if (actual != expected) {
        const QList<QByteArray> a = actual.split('\n');
        const QList<QByteArray> e = expected.split('\n');
        for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i)
            QCOMPARE(a.value(i), e.value(i));
    }
    QCOMPARE(actual, expected);
}
