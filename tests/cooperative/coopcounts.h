#pragma once
// What the cooperative core tests share: the session on the backend of a data row, amounts in
// whole rupiah, an amount read by a statement and the number of rows of the tables a save
// writes, to tell that a refusal stored nothing.

#include "shell/core/dminventory.h"
#include "tests/support/backendfixture.h"
#include "shell/core/money.h"

#include <QList>
#include <QStringList>
#include <functional>

// A whole session on the backend of the data row; the MariaDB rows skip without a server.
#define SESSION(env)                                                                              \
    QFETCH(bool, mariadb);                                                                        \
    if (mariadb)                                                                                  \
        REQUIRE_MARIADB();                                                                        \
    const std::unique_ptr<TestEnv> env = BackendFixture::session(mariadb)

namespace {

Money rp(qint64 v) { return Money::fromRupiah(v); }

Money money(TDMInventory &dm, const QString &sql, const QVariantList &values = {})
{
    return Money::fromVariant(dm.scalar(sql, values));
}

int count(TDMInventory &dm, const QString &table) { return dm.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

inline QList<int> countsOf(TDMInventory &dm, const QStringList &tables)
{
    QList<int> c;
    for (const QString &t : tables)
        c << count(dm, t);
    return c;
}

// The rows of a data table once per backend, with the backend's name to start each row's
// name; the column "mariadb" is the caller's, first.
inline void perBackend(const std::function<void(bool, const QString &)> &rows)
{
    for (const bool mariadb : {false, true})
        rows(mariadb, QString::fromLatin1(mariadb ? "mariadb " : "sqlite "));
}

} // namespace
