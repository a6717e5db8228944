// Every door of the rights table against the operators of a shop, on both engines: a cashier
// who holds only the sale, an operator for each single right of the rights editor, and the
// administrator. Every registered window through its opener and every writing command
// through the save path is refused or let through as the table says, a refusal with the
// door's text and nothing written; the saves the windows call stand behind their doors
// whoever calls them, and a command with no session is refused in a program that has
// operators. Every writing function as its window calls it refuses an operator who holds
// every right but its door's, every table left as it was; the cashier's money commands reach
// only the cashier's own rows of the day and write in the session's name.

#include "app/registerall.h"
#include "cashier/core/cashiercapital.h"
#include "cashier/core/shiftreport.h"
#include "journals/core/cashbook.h"
#include "journals/core/cashierexpense.h"
#include "journals/core/postingcontext.h"
#include "masters/core/categoryupload.h"
#include "masters/core/itemlist.h"
#include "masters/core/itemupload.h"
#include "schema/ledgerids.h"
#include "shell/core/seams.h"
#include "cashier/core/serviceplaces.h"
#include "cooperative/core/loanlist.h"
#include "cooperative/core/members.h"
#include "cooperative/core/savingslist.h"
#include "journals/core/cashcategories.h"
#include "journals/core/defaultaccounts.h"
#include "ledger/core/accounttree.h"
#include "ledger/core/journalbook.h"
#include "ledger/core/openingbalances.h"
#include "ledger/core/posting.h"
#include "ledger/core/profitallocation.h"
#include "masters/core/categorylogic.h"
#include "masters/core/employeelogic.h"
#include "masters/core/pricelabels.h"
#include "masters/core/serialunits.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "pos/core/wallet.h"
#include "purchasing/core/returnsave.h"
#include "shell/core/shiftschedule.h"
#include "shell/core/shopprofile.h"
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
    int id = 0;          // IDOperator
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

// Stores operator `user` holding `rights` and nothing else; his IDOperator.
int addOperator(TDMInventory &dm, const QString &user, const QStringList &rights)
{
    QStringList columns{QStringLiteral("Nama"), QStringLiteral("Username")};
    QVariantList values{user.toLower(), user};
    for (const QString &r : operators::rightColumns()) {
        columns << r;
        values << (rights.contains(r) ? 1 : 0);
    }
    dm.exec(QStringLiteral("INSERT INTO G1_op (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
    return dm.scalar(QStringLiteral("SELECT IDOperator FROM G1_op WHERE Username = ?"), {user}).toInt();
}

// The cashier, one operator for each back-office right, and the administrator the database
// starts with, with every right he holds read from his row.
QList<Operator> addOperators(TDMInventory &dm)
{
    QList<Operator> out{{Cashier, {QStringLiteral("JualCatat")}}};
    for (const QString &r : boxRights())
        if (r != QLatin1String("JualCatat"))
            out << Operator{QStringLiteral("OP%1").arg(out.size()), {r}};
    for (Operator &op : out)
        op.id = addOperator(dm, op.user, op.rights);
    Operator admin{Admin, {}, dm.scalar(QStringLiteral("SELECT IDOperator FROM G1_op WHERE Username = ?"), {Admin}).toInt()};
    for (const QString &r : operators::rightColumns())
        if (rights::hasRight(dm.db(), Admin, r))
            admin.rights << r;
    out << admin;
    return out;
}

Session sessionOf(const Operator &op)
{
    Session s;
    s.operatorId = op.id;
    s.userName = op.user;
    s.role = op.user == Cashier ? QStringLiteral("Kasir") : QStringLiteral("Admin");
    return s;
}

bool passes(const rights::Door &door, const Operator &op)
{
    return door.everyone
        || std::any_of(door.rights.cbegin(), door.rights.cend(), [&](const QString &r) { return op.rights.contains(r); });
}

// Rows of every table of the database: what a refused command must leave as it was. One
// statement for all of them: the table of writes asks twice a row, on the server too.
QList<qint64> rowCounts(TDMInventory &dm)
{
    QStringList counts;
    for (const schema::Table &t : schema::catalogue())
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(t.name);
    QSqlQuery q = dm.exec(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")));
    QList<qint64> out;
    if (q.next())
        for (qsizetype i = 0; i < counts.size(); ++i)
            out << q.value(int(i)).toLongLong();
    return out;
}

// Every row of every table, folded into one digest: what a command that may not write must
// leave as it was, to the last cell. The server sums each table's rows itself, in one
// statement; the local file's rows are read in key order.
QByteArray checksum(TDMInventory &dm)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!dm.dialect().isSQLite()) {
        QStringList tables;
        for (const schema::Table &t : schema::catalogue())
            tables << t.name;
        for (QSqlQuery q = dm.exec(QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", "))); q.next();)
            hash.addData((q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char('\x1f')).toUtf8());
        return hash.result();
    }
    for (const schema::Table &t : schema::catalogue()) {
        QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t.name, t.primaryKey().join(QStringLiteral(", "))));
        hash.addData(t.name.toUtf8());
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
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

// The operator of `shop` who holds `right` and no other.
const Operator &holderOf(const Shop &shop, const QString &right)
{
    return *std::find_if(shop.ops.cbegin(), shop.ops.cend(), [&](const Operator &o) { return o.rights == QStringList{right}; });
}

// The cashier's money of today in a shop: an expense category, the cashier's own expense,
// another cashier's, his own of the day before, his own whose text lost the mark " (Kasir)",
// the administrator's own row of the entry, and the administrator's row of the shop's cash
// on the cash account; every one posted, so that each command finds it in a state it acts on.
struct CashierRows {
    explicit CashierRows(const Shop &shop)
    {
        TDMInventory &dm = shop.dm();
        const core::DbContext db(dm);
        db.exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) VALUES ('BK', 'Biaya Kasir', 'Keluar', 'Biaya', 5)"));
        category = db.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = 'BK'")).toInt();
        otherCashier = Operator{QStringLiteral("KASIR2"), {QStringLiteral("JualCatat")}};
        otherCashier.id = addOperator(dm, otherCashier.user, otherCashier.rights);
        const QDate today = seams::clock().today();
        const auto expense = [&](const Operator &op, const QString &text) {
            const journals::CashierExpense e{0, category, today, text, Money::fromRupiah(10000), QTime(10, 0), 0, true};
            const SaveResult saved = journals::saveCashierExpense(db.withSession(sessionOf(op)), e);
            if (!saved.ok())
                qFatal("the cashier's expense: %s", qPrintable(saved.message));
            return saved.id.toLongLong();
        };
        const Operator &cashier = shop.ops.first();
        rows.insert(QStringLiteral("own"), expense(cashier, QStringLiteral("Beli Plastik")));
        rows.insert(QStringLiteral("other"), expense(otherCashier, QStringLiteral("Beli Plastik")));
        rows.insert(QStringLiteral("yesterday"), expense(cashier, QStringLiteral("Parkir")));
        db.exec(QStringLiteral("UPDATE G9_kaskeluar SET tanggal = ? WHERE idtrans = ?"), {today.addDays(-1), rows.value(QStringLiteral("yesterday"))});
        // The administrator's own row of the shop's cash, booked with the same entry.
        const journals::CashierExpense shops{0, category, today, QStringLiteral("Titipan Toko"), Money::fromRupiah(15000), QTime(8, 0), 0, false};
        const SaveResult admin = journals::saveCashierExpense(db.withSession(sessionOf(shop.ops.last())), shops);
        if (!admin.ok())
            qFatal("the administrator's row: %s", qPrintable(admin.message));
        rows.insert(QStringLiteral("admin"), admin.id.toLongLong());
        rows.insert(QStringLiteral("unmarked"), expense(cashier, QStringLiteral("Bensin")));
        db.exec(QStringLiteral("UPDATE G9_kaskeluar SET keterangan = 'Bensin' WHERE idtrans = ?"), {rows.value(QStringLiteral("unmarked"))});
        journals::CashMovement m;
        m.context = journals::adminCashEntry();
        m.account = ledgerid::ShopCash;
        m.direction = journals::Direction::Out;
        m.amount = Money::fromRupiah(20000);
        m.tanggal = today;
        m.keterangan = QStringLiteral("Bensin Kasir");
        m.category = category;
        m.jam = QTime(9, 0);
        m.operatorId = cashier.id;
        db.transaction([&] { rows.insert(QStringLiteral("shopcash"), journals::postCash(db, m).idtrans); });
        db.exec(QStringLiteral("UPDATE G9_kaskeluar SET posted = 1"));
    }
    int category = 0;
    Operator otherCashier;
    QHash<QString, qint64> rows;   // by the names above
};

// A shop kept from one data row of the table of writes to the next while each row leaves it
// as it was: a row that is refused compares every table before and after, so the next row
// finds the shop it would have made afresh. A row that writes, or that failed, leaves none;
// nor does any other test, which makes its own.
struct KeptShop {
    bool mariadb = false;
    bool unchanged = false;
    std::unique_ptr<Shop> shop;
    std::unique_ptr<CashierRows> rows;

    void drop()
    {
        rows.reset();
        shop.reset();
        unchanged = false;
    }
    // The shop of `engine`, made afresh unless the last row left it as it was and `fresh` is false.
    Shop &of(bool engine, bool fresh)
    {
        if (fresh || !unchanged || !shop || mariadb != engine) {
            drop();
            shop = std::make_unique<Shop>(engine);
            rows = std::make_unique<CashierRows>(*shop);
            mariadb = engine;
        }
        unchanged = false;
        return *shop;
    }
};
KeptShop &keptShop()
{
    static KeptShop kept;
    return kept;
}

// A writing core function as its window calls it: the row of the cash book it acts on (for
// the commands on a row of the cashier's list) and the door its window names.
struct Write {
    QString what;
    QString command;
    bool onCashRow = false;
    std::function<SaveResult(TDMInventory &dm, const Session &s, const CashierRows &rows, qint64 row)> run;
};

QList<Write> writes()
{
    QList<Write> out;
    const QList<Call> saves = calls();
    for (qsizetype i = 0; i < saves.size(); ++i)
        out << Write{QStringLiteral("%1 %2").arg(saves.at(i).command).arg(i), saves.at(i).command, false,
                     [run = saves.at(i).run](TDMInventory &dm, const Session &s, const CashierRows &, qint64) { return run(dm, s); }};
    const auto in = [](TDMInventory &dm, const Session &s) { return core::DbContext(dm).withSession(s); };
    const auto expense = [](const CashierRows &rows, qint64 edit, const QString &text) {
        return journals::CashierExpense{edit, rows.category, seams::clock().today(), text, Money::fromRupiah(12500), QTime(11, 0), 0, true};
    };
    using namespace rights::command;
    out << Write{QStringLiteral("Simpan Modal"), CashierMoney, false,
                 [in](TDMInventory &dm, const Session &s, const CashierRows &, qint64) {
                     return cashiercapital::saveCapital(in(dm, s), QStringLiteral("Modal Kasir"), Money::fromRupiah(-500000));
                 }}
        << Write{QStringLiteral("Pengeluaran"), CashierMoney, false,
                 [in, expense](TDMInventory &dm, const Session &s, const CashierRows &rows, qint64) {
                     return journals::saveCashierExpense(in(dm, s), expense(rows, 0, QStringLiteral("Air Galon")));
                 }}
        << Write{QStringLiteral("Edit Pengeluaran"), CashierMoney, true,
                 [in, expense](TDMInventory &dm, const Session &s, const CashierRows &rows, qint64 row) {
                     return journals::saveCashierExpense(in(dm, s), expense(rows, row, QStringLiteral("Beli Plastik (Kasir)")));
                 }}
        << Write{QStringLiteral("Hapus Pengeluaran"), CashierMoney, true,
                 [in](TDMInventory &dm, const Session &s, const CashierRows &, qint64 row) {
                     return cashiercapital::deleteExpense(in(dm, s), row);
                 }}
        << Write{QStringLiteral("UnPosting Pengeluaran"), CashierMoney, true,
                 [in](TDMInventory &dm, const Session &s, const CashierRows &, qint64 row) {
                     return cashiercapital::unpostExpense(in(dm, s), row);
                 }}
        << Write{QStringLiteral("Simpan Laporan Kasir"), CashierMoney, false,
                 [](TDMInventory &dm, const Session &s, const CashierRows &, qint64) {
                     shiftreport::Report report{seams::clock().today(), s.operatorId, s.userName, {}};
                     report.figures.drawer = Money::fromRupiah(100000);
                     return shiftreport::save(dm, s, report);
                 }}
        << Write{QStringLiteral("Kirim Laporan Kasir"), CashierMoney, false,
                 [](TDMInventory &dm, const Session &s, const CashierRows &, qint64) {
                     OnlineConnection portal(QStringLiteral("doortable-portal"));
                     const shiftreport::Report report{seams::clock().today(), s.operatorId, s.userName, {}};
                     const shiftreport::UploadResult r = shiftreport::upload(dm, portal, s, report, {});
                     return r.refused ? SaveResult::refusal(r.error) : r.sent ? SaveResult::saved() : SaveResult::failure(r.error);
                 }}
        << Write{QStringLiteral("Transfer Online Kategori"), CategoryUpload, false,
                 [in](TDMInventory &dm, const Session &s, const CashierRows &, qint64) {
                     category::CategoryUpload upload(dm.ZConnection1);
                     const category::UploadResult r = upload.send(in(dm, s), {{1, QStringLiteral("UMUM"), QStringLiteral("UMUM")}});
                     return r.refused ? SaveResult::refusal(r.error) : r.ok ? SaveResult::saved() : SaveResult::failure(r.error);
                 }}
        << Write{QStringLiteral("Hapus Barang"), rights::command::ItemSave, false,
                 [](TDMInventory &dm, const Session &s, const CashierRows &, qint64) { return itemlist::remove(dm, s, 1); }};

    // The rest of the program's writing functions, each with what it takes at the least: the
    // door stands before anything the function reads.
    using Plain = std::function<SaveResult(TDMInventory &, const Session &)>;
    const auto plain = [&out](const QString &what, const QString &command, Plain run) {
        out << Write{what, command, false, [run](TDMInventory &dm, const Session &s, const CashierRows &, qint64) { return run(dm, s); }};
    };
    // The functions that work for the operator logged in at the workstation.
    const auto atWorkstation = [](const std::function<SaveResult(TDMInventory &)> &run) {
        return [run](TDMInventory &dm, const Session &s) {
            windows::setContext(AppContext{&dm, s, {}});
            const SaveResult r = run(dm);
            windows::setContext(AppContext{&dm, Session(), {}});
            return r;
        };
    };
    for (const SalesKind k : {SalesKind::Sale, SalesKind::Return, SalesKind::HeldOrder, SalesKind::VoidedSale})
        plain(SalesDocumentKind::of(k).formClass, SalesDocumentKind::of(k).saveCommand, [k](TDMInventory &dm, const Session &s) {
            SalesDocument doc(dm, k);
            return salesave::saveSale(dm, s, doc).save;
        });
    // An edit of a stored document is its list's work, whoever may start a new one.
    plain(QStringLiteral("Edit Penjualan"), SalesDocumentKind::of(SalesKind::Sale).editCommand, [](TDMInventory &dm, const Session &s) {
        SalesDocument doc(dm, SalesKind::Sale);
        doc.setStored(1, QStringLiteral("1"));
        return salesave::saveSale(dm, s, doc).save;
    });
    plain(QStringLiteral("Edit Pembelian"), PurchaseEdit, [](TDMInventory &dm, const Session &s) {
        PurchaseValue value;
        value.header.storedId = 1;
        return purchasesave::savePurchase(dm, s, value);
    });
    plain(QStringLiteral("Retur Pembelian"), PurchaseReturnSave, [](TDMInventory &dm, const Session &s) {
        PurchaseValue value;
        value.kind = PurchaseKind::Return;
        return returnsave::saveReturn(dm, s, value);
    });
    plain(UnpostSaleReturn, UnpostSaleReturn,
          [](TDMInventory &dm, const Session &s) { return saleslists::unpost(dm, s, saleslists::List::Returns, 1); });
    plain(DeleteSaleReturn, DeleteSaleReturn,
          [](TDMInventory &dm, const Session &s) { return saleslists::remove(dm, s, saleslists::List::Returns, 1); });
    plain(PostPurchaseReturns, PostPurchaseReturns,
          [](TDMInventory &dm, const Session &s) { return purchaselists::post(dm, s, purchaselists::List::Returns, 1); });
    plain(UnpostPurchaseReturn, UnpostPurchaseReturn,
          [](TDMInventory &dm, const Session &s) { return purchaselists::unpost(dm, s, purchaselists::List::Returns, 1); });
    plain(PostJournals, PostJournals, [in](TDMInventory &dm, const Session &s) { return ledger::postAll(in(dm, s)).save; });
    plain(UnpostJournal, UnpostJournal, [in](TDMInventory &dm, const Session &s) { return ledger::unpostJournal(in(dm, s), 1); });
    plain(DeleteJournal, DeleteJournal, [in](TDMInventory &dm, const Session &s) { return ledger::deleteJournal(in(dm, s), 1).save; });
    plain(Chart, Chart, [in](TDMInventory &dm, const Session &s) { return ledger::setCashMark(in(dm, s), ledgerid::ShopCash, QStringLiteral("Kas")); });
    plain(OpeningBalances, OpeningBalances,
          [in](TDMInventory &dm, const Session &s) { return ledger::saveOpeningBalances(in(dm, s), 2024, {}); });
    plain(ProfitAllocation, ProfitAllocation, [in](TDMInventory &dm, const Session &s) { return ledger::deleteAllocation(in(dm, s), 1); });
    plain(DefaultAccounts, DefaultAccounts,
          [in](TDMInventory &dm, const Session &s) { return journals::saveDefaultAccounts(in(dm, s), {}); });
    plain(UnpostLoan, UnpostLoan, [in](TDMInventory &dm, const Session &s) { return coop::loanlist::unpost(in(dm, s), 1); });
    plain(DeleteLoan, DeleteLoan, [in](TDMInventory &dm, const Session &s) { return coop::loanlist::remove(in(dm, s), 1); });
    plain(UnpostSavings, UnpostSavings, [in](TDMInventory &dm, const Session &s) { return coop::savingslist::unpost(in(dm, s), 1); });
    plain(DeleteSavings, DeleteSavings, [in](TDMInventory &dm, const Session &s) { return coop::savingslist::remove(in(dm, s), 1); });
    plain(ShopSettings, ShopSettings, atWorkstation([](TDMInventory &dm) { return shopprofile::save(dm, shopprofile::Profile{}, {}); }));
    plain(ShiftSchedule, ShiftSchedule, atWorkstation([](TDMInventory &dm) {
              return shiftschedule::save(dm, {QTime(7, 0), QTime(15, 0), QTime(23, 0)}, seams::clock().today());
          }));
    plain(PriceLabels, PriceLabels, [](TDMInventory &dm, const Session &s) {
        return pricelabels::queueLabels(dm, s, {pricelabels::LabelLine{1, QStringLiteral("X"), QStringLiteral("X"), Money::fromRupiah(1000), 1, {}, {}}});
    });
    plain(PointsToWallet, PointsToWallet, [](TDMInventory &dm, const Session &s) { return wallet::movePointsToWallet(dm, s, 1); });
    plain(SalesmanSave, SalesmanSave, [](TDMInventory &dm, const Session &s) {
        employee::Employee e;
        e.texts.insert(QStringLiteral("kode"), QStringLiteral("S01"));
        e.texts.insert(QStringLiteral("nama"), QStringLiteral("Sales Uji"));
        return employee::save(dm, s, e);
    });
    plain(Operators, Operators, [](TDMInventory &dm, const Session &s) {
        operators::Operator op;
        op.nama = QStringLiteral("baru");
        op.username = QStringLiteral("BARU");
        return operators::save(dm, s, op, QStringLiteral("rahasia123"));
    });
    plain(CashBook, CashBook, [in](TDMInventory &dm, const Session &s) {
        journals::CashCategory c;
        c.kode = QStringLiteral("K9");
        c.nama = QStringLiteral("Pos Uji");
        c.tipe = QStringLiteral("Keluar");
        return journals::saveCategory(in(dm, s), c);
    });
    for (const auto &[table, command] : {std::pair{category::Table::Category, rights::command::ItemSave},
                                         std::pair{category::Table::CardBank, PaymentMeans}})
        plain(QStringLiteral("%1 %2").arg(command).arg(int(table)), command, [kind = table](TDMInventory &dm, const Session &s) {
            return category::save(dm, s, kind, QStringLiteral("U9"), QStringLiteral("Uji"), QVariant());
        });
    // The item master's sends to the online server, for the session and for the workstation.
    const auto itemUpload = [](const std::function<itemupload::Result(itemupload::ItemUpload &)> &send) {
        return [send](TDMInventory &dm) {
            OnlineConnection online(QStringLiteral("doortable-online"));
            itemupload::ItemUpload upload(dm, online);
            const itemupload::Result r = send(upload);
            return r.denied ? SaveResult::refusal(r.error) : r.ok ? SaveResult::saved() : SaveResult::failure(r.error);
        };
    };
    plain(QStringLiteral("Transfer Master Barang"), rights::command::ItemSave, [itemUpload](TDMInventory &dm, const Session &s) {
        return itemUpload([&](itemupload::ItemUpload &u) { return u.sendItems(s, {1}); })(dm);
    });
    plain(QStringLiteral("Transfer Harga Varian"), rights::command::ItemSave,
          atWorkstation(itemUpload([](itemupload::ItemUpload &u) { return u.sendPriceTiers({1}); })));
    plain(SerialUnits, SerialUnits, [](TDMInventory &dm, const Session &s) { return serial::deleteUnit(dm, s, 1); });
    plain(ServiceOrder, ServiceOrder, [](TDMInventory &dm, const Session &s) { return serviceboard::deletePlace(dm, s, 1); });
    return out;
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
    {"schema/namekeys.cpp", 1, "the start filling the names' keys another client left empty, before any operator works"},
    {"shell/core/databasecreator.cpp", 1, "the creation of a database, before it has operators"},
    {"shell/core/counters.cpp", 2, "the start's receipt series, before any operator works: one server taking back a cluster's series, a cluster node making its prefix's counter row and taking its node's block"},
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
    // The table of writes keeps its shop from row to row; every other test makes its own.
    void init()
    {
        if (qstrcmp(QTest::currentTestFunction(), "everyWriteBehindItsRight") != 0)
            keptShop().drop();
    }
    void cleanupTestCase() { keptShop().drop(); }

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

    // The rights table of the writing core functions as their windows call them: an operator
    // who holds every right but the ones of the function's door is refused with the door's
    // text and nothing changes, to the last cell of every table. The commands on a row of the
    // cashier's expense list reach, for the cashier, only the rows his list shows (his own, of
    // today, with the mark " (Kasir)"), and for an operator with the cash book's right every
    // row of the expense entry; never a row the administrator booked on a cash account. A row
    // out of reach is refused as gone, nothing changed.
    void everyWriteBehindItsRight_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("write");
        QTest::addColumn<QString>("who");      // "all but", "cashier" or "cash book"
        QTest::addColumn<QString>("row");      // the row of CashierRows a command on a row acts on
        QTest::addColumn<bool>("passes");
        const QList<Write> all = writes();
        struct Reach {
            const char *who;
            const char *row;
            bool passes;
        };
        const Reach reaches[] = {{"cashier", "own", true},        {"cashier", "other", false},
                                 {"cashier", "yesterday", false}, {"cashier", "unmarked", false},
                                 {"cashier", "admin", false},     {"cashier", "shopcash", false},
                                 {"cash book", "other", true},    {"cash book", "admin", true},
                                 {"cash book", "shopcash", false}};
        for (const bool mariadb : {false, true}) {
            const char *engine = mariadb ? "mariadb" : "sqlite";
            for (qsizetype i = 0; i < all.size(); ++i) {
                const QByteArray what = all.at(i).what.toUtf8();
                QTest::addRow("%s, without its right, %s", what.constData(), engine)
                    << mariadb << int(i) << QStringLiteral("all but") << QStringLiteral("own") << false;
                if (!all.at(i).onCashRow)
                    continue;
                for (const Reach &r : reaches)
                    QTest::addRow("%s, %s, %s row, %s", what.constData(), r.who, r.row, engine)
                        << mariadb << int(i) << QString::fromLatin1(r.who) << QString::fromLatin1(r.row) << r.passes;
            }
        }
    }
    void everyWriteBehindItsRight()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(int, write);
        QFETCH(QString, who);
        QFETCH(QString, row);
        QFETCH(bool, passes);
        const Write w = writes().at(write);
        const rights::Door *door = rights::findDoor(w.command);
        QVERIFY2(door && door->command, qPrintable(w.command));
        KeptShop &kept = keptShop();
        const Shop &shop = kept.of(mariadb, passes);
        TDMInventory &dm = shop.dm();
        const CashierRows &rows = *kept.rows;
        Operator op{QStringLiteral("SEMUA%1").arg(write), {}};
        if (who == QLatin1String("all but")) {
            for (const QString &r : operators::rightColumns())
                if (!door->rights.contains(r))
                    op.rights << r;
            op.id = addOperator(dm, op.user, op.rights);
        } else {
            op = holderOf(shop, who == QLatin1String("cashier") ? QStringLiteral("JualCatat") : QStringLiteral("JurnalDetail"));
        }

        const QList<qint64> counts = rowCounts(dm);
        const QByteArray before = checksum(dm);
        const SaveResult r = w.run(dm, sessionOf(op), rows, rows.rows.value(row));
        if (passes) {
            QVERIFY2(r.ok(), qPrintable(r.message));
            QVERIFY(checksum(dm) != before);
            return;
        }
        QVERIFY(r.refused());
        QCOMPARE(r.message, who == QLatin1String("all but") ? rights::refusalText(w.command) : QStringLiteral("Data sudah tidak ada"));
        // Every table as it was: its rows, and every cell of them.
        QCOMPARE(std::pair(rowCounts(dm), checksum(dm)), std::pair(counts, before));
        kept.unchanged = true;
    }

    // The cashier's capital and expense are booked in the name of the session that saves
    // them, whatever operator the value names: the cashier's on today's date, as his list
    // shows them; the cash book's operator on the date he typed.
    void cashierMoneyInTheSessionsName_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("capital");
        const std::pair<const char *, bool> saves[] = {{"cashier", true}, {"cashier", false}, {"cash book", true}, {"cash book", false}};
        for (const bool mariadb : {false, true})
            for (const auto &[who, capital] : saves)
                QTest::addRow("%s, %s, %s", capital ? "capital" : "expense", who, mariadb ? "mariadb" : "sqlite")
                    << mariadb << QString::fromLatin1(who) << capital;
    }
    void cashierMoneyInTheSessionsName()
    {
        QFETCH(QString, who);
        QFETCH(bool, capital);
        const std::unique_ptr<Shop> shop = rowShop();
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const CashierRows rows(*shop);
        const Operator &op = holderOf(*shop, who == QLatin1String("cashier") ? QStringLiteral("JualCatat") : QStringLiteral("JurnalDetail"));
        const core::DbContext db = core::DbContext(dm).withSession(sessionOf(op));
        const QDate today = seams::clock().today();
        const QDate typed = today.addDays(-3);
        QString table = QStringLiteral("G9_kasbon");
        SaveResult r;
        if (capital) {
            r = cashiercapital::saveCapital(db, QStringLiteral("Modal Kasir"), Money::fromRupiah(-500000));
        } else {
            table = QStringLiteral("G9_kaskeluar");
            const journals::CashierExpense e{0, rows.category, typed, QStringLiteral("Air Galon"), Money::fromRupiah(75000),
                                             QTime(11, 0), rows.otherCashier.id, true};
            r = journals::saveCashierExpense(db, e);
        }
        QVERIFY2(r.ok(), qPrintable(r.message));
        const QDate day = capital || who == QLatin1String("cashier") ? today : typed;
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idoperator = ? AND tanggal = ? AND (keterangan LIKE 'Modal%' OR keterangan LIKE 'Air Galon%')")
                               .arg(table),
                           {op.id, day.toString(Qt::ISODate)})
                     .toInt(),
                 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idoperator = ?").arg(table), {rows.otherCashier.id}).toInt(),
                 capital ? 0 : 1);
    }

    // The shift report shows any cashier's takings, but stores another cashier's report,
    // which that cashier's deposit books, only for an operator with the cash book's right:
    // the cashier stores his own and is refused another's, nothing written and nothing sent.
    void shiftReportOfAnotherCashier_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("right");    // the one right of the operator who saves
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("passes");
        struct Case {
            const char *name;
            const char *right;
            bool own;
            bool passes;
        };
        const Case cases[] = {{"cashier, his own", "JualCatat", true, true},
                              {"cashier, another's", "JualCatat", false, false},
                              {"cash book, a cashier's", "JurnalDetail", false, true}};
        for (const bool mariadb : {false, true})
            for (const Case &c : cases)
                QTest::addRow("%s, %s", c.name, mariadb ? "mariadb" : "sqlite")
                    << mariadb << QString::fromLatin1(c.right) << c.own << c.passes;
    }
    void shiftReportOfAnotherCashier()
    {
        const std::unique_ptr<Shop> shop = rowShop();
        if (!shop)
            return;
        QFETCH(QString, right);
        QFETCH(bool, own);
        QFETCH(bool, passes);
        TDMInventory &dm = shop->dm();
        const Operator &op = holderOf(*shop, right);
        const CashierRows rows(*shop);
        shiftreport::Report report{seams::clock().today(), own ? op.id : rows.otherCashier.id, QStringLiteral("Kasir"), {}};
        report.figures.drawer = Money::fromRupiah(100000);
        const QByteArray before = checksum(dm);
        const SaveResult r = shiftreport::save(dm, sessionOf(op), report);
        if (passes) {
            QVERIFY2(r.ok(), qPrintable(r.message));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT idoperator FROM G9_kas")).toInt(), report.cashierId);
            return;
        }
        QVERIFY(r.refused());
        QCOMPARE(r.message, shiftreport::OtherCashierText);
        QCOMPARE(checksum(dm), before);
        // Nor does its copy go to the portal, where it would replace that cashier's row.
        OnlineConnection portal(QStringLiteral("doortable-portal"));
        const shiftreport::UploadResult sent = shiftreport::upload(dm, portal, sessionOf(op), report, {});
        QVERIFY(sent.refused);
        QCOMPARE(shiftreport::uploadNotice(sent), QStringList{shiftreport::OtherCashierText});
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
