#pragma once
// Print-outs compared byte for byte with a file of the source tree. INVENTORY_UPDATE_GOLDEN=1
// rewrites the file with what the test produced.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace golden {

// `folder`: the file's folder below the source tree ("tests/cashier/golden").
inline void compare(const QByteArray &actual, const QString &folder, const QString &name)
{
    // The test runs from the build folder; ctest names the source tree.
    const QString path = qEnvironmentVariable("INVENTORY_SOURCE_DIR") + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    if (qEnvironmentVariableIsSet("INVENTORY_UPDATE_GOLDEN")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(actual);
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray expected = in.readAll();
    // Line by line first: a failure then names the first line that differs.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i)
        QCOMPARE(a.value(i), e.value(i));
    QCOMPARE(actual, expected);
}

} // namespace golden
