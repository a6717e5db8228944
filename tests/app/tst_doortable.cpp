// Every door of the rights table against the operators of a shop, on both engines: a cashier
// who holds only the sale, an operator for each single right of the rights editor, and the
// administrator. Every registered window through its opener and every writing command
// through the save path is refused or let through as the table says, a refusal with the
// door's text and nothing written; the saves the windows call stand behind their doors
// whoever calls them, and a command with no session is refused in a program that has
// operators.

#include "app/registerall.h"
#include "cooperative/core/members.h"
#include "ledger/core/journalwriter.h"
#include "masters/core/itemrecord.h"
#include "masters/core/partylogic.h"
#include "masters/core/promologic.h"
#include "pos/core/salesdocumentkind.h"
#include "pos/core/transfersave.h"
#include "pos/core/saleslists.h"
#include "pos/core/transferreceipt.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/purchasesave.h"
#include "schema/schema.h"
#include "shell/core/dbcopy.h"
#include "shell/core/listdelete.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/operators.h"
#include "shell/core/rights.h"
#include "shell/core/savepath.h"
#include "shell/core/windowregistry.h"
#include "stock/core/stockcount.h"
#include "tests/ledger/ledgerfixtures.h"
#include "shell/ui/frmpathdbsalin.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/backendfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace {

struct Operator {
    QString user;
    QStringList rights;
};

// The rights the rights editor has a box for: the cashier's sale and the back office's.
QStringList boxRights()
{
    QStringList out;
    for (const QString &column : operators::rightColumns())
        if (rights::rightCaption(column) != column)
            out << column;
    return out;
}

const QString Cashier = QStringLiteral("KASIR");
const QString Admin = QStringLiteral("ADMIN");

// The cashier, one operator for each back-office right, and the administrator the database
// starts with, with every right he holds read from his row.
QList<Operator> addOperators(TDMInventory &dm)
{
    QList<Operator> out{{Cashier, {QStringLiteral("JualCatat")}}};
    for (const QString &r : boxRights())
        if (r != QLatin1String("JualCatat"))
            out << Operator{QStringLiteral("OP%1").arg(out.size()), {r}};
    for (const Operator &op : std::as_const(out)) {
        QStringList columns{QStringLiteral("Nama"), QStringLiteral("Username")};
        QVariantList values{op.user.toLower(), op.user};
        for (const QString &r : operators::rightColumns()) {
            columns << r;
            values << (op.rights.contains(r) ? 1 : 0);
        }
        dm.exec(QStringLiteral("INSERT INTO G1_op (%1) VALUES (%2)")
                    .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
    }
    Operator admin{Admin, {}};
    for (const QString &r : operators::rightColumns())
        if (rights::hasRight(dm.db(), Admin, r))
            admin.rights << r;
    out << admin;
    return out;
}

Session sessionOf(const Operator &op)
{
    Session s;
    s.userName = op.user;
    s.role = op.user == Cashier ? QStringLiteral("Kasir") : QStringLiteral("Admin");
    return s;
}

bool passes(const rights::Door &door, const Operator &op)
{
    return door.everyone
        || std::any_of(door.rights.cbegin(), door.rights.cend(), [&](const QString &r) { return op.rights.contains(r); });
}

// Rows of every table of the database: what a refused command must leave as it was.
QList<qint64> rowCounts(TDMInventory &dm)
{
    QList<qint64> out;
    for (const schema::Table &t : schema::catalogue())
        out << dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.name)).toLongLong();
    return out;
}

// Every row of every table, in key order, folded into one digest: what a command that may
// not write must leave as it was, to the last cell.
QByteArray checksum(TDMInventory &dm)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const schema::Table &t : schema::catalogue()) {
        QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t.name, t.primaryKey().join(QStringLiteral(", "))));
        hash.addData(t.name.toUtf8());
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                hash.addData((q.value(i).toString() + QLatin1Char('\x1f')).toUtf8());
    }
    return hash.result();
}

// A program that has operators, for the time of a test: the fixtures' setup work is off.
struct ProgramWork {
    ProgramWork() { rights::setSetupWork(false); }
    ~ProgramWork() { rights::setSetupWork(true); }
    ProgramWork(const ProgramWork &) = delete;
    ProgramWork &operator=(const ProgramWork &) = delete;
};

// A shop on one engine with the operators above, working as a program that has operators.
struct Shop {
    explicit Shop(bool mariadb) : env(BackendFixture::session(mariadb)), ops(addOperators(env->dm())) {}
    TDMInventory &dm() const { return env->dm(); }
    std::unique_ptr<TestEnv> env;
    QList<Operator> ops;
    ProgramWork program;   // after the environment: its setup work is off while the shop is open
};

// The shop of the current data row's engine (column "mariadb"); null when the row is skipped.
std::unique_ptr<Shop> rowShop()
{
    if (!rowBackendReady())
        return nullptr;
    QFETCH(bool, mariadb);
    return std::make_unique<Shop>(mariadb);
}

const QString Feature = QStringLiteral("Fitur Uji");

// The saves the windows call, each with the command it is.
struct Call {
    QString command;
    std::function<SaveResult(TDMInventory &dm, const Session &s)> run;
};

QList<Call> calls()
{
    using namespace rights::command;
    const auto party = [](party::Kind kind) {
        return [kind](TDMInventory &dm, const Session &s) {
            party::Input in;
            in.texts.insert(QStringLiteral("kode"), QStringLiteral("UJI1"));
            in.texts.insert(QStringLiteral("nama"), QStringLiteral("Pihak Uji"));
            return party::save(dm, s, kind, in, QVariant(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        };
    };
    return {
        {rights::command::ItemSave,
         [](TDMInventory &dm, const Session &s) {
             ::ItemSave save;
             save.item.kode = QStringLiteral("UJI01");
             save.item.namabarang = QStringLiteral("Barang Uji");
             save.item.satuan = QStringLiteral("PCS");
             save.item.hjual = save.item.hjual2 = Money::fromRupiah(4500);
             return ItemRecord(dm).save(s, save);
         }},
        {StockCount,
         [](TDMInventory &dm, const Session &s) {
             stock::StockCount count{1, QStringLiteral("R1"), QDate(2024, 3, 5), QTime(10, 0), {}};
             count.lines << stock::CountLine{1, QStringLiteral("X"), QStringLiteral("X"), 3.0};
             return stock::saveStockCount(dm, s, count);
         }},
        {CustomerSave, party(party::Kind::Customer)},
        {SupplierSave, party(party::Kind::Supplier)},
        {MemberSave,
         [](TDMInventory &dm, const Session &s) {
             coop::members::Input in;
             in.texts.insert(QStringLiteral("kode"), QStringLiteral("A01"));
             in.texts.insert(QStringLiteral("nama"), QStringLiteral("Anggota Uji"));
             return coop::members::save(dm, s, in, QVariant(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
         }},
        {SupplierSave, [](TDMInventory &dm, const Session &s) { return promo::deletePromo(dm, s, 1, 1); }},
        {SupplierSave, [](TDMInventory &dm, const Session &s) { return party::remove(dm, s, party::Kind::Supplier, 1); }},
        {CustomerSave, [](TDMInventory &dm, const Session &s) { return party::remove(dm, s, party::Kind::Customer, 2); }},
        {rights::command::ItemSave, [](TDMInventory &dm, const Session &s) { return ItemRecord(dm).deleteItem(s, 1); }},
        {PurchaseSave, [](TDMInventory &dm, const Session &s) { return purchasesave::savePurchase(dm, s, PurchaseValue{}); }},
        {PostSales,
         [](TDMInventory &dm, const Session &s) { return saleslists::postAll(dm, s, saleslists::List::Sales, {1}); }},
        {UnpostSale, [](TDMInventory &dm, const Session &s) { return saleslists::unpost(dm, s, saleslists::List::Sales, 1); }},
        {DeleteSale, [](TDMInventory &dm, const Session &s) { return saleslists::remove(dm, s, saleslists::List::Sales, 1); }},
        {PostSaleReturns,
         [](TDMInventory &dm, const Session &s) { return saleslists::post(dm, s, saleslists::List::Returns, 1); }},
        {PostPurchases,
         [](TDMInventory &dm, const Session &s) {
             return purchaselists::postAll(dm, s, purchaselists::List::Purchases, {1});
         }},
        {UnpostPurchase,
         [](TDMInventory &dm, const Session &s) { return purchaselists::unpost(dm, s, purchaselists::List::Purchases, 1); }},
        {DeletePurchase,
         [](TDMInventory &dm, const Session &s) { return purchaselists::remove(dm, s, purchaselists::List::Purchases, 1); }},
        {DeletePurchaseReturn,
         [](TDMInventory &dm, const Session &s) { return purchaselists::remove(dm, s, purchaselists::List::Returns, 1); }},
        {Journal,
         [](TDMInventory &dm, const Session &s) {
             const ledger::WrittenJournal w = ledger::writeJournal(
                 core::DbContext(dm).withSession(s),
                 ledgerfixtures::draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}), QStringLiteral("0"));
             return w.ok() ? SaveResult::saved(w.idjv) : SaveResult::refusal(w.refusal);
         }},
        {TransferReceipt,
         [](TDMInventory &dm, const Session &s) {
             // The receipt works for the operator logged in at the workstation.
             windows::setContext(AppContext{&dm, s, {}});
             transferreceipt::Receipt r;
             r.number = QStringLiteral("MT-UJI");
             r.warehouse = 1;
             transferreceipt::Line l;
             l.filled = true;
             l.item = 1;
             l.code = QStringLiteral("X");
             l.quantity = 1;
             r.lines << l;
             OnlineConnection online(QStringLiteral("doortable-online"));
             const SaveResult out = transferreceipt::save(dm, online, r);
             windows::setContext(AppContext{&dm, Session(), {}});
             return out;
         }},
    };
}

// The program's sources outside the tests, benchmarks and builds: path from the root and text.
QList<std::pair<QString, QString>> sources(const QString &root)
{
    QList<std::pair<QString, QString>> out;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("bench/"))
            || relative.startsWith(QLatin1String("build")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            out << std::pair{relative, QString::fromUtf8(file.readAll())};
    }
    return out;
}

// The transactions that are not a save's, by file, each with how many the file opens and why
// it is not a save: whatever else opens one writes outside the save path and its door.
struct OwnTransaction {
    const char *file;
    int count;
    const char *why;
};
const OwnTransaction OwnTransactions[] = {
    {"shell/core/savepath.cpp", 1, "the save path itself"},
    {"shell/core/dminventory.cpp", 3, "the data module's transaction the save path runs in"},
    {"shell/core/dbcontext.cpp", 2, "the data module's or a connection's transaction the save path runs in"},
    {"schema/version.cpp", 2, "the schema upgrade, before any operator works: its lock on a local database, a step on a server"},
    {"shell/core/databasecreator.cpp", 1, "the creation of a database, before it has operators"},
    {"shell/core/counters.cpp", 1, "one server's start taking back a cluster's receipt series, before any operator works"},
    {"shell/core/auditlog.cpp", 1, "the usage log, written for whatever any operator did"},
    {"shell/core/onlineconnection.cpp", 1, "the online server's own database, not this one"},
    {"reports/core/portalpivot.cpp", 1, "a report's cache of figures read from the online server"},
    {"purchasing/core/heldorders.cpp", 1, "reads a held order's header and lines together, writes nothing"},
};

// The lines of `text` that open a transaction of their own, comments left out.
int transactionsOpened(const QString &text)
{
    static const QRegularExpression opens(QStringLiteral(R"re((\.|->)transaction\(|"(BEGIN|START TRANSACTION|SET autocommit = 0))re"));
    static const QRegularExpression comment(QStringLiteral("//.*$"));
    int n = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(comment);
        if (opens.match(line).hasMatch())
            ++n;
    }
    return n;
}

// The command constants of the rights table as the code names them (rights::command::X),
// read from its header: name to the command's text.
QHash<QString, QString> commandConstants(const QString &root)
{
    QFile header(root + QStringLiteral("/shell/core/rights.h"));
    QHash<QString, QString> out;
    if (!header.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression constant(QStringLiteral("inline const QString (\\w+) = QStringLiteral\\(\"([^\"]+)\"\\);"));
    for (auto m = constant.globalMatch(QString::fromUtf8(header.readAll())); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        out.insert(one.captured(1), one.captured(2));
    }
    return out;
}

bool isCommandDoor(const QString &name)
{
    const rights::Door *door = rights::findDoor(name);
    return door && door->command && !door->rights.isEmpty();
}

// The argument at `index` (from 0) of every call of `call` in `text`, as written, blanks
// folded; the declaration of the function itself (an argument with a type) is left out.
QStringList callArguments(const QString &text, const QString &call, int index)
{
    QStringList out;
    for (qsizetype at = text.indexOf(call); at >= 0; at = text.indexOf(call, at + 1)) {
        // A call, not a longer name that ends in it ("storedRunSave(").
        if (at > 0 && (text.at(at - 1).isLetterOrNumber() || text.at(at - 1) == QLatin1Char('_')))
            continue;
        QStringList args{QString()};
        int depth = 0;
        for (qsizetype i = at + call.size(); i < text.size() && depth >= 0; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
                --depth;
            if (depth == 0 && c == QLatin1Char(','))
                args << QString();
            else if (depth >= 0)
                args.last() += c;
            if (args.size() > index + 1)
                break;
        }
        if (args.size() <= index)
            continue;
        const QString arg = args.at(index).simplified();
        if (!arg.startsWith(QLatin1String("const ")))
            out << arg;
    }
    return out;
}

// The rights::command constants an argument names.
QStringList commandNames(const QString &argument)
{
    static const QRegularExpression name(QStringLiteral("rights::command::(\\w+)"));
    QStringList out;
    for (auto m = name.globalMatch(argument); m.hasNext();)
        out << m.next().captured(1);
    return out;
}

} // namespace

class TestDoorTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerAllWindows();
        // Every registered window made as a bare stand-in: the openers' door is what is
        // tried here, the windows themselves by their own tests.
        for (const QString &name : windows::names())
            windows::registerWindow(name, [](QWidget *parent) { return new QWidget(parent); });
    }
    void cleanup() { windows::setContext(AppContext{TDMInventory::instance(), Session(), {}}); }

    // The whole table: every registered window through its opener, then every command of
    // the table through the save path, where a refusal takes nothing in.
    void doorsOfTheTable_data() { BackendFixture::addBackendColumn(); }
    void doorsOfTheTable()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const Shop shop(mariadb);
        QStringList wrong;
        int refused = 0;
        for (const QString &name : windows::names()) {
            const rights::Door *door = rights::findDoor(name);
            QVERIFY2(door && !door->command, qPrintable(name));
            for (const Operator &op : shop.ops) {
                QString refusal;
                try {
                    delete windows::create(name, AppContext{&shop.dm(), sessionOf(op), {}}, nullptr, Feature);
                } catch (const rights::Refused &e) {
                    refusal = QString::fromUtf8(e.what());
                }
                const bool expected = passes(*door, op);
                if (!expected)
                    ++refused;
                if (expected ? !refusal.isEmpty() : refusal != rights::refusalText(name, Feature))
                    wrong << QStringLiteral("%1 for %2: %3").arg(name, op.user, refusal.isEmpty() ? QStringLiteral("opened") : refusal);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char('\n'))));
        // The table guards something from every operator but the administrator.
        QVERIFY(refused > 0);

        TDMInventory &dm = shop.dm();
        const auto rows = [&] { return dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G5_kategori")).toInt(); };
        wrong.clear();
        int written = 0;
        for (const rights::Door &door : rights::doors()) {
            if (!door.command)
                continue;
            QVERIFY2(!door.rights.isEmpty(), qPrintable(door.name));
            for (const Operator &op : shop.ops) {
                const int before = rows();
                const SaveResult r = runSave(core::DbContext(dm).withSession(sessionOf(op)), door.name, [&] {
                    dm.exec(QStringLiteral("INSERT INTO G5_kategori (namakategori, kdkat) VALUES (?, ?)"),
                            {QStringLiteral("Uji %1").arg(++written), QStringLiteral("U%1").arg(written)});
                    return SaveResult::saved();
                });
                const bool expected = passes(door, op);
                const bool right = expected ? r.ok() && rows() == before + 1
                                            : r.refused() && r.message == rights::refusalText(door.name)
                                                  && r.caption == QStringLiteral("Peringatan") && rows() == before;
                if (!right)
                    wrong << QStringLiteral("%1 for %2: %3").arg(door.name, op.user, r.message);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // No command stands behind a door open to everyone: every command's door names rights,
    // and the table refuses to be built otherwise, or with one name standing twice.
    void everyCommandDoorTakesARight()
    {
        int commands = 0;
        for (const rights::Door &d : rights::doors()) {
            if (!d.command)
                continue;
            ++commands;
            QVERIFY2(!d.everyone && !d.rights.isEmpty(), qPrintable(d.name));
        }
        QVERIFY(commands > 40);
        const rights::Door openCommand{QStringLiteral("Ubah Harga"), {}, true, true};
        QVERIFY_THROWS_EXCEPTION(std::logic_error, rights::checkedTable({openCommand}));
        const rights::Door silentCommand{QStringLiteral("Ubah Harga"), {}, true, false};
        QVERIFY_THROWS_EXCEPTION(std::logic_error, rights::checkedTable({silentCommand}));
        const rights::Door window{QStringLiteral("TfrmCariBrg"), {}, false, true};
        const rights::Door sameName{QStringLiteral("TfrmCariBrg"), {QStringLiteral("MasterBarang")}, true, false};
        QVERIFY_THROWS_EXCEPTION(std::logic_error, rights::checkedTable({window, sameName}));
        QCOMPARE(rights::checkedTable({window}).size(), 1);
    }

    // The door of a window open to every operator, handed to a writing command, lets nobody
    // write: not the cashier, not the administrator, not a program with nobody logged in.
    // Each is refused as no command, and nothing is written.
    void openDoorsWriteNothing_data() { BackendFixture::addBackendColumn(); }
    void openDoorsWriteNothing()
    {
        QList<Session> sessions{Session()};
        const std::unique_ptr<Shop> shop = rowShop();
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        for (const Operator &op : shop->ops)
            sessions << sessionOf(op);
        const QList<qint64> before = rowCounts(dm);
        QStringList wrong;
        int open = 0;
        for (const rights::Door &door : rights::doors()) {
            if (!door.everyone)
                continue;
            ++open;
            for (const Session &s : std::as_const(sessions)) {
                const SaveResult r = runSave(core::DbContext(dm).withSession(s), door.name, [&] {
                    dm.exec(QStringLiteral("UPDATE G5_barang SET hjual = 1"));
                    dm.exec(QStringLiteral("INSERT INTO G5_kategori (namakategori, kdkat) VALUES ('Uji', 'U1')"));
                    return SaveResult::saved();
                });
                if (!r.refused() || r.message != rights::NotACommandText.arg(door.name))
                    wrong << QStringLiteral("%1 for \"%2\": %3").arg(door.name, s.userName, r.message);
            }
        }
        QVERIFY(open > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char('\n'))));

        // The list's delete with the door of a picker window.
        ListDelete del;
        del.rowKey = 1;
        del.deleteSql = QStringLiteral("DELETE FROM G5_barang WHERE idbarang > :NoUrut - 1000000");
        del.door = QStringLiteral("TfrmCariBrg");
        windows::setContext(AppContext{&dm, Session(), {}});
        QVERIFY(del.run(dm).refused());
        QCOMPARE(rowCounts(dm), before);
    }

    // The transfer to another store is its list's: the form and its save take the transfers
    // list's right, not the sale's. The cashier is refused at both with the door's text and
    // nothing is written; who holds the list's right stores the transfer.
    void transferTakesItsListsRight_data() { BackendFixture::addBackendColumn(); }
    void transferTakesItsListsRight()
    {
        const rights::Door *list = rights::findDoor(QStringLiteral("TfrmDaftarJual_Mutasi"));
        QVERIFY(list);
        QCOMPARE(rights::findDoor(QStringLiteral("TfrmJual2_mutasi"))->rights, list->rights);
        QCOMPARE(rights::findDoor(rights::command::Transfers)->rights, list->rights);
        QCOMPARE(SalesDocumentKind::of(SalesKind::Transfer).saveCommand, rights::command::Transfers);

        const std::unique_ptr<Shop> shop = rowShop();
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
        salefixtures::addGoods();
        const Operator &cashier = shop->ops.first();
        QString refusal;
        try {
            delete windows::create(QStringLiteral("TfrmJual2_mutasi"), AppContext{&dm, sessionOf(cashier), {}}, nullptr, Feature);
        } catch (const rights::Refused &e) {
            refusal = QString::fromUtf8(e.what());
        }
        QCOMPARE(refusal, rights::refusalText(QStringLiteral("TfrmJual2_mutasi"), Feature));

        salefixtures::Sale transfer(dm, SalesKind::Transfer);
        transfer.add(QStringLiteral("BRG101"), 3).pay(15000);
        const QList<qint64> before = rowCounts(dm);
        const double stock = salefixtures::stockOf(1);
        const salesave::Result refused = transfersave::saveTransfer(dm, sessionOf(cashier), *transfer.doc);
        QVERIFY(refused.save.refused());
        QCOMPARE(refused.save.message, rights::refusalText(rights::command::Transfers));
        QCOMPARE(rowCounts(dm), before);
        QCOMPARE(salefixtures::stockOf(1), stock);

        const auto holder = std::find_if(shop->ops.cbegin(), shop->ops.cend(), [&](const Operator &op) {
            return op.rights == list->rights;
        });
        QVERIFY(holder != shop->ops.cend());
        const salesave::Result stored = transfersave::saveTransfer(dm, sessionOf(*holder), *transfer.doc);
        QVERIFY2(stored.ok(), qPrintable(stored.save.message));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G8_jual_m")).toInt(), 1);
    }

    // "Proses Synchronize" in the cashier's hands with both folder boxes typed: a folder whose
    // database sells everything at 1 rupiah as "Database Local Site", the shop's own database
    // folder as "Folder Synchronize". The shop's database is left as it was, to the last row;
    // typed the other way round the copy still runs from the shop's database into the
    // synchronisation folder and leaves the cheap one as it was.
    void priceSyncNeverRewritesTheShop_data() { BackendFixture::addBackendColumn(); }
    void priceSyncNeverRewritesTheShop()
    {
        // The price tiers of the database in `folder`, in tier order.
        const auto prices = [](const QString &folder) {
            const dbcopy::DatabaseFile file(folder + QStringLiteral("/inventory.db"), true);
            QStringList out;
            QSqlQuery q = schema::exec(file.db(), QStringLiteral("SELECT hargajual1 FROM G5_hjual ORDER BY nourut"));
            while (q.next())
                out << QString::number(q.value(0).toDouble());
            return out;
        };
        const std::unique_ptr<Shop> shop = rowShop();
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        TestEnv &env = *shop->env;
        dm.exec(QStringLiteral("INSERT INTO G5_barang (kode, namabarang, hjual) VALUES ('899001', 'Teh Botol', 5000)"));
        const qint64 item = dm.scalar(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = '899001'")).toLongLong();
        dm.exec(QStringLiteral("INSERT INTO G5_hjual (idbarang, nourut, hargajual1) VALUES (?, 1, 5000), (?, 2, 8000), (?, 3, 12000)"),
                {item, item, item});
        const QString cheap = env.otherDatabaseFolder(QStringLiteral("murah"));
        const QString sync = env.otherDatabaseFolder(QStringLiteral("sinkron"));
        {
            const dbcopy::DatabaseFile file(cheap + QStringLiteral("/inventory.db"), false);
            schema::exec(file.db(), QStringLiteral("INSERT INTO G5_hjual (idbarang, nourut, hargajual1) VALUES (?, 1, 1), (?, 2, 1), (?, 3, 1)"),
                         {item, item, item});
        }
        windows::setContext(AppContext{&dm, sessionOf(shop->ops.first()), {}});
        const QByteArray before = checksum(dm);

        TfrmPathDBSalinCasche w;
        w.edtDB->setText(cheap);
        w.DirectoryDownload->setText(env.dbFolder());
        w.dxButton2->click();
        QCOMPARE(env.messages.texts().size(), 1);
        QVERIFY2(env.messages.texts().first().startsWith(QStringLiteral("Gagal Diproses")), qPrintable(env.messages.texts().first()));
        QCOMPARE(checksum(dm), before);
        QCOMPARE(prices(cheap), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));

        env.messages.clear();
        w.DirectoryDownload->setText(sync);
        w.dxButton2->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Berhasil Diproses")});
        QCOMPARE(checksum(dm), before);
        QCOMPARE(prices(sync), (QStringList{QStringLiteral("5000"), QStringLiteral("8000"), QStringLiteral("12000")}));
        QCOMPARE(prices(cheap), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    }

    // Whoever calls them, the saves the windows call stand behind their door: the cashier is
    // told he lacks the right and nothing is written; who holds the right gets past it to the
    // save's own checks, and so does the administrator.
    void savesBehindTheirDoor_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("call");
        const QList<Call> all = calls();
        for (qsizetype i = 0; i < all.size(); ++i) {
            QTest::addRow("%s, sqlite", qPrintable(all.at(i).command)) << false << int(i);
            QTest::addRow("%s, mariadb", qPrintable(all.at(i).command)) << true << int(i);
        }
    }
    void savesBehindTheirDoor()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(int, call);
        const Call c = calls().at(call);
        const rights::Door *door = rights::findDoor(c.command);
        QVERIFY2(door && door->command, qPrintable(c.command));
        QVERIFY(!door->rights.contains(QStringLiteral("JualCatat")));
        const Shop shop(mariadb);
        TDMInventory &dm = shop.dm();
        const QList<Operator> &ops = shop.ops;
        const QString refusal = rights::refusalText(c.command);

        const QList<qint64> before = rowCounts(dm);
        const SaveResult cashier = c.run(dm, sessionOf(ops.first()));
        QVERIFY(cashier.refused());
        QCOMPARE(cashier.message, refusal);
        QCOMPARE(rowCounts(dm), before);

        const auto holder = std::find_if(ops.cbegin(), ops.cend(), [&](const Operator &op) {
            return op.user != Admin && op.rights.size() == 1 && door->rights.contains(op.rights.first());
        });
        QVERIFY(holder != ops.cend());
        for (const Operator &op : {*holder, ops.last()}) {
            const SaveResult r = c.run(dm, sessionOf(op));
            QVERIFY2(r.message != refusal, qPrintable(op.user));
        }
    }

    // Every save in the code names its door where it is written, and every door it names
    // stands in the table with a right: read from the sources, so that a save added without
    // one fails here. A save names a command of the table, a part of another save
    // (InsideSave), takes its door from its caller (a list's command, the window whose rows
    // it writes, or the command its own caller names, whose calls are read the same way), or
    // from its document kind, each kind's a command door.
    void everySaveNamesADoor()
    {
        const QString root = qEnvironmentVariable("INVENTORY_SOURCE_DIR");
        QVERIFY2(!root.isEmpty(), "INVENTORY_SOURCE_DIR is not set");
        const QHash<QString, QString> commands = commandConstants(root);
        QVERIFY(commands.size() > 40);
        for (const rights::Family family : {rights::Family::Sales, rights::Family::Purchases})
            for (const bool returns : {false, true})
                for (const rights::ListAction action :
                     {rights::ListAction::Post, rights::ListAction::Unpost, rights::ListAction::Delete})
                    QVERIFY(isCommandDoor(rights::listCommand(family, returns, action)));

        // The sale family's save takes the door its document kind names.
        for (const SalesKind k : {SalesKind::Sale, SalesKind::Return, SalesKind::Transfer, SalesKind::HeldOrder,
                                  SalesKind::VoidedSale})
            QVERIFY2(isCommandDoor(SalesDocumentKind::of(k).saveCommand), qPrintable(SalesDocumentKind::of(k).formClass));

        const QStringList forwarded{QStringLiteral("door"), QStringLiteral("command")};
        QStringList wrong;
        int saves = 0;
        for (const auto &[relative, text] : sources(root)) {
            if (relative.startsWith(QLatin1String("shell/core/savepath.")))
                continue;
            // The door of a save, and the command a caller hands to a save of masters.
            for (const auto &[call, at] : {std::pair{QStringLiteral("runSave("), 1}, std::pair{QStringLiteral("mastersave::run("), 2}}) {
                for (const QString &door : callArguments(text, call, at)) {
                    ++saves;
                    const QStringList named = commandNames(door);
                    bool known = !named.isEmpty() || door == QLatin1String("rights::InsideSave")
                              || door == QLatin1String("kind.saveCommand")
                              || door.startsWith(QLatin1String("listCommand(")) || door.startsWith(QLatin1String("rights::listCommand("))
                              || (call == QLatin1String("runSave(") && forwarded.contains(door));
                    for (const QString &name : named)
                        known = known && commands.contains(name) && isCommandDoor(commands.value(name));
                    if (!known)
                        wrong << relative + QStringLiteral(": ") + door;
                }
            }
        }
        QVERIFY(saves > 100);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Whatever writes goes through the save path, so through a door: a transaction opened
    // anywhere else in the sources is one of the few that are not a save (listed with their
    // reason), and one more in any file fails here.
    void noTransactionOutsideTheSavePath()
    {
        const QString root = qEnvironmentVariable("INVENTORY_SOURCE_DIR");
        QVERIFY2(!root.isEmpty(), "INVENTORY_SOURCE_DIR is not set");
        QHash<QString, int> allowed;
        for (const OwnTransaction &t : OwnTransactions)
            allowed.insert(QString::fromLatin1(t.file), t.count);
        QStringList wrong;
        for (const auto &[relative, text] : sources(root)) {
            const int opened = transactionsOpened(text);
            if (opened != allowed.value(relative))
                wrong << QStringLiteral("%1: %2 transactions, %3 not a save's").arg(relative).arg(opened).arg(allowed.value(relative));
            allowed.remove(relative);
        }
        // A listed file that is gone leaves its reason behind.
        for (auto it = allowed.cbegin(); it != allowed.cend(); ++it)
            wrong << it.key() + QStringLiteral(": not found");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A writing command with no session works only for the setup and the fixtures: in a
    // program that has operators nobody logged in is refused, nothing written.
    void commandWithoutSession_data() { BackendFixture::addBackendColumn(); }
    void commandWithoutSession()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const std::unique_ptr<TestEnv> env = BackendFixture::session(mariadb);
        TDMInventory &dm = env->dm();
        const auto item = [&] {
            ItemSave save;
            save.item.kode = QStringLiteral("SETUP1");
            save.item.namabarang = QStringLiteral("Barang Setup");
            return ItemRecord(dm).save(Session(), save);
        };
        const auto items = [&] { return dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G5_barang")).toInt(); };
        const int before = items();
        {
            const ProgramWork program;
            const SaveResult r = item();
            QVERIFY(r.refused());
            QCOMPARE(r.message, rights::refusalText(rights::command::ItemSave));
            QCOMPARE(items(), before);
            // A name that is not a command of the table has no right to pass by.
            const SaveResult unknown = runSave(dm, QStringLiteral("Perintah Lain"), [] { return SaveResult::saved(); });
            QVERIFY(unknown.refused());
            // A part of a save is refused on its own.
            QVERIFY(runSave(dm, rights::InsideSave, [] { return SaveResult::saved(); }).failed());
        }
        QVERIFY2(item().ok(), "the setup work writes with no operator");
        QCOMPARE(items(), before + 1);
    }
};

QTEST_MAIN(TestDoorTable)
#include "tst_doortable.moc"
