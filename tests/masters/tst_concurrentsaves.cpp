// Saves that race. Several programs saving the same item and customer codes at once store each
// code once, and every loser is told as the check tells ("Kode Barang sudah ada"), on a local
// database and on the server. A row that another program stores between a save's check and
// its write is refused by the unique key with the check's own message, and the refused save
// leaves nothing behind.

#include "masters/core/categorylogic.h"
#include "masters/core/employeelogic.h"
#include "masters/core/itempricing.h"
#include "masters/core/itemrecord.h"
#include "masters/core/itemvariants.h"
#include "shell/core/operators.h"
#include "masters/core/partylogic.h"
#include "shell/core/session.h"
#include "tests/masters/newitem.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QSqlQuery>
#include <QTest>

namespace {

QString number(int i) { return QString::number(i).rightJustified(3, QLatin1Char('0')); }

// The same codes for every copy, in capitals for the even copies and in small letters for
// the odd ones: without regard to case they are one code.
QString codeFor(const QString &head, int i, int copy)
{
    const QString code = head + number(i);
    return copy % 2 ? code.toLower() : code;
}

party::Input newParty(const QString &code, const QString &name)
{
    party::Input in;
    in.texts.insert(QStringLiteral("kode"), code);
    in.texts.insert(QStringLiteral("nama"), name);
    return in;
}

// What a save told: its refusal's message, "" when saved; a failure is thrown on as the
// database's error.
QString told(const SaveResult &r)
{
    if (r.failed())
        throw schema::DbError(r.message);
    return r.ok() ? QString() : r.message;
}

// "<kind> <CODE> saved", "<kind> <CODE> refused <message>" or "<kind> <CODE> failed <error>".
QString outcome(const QString &kind, const QString &code, const std::function<QString()> &save)
{
    const QString head = kind + QLatin1Char(' ') + code.toUpper();
    try {
        const QString refusal = save();
        return head + (refusal.isEmpty() ? QStringLiteral(" saved") : QStringLiteral(" refused ") + refusal);
    } catch (const schema::DbError &e) {
        return head + QStringLiteral(" failed ") + e.message();
    }
}

// Saves `argument` item codes and as many customer codes, one of each in turn, through the
// saves of the item and customer dialogs. Each copy names its items differently, so that
// only the codes collide.
const workers::Worker saveCodes(QStringLiteral("saveCodes"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const ItemRecord record(dm);
    const int codes = w.argument().toInt();
    w.ready();
    for (int i = 0; i < codes; ++i) {
        const QString item = codeFor(QStringLiteral("BRG"), i, w.index());
        w.report(outcome(QStringLiteral("barang"), item, [&] {
            const ItemSave s = newItem(item, QStringLiteral("Barang %1 program %2").arg(number(i)).arg(w.index()));
            return told(record.save(Session(), s));
        }));
        const QString customer = codeFor(QStringLiteral("PLG"), i, w.index());
        w.report(outcome(QStringLiteral("pelanggan"), customer, [&] {
            return told(party::save(dm, Session(), party::Kind::Customer,
                                    newParty(customer, QStringLiteral("Pelanggan %1").arg(i)), QVariant(), w.clock.now()));
        }));
    }
    return 0;
});

int count(TDMInventory &dm, const QString &sql) { return dm.scalar(sql).toInt(); }

// The saves a racing row is put in front of.
enum class Save {
    NewItem,
    EditedItem,
    Variants,
    Customer,
    Supplier,
    Category,
    SubCategory,
    Department,
    CardBank,
    Operator,
    Employee,
};

} // namespace

class TestConcurrentSaves : public QObject {
    Q_OBJECT

    // Runs `save` on the stored rows of setUp(): the refusal's message, "" when saved.
    static QString run(TDMInventory &dm, Save save, int itemId)
    {
        switch (save) {
        case Save::NewItem: {
            ItemSave s = newItem(QStringLiteral("BRG-BARU"), QStringLiteral("Barang Baru"));
            s.promo = QStringLiteral("Promo");
            return told(ItemRecord(dm).save(Session(), s));
        }
        case Save::EditedItem: {
            ItemSave s = newItem(QStringLiteral("BRG-BARU"), QStringLiteral("Barang Baru"));
            s.item.idbarang = itemId;
            return told(ItemRecord(dm).save(Session(), s));
        }
        case Save::Variants: {
            const ItemRecord record(dm);
            VariantList list;
            list.load(record, itemId, Money::fromRupiah(4000), true);
            VariantHeader h;
            h.itemId = itemId;
            h.kode = QStringLiteral("BRG-BARU");
            h.namabarang = QStringLiteral("Barang Baru");
            h.purchase = h.averageCost = Money::fromRupiah(4000);
            h.price = Money::fromRupiah(5000);
            list.add(h, QStringLiteral("Box"), 10, 0, 100);
            return told(list.save(Session(), h, record));
        }
        case Save::Customer:
        case Save::Supplier: {
            const party::Kind kind = save == Save::Customer ? party::Kind::Customer : party::Kind::Supplier;
            const SaveResult r =
                party::save(dm, Session(), kind, newParty(QStringLiteral("K-1"), QStringLiteral("Baru")), QVariant(),
                            QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
            return r.ok() ? QString() : r.message;
        }
        case Save::Category:
        case Save::SubCategory:
        case Save::Department:
        case Save::CardBank: {
            const category::Table table = save == Save::Category      ? category::Table::Category
                                          : save == Save::SubCategory ? category::Table::SubCategory
                                          : save == Save::Department  ? category::Table::Department
                                                                      : category::Table::CardBank;
            const SaveResult r =
                category::save(dm, Session(), table, QStringLiteral("K-1"), QStringLiteral("Baru"), QVariant(), 1);
            return r.ok() ? QString() : r.message;
        }
        case Save::Operator: {
            operators::Operator op = operators::blank();
            op.username = QStringLiteral("K-1");
            op.nama = QStringLiteral("Baru");
            return told(operators::save(dm, Session(), op, QStringLiteral("rahasia")));
        }
        case Save::Employee: {
            employee::Employee e;
            e.texts = {{QStringLiteral("kode"), QStringLiteral("K-1")}, {QStringLiteral("nama"), QStringLiteral("Baru")}};
            return told(employee::save(dm, Session(), e));
        }
        }
        return QStringLiteral("?");
    }

    // Every row of the tables a save writes, to see that a refused one left them as they were.
    static QStringList snapshot(TDMInventory &dm)
    {
        QStringList rows;
        for (const char *sql : {"SELECT idbarang, kode, namabarang, variasi FROM G5_barang ORDER BY idbarang",
                                "SELECT idbarang, kode, satuan, nourut, hargajual1 FROM G5_hjual ORDER BY idhargajual",
                                "SELECT idbarang, ketpromo FROM G5_barangpromo ORDER BY idbarang",
                                "SELECT kode, nama FROM G4_pembeli_1 ORDER BY idpembeli",
                                "SELECT kode, nama FROM G3_supplier ORDER BY idsupplier",
                                "SELECT kdkat, namakategori FROM G5_kategori ORDER BY idkategori",
                                "SELECT kdsub, namasubkategori FROM G5_subkategori ORDER BY idsubkategori",
                                "SELECT kodedepartemen, namadepartemen FROM G5_departemen ORDER BY iddepartemen",
                                "SELECT kdbank, bank FROM G6_kartubank ORDER BY idbank",
                                "SELECT Username, Nama FROM G1_Op ORDER BY IDOperator",
                                "SELECT kode, nama FROM G2_salesman ORDER BY idsalesman"}) {
            QSqlQuery q = dm.exec(QString::fromLatin1(sql));
            const int columns = q.record().count();
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < columns; ++i)
                    fields << q.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

private Q_SLOTS:
    void programsSavingTheSameCodes_data() { BackendFixture::addBackendColumn(); }

    void programsSavingTheSameCodes()
    {
        QFETCH(bool, mariadb);
        const int copies = 4;
        const int codes = 50;
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TestEnv &env = session.env();
        TDMInventory &dm = env.dm();

        const QList<workers::Result> results = workers::run(QStringLiteral("saveCodes"), copies, env, QString::number(codes));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));

        // Each code was saved by exactly one program; every other one was told why not.
        QHash<QString, QStringList> outcomes;
        for (const QString &line : workers::allReports(results)) {
            const QStringList parts = line.split(QLatin1Char(' '));
            outcomes[parts.at(0) + QLatin1Char(' ') + parts.at(1)] << parts.mid(2).join(QLatin1Char(' '));
        }
        QCOMPARE(outcomes.size(), 2 * codes);
        for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
            QStringList got = it.value();
            got.sort();
            const QString refused = it.key().startsWith(QLatin1String("barang"))
                ? QStringLiteral("refused Kode Barang sudah ada")
                : QStringLiteral("refused Kode Pelanggan sudah ada");
            const QStringList expected = QStringList(copies - 1, refused) << QStringLiteral("saved");
            QVERIFY2(got == expected, qPrintable(it.key() + QStringLiteral(": ") + got.join(QStringLiteral(", "))));
        }

        // And the database holds each code once, with the rows of its own save only.
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G5_barang")), codes);
        QCOMPARE(count(dm, QStringLiteral("SELECT count(DISTINCT lower(kode)) FROM G5_barang")), codes);
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G5_hjual")), codes);
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G5_hjual h JOIN G5_barang b ON b.idbarang = h.idbarang "
                                          "AND b.kode = h.kode AND b.namabarang = h.namabarang")),
                 codes);
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G4_pembeli_1 WHERE idpembeli <> 1")), codes);
        QCOMPARE(count(dm, QStringLiteral("SELECT count(DISTINCT lower(kode)) FROM G4_pembeli_1 WHERE idpembeli <> 1")),
                 codes);
    }

    void rowStoredAfterTheCheck_data()
    {
        QTest::addColumn<int>("save");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");   // the write the racing row goes in front of
        QTest::addColumn<QString>("racer");   // the racing row's columns and values
        QTest::addColumn<QString>("message");

        QTest::newRow("item code") << int(Save::NewItem) << "G5_barang" << "INSERT"
                                   << "(kode, namabarang) VALUES ('brg-baru', 'Barang Lain')"
                                   << "Kode Barang sudah ada";
        QTest::newRow("item name") << int(Save::NewItem) << "G5_barang" << "INSERT"
                                   << "(kode, namabarang) VALUES ('LAIN', 'BARANG BARU')"
                                   << "Nama Barang sudah ada";
        QTest::newRow("edited item's code") << int(Save::EditedItem) << "G5_barang" << "UPDATE"
                                            << "(kode, namabarang) VALUES ('Brg-Baru', 'Barang Lain')"
                                            << "Kode Barang sudah ada";
        QTest::newRow("variant editor's name") << int(Save::Variants) << "G5_barang" << "UPDATE"
                                               << "(kode, namabarang) VALUES ('LAIN', 'barang baru')"
                                               << "Nama Barang sudah ada";
        QTest::newRow("customer code") << int(Save::Customer) << "G4_pembeli_1" << "INSERT"
                                       << "(kode, nama) VALUES ('k-1', 'Lain')" << "Kode Pelanggan sudah ada";
        QTest::newRow("supplier code") << int(Save::Supplier) << "G3_supplier" << "INSERT"
                                       << "(kode, nama) VALUES ('k-1', 'Lain')" << "Kode Supplier sudah ada";
        QTest::newRow("category code") << int(Save::Category) << "G5_kategori" << "INSERT"
                                       << "(kdkat, namakategori) VALUES ('k-1', 'Lain')" << "Kode sudah ada";
        QTest::newRow("category name") << int(Save::Category) << "G5_kategori" << "INSERT"
                                       << "(kdkat, namakategori) VALUES ('LAIN', 'baru')" << "Kategori sudah ada";
        QTest::newRow("sub-category name") << int(Save::SubCategory) << "G5_subkategori" << "INSERT"
                                           << "(kdsub, namasubkategori, idkategori) VALUES ('LAIN', 'BARU', 1)"
                                           << "Kategori sudah ada";
        QTest::newRow("department code") << int(Save::Department) << "G5_departemen" << "INSERT"
                                         << "(kodedepartemen, namadepartemen) VALUES ('K-1', 'Lain')"
                                         << "Kode Departemen sudah ada";
        QTest::newRow("card bank code") << int(Save::CardBank) << "G6_kartubank" << "INSERT"
                                        << "(kdbank, bank) VALUES ('K-1', 'Lain')" << "Kode bank sudah ada";
        QTest::newRow("operator user name") << int(Save::Operator) << "G1_Op" << "INSERT"
                                            << "(Username, Nama) VALUES ('k-1', 'Lain')" << "Username sudah ada";
        QTest::newRow("employee code") << int(Save::Employee) << "G2_salesman" << "INSERT"
                                       << "(kode, nama) VALUES ('k-1', 'Lain')" << "Kode Sales sudah ada";
    }

    // Another program's row, stored after the check read and before the write, is played by a
    // trigger of this connection: it writes the row in front of the save's own statement.
    void rowStoredAfterTheCheck()
    {
        QFETCH(int, save);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, racer);
        QFETCH(QString, message);
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G5_kategori (kdkat, namakategori) VALUES ('KAT', 'Kategori')"));
        ItemSave stored = newItem(QStringLiteral("BRG-LAMA"), QStringLiteral("Barang Lama"));
        const SaveResult first = ItemRecord(dm).save(Session(), stored);
        QVERIFY2(first.ok(), qPrintable(first.message));
        stored.item.idbarang = first.id.toInt();
        const QStringList before = snapshot(dm);

        dm.exec(QStringLiteral("CREATE TEMP TRIGGER racer BEFORE %1 ON main.%2 BEGIN INSERT INTO %2 %3; END")
                    .arg(event, table, racer));
        QCOMPARE(run(dm, Save(save), stored.item.idbarang), message);
        QCOMPARE(snapshot(dm), before);

        // Without the racing row the same save goes through.
        dm.exec(QStringLiteral("DROP TRIGGER temp.racer"));
        QCOMPARE(run(dm, Save(save), stored.item.idbarang), QString());
        QVERIFY(snapshot(dm) != before);
    }
};

WORKERS_TEST_MAIN(TestConcurrentSaves)
#include "tst_concurrentsaves.moc"
