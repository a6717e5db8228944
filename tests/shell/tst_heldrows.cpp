// A result read whole into memory: the rows, columns and values the statement gave, seeking
// back and forth over more rows than one block of the store holds, a query model filled from
// it, on both backends; and what is no result comes back as it was.

#include "shell/core/heldrows.h"

#include "schema/sqlexec.h"
#include "tests/support/backendfixture.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTest>

namespace {

// `count` categories: id n, name "Kategori n", code "Kn" (none for every seventh).
void addCategories(const BackendFixture &fx, int count)
{
    QSqlDatabase db = fx.context().connection();
    QVERIFY(db.transaction());
    // A new local database starts with the general category; these rows are the only ones.
    fx.exec(QStringLiteral("DELETE FROM G5_kategori"));
    for (int n = 1; n <= count; ++n)
        fx.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori, kdkat) VALUES (?, ?, ?)"),
                {n, QStringLiteral("Kategori %1").arg(n), n % 7 == 0 ? QVariant() : QVariant(QStringLiteral("K%1").arg(n))});
    QVERIFY(db.commit());
}

QSqlQuery heldCategories(const BackendFixture &fx)
{
    return heldrows::hold(schema::execForwardOnly(
        fx.context().connection(), QStringLiteral("SELECT idkategori, namakategori, kdkat FROM G5_kategori ORDER BY idkategori")));
}

// The row the query stands on is category n.
void checkRow(const QSqlQuery &q, int n)
{
    QCOMPARE(q.value(0).toInt(), n);
    QCOMPARE(q.value(QStringLiteral("namakategori")).toString(), QStringLiteral("Kategori %1").arg(n));
    QCOMPARE(q.isNull(2), n % 7 == 0);
    if (n % 7 != 0)
        QCOMPARE(q.value(2).toString(), QStringLiteral("K%1").arg(n));
}

} // namespace

class TestHeldRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAsTheStatementGaveThem_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("count");
        for (bool mariadb : {false, true}) {
            // None, one, a block's worth and one more, and several blocks with a part.
            for (int count : {0, 1, 1024, 1025, 2500})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 rows").arg(mariadb ? "mariadb" : "sqlite").arg(count)))
                    << mariadb << count;
        }
    }
    void rowsAsTheStatementGaveThem()
    {
        QFETCH(bool, mariadb);
        QFETCH(int, count);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fx(mariadb, QStringLiteral("heldrows"), {QStringLiteral("G5_kategori")});
        addCategories(fx, count);

        QSqlQuery q = heldCategories(fx);
        QVERIFY(q.isActive());
        QVERIFY(q.isSelect());
        const QSqlRecord record = q.record();
        QCOMPARE(record.count(), 3);
        QCOMPARE(record.fieldName(1), QStringLiteral("namakategori"));
        // Front to back, every row once.
        int n = 0;
        while (q.next())
            checkRow(q, ++n);
        QCOMPARE(n, count);
        QVERIFY(!q.isValid());
        // Back and forth, across the blocks.
        if (count > 0) {
            QVERIFY(q.last());
            checkRow(q, count);
            QVERIFY(q.first());
            checkRow(q, 1);
            QVERIFY(q.seek(count / 2));
            checkRow(q, count / 2 + 1);
            if (count > 1) {
                QVERIFY(q.previous());
                checkRow(q, count / 2);
            }
        }
        QVERIFY(!q.seek(count));
        QVERIFY(!q.seek(-1));

        // A list's model holds every row, whether the driver tells the size or not.
        QSqlQueryModel model;
        model.setQuery(heldCategories(fx));
        while (model.canFetchMore())
            model.fetchMore();
        QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(model.columnCount(), 3);
        for (int row : {0, count / 2, count - 1}) {
            if (row < 0 || row >= count)
                continue;
            QCOMPARE(model.index(row, 1).data().toString(), QStringLiteral("Kategori %1").arg(row + 1));
            QCOMPARE(model.record(row).value(QStringLiteral("idkategori")).toInt(), row + 1);
        }
    }

    // A statement without rows, or one not run, is handed back as it was.
    void whatIsNoResultComesBack()
    {
        BackendFixture fx(false, QStringLiteral("heldrows"), {QStringLiteral("G5_kategori")});
        addCategories(fx, 3);
        QSqlQuery update = heldrows::hold(
            schema::exec(fx.context().connection(), QStringLiteral("UPDATE G5_kategori SET kdkat = NULL WHERE idkategori < 3")));
        QVERIFY(!update.isSelect());
        QCOMPARE(update.numRowsAffected(), 2);
        QSqlQuery notRun = heldrows::hold(QSqlQuery(fx.context().connection()));
        QVERIFY(!notRun.isActive());
    }
};

QTEST_MAIN(TestHeldRows)
#include "tst_heldrows.moc"
