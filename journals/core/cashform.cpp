/*
 * Lists the shifts, returns and cash purchases still waiting to be booked, turns a picked one into
 * proposed form values, and saves the form in one transaction. The save runs in a fixed order:
 * check the fields, hold the picked source rows, resolve the accounts and categories, then write
 * the cash-book row, the journal on the ledger side, the cash-flow rows and last the processed
 * marks. Later steps need earlier ones: the cash-flow rows carry the id of the new cash-book row,
 * and the marks must not be set for a save that was refused.
 */
#include "journals/core/cashform.h"

#include "journals/core/cashflow.h"
#include "journals/core/defaultaccounts.h"
#include "journals/core/postingroles.h"

#include "ledger/core/journalentry.h"
#include "ledger/core/journalwriter.h"

#include "schema/ledgerids.h"
#include "shell/core/counters.h"
#include "shell/core/rowreader.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

namespace journals {

const QString SourceTakenText = QStringLiteral("Data sudah diproses di komputer lain.\r\nTampilkan ulang daftarnya.");

namespace {

// The cash book's description holds 40 characters, the class 11.
constexpr int CashBookTextWidth = 40;
// saveCashForm() cuts to both widths for the cash-book row only; the cash-flow rows and the
// journal are given the uncut description.
constexpr int ClassWidth = 11;

// A null mark counts as not set, so a row whose mark was never written is still pending.
const QString Pending = QStringLiteral("COALESCE(%1, 0) = 0");

QString pending(const QString &column) { return Pending.arg(column); }

// The select of the shifts; `where` follows.
QString shiftSelect(const core::DbContext &db)
{
    // Serves both the list and heldShift(), so each column readShift() asks for by name must be
    // selected here. The left join keeps a shift whose operator row is gone, with an empty cashier
    // name. The text ends in a blank so a WHERE can follow directly.
    return QStringLiteral("SELECT k.idtransaksi, k.tanggal, k.idoperator, o.Nama AS kasir, k.shift, k.jammulai, k.jamselesai, "
                          "k.modal, k.totalpenjualan, k.uang_kredit, k.uang_konsi, k.pengeluaran, k.selisih, k.diskon_nota, "
                          "k.diskon_brg, k.nilai_hpp, k.uangdalamdrawer FROM %1 k LEFT JOIN %2 o ON o.IDOperator = k.idoperator ")
        .arg(db.names().Tbl_G9_kas, db.names().Tbl_G1_op);
}

PendingShift readShift(const RowReader &r)
{
    PendingShift s;
    s.id = r.int64(QStringLiteral("idtransaksi"));
    s.tanggal = r.date(QStringLiteral("tanggal"));
    s.operatorId = r.integer(QStringLiteral("idoperator"));
    s.kasir = r.text(QStringLiteral("kasir"));
    s.shift = r.integer(QStringLiteral("shift"));
    s.jamMulai = r.time(QStringLiteral("jammulai"));
    s.jamSelesai = r.time(QStringLiteral("jamselesai"));
    s.modal = r.money(QStringLiteral("modal"));
    s.totalPenjualan = r.money(QStringLiteral("totalpenjualan"));
    s.uangKredit = r.money(QStringLiteral("uang_kredit"));
    s.uangKonsi = r.money(QStringLiteral("uang_konsi"));
    s.pengeluaran = r.money(QStringLiteral("pengeluaran"));
    s.selisih = r.money(QStringLiteral("selisih"));
    s.diskonNota = r.money(QStringLiteral("diskon_nota"));
    s.diskonBrg = r.money(QStringLiteral("diskon_brg"));
    s.nilaiHpp = r.money(QStringLiteral("nilai_hpp"));
    s.uangDrawer = r.money(QStringLiteral("uangdalamdrawer"));
    return s;
}

// Both marks must be unset. A deposit sets only posted_kas, which is enough to take the shift off
// the list. The condition must agree with the one in markPlace(), or a listed shift would be
// refused on saving.
QString shiftPending() { return pending(QStringLiteral("k.posted_kas")) + QStringLiteral(" AND ") + pending(QStringLiteral("k.posted_gl")); }

// How each kind of return is listed: its table, its party, the action that pays money and
// its date and amount columns.
struct ReturnKind {
    QString table;
    QString party;
    // The column has this name in the return table and in the party table; the join uses it on
    // both sides.
    QString partyKey;
    int moneyAction;
    QString dateColumn;
    QString amountColumn;
};

ReturnKind purchaseReturns(const core::DbContext &db)
{
    // tindakan 2: "Uang Kembali".
    return {db.names().Tbl_G10_returnbeli, db.names().Tbl_G3_supplier, QStringLiteral("idsupplier"), 2,
            QStringLiteral("tglreturn"), QStringLiteral("totalreturn1")};
}

ReturnKind salesReturns(const core::DbContext &db)
{
    // tindakan 1: "Kembalikan Uang".
    return {db.names().Tbl_G10_returnjual, db.names().Tbl_G4_pembeli_1, QStringLiteral("idpembeli"), 1,
            QStringLiteral("tgljual"), QStringLiteral("totaljual2")};
}

QList<PendingReturn> pendingReturns(const core::DbContext &db, const ReturnKind &k)
{
    // The date and amount columns differ between the two return tables, so they are aliased to
    // tanggal and uangretur and one loop reads both. The left join keeps a return whose supplier
    // or customer is missing.
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.noreturn, r.%1 AS tanggal, r.hari, r.jam, r.%2 AS uangretur, r.memotindakan, "
                                         "r.nota, p.kode, p.nama FROM %3 r LEFT JOIN %4 p ON p.%5 = r.%5 "
                                         "WHERE r.tindakan = ? AND %6 ORDER BY r.noreturn")
                              .arg(k.dateColumn, k.amountColumn, k.table, k.party, k.partyKey, pending(QStringLiteral("r.adminproses"))),
                          {k.moneyAction});
    QList<PendingReturn> rows;
    RowReader r(q);
    while (r.next()) {
        PendingReturn p;
        p.noreturn = r.int64(QStringLiteral("noreturn"));
        p.tanggal = r.date(QStringLiteral("tanggal"));
        p.hari = r.text(QStringLiteral("hari"));
        p.jam = r.time(QStringLiteral("jam"));
        p.uangRetur = r.money(QStringLiteral("uangretur"));
        p.memo = r.text(QStringLiteral("memotindakan"));
        p.nota = r.text(QStringLiteral("nota"));
        p.kode = r.text(QStringLiteral("kode"));
        p.nama = r.text(QStringLiteral("nama"));
        rows << p;
    }
    return rows;
}

// Where a source list keeps its processed mark.
struct MarkPlace {
    QString table;
    QString key;
    // The order matters: saveCashForm() sets only the first column, while markProcessed() sets
    // them all.
    QStringList flags;            // every column the mark sets
    QString pendingWhere;         // the rows still pending
};

MarkPlace markPlace(const core::DbContext &db, SourceList list)
{
    // The conditions here carry no table alias, because they go into selects and updates on a
    // single table. The listing queries use aliases and build their own.
    const schema::TableNames &n = db.names();
    switch (list) {
    case SourceList::Shifts:
        return {n.Tbl_G9_kas, QStringLiteral("idtransaksi"), {QStringLiteral("posted_kas"), QStringLiteral("posted_gl")},
                pending(QStringLiteral("posted_kas")) + QStringLiteral(" AND ") + pending(QStringLiteral("posted_gl"))};
    case SourceList::PurchaseReturns:
        return {n.Tbl_G10_returnbeli, QStringLiteral("noreturn"), {QStringLiteral("adminproses")},
                pending(QStringLiteral("adminproses"))};
    case SourceList::SalesReturns:
        return {n.Tbl_G10_returnjual, QStringLiteral("noreturn"), {QStringLiteral("adminproses")},
                pending(QStringLiteral("adminproses"))};
    case SourceList::Purchases:
        break;
    }
    // Purchases leave the switch and end here, so every path returns a place.
    return {n.Tbl_G7_beli, QStringLiteral("idpembelian"), {QStringLiteral("posted_admin")}, pending(QStringLiteral("posted_admin"))};
}

// Holds the pending row `key` of the list until the commit; false when it is not pending
// (booked or marked by another workstation, or gone).
bool holdPending(const core::DbContext &db, SourceList list, qint64 key)
{
    // The pending condition is tested by the same statement that takes the lock. When two
    // workstations book the same shift, the second one waits, then finds the mark set and gets no
    // row. The caller must be in a transaction, or the hold would not last until its writes.
    const MarkPlace p = markPlace(db, list);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND %3%4").arg(p.key, p.table, p.pendingWhere, db.dialect().forUpdate()),
                          {key});
    return q.next();
}

// Sets the list's mark on row `key` (0: on every pending row).
void setMark(const core::DbContext &db, SourceList list, qint64 key, const QStringList &flags)
{
    // For shift 12 with both flags this builds "SET posted_kas = ?, posted_gl = ? WHERE
    // idtransaksi = ?" and binds true, true, 12.
    const MarkPlace p = markPlace(db, list);
    QStringList sets;
    for (const QString &f : flags)
        sets << f + QStringLiteral(" = ?");
    // The flag values are bound first and the key after them, in the order of the placeholders.
    QVariantList values;
    for (qsizetype i = 0; i < flags.size(); ++i)
        values << true;
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(p.table, sets.join(QStringLiteral(", ")));
    // With a key the mark is set without asking whether the row is pending; saveCashForm() has
    // already held it, and setting a mark twice changes nothing.
    if (key != 0) {
        sql += p.key + QStringLiteral(" = ?");
        values << key;
    } else {
        // This condition has no placeholder, so only the flag values are bound. Rows that are
        // already marked are left untouched.
        sql += p.pendingWhere;
    }
    db.exec(sql, values);
}

int glsettingValue(const core::DbContext &db, const QString &column)
{
    // The column name becomes part of the SQL text, so callers pass literals from the code. The
    // first row found answers; no row or a null value gives 0, which the callers take as not set.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2").arg(column, db.names().Tbl_glsetting));
    return q.next() ? q.value(0).toInt() : 0;
}

// The ids a save books on, read from the settings; the first one missing refuses the save.
class Ids {
public:
    explicit Ids(const core::DbContext &db) : m_db(db) {}
    int role(Role role)
    {
        // Once one id is missing, later lookups return 0 without a query. Callers can therefore
        // build complete row lists and journals first and ask refusal() once at the end, and the
        // text shown names the first missing id rather than the last.
        if (!m_refusal.ok())
            return 0;
        const RoleValue v = postingRole(m_db, role);
        if (!v.ok())
            m_refusal = v.refusal;
        return v.id;
    }
    int setting(const QString &column)
    {
        if (!m_refusal.ok())
            return 0;
        const int id = glsettingValue(m_db, column);
        // No setting can name an account or category of 0 or below, so such a value is reported
        // like an empty one.
        if (id <= 0)
            m_refusal = SaveResult::refusal(settingNotSetText(column));
        return id;
    }
    const SaveResult &refusal() const { return m_refusal; }

private:
    // Only a reference is kept, so the context must outlive this object.
    const core::DbContext &m_db;
    SaveResult m_refusal = SaveResult::saved();
};

// The admin shop's row of a posting kind, with what every row of the save shares.
struct FlowRow {
    FlowRow(QString n, const Money &j, int c, int a, bool out = false)
        : nama(std::move(n)), jumlah(j), category(c), account(a), moneyOut(out)
    {
    }
    QString nama;
    Money jumlah;
    int category = 0;
    int account = 0;
    bool moneyOut = false;
    bool kreditJual = false;
    bool kreditKonsi = false;
    bool jurnalHpp = false;
    QString keterangan;           // empty: the form's description
};

void writeFlow(const core::DbContext &db, const CashFormEntry &e, qint64 idtrans, const FlowRow &f)
{
    // Date, time and operator are the form's, so all rows of a save agree. idTrans ties the row to
    // the cash-book row, which is how a later take-back or change of that row finds it. The
    // purchase-credit and loan flags keep their default of false.
    CashFlowRow row;
    row.tanggal = e.tanggal;
    row.pukul = e.jam;
    row.namaPoskas = f.nama;
    row.keterangan = f.keterangan.isEmpty() ? e.keterangan : f.keterangan;
    row.moneyOut = f.moneyOut;
    row.jumlah = f.jumlah;
    row.idTrans = idtrans;
    row.category = f.category;
    row.counterAccount = f.account;
    row.operatorId = e.operatorId;
    row.kreditJual = f.kreditJual;
    row.kreditKonsi = f.kreditKonsi;
    row.jurnalHpp = f.jurnalHpp;
    writeCashFlow(db, row);
}

// The shift's credit, consignment and cost-of-goods rows, which the credit and admin-shop
// journals turn into journals later, on either side.
QList<FlowRow> laterJournaledRows(Ids &ids, const PendingShift &s, bool labelled)
{
    // The cost-of-goods row is added unconditionally and at the end, so the list is never empty;
    // depositRows() relies on finding it with last(). `labelled` gives each row its own text
    // naming the cashier; without it the rows take over the form's description.
    QList<FlowRow> rows;
    const QString kasir = s.kasir;
    // The roles are looked up only when there is an amount, so a shop without credit sales can
    // save a deposit with these roles unset. The consignment block below works the same way.
    if (s.uangKredit > Money()) {
        FlowRow r{QStringLiteral("Penjualan Kredit"), s.uangKredit, ids.role(Role::CategoryCreditSales),
                  ids.role(Role::NonCashSales)};
        r.kreditJual = true;
        if (labelled)
            r.keterangan = QStringLiteral("Kredit, Kasir ") + kasir;
        rows << r;
    }
    if (s.uangKonsi > Money()) {
        FlowRow r{QStringLiteral("Penjualan Konsinyasi"), s.uangKonsi, ids.role(Role::CategoryConsignmentSales),
                  ids.role(Role::NonCashSales)};
        // A consignment row carries both flags, a plain credit row only kreditJual; a reader that
        // wants credit sales alone has to exclude kreditKonsi.
        r.kreditJual = true;
        r.kreditKonsi = true;
        if (labelled)
            r.keterangan = QStringLiteral("Konsinyasi, Kasir ") + kasir;
        rows << r;
    }
    // Written even when nilaiHpp is 0, so its two roles must be set for every deposit.
    FlowRow hpp{QStringLiteral("Harga Pokok Penjualan"), s.nilaiHpp, ids.role(Role::CategoryCostOfGoodsSold),
                ids.role(Role::CostOfGoodsSold)};
    hpp.jurnalHpp = true;
    if (labelled)
        hpp.keterangan = QStringLiteral("HPP Kasir ") + kasir;
    rows << hpp;
    return rows;
}

// The rows of a cashier deposit on the admin-shop side, in their order.
QList<FlowRow> depositRows(Ids &ids, const PendingShift &s)
{
    // Unlike the credit and consignment rows, the rows listed here and below are written even when
    // their amount is 0, so their roles and settings are needed for each deposit.
    QList<FlowRow> rows{
        {QStringLiteral("Modal"), s.modal, ids.setting(QStringLiteral("kas_uang_kasir")), ids.setting(QStringLiteral("id_modal_kas"))},
        {QStringLiteral("Penjualan"), s.totalPenjualan, ids.role(Role::CategoryCashSales), ids.role(Role::CashSales)},
    };
    // The credit and consignment rows go in the middle and the cost-of-goods row at the very end.
    // A shift with credit but no consignment gives eight rows: Modal, Penjualan, Penjualan Kredit,
    // Pengeluaran, the drawer difference, the two discounts and Harga Pokok Penjualan.
    const QList<FlowRow> later = laterJournaledRows(ids, s, false);
    for (const FlowRow &r : later)
        if (!r.jurnalHpp)
            rows << r;
    rows << FlowRow{QStringLiteral("Pengeluaran"), s.pengeluaran, ids.role(Role::CategoryOtherExpenses), ids.role(Role::OtherExpenses)}
         << FlowRow{QStringLiteral("Selisih Omset dan Uang Cahsdrawer"), s.selisih, ids.role(Role::CategoryDrawerSurplus),
                    ids.role(Role::DrawerSurplus)}
         << FlowRow{QStringLiteral("Diskon Nota"), s.diskonNota, ids.role(Role::CategorySalesDiscount), ids.role(Role::SalesDiscount)}
         << FlowRow{QStringLiteral("Diskon Barang"), s.diskonBrg, ids.role(Role::CategorySalesDiscount), ids.role(Role::SalesDiscount)}
         << later.last();
    return rows;
}

// The one row of the other admin-shop modes.
FlowRow singleRow(Ids &ids, Source source, const Money &jumlah)
{
    // The last argument marks money going out: it is set for a purchase, a sales refund and
    // cashier capital, and left false for a purchase refund, which brings money in. Deposits do
    // not come here, as saveCashForm() sends them to depositRows().
    switch (source) {
    case Source::PurchaseReturnRefund:
        return {QStringLiteral("Uang Retur Beli"), jumlah, ids.role(Role::CategoryPurchaseReturn), ledgerid::Inventory};
    case Source::CashPurchase:
        return {QStringLiteral("Pembelian"), jumlah, ids.role(Role::CategoryCashPurchase), ids.role(Role::Inventory), true};
    case Source::SalesReturnRefund:
        return {QStringLiteral("Uang Retur Jual"), jumlah, ids.role(Role::CategorySalesReturn), ledgerid::SalesReturns, true};
    default:
        break;
    }
    // Reached by each source without a case above; its ids come from the settings row instead of
    // the posting roles.
    return {QStringLiteral("Modal Kasir"), jumlah, ids.setting(QStringLiteral("kas_modal")), ids.setting(QStringLiteral("idkasjual")),
            true};
}

// A null label has two meanings in journalOf(): with account 0 the line only holds a place and is
// skipped, with an account it gets the inventory text made from the description.
struct Line {
    const char *label;
    int account;
    Money amount;
};

// The journal of a ledger mode.
ledger::JournalDraft journalOf(Ids &ids, const CashFormEntry &e, const PendingShift &shift)
{
    ledger::JournalDraft d;
    // The source alone decides between a cash-in and a cash-out journal; the direction of the
    // chosen category plays no part here.
    const bool in = e.context.source == Source::CashierTakings || e.context.source == Source::PurchaseReturnRefund;
    d.transtype = in ? ledger::KindCashIn : ledger::KindCashOut;
    d.keterangan = e.keterangan;
    d.nota = e.nota;
    d.memo = e.memo;
    d.tanggal = e.tanggal;
    // Year and period follow the date of the entry, not the day it is saved, so a backdated entry
    // goes to the period of its date.
    d.gltahun = e.tanggal.year();
    d.glperiode = e.tanggal.month();
    d.idtrans = 1;
    d.dayTimeWeek = true;
    d.jam = e.jam;
    d.urut = 1;
    d.labelledLines = true;
    QList<Line> lines;
    switch (e.context.source) {
    case Source::CashierTakings:
        // The money goes where its cash-book row goes: the chosen cash account.
        lines << Line{"Penjualan Tunai(Uang Kasir)", e.cashAccount, e.jumlah};
        if (shift.modal > Money())
            lines << Line{"Modal Awal Kasir", ledgerid::CashierCapital, -shift.modal};
        else
            lines << Line{nullptr, 0, {}};
        // The drawer money includes the opening capital, so only the rest counts as sales. With
        // 1,500,000 deposited and 500,000 capital the lines are 1,500,000, -500,000 and
        // -1,000,000, which sum to 0.
        lines << Line{"Penjualan Tunai", ids.role(Role::CashSales), -(e.jumlah - shift.modal)};
        break;
    case Source::PurchaseReturnRefund:
        lines << Line{"Kas-Bank Masuk", e.cashAccount, e.jumlah} << Line{"Kas-Bank Retur Beli", ledgerid::Inventory, -e.jumlah};
        break;
    case Source::CashPurchase:
        // The inventory line has no fixed label because its text contains the description; the
        // loop below fills it in.
        lines << Line{nullptr, ids.role(Role::Inventory), e.jumlah} << Line{"Pembelian Tunai", e.cashAccount, -e.jumlah};
        break;
    default:
        lines << Line{"Retur Penjualan", ledgerid::SalesReturns, e.jumlah}
              << Line{"Kas-Bank Retur Jual", e.cashAccount, -e.jumlah};
        break;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &l = lines.at(i);
        // A purchase whose inventory role is missing also looks like an empty line here, but `ids`
        // then holds a refusal and saveCashForm() drops the draft before writing.
        if (l.account == 0 && !l.label)
            continue;
        const QString label = l.label ? QString::fromUtf8(l.label) : QStringLiteral("Persediaan,") + e.keterangan;
        d.lines << ledger::JournalLine{int(i) + 1, l.account, l.amount, label};
    }
    return d;
}

// `category` is the row as found in the database, not the id typed in the form, so an unknown id
// is refused here. The checks run in sequence and the first one that fails sets the message and
// the focus.
SaveResult checkEntry(const CashFormEntry &e, const CategoryChoice &category)
{
    if (category.id == 0 || category.nama.isEmpty())
        return SaveResult::refusal(QStringLiteral("Perkiraan belum diisi"), FocusCashPos);
    if (e.keterangan.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusCashText);
    // Negative amounts are refused as well as 0: the direction is carried separately, and
    // postCash() expects a positive amount.
    if (e.jumlah <= Money())
        return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusCashAmount);
    // Every cash-book row belongs to an account's balance.
    if (e.cashAccount == 0)
        return SaveResult::refusal(QStringLiteral("Perkiraan Kas belum diisi"), FocusCashAccountBox);
    return SaveResult::saved();
}

// The source rows a save marks, each once.
struct Mark {
    SourceList list;
    qint64 key;
    // Needed by contains() in marksOf().
    bool operator==(const Mark &) const = default;
};

QList<Mark> marksOf(const CashFormEntry &e, const CategoryChoice &category)
{
    QList<Mark> marks;
    // Key 0 means nothing was picked. The duplicate test matters when a purchase refund is also
    // booked on the category "Retur Beli": both the mode and the category name then ask for the
    // same return, which should be held and marked once.
    const auto add = [&](SourceList list, qint64 key) {
        if (key != 0 && !marks.contains(Mark{list, key}))
            marks << Mark{list, key};
    };
    switch (e.context.source) {
    case Source::CashierTakings:
        add(SourceList::Shifts, e.shift);
        break;
    case Source::PurchaseReturnRefund:
        add(SourceList::PurchaseReturns, e.purchaseReturn);
        break;
    case Source::CashPurchase:
        add(SourceList::Purchases, e.purchase);
        break;
    case Source::SalesReturnRefund:
        add(SourceList::SalesReturns, e.salesReturn);
        break;
    default:
        break;
    }
    // A return picked and booked on the return category is processed in any mode.
    if (category.nama == QLatin1String("Retur Beli"))
        add(SourceList::PurchaseReturns, e.purchaseReturn);
    // Both tests compare the exact stored name, so renaming one of these categories in the editor
    // ends this extra marking.
    if (category.nama == QLatin1String("Retur Jual"))
        add(SourceList::SalesReturns, e.salesReturn);
    return marks;
}

PendingShift heldShift(const core::DbContext &db, qint64 id)
{
    // Looks by id alone, without the pending test, because holdPending() has already made that
    // test in the same transaction.
    QSqlQuery q = db.exec(shiftSelect(db) + QStringLiteral("WHERE k.idtransaksi = ?"), {id});
    RowReader r(q);
    return r.next() ? readShift(r) : PendingShift{};
}

} // namespace

QList<PendingShift> pendingShifts(const core::DbContext &db)
{
    QSqlQuery q = db.exec(shiftSelect(db) + QStringLiteral("WHERE ") + shiftPending() + QStringLiteral(" ORDER BY k.idtransaksi"));
    QList<PendingShift> rows;
    RowReader r(q);
    while (r.next())
        rows << readShift(r);
    return rows;
}

QList<PendingReturn> pendingPurchaseReturns(const core::DbContext &db) { return pendingReturns(db, purchaseReturns(db)); }
QList<PendingReturn> pendingSalesReturns(const core::DbContext &db) { return pendingReturns(db, salesReturns(db)); }

QList<PendingPurchase> pendingCashPurchases(const core::DbContext &db)
{
    // Only purchases with something paid are listed; one bought wholly on credit moved no cash. A
    // missing supplier leaves the name empty but keeps the purchase.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.idpembelian, b.tglbeli, b.hari, b.jam, b.nobeli, b.bayar, s.nama FROM %1 b "
                                         "LEFT JOIN %2 s ON s.idsupplier = b.idsupplier WHERE b.bayar > 0 AND %3 "
                                         "ORDER BY b.idpembelian")
                              .arg(db.names().Tbl_G7_beli, db.names().Tbl_G3_supplier, pending(QStringLiteral("b.posted_admin"))));
    QList<PendingPurchase> rows;
    RowReader r(q);
    while (r.next()) {
        PendingPurchase p;
        p.id = r.int64(QStringLiteral("idpembelian"));
        p.tanggal = r.date(QStringLiteral("tglbeli"));
        p.hari = r.text(QStringLiteral("hari"));
        p.jam = r.time(QStringLiteral("jam"));
        p.nobeli = r.text(QStringLiteral("nobeli"));
        p.bayar = r.money(QStringLiteral("bayar"));
        p.supplier = r.text(QStringLiteral("nama"));
        rows << p;
    }
    return rows;
}

QByteArray cashierPhoto(const core::DbContext &db, int operatorId)
{
    // An operator without a photo row gives an empty array.
    return db.scalar(QStringLiteral("SELECT foto FROM %1 WHERE idanggota = ?").arg(db.names().Tbl_G2_anggotafoto), {operatorId})
        .toByteArray();
}

SaveResult markProcessed(core::DbContext db, SourceList list, qint64 key)
{
    // Takes rows off the list without booking any cash. All flags are set, so a shift gets
    // posted_gl as well, which a deposit leaves unset. Key 0 clears the whole list.
    return runSave(db, rights::command::CashBook, [&] {
        setMark(db, list, key, markPlace(db, list).flags);
        return SaveResult::saved();
    });
}

QList<CategoryChoice> visibleCategoriesOf(const core::DbContext &db, int classNumber)
{
    QString sql = QStringLiteral("SELECT idperkiraan, kode, nama, tipe, tipeakun, tipeakun2 FROM %1 WHERE COALESCE(tampil, 1) = 1")
                      .arg(db.names().Tbl_G9_perkiraan);
    QVariantList values;
    // 0 or a negative number asks for every class.
    if (classNumber > 0) {
        sql += QStringLiteral(" AND tipeakun2 = ?");
        values << classNumber;
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY tipe, kode"), values);
    QList<CategoryChoice> rows;
    RowReader r(q);
    while (r.next())
        rows << CategoryChoice{r.integer(QStringLiteral("idperkiraan")), r.text(QStringLiteral("kode")), r.text(QStringLiteral("nama")),
                               r.text(QStringLiteral("tipe")), r.text(QStringLiteral("tipeakun")), r.integer(QStringLiteral("tipeakun2"))};
    return rows;
}

CategoryChoice categoryById(const core::DbContext &db, int id)
{
    // Hidden categories are found too, so a default category from the settings still works after
    // it was hidden. An unknown id gives an empty choice, which checkEntry() refuses.
    QSqlQuery q = db.exec(QStringLiteral("SELECT idperkiraan, kode, nama, tipe, tipeakun, tipeakun2 FROM %1 WHERE idperkiraan = ?")
                              .arg(db.names().Tbl_G9_perkiraan),
                          {id});
    RowReader r(q);
    if (!r.next())
        return {};
    return {r.integer(QStringLiteral("idperkiraan")), r.text(QStringLiteral("kode")), r.text(QStringLiteral("nama")),
            r.text(QStringLiteral("tipe")), r.text(QStringLiteral("tipeakun")), r.integer(QStringLiteral("tipeakun2"))};
}

CashFormPick pickShift(const core::DbContext &db, const PendingShift &s)
{
    CashFormPick p;
    // Class 4 is "Pendapatan" in categoryClasses().
    p.classNumber = 4;
    // The proposal is the money in the drawer, not the sales total; journalOf() later splits the
    // opening capital off again.
    p.jumlah = s.uangDrawer;
    p.keterangan = QStringLiteral("Setoran Kasir,") + s.kasir;
    p.category = glsettingValue(db, QStringLiteral("ct_jual_tunai"));
    p.memo = QStringList{s.tanggal.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Shif ") + QString::number(s.shift),
                         QStringLiteral("Mulai ") + s.jamMulai.toString(QStringLiteral("HH:mm:ss")),
                         QStringLiteral("Selesai ") + s.jamSelesai.toString(QStringLiteral("HH:mm:ss"))}
                 .join(QLatin1Char('\n'));
    return p;
}

namespace {

// A refund picked from a return list: the description, the default category and the memo
// name the party.
CashFormPick pickReturn(const core::DbContext &db, const PendingReturn &r, const QString &text, const char *category,
                        const QString &party)
{
    // `category` is the name of a settings column that holds the default category's id, not a
    // category name. An unset column proposes 0, and the user then has to choose one before
    // saving.
    CashFormPick p;
    p.jumlah = r.uangRetur;
    p.keterangan = text + r.nama;
    p.category = glsettingValue(db, QString::fromLatin1(category));
    p.memo = party + r.nama + QLatin1Char('\n') + QStringLiteral("Nota Retur : ") + r.nota;
    return p;
}

} // namespace

CashFormPick pickPurchaseReturn(const core::DbContext &db, const PendingReturn &r)
{
    return pickReturn(db, r, QStringLiteral("Uang Retur Beli "), "ct_retur_beli", QStringLiteral("Supplier : "));
}

CashFormPick pickSalesReturn(const core::DbContext &db, const PendingReturn &r)
{
    return pickReturn(db, r, QStringLiteral("Uang Retur Jual ,"), "ct_retur_jual", QStringLiteral("Pelanggan : "));
}

CashFormPick pickPurchase(const core::DbContext &db, const PendingPurchase &b)
{
    CashFormPick p;
    p.jumlah = b.bayar;
    // The cash book keeps 40 characters of this. "Beli Tunai," takes 11, so with a purchase number
    // of 8 characters and the comma after it, 20 are left for the supplier; the memo carries the
    // full name.
    p.keterangan = QStringLiteral("Beli Tunai,") + b.nobeli + QLatin1Char(',') + b.supplier;
    p.category = glsettingValue(db, QStringLiteral("ct_beli_tunai"));
    p.memo = QStringList{QStringLiteral("Tanggal ") + b.tanggal.toString(QStringLiteral("dd/MM/yyyy")),
                         QStringLiteral("Jam ") + b.jam.toString(QStringLiteral("HH:mm:ss")), QStringLiteral("Shif "),
                         QStringLiteral("Nota Beli ") + b.nobeli, QStringLiteral("Supplier ") + b.supplier}
                 .join(QLatin1Char('\n'));
    return p;
}

CashFormPick pickCapital(const core::DbContext &db)
{
    CashFormPick p;
    // Takes the operator with the lowest id as a starting text. No amount is proposed, so the user
    // has to enter one before checkEntry() lets the save through.
    const QString first = db.scalar(QStringLiteral("SELECT Nama FROM %1 ORDER BY IDOperator").arg(db.names().Tbl_G1_op)).toString();
    p.keterangan = QStringLiteral("Modal Kasir ") + first;
    p.category = glsettingValue(db, QStringLiteral("kas_modal"));
    return p;
}

CashFormSaved saveCashForm(core::DbContext db, const CashFormEntry &e, const QString &prefix)
{
    CashFormSaved out;
    out.save = runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        // Each run of this step starts from an empty result, so no id from an earlier run can
        // remain in it.
        out = CashFormSaved{};
        const CategoryChoice category = categoryById(db, e.category);
        const SaveResult checked = checkEntry(e, category);
        if (!checked.ok())
            return checked;

        // The picked records, held until the commit: a record booked elsewhere since it was
        // listed refuses the save before anything is written.
        const QList<Mark> marks = marksOf(e, category);
        for (const Mark &m : marks)
            if (!holdPending(db, m.list, m.key))
                return SaveResult::refusal(SourceTakenText);
        // A deposit is a shift's takings: without a shift it would book money of no shift.
        const bool takings = e.context.source == Source::CashierTakings && e.context.side != Side::None;
        if (takings && e.shift == 0)
            return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusCashShift);
        // Read after the hold, so the amounts booked are those stored now and not those shown when
        // the list was loaded. In other modes the shift stays empty and is not used.
        const PendingShift shift = takings ? heldShift(db, e.shift) : PendingShift{};

        // The accounts and categories of the rows, all read before anything is written.
        Ids ids(db);
        QList<FlowRow> flows;
        ledger::JournalDraft journal;
        // The side decides what accompanies the cash-book row: the admin shop gets cash-flow rows,
        // the ledger gets a journal and, for a deposit, the rows journaled later. With Side::None
        // the cash-book row stands alone.
        if (e.context.side == Side::AdminShop)
            flows = takings ? depositRows(ids, shift) : QList<FlowRow>{singleRow(ids, e.context.source, e.jumlah)};
        if (e.context.side == Side::Ledger) {
            journal = journalOf(ids, e, shift);
            if (takings)
                flows = laterJournaledRows(ids, shift, true);
        }
        // One check covers all the lookups above, so an unset role or setting refuses the save
        // while nothing has been written yet.
        if (!ids.refusal().ok())
            return ids.refusal();

        CashMovement m;
        m.context = e.context;
        m.account = e.cashAccount;
        // The direction comes from the category, not from the source. Only the exact text "Keluar"
        // books money out; anything else counts as money in.
        m.direction = category.tipe == QLatin1String("Keluar") ? Direction::Out : Direction::In;
        m.amount = e.jumlah;
        m.tanggal = e.tanggal;
        // Cut here because the column is narrower than the form's text.
        m.keterangan = e.keterangan.left(CashBookTextWidth);
        m.category = category.id;
        m.tipeakun = category.tipeakun.left(ClassWidth);
        m.jam = e.jam;
        m.operatorId = e.operatorId;
        m.lembar13 = Money();
        // Comes before the journal and the cash-flow rows because the latter need the new idtrans.
        // From here on the account's balance row is held until the transaction ends.
        out.cash = postCash(db, m);

        if (e.context.side == Side::Ledger) {
            // A refusal at this point comes after the cash-book row was written, so the step
            // relies on runSave() not committing a refused result.
            const ledger::WrittenJournal w = ledger::writeJournal(db, journal, prefix);
            if (!w.ok())
                return SaveResult::refusal(w.refusal, FocusCashAmount);
            out.idjv = w.idjv;
            out.nomorjv = w.nomorjv;
        }
        for (const FlowRow &f : flows)
            writeFlow(db, e, out.cash.idtrans, f);
        // A deposit marks its shift deposited (posted_kas) on either side; the marks of the
        // lists' "do not show again" set both flags.
        for (const Mark &mark : marks)
            setMark(db, mark.list, mark.key, {markPlace(db, mark.list).flags.first()});
        return SaveResult::saved(out.cash.idtrans);
    });
    // When the save did not go through, `out` may still hold ids and balances of rows that do not
    // exist. Everything except the refusal is cleared; it is copied first because the reset would
    // wipe it too.
    if (!out.save.ok()) {
        const SaveResult kept = out.save;
        out = CashFormSaved{};
        out.save = kept;
    }
    return out;
}

// Only looks at the counter. Another workstation may book a journal in the meantime, so the id a
// save really received is the idjv in its CashFormSaved.
qint64 nextJournalId(const core::DbContext &db) { return core::Counters(db).peek(core::Counter::Journal); }

} // namespace journals
