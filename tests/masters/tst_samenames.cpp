// Names that look the same are one name on both backends: an item, category or user name saved
// beside one that differs only by a character's composed or decomposed form, by a mark nobody
// sees, by the case of an accented letter or by a compatibility form is refused as taken, on a
// local database and on the server alike, and by the database itself where a check is passed
// over; names that read differently ("Straße" and "Strasse", "Cafe" and "Café") are two names
// on both.

#include "masters/core/categorylogic.h"
#include "masters/core/itempricing.h"
#include "masters/core/itemrecord.h"
#include "shell/core/operators.h"
#include "shell/core/rowwriter.h"
#include "shell/core/session.h"
#include "schema/namekey.h"
#include "schema/namekeys.h"
#include "schema/version.h"
#include "tests/masters/newitem.h"
#include "tests/support/backendfixture.h"

#include <QTest>

namespace {

QString told(const SaveResult &r)
{
    if (r.failed())
        throw schema::DbError(r.message);
    return r.ok() ? QString() : r.message;
}

const QString Acute = QStringLiteral("\u0301");

} // namespace

class TestSameNames : public QObject {
    Q_OBJECT

    // One session per backend for the whole table: each row names its rows apart by its own tag.
    BackendSessions fixture;

private Q_SLOTS:
    void cleanupTestCase() { fixture.clear(); }

    void namesThatLookTheSameAreOneName_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        // A user name is kept in capitals without surrounding blanks: "STRASSE" either way.
        QTest::addColumn<bool>("sameUser");
        const struct {
            const char *tag;
            QString first;
            QString second;
            bool same;
            bool sameUser = same;
        } pairs[] = {
            {"composed and decomposed accent", QStringLiteral("Kopi Caf\u00e9"), QStringLiteral("Kopi Cafe") + Acute, true},
            {"zero-width space", QStringLiteral("Kopi Susu"), QStringLiteral("Kopi\u200b Susu"), true},
            {"right-to-left mark", QStringLiteral("Kopi Susu"), QStringLiteral("Kopi Susu\u200f"), true},
            {"soft hyphen", QStringLiteral("Kopi Susu"), QStringLiteral("Ko\u00adpi Susu"), true},
            {"byte-order mark in front", QStringLiteral("Kopi Susu"), QStringLiteral("\ufeffKopi Susu"), true},
            {"variation selector", QStringLiteral("Kopi \u2615"), QStringLiteral("Kopi \u2615\ufe0f"), true},
            {"accented capital", QStringLiteral("KOPI CAF\u00c9"), QStringLiteral("kopi caf\u00e9"), true},
            {"ligature", QStringLiteral("Kopi \ufb01t"), QStringLiteral("Kopi fit"), true},
            {"full-width letters", QStringLiteral("Kopi \uff21\uff22"), QStringLiteral("Kopi AB"), true},
            {"superscript", QStringLiteral("Kopi 1m\u00b2"), QStringLiteral("Kopi 1m2"), true},
            {"sharp s and double s", QStringLiteral("Stra\u00dfe"), QStringLiteral("Strasse"), false, true},
            {"accent or none", QStringLiteral("Kopi Cafe"), QStringLiteral("Kopi Caf\u00e9"), false},
            {"dotted capital I", QStringLiteral("\u0130stanbul"), QStringLiteral("istanbul"), false},
            {"two blanks or one", QStringLiteral("Kopi  Susu"), QStringLiteral("Kopi Susu"), false},
            {"trailing blank", QStringLiteral("Kopi Susu "), QStringLiteral("Kopi Susu"), true},
        };
        for (const bool mariadb : {false, true})
            for (const auto &p : pairs)
                QTest::addRow("%s: %s", mariadb ? "mariadb" : "sqlite", p.tag) << mariadb << p.first << p.second << p.same << p.sameUser;
    }

    // Each save refuses the second name exactly when it is the first one; the database's own key
    // refuses a row written past the check alike.
    void namesThatLookTheSameAreOneName()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QFETCH(bool, sameUser);
        BackendFixture &f = fixture(mariadb);
        TDMInventory &dm = f.dm();
        static int row = 0;
        const QString tag = QStringLiteral("R%1 ").arg(++row);

        const ItemRecord items(dm);
        QCOMPARE(told(items.save(Session(), newItem(tag + QStringLiteral("A"), tag + first))), QString());
        QCOMPARE(told(items.save(Session(), newItem(tag + QStringLiteral("B"), tag + second))),
                 same ? QStringLiteral("Nama Barang sudah ada") : QString());

        const auto category = [&](const QString &code, const QString &name) {
            return told(category::save(dm, Session(), category::Table::Category, code, name, QVariant()));
        };
        QCOMPARE(category(tag + QStringLiteral("K1"), tag + first), QString());
        QCOMPARE(category(tag + QStringLiteral("K2"), tag + second), same ? QStringLiteral("Kategori sudah ada") : QString());

        // User names are short: the names themselves, each row's after the last row's are gone.
        dm.exec(QStringLiteral("DELETE FROM G1_Op WHERE Username <> 'ADMIN'"));
        const auto user = [&](const QString &name) {
            operators::Operator op = operators::blank();
            op.username = name;
            op.nama = name;
            return told(operators::save(dm, Session(), op, QStringLiteral("rahasia")));
        };
        QCOMPARE(user(first), QString());
        QCOMPARE(user(second), sameUser ? QStringLiteral("Username sudah ada") : QString());

        // Past the check: the subcategory's name key alone stands in the way.
        const auto sub = [&](const QString &code, const QString &name) {
            RowWriter(dm, QStringLiteral("G5_subkategori")).set("kdsub", code).set("namasubkategori", name).insert();
        };
        sub(tag + QStringLiteral("S1"), tag + first);
        bool refused = false;
        try {
            sub(tag + QStringLiteral("S2"), tag + second);
        } catch (const schema::DbError &e) {
            refused = true;
            const std::optional<schema::UniqueKey> key = schema::violatedKey(e);
            QVERIFY2(key && key->is(QStringLiteral("G5_subkategori"), {QStringLiteral("namasubkategori")}), qPrintable(e.message()));
        }
        QCOMPARE(refused, same);
    }

    // Rows another SQLite tool wrote whose names the keys take for one: the key of the second
    // stays empty and the rows are named, every row kept as it was; once one is renamed, its
    // key is filled and nothing is named.
    void rowsWrittenOutsideThatBecomeOneAreNamed()
    {
        fixture.clear();
        TestEnv env;
        const QSqlDatabase db = env.db();
        const QString insert = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
        const QString composed = QStringLiteral("Kopi Caf\u00e9");
        const QString decomposed = QStringLiteral("Kopi Cafe") + Acute;
        schema::exec(db, insert, {QStringLiteral("K1"), composed});
        schema::exec(db, insert, {QStringLiteral("K2"), decomposed});
        const auto stored = [&](const QString &column) {
            QStringList names;
            QSqlQuery q = schema::exec(db, QStringLiteral("SELECT %1 FROM G5_barang WHERE kode IN ('K1', 'K2') ORDER BY kode").arg(column));
            while (q.next())
                names << q.value(0).toString();
            return names;
        };

        const QString told = schema::mendNameKeys(db, schema::Backend::SQLite);
        QVERIFY2(told.contains(QStringLiteral("Tabel G5_barang, kolom namabarang")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("(2 data)")), qPrintable(told));
        QCOMPARE(stored(QStringLiteral("namabarang")), (QStringList{composed, decomposed}));
        QCOMPARE(stored(QStringLiteral("namabarang_kunci")), (QStringList{schema::comparedName(composed), QString()}));

        schema::exec(db, QStringLiteral("UPDATE G5_barang SET namabarang = ? WHERE kode = 'K2'"), {QStringLiteral("Kopi Cafe")});
        QCOMPARE(schema::mendNameKeys(db, schema::Backend::SQLite), QString());
        QCOMPARE(stored(QStringLiteral("namabarang_kunci")), (QStringList{schema::comparedName(composed), QStringLiteral("kopi cafe")}));
    }
};

QTEST_GUILESS_MAIN(TestSameNames)
#include "tst_samenames.moc"
