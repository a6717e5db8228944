// Names that look the same are one name on both backends: an item, category or user name saved
// beside one that differs only by a character's composed or decomposed form, by a mark nobody
// sees, by the case of an accented letter or by a compatibility form is refused as taken, on a
// local database and on the server alike, and by the database itself where a check is passed
// over; names that read differently ("Straße" and "Strasse", "Cafe" and "Café") are two names
// on both.

#include "masters/core/categorylogic.h"
#include "masters/core/itempricing.h"
#include "masters/core/itemrecord.h"
#include "masters/core/itemsearch.h"
#include "shell/core/operators.h"
#include "shell/core/rowwriter.h"
#include "shell/core/session.h"
#include "schema/namekey.h"
#include "schema/namekeys.h"
#include "schema/version.h"
#include "tests/masters/newitem.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/keylessfile.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

QString told(const SaveResult &r)
{
    if (r.failed())
        throw schema::DbError(r.message);
    return r.ok() ? QString() : r.message;
}

const QString Acute = QStringLiteral("\u0301");

QStringList strings(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return fixtures::rowTexts(schema::exec(db, sql, values));
}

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

    // Rows another SQLite tool wrote whose names the keys take for one: the second is held
    // apart and the rows are named, every row kept as it was; once one is renamed, its key is
    // filled and nothing is named.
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
        const qint64 second = schema::scalar(db, QStringLiteral("SELECT rowid FROM G5_barang WHERE kode = 'K2'")).toLongLong();
        QCOMPARE(stored(QStringLiteral("namabarang_kunci")),
                 (QStringList{schema::comparedName(composed), schema::heldApartKey(second, schema::comparedName(composed))}));
        QCOMPARE(schema::mendNameKeys(db, schema::Backend::SQLite), told);

        schema::exec(db, QStringLiteral("UPDATE G5_barang SET namabarang = ?, namabarang_kunci = NULL WHERE kode = 'K2'"),
                     {QStringLiteral("Kopi Cafe")});
        QCOMPARE(schema::mendNameKeys(db, schema::Backend::SQLite), QString());
        QCOMPARE(stored(QStringLiteral("namabarang_kunci")), (QStringList{schema::comparedName(composed), QStringLiteral("kopi cafe")}));
    }

    // A shop of the release before the name keys, whose own rows the keys take for one (a name
    // typed and pasted with a combining accent, a code in full-width letters): it opens, the
    // rows are named as the program's own, every row is found by a search, and the user mends
    // them in the item's own window; the next start names nothing.
    void oldShopWithLookAlikeRowsOpens()
    {
        fixture.clear();
        TestEnv env;
        {
            const QSqlDatabase db = env.db();
            // The release before: no stored keys, an item text index over the texts, its
            // upgrade steps only.
            makeKeylessFile(db);
            schema::exec(db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 28"));
            const QString insert = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
            schema::exec(db, insert, {QStringLiteral("KC1"), QStringLiteral("Kopi Caf\u00e9")});
            schema::exec(db, insert, {QStringLiteral("KC2"), QStringLiteral("Kopi Cafe") + Acute});
            schema::exec(db, insert, {QStringLiteral("AB1"), QStringLiteral("Barang Satu")});
            schema::exec(db, insert, {QStringLiteral("\uff21\uff221"), QStringLiteral("Barang Lebar")});
            schema::exec(db, QStringLiteral("INSERT INTO G5_barang_cari (G5_barang_cari) VALUES ('rebuild')"));
        }
        env.stopDataModule();
        env.messages.shown.clear();

        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        const QStringList shown = env.messages.texts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("disimpan oleh versi program sebelumnya")), qPrintable(shown.first()));
        QVERIFY2(!shown.first().contains(QStringLiteral("di luar program")), qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(QStringLiteral("Tabel G5_barang, kolom kode")), qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(QStringLiteral("Tabel G5_barang, kolom namabarang")), qPrintable(shown.first()));
        QVERIFY2(shown.first().normalized(QString::NormalizationForm_C).contains(QStringLiteral("\"Kopi Caf\u00e9\" (2 data)")),
                 qPrintable(shown.first()));

        // Every row is found by a search, the code by its lookup, as before.
        itemsearch::Filters filters;
        filters.backend = schema::Backend::SQLite;
        filters.textIndex = dm.hasItemTextIndex();
        QVERIFY(filters.textIndex);
        const auto searched = [&](itemsearch::Box box, const QString &text) {
            QStringList codes;
            for (const QSqlRecord &r : itemsearch::run(dm, *itemsearch::searchStatement(int(itemsearch::Mode::Sale), box, text, filters)).rows)
                codes << r.value(QStringLiteral("kode")).toString();
            codes.sort();
            return codes;
        };
        QCOMPARE(searched(itemsearch::Box::Name, QStringLiteral("kopi caf\u00e9")), (QStringList{"KC1", "KC2"}));
        QCOMPARE(searched(itemsearch::Box::Code, QStringLiteral("ab1")), (QStringList{QStringLiteral("AB1"), QStringLiteral("\uff21\uff221")}));
        const ItemRecord items(dm);
        QCOMPARE(items.itemByCode(QStringLiteral("ab1"))->kode, QStringLiteral("AB1"));

        // A new item of the same name or code is still refused.
        QCOMPARE(told(items.save(Session(), newItem(QStringLiteral("KC3"), QStringLiteral("KOPI CAF\u00c9")))),
                 QStringLiteral("Nama Barang sudah ada"));
        QVERIFY_THROWS_EXCEPTION(schema::DbError, RowWriter(dm, QStringLiteral("G5_barang"))
                                                      .set("kode", QStringLiteral("Ab1"))
                                                      .set("namabarang", QStringLiteral("Lain"))
                                                      .insert());

        // Mended in the item's window: the pasted name and the full-width code given new ones.
        const auto mend = [&](const QString &code, const QString &newCode, const QString &newName) {
            const QString id = strings(dm.db(), QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = ?"), {code}).value(0);
            std::optional<Item> item = items.item(id.toInt());
            QVERIFY(item);
            ItemSave edit;
            edit.item = *item;
            edit.item.kode = newCode;
            edit.item.namabarang = newName;
            QCOMPARE(told(items.save(Session(), edit)), QString());
        };
        mend(QStringLiteral("KC2"), QStringLiteral("KC2"), QStringLiteral("Kopi Caf\u00e9 Tubruk"));
        mend(QStringLiteral("\uff21\uff221"), QStringLiteral("AB2"), QStringLiteral("Barang Lebar"));
        env.stopDataModule();
        env.messages.shown.clear();
        QVERIFY(env.startDataModule().isConnected());
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(strings(env.db(), QStringLiteral("SELECT kode_kunci FROM G5_barang WHERE kode IN ('AB1', 'AB2', 'KC1', 'KC2') ORDER BY kode")),
                 (QStringList{"ab1", "ab2", "kc1", "kc2"}));
        QCOMPARE(ItemRecord(env.dm()).itemByCode(QStringLiteral("ab2"))->namabarang, QStringLiteral("Barang Lebar"));
    }

    // The keys have three fillers: the program's row writer, the database's triggers for what
    // another client writes, and the start for what the triggers leave empty. Each holds on its
    // own, the others out of the way.
    void eachKeyFillerHoldsOnItsOwn_data() { BackendFixture::addBackendColumn(); }
    void eachKeyFillerHoldsOnItsOwn()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        fixture.clear();
        BackendFixture f(mariadb);
        TDMInventory &dm = f.dm();
        const schema::Backend backend = dm.dialect().backend();
        const QString listTriggers = mariadb ? QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS "
                                                              "WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE '%kunci%'")
                                             : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE '%kunci%'");
        const auto dropTriggers = [&] {
            for (const QString &trigger : strings(dm.db(), listTriggers))
                dm.exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
        };
        const auto key = [&](const QString &code) {
            return strings(dm.db(), QStringLiteral("SELECT COALESCE(namabarang_kunci, '<kosong>') FROM G5_barang WHERE kode = ?"), {code})
                .value(0);
        };
        const QString insert = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
        const QString rename = QStringLiteral("UPDATE G5_barang SET namabarang = ? WHERE kode = ?");

        // The row writer alone: every text, and a name given other capitals keeps its key.
        dropTriggers();
        RowWriter(dm, QStringLiteral("G5_barang")).set("kode", QStringLiteral("W1")).set("namabarang", QStringLiteral("\uff2b\uff2f\uff30\uff29 Caf\u00e9")).insert();
        QCOMPARE(key(QStringLiteral("W1")), QStringLiteral("kopi caf\u00e9"));
        RowWriter(dm, QStringLiteral("G5_barang")).set("namabarang", QStringLiteral("KOPI CAF\u00c9")).update("kode", QStringLiteral("W1"));
        QCOMPARE(key(QStringLiteral("W1")), QStringLiteral("kopi caf\u00e9"));
        RowWriter(dm, QStringLiteral("G5_barang")).set("namabarang", QStringLiteral("Teh \ufb01ne")).update("kode", QStringLiteral("W1"));
        QCOMPARE(key(QStringLiteral("W1")), QStringLiteral("teh fine"));

        // The triggers alone: a plain text keyed at once, any other emptied for the start.
        QVERIFY(schema::ensureKeyTriggers(dm.db(), backend));
        dm.exec(insert, {QStringLiteral("T1"), QStringLiteral("Mie Goreng")});
        dm.exec(insert, {QStringLiteral("T2"), QStringLiteral("Caf\u00e9")});
        dm.exec(insert, {QStringLiteral("T3"), QStringLiteral(" Mie Rebus")});
        QCOMPARE(key(QStringLiteral("T1")), QStringLiteral("mie goreng"));
        QCOMPARE(key(QStringLiteral("T2")), QStringLiteral("<kosong>"));
        QCOMPARE(key(QStringLiteral("T3")), QStringLiteral("<kosong>"));
        dm.exec(rename, {QStringLiteral("MIE PEDAS"), QStringLiteral("T1")});
        QCOMPARE(key(QStringLiteral("T1")), QStringLiteral("mie pedas"));
        dm.exec(rename, {QStringLiteral("Teh \u00c9mas"), QStringLiteral("W1")});
        QCOMPARE(key(QStringLiteral("W1")), QStringLiteral("<kosong>"));
        dm.exec(rename, {QStringLiteral("Teh Emas"), QStringLiteral("W1")});
        QCOMPARE(key(QStringLiteral("W1")), QStringLiteral("teh emas"));

        // The start alone: what nobody keyed is keyed, and the triggers are made again.
        dropTriggers();
        dm.exec(insert, {QStringLiteral("S1"), QStringLiteral("Roti Bakar")});
        dm.exec(insert, {QStringLiteral("S2"), QStringLiteral("Roti \uff22\uff21\uff2b\uff21\uff32 Keju")});
        QCOMPARE(key(QStringLiteral("S1")), QStringLiteral("<kosong>"));
        QCOMPARE(schema::mendNameKeys(dm.db(), backend), QString());
        for (const auto &[code, wanted] : {std::pair{"T2", "caf\u00e9"}, std::pair{"T3", "mie rebus"}, std::pair{"S1", "roti bakar"},
                                           std::pair{"S2", "roti bakar keju"}})
            QCOMPARE(key(QString::fromUtf8(code)), QString::fromUtf8(wanted));
        QVERIFY(!strings(dm.db(), listTriggers).isEmpty());
    }

    // Keys of the release before took a dotted capital I for a letter of its own and kept the
    // blanks around a text another tool stored: the upgrade makes them again, and the rows
    // that become one with another are held apart and named.
    void keysOfTheReleaseBeforeAreMadeAgain()
    {
        fixture.clear();
        TestEnv env;
        {
            const QSqlDatabase db = env.db();
            const QString insert = QStringLiteral("INSERT INTO G5_barang (kode, namabarang, kode_kunci, namabarang_kunci) VALUES (?, ?, ?, ?)");
            schema::exec(db, insert, {QStringLiteral("I1"), QStringLiteral("\u0130stanbul"), QStringLiteral("i1"), QStringLiteral("\u0130stanbul")});
            schema::exec(db, insert, {QStringLiteral("I2"), QStringLiteral("i\u0307stanbul"), QStringLiteral("i2"), QStringLiteral("i\u0307stanbul")});
            schema::exec(db, insert, {QStringLiteral(" B1"), QStringLiteral("Bakso"), QStringLiteral(" b1"), QStringLiteral("bakso")});
            schema::exec(db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 31"));
        }
        env.stopDataModule();
        env.messages.shown.clear();
        TDMInventory &dm = env.startDataModule();
        QVERIFY(dm.isConnected());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.texts().first().contains(QStringLiteral("Tabel G5_barang, kolom namabarang")), qPrintable(env.messages.texts().first()));
        const ItemRecord items(dm);
        QCOMPARE(items.itemByCode(QStringLiteral("b1"))->kode, QStringLiteral(" B1"));
        QCOMPARE(strings(dm.db(), QStringLiteral("SELECT namabarang_kunci FROM G5_barang WHERE kode = 'I1'")),
                 QStringList{QStringLiteral("i\u0307stanbul")});
    }
};

QTEST_GUILESS_MAIN(TestSameNames)
#include "tst_samenames.moc"
