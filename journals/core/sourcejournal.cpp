/*
 * Turns rows that still wait for the ledger into one journal and marks them as posted.
 * sourceKindInfo() gives a kind's texts and flags, sourceOf() its tables, conditions and amounts;
 * listing and saving both build their SQL from the latter, so they follow one rule. listSource()
 * gives rows and totals for display, and saveSourceJournal() takes their ids, reads them again,
 * writes the journal and sets the flag that ends their waiting. Credit purchases take a longer
 * way: openDebts() lists them, postDebts() marks them and enters their sums in the cash book,
 * where the CreditPurchases kind picks them up.
 */
#include "journals/core/sourcejournal.h"

#include "journals/core/cashflow.h"
#include "journals/core/postingroles.h"

#include "schema/ledgerids.h"

#include "shell/core/batchrows.h"
#include "shell/core/datetexts.h"
#include "shell/core/helpers.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QSqlRecord>

namespace journals {

// One text serves three cases: a row no longer found on re-reading, a row the mark no longer
// reaches, and a purchase already posted. In all three the list on show is out of date.
const QString SourceChangedText =
    QStringLiteral("Sebagian data sudah dijurnal dari komputer lain, tampilkan data lagi");

namespace {

// A NULL flag counts as not set, so such a row still waits; a plain `= 0` would silently leave it
// out. The column arrives with its alias prefix, or bare for an UPDATE.
QString notSet(const QString &column) { return QStringLiteral("COALESCE(%1, 0) = 0").arg(column); }
QString isSet(const QString &column) { return QStringLiteral("COALESCE(%1, 0) = 1").arg(column); }

// The second text of a pair is the name under which listSource() stores the value in
// SourceRow::fields, so it has to match a column or alias that sourceOf() selects for the kind.
QList<GridColumn> cols(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<GridColumn> c;
    for (const auto &[title, field] : list)
        c.append({QString::fromUtf8(title), QString::fromUtf8(field)});
    return c;
}

// The fields are the aliases of the cash-book select in sourceOf(): `masuk` is jumlah_rp there and
// `jam` is pukul. Renaming an alias there empties the column here.
const QList<GridColumn> &cashBookColumns()
{
    static const QList<GridColumn> c = cols({{"Pos Perkiraan", "pos_perkiraan"},
                                            {"Keterangan", "keterangan"},
                                            {"Tanggal", "tanggal"},
                                            {"Pukul", "jam"},
                                            {"Jumlah", "masuk"},
                                            {"Operator", "operator"},
                                            {"Kode Akun", "kodeakun"},
                                            {"Nama Akun", "namaakun"},
                                            {"Tipe Akun", "ket_akun"}});
    return c;
}

// The titles of price and value vary, but their fields stay harga_beli and nilai_beli. `qty` must
// be a column the kind selects: jml_opname comes only with stock counts, jml_rusak only with
// damaged and replacement rows.
QList<GridColumn> stockColumns(const char *price, const char *value, const char *qtyTitle, const char *qty)
{
    return cols({{"Tanggal", "tanggal"},
                 {"Pukul", "pukul"},
                 {"Kode Barang", "kode_barang"},
                 {"Nama Barang", "nama_barang"},
                 {"Kategori", "kategori"},
                 {"Satuan", "satuan"},
                 {price, "harga_beli"},
                 {value, "nilai_beli"},
                 {"Stok Lama", "jml_lama"},
                 {"Stok Baru", "jml_baru"},
                 {qtyTitle, qty},
                 {"Operator", "operator"}});
}

// The lines of purchase or sales returns, with the document they came from and its party.
QList<GridColumn> returnColumns(bool sales)
{
    // harga, tgldoc, tglreturn and pihak are aliases from sourceOf(), which levels out the
    // different column names of the two sides (hjual2 against hbeli2, for one). That is why only
    // titles depend on `sales` here.
    return cols({{"Item|Kode", "kode"},
                 {"Item|Nama Barang", "namabarang"},
                 {"Jumlah|Qty", "jml"},
                 {"Jumlah|Harga", "harga"},
                 {"Keterangan|Status Item", "ketdet"},
                 {"Keterangan|Status Nota", "keterangan_tindakan"},
                 {"Operator Retur", "operator"},
                 {sales ? "Periode Waktu|Tgl Jual" : "Periode Waktu|Tgl Beli", "tgldoc"},
                 {"Periode Waktu|Tgl  Retur", "tglreturn"},
                 {sales ? "Penjualan|Nota" : "Pembelian|Nota", "notadet"},
                 {sales ? "Penjualan|Pelanggan" : "Pembelian|Supplier", "pihak"}});
}

// sourceKindInfo() picks an entry by the numeric value of its kind, so the entries must stand in
// the order of the SourceKind enumerators. An entry out of place would give other kinds the wrong
// texts and flags.
QList<SourceKindInfo> buildInfos()
{
    const QList<GridColumn> rb = returnColumns(false);
    const QList<GridColumn> rj = returnColumns(true);
    const QList<GridColumn> hp = cols({{"Tanggal", "tglinput"},
                                       {"Pukul", "jaminput"},
                                       {"Nota Jual", "nojual"},
                                       {"Pelanggan", "pelanggan"},
                                       {"Barang Bonus", "barangbonus"},
                                       {"Nilai Belanja", "nilaibelanja"},
                                       {"Laba", "nilailaba"},
                                       {"Nilai Bonus", "nilaibonus"},
                                       {"Qty", "jml"}});
    const QList<GridColumn> hs = cols({{"idbonus", "idbonus"}, {"nojv", "nojv"}, {"postedgl", "postedgl"}, {"nilaibonus", "nilaibonus"}});
    const QString cashIn = QStringLiteral("Kas/Bank Masuk ");
    const QString cashOut = QStringLiteral("Kas/Bank Keluar ");
    const QString umum = QStringLiteral("Umum");
    using K = SourceKind;
    // The two flags closing a cash-book entry say that its rows come from the cash book and that
    // the user must name a cash or bank account. Cost, credit sales and credit purchases set only
    // the first, because their counter line takes its account from a role or from a row.
    return {
        {K::PurchaseReturn, "RB", "TfrmTambahJVRB", "Retur Barang Supplier", "Tampilkan Barang Retur", "Retur Pembelian", umum, rb,
         "ketdet"},
        {K::SalesReturn, "RJ", "TfrmTambahJVRJ", "Retur Barang Pelanggan", "Tampilkan Barang Retur", "HPP Retur Penjualan", umum, rj,
         "ketdet"},
        {K::SupplierBonus, "HS", "TfrmTambahJVHS", "Barang Hadiah Supplier", "Tampilkan Barang Bonus Supplier", "Hadiah Supplier", umum,
         hs, {}},
        {K::CustomerGift, "HP", "TfrmTambahJVHP", "Barang Hadiah Pelanggan", "Tampilkan Barang Bonus Pelanggan", "Hadiah Pelanggan",
         umum, hp, "barangbonus"},
        {K::StockCount, "SO", "TfrmTambahJVSO", "Penyesuaian Stok", "Tampiilkan Barang Opname", "Penyesuiaan Stok", umum,
         stockColumns("Harga", "Total Harga", "Qty Opname", "jml_opname"), "kategori"},
        {K::Damaged, "BR", "TfrmTambahJVBR", "Barang Rusak", "Tampilkan Barang Rusak", "Barang Rusak", umum,
         stockColumns("Harga", "Total Harga", "Qty Rusak", "jml_rusak"), "kategori"},
        {K::PurchaseReplacement, "GRB", "TfrmTambahJVGRB", "Ganti Barang Retur Beli", "Tampilkan Barang", "GANTI BARANG RETUR BELI",
         umum, stockColumns("Harga Beli", "Nilai Beli", "Qty Rusak", "jml_rusak"), "kategori"},
        {K::SalesReplacement, "GRJ", "TfrmTambahJVGRJ", "Ganti Barang Retur Jual", "Tampilkan Barang", "GANTI BARANG RETUR JUAL",
         QStringLiteral("Re"), stockColumns("Harga", "Nilai Beli", "Qty Rusak", "jml_rusak"), "kategori"},
        {K::AdminCashIn, "1", "TfrmTambahJVADM", cashIn, "Tampilkan Data", "Proses Masuk Admin-Toko", cashIn, cashBookColumns(),
         "namaakun", true, true},
        {K::AdminCashOut, "10", "TfrmTambahJVADM", cashOut, "Tampilkan Kas Keluar", "Proses Keluar Admin-Toko", cashOut,
         cashBookColumns(), "namaakun", true, true},
        {K::AdminCost, "9", "TfrmTambahJVADM", umum, "Tampilkan Data", "Harga Pokok Penjualan", umum, cashBookColumns(), "namaakun",
         true, false},
        {K::CreditSales, "5", "TfrmTambahJVCR", "Penjualan Kredit & Konsinyasi", "Tampilkan Data", "Penjualan Kredit & Konsinyasi",
         umum, cashBookColumns(), "namaakun", true, false},
        {K::CreditPurchases, "23", "TfrmTambahJVCR", "Pembelian Kredit & Konsinyasi", "Tampilkan Data",
         "Pembelian Kredit & Konsinyasi", umum, cashBookColumns(), "namaakun", true, false},
    };
}

const QList<SourceKindInfo> &infos()
{
    static const QList<SourceKindInfo> all = buildInfos();
    return all;
}

// Where a kind's rows are and what they are worth. `pending` and the amounts are written over
// the table alias given, so the same condition serves the listing, the re-reading and the mark.
struct RowSource {
    QString table;
    QString key;
    // `p` is the alias prefix: "r." in the selects, empty in the UPDATE of the mark. The
    // re-reading and the mark run without `joins`, so the condition and the amounts may name only
    // columns of the row's own table.
    std::function<QString(const QString &p)> pending;
    std::function<QString(const QString &p)> amount;  // what a row adds to the total
    QString sale;           // column of the sales value, where the kind has one
    QString profit;
    QString display;        // the listed fields, over alias r
    QString joins;
};

// The args fill only the second literal, as .arg() binds before +. With p = "r." and idTrans = 1
// the result is "COALESCE(r.posted_gl, 0) = 0 AND r.id_trans = 1".
QString stockPending(const QString &p, int idTrans)
{
    return notSet(p + QStringLiteral("posted_gl")) + QStringLiteral(" AND %1id_trans = %2").arg(p).arg(idTrans);
}

// Deals the unposted rows of one table out to five kinds whose conditions exclude each other, so a
// row is never journaled under two of them. A money-in row with both kredit_jual and jurnal_hpp
// set goes to the credit sales, since the cost kind asks for kredit_jual unset.
QString cashBookPending(SourceKind kind, const QString &p)
{
    // The text ends in an open comparison that each case completes with 'Masuk' or 'Keluar'. A row
    // without a direction counts as money in, and rows of zero amount are left out, as they would
    // add empty lines to the journal.
    const QString base = notSet(p + QStringLiteral("posted_gl")) + QStringLiteral(" AND ") + p
                         + QStringLiteral("jumlah_rp <> 0 AND COALESCE(") + p + QStringLiteral("maskul, 'Masuk') = ");
    switch (kind) {
    case SourceKind::AdminCashIn:
        return base + QStringLiteral("'Masuk' AND ") + notSet(p + QStringLiteral("kredit_jual")) + QStringLiteral(" AND ")
               + notSet(p + QStringLiteral("jurnal_hpp"));
    case SourceKind::AdminCashOut:
        // The debts of credit purchases are money out too, but belong to the credit journal.
        return base + QStringLiteral("'Keluar' AND ") + notSet(p + QStringLiteral("kredit_jual")) + QStringLiteral(" AND ")
               + notSet(p + QStringLiteral("jurnal_hpp")) + QStringLiteral(" AND ") + notSet(p + QStringLiteral("kredit_beli"));
    case SourceKind::AdminCost:
        return base + QStringLiteral("'Masuk' AND ") + notSet(p + QStringLiteral("kredit_jual")) + QStringLiteral(" AND ")
               + isSet(p + QStringLiteral("jurnal_hpp"));
    case SourceKind::CreditSales:
        return base + QStringLiteral("'Masuk' AND ") + isSet(p + QStringLiteral("kredit_jual"));
    // Reached for CreditPurchases only: sourceOf() handles the goods kinds before it comes to the
    // cash book.
    default:
        return base + QStringLiteral("'Keluar' AND ") + isSet(p + QStringLiteral("kredit_beli"));
    }
}

QString money(const QString &p, const QString &column) { return QStringLiteral("COALESCE(%1%2, 0)").arg(p, column); }

// The functions stored in the result are called after this one has returned, so they capture by
// value; a reference to a local here would dangle. The pointer that `column` captures is good for
// the same reason: it points to a string literal, which lives as long as the program.
RowSource sourceOf(const core::DbContext &db, SourceKind kind)
{
    const schema::TableNames &n = db.names();
    const auto column = [](const char *c) { return [c](const QString &p) { return money(p, QString::fromLatin1(c)); }; };
    const QString stockDisplay = QStringLiteral(
        "r.tanggal, r.pukul, r.no_bukti, r.kode_barang, r.nama_barang, r.kategori, r.satuan, r.harga_beli, r.nilai_beli, "
        "r.jml_lama, r.jml_baru, o.Nama AS operator");
    const QString stockJoin = QStringLiteral(" LEFT JOIN %1 o ON r.id_operator_inv = o.IDOperator").arg(n.Tbl_G1_op);
    const QString damagedDisplay = stockDisplay + QStringLiteral(", r.jml_rusak, r.nama_rak, r.lokasi, r.nilai_jual");
    // Both sides of a return share this shape: detail row r, its return header j, and through j
    // the party s and the original document d. Only the table and column names change with
    // `sales`.
    const auto returns = [&](bool sales) {
        const QString header = sales ? n.Tbl_G10_returnjual : n.Tbl_G10_returnbeli;
        const QString party = sales ? n.Tbl_G4_pembeli_1 : n.Tbl_G3_supplier;
        const QString partyKey = sales ? QStringLiteral("idpembeli") : QStringLiteral("idsupplier");
        const QString doc = sales ? n.Tbl_G8_jual_1 : n.Tbl_G7_beli;
        const QString docKey = sales ? QStringLiteral("idpenjualan") : QStringLiteral("idpembelian");
        RowSource s;
        s.table = sales ? n.Tbl_G10_returnjualdetail : n.Tbl_G10_returnbelidetail;
        s.key = QStringLiteral("iddetail");
        s.pending = [](const QString &p) { return notSet(p + QStringLiteral("posted_gl_inv")); };
        if (sales) {
            // A sales return enters the journal at cost, which is the sales value less the profit:
            // hjual2 120 with laba_RJ 20 gives an amount of 100, while the listing also totals 120
            // as sale and 20 as profit. The difference stands without brackets, which is enough as
            // long as it is a select item by itself.
            s.amount = [](const QString &p) { return money(p, QStringLiteral("hjual2")) + QStringLiteral(" - ") + money(p, QStringLiteral("laba_RJ")); };
            s.sale = QStringLiteral("hjual2");
            s.profit = QStringLiteral("laba_RJ");
        } else {
            s.amount = [](const QString &p) { return money(p, QStringLiteral("hbeli2")); };
        }
        // For sales both dates come from a column called tgljual, once in the sale d and once in
        // the return header j; the aliases keep the two apart.
        s.display = QStringLiteral("b.kode, b.namabarang, r.jml, r.%1 AS harga, r.ketdet, j.keterangan_tindakan, o.Nama AS operator, "
                                   "d.%2 AS tgldoc, j.%3 AS tglreturn, r.notadet, s.nama AS pihak")
                        .arg(sales ? QStringLiteral("hjual2") : QStringLiteral("hbeli2"),
                             sales ? QStringLiteral("tgljual") : QStringLiteral("tglbeli"),
                             sales ? QStringLiteral("tgljual") : QStringLiteral("tglreturn"));
        // Left joins keep a row in the list when its item, party, operator or document is gone. An
        // inner join would hide a row that still waits.
        s.joins = QStringLiteral(" LEFT JOIN %1 b ON r.idbarang = b.idbarang LEFT JOIN %2 j ON r.noreturn = j.noreturn"
                                 " LEFT JOIN %3 s ON j.%4 = s.%4 LEFT JOIN %5 o ON j.idop = o.IDOperator"
                                 " LEFT JOIN %6 d ON j.%7 = d.%7")
                      .arg(n.Tbl_G5_barang, header, party, partyKey, n.Tbl_G1_op, doc, docKey);
        return s;
    };
    const auto stock = [&](const QString &table, const QString &key, std::function<QString(const QString &)> pending,
                           const QString &display) {
        RowSource s;
        s.table = table;
        s.key = key;
        s.pending = std::move(pending);
        s.amount = column("nilai_beli");
        s.display = display;
        s.joins = stockJoin;
        return s;
    };
    switch (kind) {
    case SourceKind::PurchaseReturn:
        return returns(false);
    case SourceKind::SalesReturn:
        return returns(true);
    case SourceKind::SupplierBonus:
    case SourceKind::CustomerGift: {
        RowSource s;
        s.table = kind == SourceKind::SupplierBonus ? n.Tbl_G3_bonus_supplier : n.Tbl_G4_bonus_pelanggan;
        s.key = QStringLiteral("idbonus");
        // The bonus tables spell their flag postedgl, without the underscore of the other tables.
        // markColumns() has to set the very column tested here, or the row would go on waiting
        // after its journal is written.
        s.pending = [](const QString &p) { return notSet(p + QStringLiteral("postedgl")); };
        s.amount = column("nilaibonus");
        s.display = QStringLiteral("r.*");
        return s;
    }
    case SourceKind::StockCount:
        return stock(n.Tbl_G5_barang_opname, QStringLiteral("id_opname"),
                     [](const QString &p) { return notSet(p + QStringLiteral("posted_gl")); },
                     stockDisplay + QStringLiteral(", r.jml_opname"));
    case SourceKind::Damaged:
    case SourceKind::PurchaseReplacement:
    case SourceKind::SalesReplacement: {
        // Damaged goods and the two replacements lie in one table and differ only by id_trans: 0,
        // 1 and 2 in the order of the test.
        const int idTrans = kind == SourceKind::Damaged ? 0 : kind == SourceKind::PurchaseReplacement ? 1 : 2;
        RowSource s = stock(n.Tbl_G5_barang_rusak, QStringLiteral("id_rusak"),
                         [idTrans](const QString &p) { return stockPending(p, idTrans); }, damagedDisplay);
        // A sales replacement needs two values in its journal, cost and sales value, so it alone
        // of the stock kinds names a sale column.
        if (kind == SourceKind::SalesReplacement)
            s.sale = QStringLiteral("nilai_jual");
        return s;
    }
    default: {
        RowSource s;
        s.table = n.Tbl_G9_cashflow;
        s.key = QStringLiteral("idcs");
        s.pending = [kind](const QString &p) { return cashBookPending(kind, p); };
        s.amount = column("jumlah_rp");
        s.display = QStringLiteral("p.nama AS pos_perkiraan, r.keterangan, r.tanggal, r.pukul AS jam, r.jumlah_rp AS masuk, "
                                   "r.id_akungl, r.kredit_konsi, o.Nama AS operator, g.kodeakun, g.namaakun, g.keterangan AS ket_akun");
        s.joins = QStringLiteral(" LEFT JOIN %1 p ON r.id_poskas = p.idperkiraan LEFT JOIN %2 g ON r.id_akungl = g.idakungl"
                                 " LEFT JOIN %3 o ON r.id_operator = o.IDOperator")
                      .arg(n.Tbl_G9_perkiraan, n.Tbl_glakun, n.Tbl_G1_op);
        return s;
    }
    }
}

// A literal 0 stands in for a column the kind does not have, so the select keeps the same leading
// columns for all kinds; listSource() counts on their number.
QString optionalMoney(const QString &p, const QString &column) { return column.isEmpty() ? QStringLiteral("0") : money(p, column); }

// One "Detail" line of a cash-book row: date, time, description and amount.
QString memoLine(const QVariant &tanggal, const QVariant &jam, const QString &text, const Money &amount)
{
    return QStringLiteral("%1 %2 (%3, %4 )")
        .arg(datetexts::text(tanggal.toDate(), QStringLiteral("dd/MM/yyyy")), jam.toTime().toString(QStringLiteral("hh:mm:ss")), text,
             amount.toDisplay(2));
}

// A row as the save reads it again.
struct HeldRow {
    qint64 id = 0;
    Money amount;
    // Zero for kinds without a sales value. Sales returns fill it too, but goodsLines() uses it
    // only for SalesReplacement.
    Money sale;
    int account = 0;        // id_akungl of a cash-book row
    QString keterangan;
    // Decides whether a credit sale is booked on the consignment receivable or on the credit
    // receivable.
    bool konsi = false;
};

} // namespace

QList<qint64> SourceListing::ids() const
{
    QList<qint64> ids;
    for (const SourceRow &r : rows)
        ids << r.id;
    return ids;
}

const SourceKindInfo &sourceKindInfo(SourceKind kind) { return infos().at(int(kind)); }

const QList<SourceKind> &goodsKinds()
{
    static const QList<SourceKind> k{SourceKind::PurchaseReturn, SourceKind::SalesReturn,  SourceKind::SupplierBonus,
                                     SourceKind::CustomerGift,   SourceKind::StockCount,   SourceKind::Damaged,
                                     SourceKind::PurchaseReplacement, SourceKind::SalesReplacement};
    return k;
}

// The code of a cash-book kind is its journal kind written as a number: 23 gives CreditPurchases.
// Goods kinds are passed over, and a number no cash-book kind carries gives no value.
std::optional<SourceKind> cashBookKind(int journalKind)
{
    for (const SourceKindInfo &i : infos())
        if (i.cashBook && i.code == QString::number(journalKind))
            return i.kind;
    return std::nullopt;
}

// Reads the waiting rows in key order, without locking or changing them. The totals shown are
// therefore a preview: the save sums the rows again from what it reads itself.
SourceListing listSource(const core::DbContext &db, SourceKind kind)
{
    const RowSource s = sourceOf(db, kind);
    const QString r = QStringLiteral("r.");
    // The names of the four leading columns end in an underscore to keep them clear of the table's
    // own columns, which matters for the bonus kinds, where the rest of the select is r.*.
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.%1 AS row_id_, %2 AS amount_, %3 AS sale_, %4 AS profit_, %5 FROM %6 r%7 WHERE %8 "
                                         "ORDER BY r.%1")
                              .arg(s.key, s.amount(r), optionalMoney(r, s.sale), optionalMoney(r, s.profit), s.display, s.table,
                                   s.joins, s.pending(r)));
    SourceListing l;
    QStringList memo;
    const bool cashBook = sourceKindInfo(kind).cashBook;
    RowReader read(q);
    while (read.next()) {
        SourceRow row;
        row.id = read.int64("row_id_");
        row.amount = read.money("amount_");
        l.total = l.total + row.amount;
        l.sale = l.sale + read.money("sale_");
        l.profit = l.profit + read.money("profit_");
        const QSqlRecord rec = q.record();
        // Columns 0 to 3 are the id and the three amounts read above; the display fields start at
        // 4. Adding a leading column to the select means moving this start as well.
        for (int i = 4; i < rec.count(); ++i)
            row.fields.insert(rec.fieldName(i), q.value(i));
        if (cashBook)
            memo << memoLine(row.fields.value(QStringLiteral("tanggal")), row.fields.value(QStringLiteral("jam")),
                             row.fields.value(QStringLiteral("keterangan")).toString(), row.amount);
        l.rows << row;
    }
    l.memo = memo.join(QLatin1Char('\n'));
    return l;
}

namespace {

// Looks up accounts while a list of lines is being built, where there is no room to return early.
// It keeps the first refusal and goes on with whatever id it got, so the caller must test
// `refusal` before anything built with it is written. It refers to the caller's db and must not
// outlive it.
struct Roles {
    const core::DbContext &db;
    SaveResult refusal = SaveResult::saved();
    int operator()(Role role)
    {
        const RoleValue v = postingRole(db, role);
        if (!v.ok() && refusal.ok())
            refusal = v.refusal;
        return v.id;
    }
};

// Amounts are signed: the two sides of an entry carry opposite signs, and the lines of a journal
// add up to zero.
ledger::JournalLine line(int seq, int account, const Money &amount, const QString &label)
{
    return {seq, account, amount, label};
}

// The lines of a goods kind: T on the first pair, S (GRJ) on the second.
QList<ledger::JournalLine> goodsLines(SourceKind kind, const Money &t, const Money &s, Roles &role)
{
    using namespace ledgerid;
    const Money minus = Money() - t;
    // `t` is the sum of the row amounts, and each pair books it once as it is and once negated.
    // The accounts come partly from the fixed ids and partly from posting roles, so a kind can be
    // refused for a missing role only where it asks for one.
    switch (kind) {
    case SourceKind::PurchaseReturn:
        return {line(1, PurchaseReturnCost, t, QStringLiteral("HPP Retur Beli")),
                line(2, role(Role::Inventory), minus, QStringLiteral("Persediaan Retur Beli"))};
    case SourceKind::SalesReturn:
        return {line(1, Inventory, t, QStringLiteral("Persediaan Retur Jual")),
                line(2, CostOfGoodsSold, minus, QStringLiteral("Harga Pokok Penjualan"))};
    case SourceKind::SupplierBonus:
        return {line(1, BonusInventory, t, QStringLiteral("Persediaan Barang Bonus Supplier")),
                line(2, role(Role::CostOfGoodsSold), minus, QStringLiteral("HPP Barang Bonus Supplier"))};
    case SourceKind::CustomerGift:
        return {line(1, role(Role::SalesDiscount), t, QStringLiteral("Biaya Promosi")),
                line(2, role(Role::Inventory), minus, QStringLiteral("Barang Bonus Pelanggan"))};
    case SourceKind::StockCount:
        return {line(1, role(Role::CostOfGoodsSold), t, QStringLiteral("HPP Stok Opname")),
                line(2, role(Role::Inventory), minus, QStringLiteral("Persediaan Stok Opname"))};
    case SourceKind::Damaged:
        return {line(1, DamagedGoods, t, QStringLiteral("Biaya Barang Rusak")),
                line(2, role(Role::Inventory), minus, QStringLiteral("Persediaan Barang Rusak"))};
    case SourceKind::PurchaseReplacement:
        return {line(1, role(Role::Inventory), t, QStringLiteral("Persediaan Ganti Barang Retur Beli")),
                line(2, ReplacementFromSupplier, minus, QStringLiteral("Ganti Barang Retur Beli"))};
    // SalesReplacement, with two pairs that each balance alone: t = 100 and s = 120 give 100,
    // -100, 120 and -120.
    default: {
        const QString cost = QStringLiteral("HPP Ganti Barang Retur Beli");
        const QString stock = QStringLiteral("Persediaan Ganti Barang Retur Beli");
        return {line(1, ReplacementFromSupplierCost, t, cost), line(2, Inventory, minus, stock),
                line(3, ReplacementForCustomerCost, s, cost), line(4, SalesReturns, Money() - s, stock)};
    }
    }
}

// The lines of a cash-book kind: one per row in key order, and the counter line.
QList<ledger::JournalLine> cashBookLines(SourceKind kind, const QList<HeldRow> &rows, const Money &total, int cashAccount,
                                         Roles &role)
{
    QList<ledger::JournalLine> l;
    const int n = int(rows.size());
    const bool counterFirst = kind == SourceKind::AdminCashIn || kind == SourceKind::CreditPurchases;
    if (kind == SourceKind::AdminCashIn)
        l << line(1, cashAccount, total, QStringLiteral("Pembelian Persediaan"));
    if (kind == SourceKind::CreditPurchases)
        l << line(1, role(Role::Inventory), total, QStringLiteral("Beli Persediaan"));
    for (int i = 0; i < n; ++i) {
        const HeldRow &r = rows.at(i);
        // Where the counter line comes first it holds number 1 and the rows start at 2; otherwise
        // the rows start at 1 and the counter line takes n + 1. Either way the numbers run without
        // a gap.
        const int seq = counterFirst ? i + 2 : i + 1;
        // A credit sale books the row on a receivable account and keeps the row's own account for
        // the counter line; the other kinds book the row on its own account.
        if (kind == SourceKind::CreditSales)
            l << line(seq, r.konsi ? ledgerid::ConsignmentReceivable : ledgerid::CreditReceivable, r.amount,
                      r.konsi ? QStringLiteral("Jual Konsi") : QStringLiteral("Jual Kredit"));
        else
            l << line(seq, r.account, counterFirst ? Money() - r.amount : r.amount, r.keterangan);
    }
    if (kind == SourceKind::AdminCashOut)
        l << line(n + 1, cashAccount, Money() - total, QString());
    if (kind == SourceKind::AdminCost)
        l << line(n + 1, role(Role::Inventory), Money() - total, QStringLiteral("Persediaan Barang Terjual"));
    // The counter line takes its account and text from the row with the highest key and carries
    // the whole total. The test of n keeps last() from being called on an empty list.
    if (kind == SourceKind::CreditSales && n > 0)
        l << line(n + 1, rows.last().account, Money() - total, rows.last().keterangan);
    return l;
}

// The columns a mark sets on a row of the kind.
void markColumns(RowWriter &w, SourceKind kind, const SourceJournal &j, const QString &nomorjv, Roles &role)
{
    // Each branch has to set the flag that the kind's `pending` condition tests, since that flag
    // is what ends the waiting: posted_gl_inv for returns, postedgl for bonuses, posted_gl for the
    // rest. The number column changes its name as well: nomor_jv_inv, nojv, nomor_jv and, in the
    // cash book, nomer_jv.
    switch (kind) {
    case SourceKind::PurchaseReturn:
    case SourceKind::SalesReturn:
        w.set(QStringLiteral("nomor_jv_inv"), nomorjv)
            .set(QStringLiteral("tgl_posted_gl_inv"), j.tanggal)
            .set(QStringLiteral("pukul_posted_gl_inv"), j.jam)
            .set(QStringLiteral("id_operator_gl_inv"), j.operatorId)
            .set(QStringLiteral("id_akun_persediaan"), role(Role::Inventory))
            .set(QStringLiteral("id_akun_biaya"), role(Role::CostOfGoodsSold))
            .set(QStringLiteral("posted_gl_inv"), true);
        return;
    case SourceKind::SupplierBonus:
    case SourceKind::CustomerGift:
        w.set(QStringLiteral("nojv"), nomorjv).set(QStringLiteral("postedgl"), true);
        return;
    case SourceKind::StockCount:
    case SourceKind::Damaged:
    case SourceKind::PurchaseReplacement:
    case SourceKind::SalesReplacement:
        w.set(QStringLiteral("nomor_jv"), nomorjv)
            .set(QStringLiteral("tgl_posted_gl"), j.tanggal)
            .set(QStringLiteral("pukul_posted_gl"), j.jam)
            .set(QStringLiteral("posted_gl"), true);
        // Stock counts are marked without operator and accounts. For the others the cost account
        // is a role only in a purchase replacement; damaged goods and sales replacements record
        // the fixed damaged-goods account.
        if (kind != SourceKind::StockCount)
            w.set(QStringLiteral("id_operator_gl"), j.operatorId)
                .set(QStringLiteral("id_persediaan"), role(Role::Inventory))
                .set(QStringLiteral("id_biaya"), kind == SourceKind::PurchaseReplacement ? role(Role::CostOfGoodsSold)
                                                                                         : ledgerid::DamagedGoods);
        return;
    default:
        w.set(QStringLiteral("nomer_jv"), nomorjv).set(QStringLiteral("pukul_posted_gl"), j.jam).set(QStringLiteral("posted_gl"), true);
        if (kind == SourceKind::CreditPurchases)
            w.set(QStringLiteral("kredit_pinjam"), true);
        return;
    }
}

} // namespace

// Checks the input, reads the chosen rows again, writes the journal and then marks the rows, all
// inside runSave(). The journal must come before the marks because they store its number. Any
// refusal after the writing therefore relies on runSave() to undo what was written.
SourceJournalSaved saveSourceJournal(core::DbContext db, const SourceJournal &j, const QString &prefix)
{
    SourceJournalSaved out;
    const SourceKindInfo &info = sourceKindInfo(j.kind);
    out.save = runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        if (j.nota.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("No Bukti belum diisi"), FocusSourceNota);
        if (j.keterangan.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusSourceKeterangan);
        if (j.ids.isEmpty())
            return SaveResult::refusal(ledger::JournalEmptyText);
        if (info.cashAccount && j.cashAccount == 0)
            return SaveResult::refusal(QStringLiteral("Perkiraan Kas/Bank belum diisi"), FocusSourceCashAccount);

        // The listed rows again, in key order, as long as they still wait.
        const RowSource s = sourceOf(db, j.kind);
        // Sorted, so that the journal lines follow the key and the last row is the one with the
        // highest key, which the credit-sales counter line relies on. Without removing duplicates
        // an id given twice would count twice in the total and then fail at its second mark.
        QList<qint64> ids = j.ids;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        // Goods tables are not asked for the cash-book columns; constants under the same names let
        // one piece of code fill HeldRow for both.
        const QString read = QStringLiteral("SELECT %1 AS amount_, %2 AS sale_, %3 FROM %4 r WHERE r.%5 = ? AND %6")
                                 .arg(s.amount(QStringLiteral("r.")), optionalMoney(QStringLiteral("r."), s.sale),
                                      info.cashBook ? QStringLiteral("r.id_akungl, r.keterangan, r.kredit_konsi")
                                                    : QStringLiteral("0 AS id_akungl, '' AS keterangan, 0 AS kredit_konsi"),
                                      s.table, s.key, s.pending(QStringLiteral("r.")));
        QList<HeldRow> rows;
        Money total, sale;
        for (qint64 id : ids) {
            // The waiting condition is part of the query, so a row deleted and a row posted
            // meanwhile look the same here: nothing is found. One such row refuses the whole save,
            // as the total the user saw no longer holds.
            const bool found = db.run(read, {id}, [&](QSqlQuery &q) {
                RowReader row(q);
                if (!row.next())
                    return false;
                HeldRow r{id, row.money("amount_"), row.money("sale_"), row.integer("id_akungl"), row.text("keterangan"),
                          row.flag("kredit_konsi")};
                total = total + r.amount;
                sale = sale + r.sale;
                rows << r;
                return true;
            });
            if (!found)
                return SaveResult::refusal(SourceChangedText);
        }

        Roles role{db};
        ledger::JournalDraft d;
        d.transtype = info.transtype;
        d.keterangan = j.keterangan;
        d.nota = j.nota;
        d.memo = j.memo;
        d.tanggal = j.tanggal;
        // Ledger year and period follow the journal date, not the dates of the rows: a journal of
        // 15 March 2024 goes to year 2024, period 3, even with rows from February.
        d.gltahun = j.tanggal.year();
        d.glperiode = j.tanggal.month();
        d.dayTimeWeek = true;
        d.jam = j.jam;
        d.urut = 1;
        d.labelledLines = true;
        d.lines = info.cashBook ? cashBookLines(j.kind, rows, total, j.cashAccount, role) : goodsLines(j.kind, total, sale, role);
        // The lines may hold the id of a failed lookup by now, so this test has to stand before
        // writeJournal().
        if (!role.refusal.ok())
            return role.refusal;
        const ledger::WrittenJournal w = ledger::writeJournal(db, d, prefix);
        if (!w.ok())
            return SaveResult::refusal(w.refusal);

        // Each listed row is marked only while it still waits: a workstation that journaled it
        // in the meantime leaves nothing to mark, and the whole journal is taken back.
        for (const HeldRow &r : rows) {
            // RowWriter serves only to collect columns and values here. The UPDATE is put together
            // by hand because its WHERE needs the waiting condition besides the key.
            RowWriter mark(db, s.table);
            markColumns(mark, j.kind, j, w.nomorjv, role);
            // Tested again because marking can ask for roles the lines did not need: a sales
            // return books on fixed accounts, yet its mark records the Inventory and
            // CostOfGoodsSold roles.
            if (!role.refusal.ok())
                return role.refusal;
            QStringList sets;
            for (const QString &c : mark.columns())
                sets << c + QStringLiteral(" = ?");
            // The key goes last because its question mark follows those of the SET list; the
            // waiting condition has no bound values.
            const QVariantList values = mark.values() + QVariantList{r.id};
            const int changed = db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
                                           .arg(s.table, sets.join(QStringLiteral(", ")), s.key, s.pending(QString())),
                                       values, [](QSqlQuery &q) { return q.numRowsAffected(); });
            if (changed != 1)
                return SaveResult::refusal(SourceChangedText);
        }
        db.noteChange(s.table, core::ChangeKind::Update);
        // Filled only once all rows are marked, so a refused save leaves the number and total of
        // the result untouched.
        out.idjv = w.idjv;
        out.nomorjv = w.nomorjv;
        out.total = d.debitTotal();
        return SaveResult::saved(w.idjv);
    });
    return out;
}

// Lists the purchases not yet entered as debts, cash purchases aside. A purchase without a type is
// left out too, since comparing NULL with <> is not true in SQL.
OpenDebts openDebts(const core::DbContext &db)
{
    const schema::TableNames &n = db.names();
    OpenDebts d;
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.idpembelian, b.nobeli, b.tglbeli, b.jam, s.nama, b.jenisbeli, b.sisa FROM %1 b "
                                         "LEFT JOIN %2 s ON b.idsupplier = s.idsupplier WHERE %3 AND b.jenisbeli <> 'Tunai' "
                                         "ORDER BY b.idpembelian")
                              .arg(n.Tbl_G7_beli, n.Tbl_G3_supplier, notSet(QStringLiteral("b.posted_admin_kredit"))));
    QStringList memo;
    while (q.next()) {
        QVariantMap p;
        const QSqlRecord rec = q.record();
        // Field names are put in lower case, so the lookups below do not depend on how the
        // database spells them.
        for (int i = 0; i < rec.count(); ++i)
            p.insert(rec.fieldName(i).toLower(), q.value(i));
        const Money sisa = Money::fromVariant(p.value(QStringLiteral("sisa")));
        const QString kind = p.value(QStringLiteral("jenisbeli")).toString();
        // Only these two types are added up. A purchase of another type still appears in the list
        // and the memo, so the two totals can be less than the sum of the lines.
        if (kind == QLatin1String("Kredit"))
            d.credit = d.credit + sisa;
        else if (kind == QLatin1String("Konsinyasi"))
            d.consignment = d.consignment + sisa;
        memo << QStringLiteral("%1 %2 (%3, %4, %5  )")
                    .arg(datetexts::text(p.value(QStringLiteral("tglbeli")).toDate(), QStringLiteral("dd/MM/yyyy")),
                         p.value(QStringLiteral("jam")).toTime().toString(QStringLiteral("hh:mm:ss")),
                         p.value(QStringLiteral("nobeli")).toString(), p.value(QStringLiteral("nama")).toString(), sisa.toDisplay(2));
        d.purchases << p;
    }
    d.memo = memo.join(QLatin1Char('\n'));
    return d;
}

// Marks the chosen purchases, then enters their outstanding amounts in the cash book as at most
// two rows, one for credit and one for consignment. Only ids are taken from the caller's list;
// type and amount are read again.
SaveResult postDebts(core::DbContext db, const DebtPosting &posting)
{
    return runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        const schema::TableNames &n = db.names();
        // The number of marked rows is compared with the number of keys below. An id given twice
        // could be marked only once and would make the two differ.
        const QVariantList keys = batchrows::distinctKeys(posting.purchases);
        // Marked first, while they still wait: a purchase another workstation posted in the
        // meantime (or removed) leaves less to mark and refuses the posting. The rows read
        // after are this transaction's own, as it marked them.
        qsizetype changed = 0;
        // The keys go out in groups, one UPDATE for each, so the affected rows have to be added up
        // over all groups before they can be judged.
        batchrows::eachGroup(keys, [&](const QVariantList &group) {
            const QString mark = db.dialect().updateByKeys(n.Tbl_G7_beli, {QStringLiteral("posted_admin_kredit = 1")},
                                                           QStringLiteral("idpembelian"), int(group.size()),
                                                           notSet(n.Tbl_G7_beli + QStringLiteral(".posted_admin_kredit")));
            changed += db.run(mark, group, [](QSqlQuery &q) { return q.numRowsAffected(); });
        });
        if (changed != keys.size())
            return SaveResult::refusal(SourceChangedText);
        Money credit, consignment;
        // The inner "%1" is put in place of %2 on purpose: it leaves a marker in the finished text
        // for eachRow() to fill with the keys of a group.
        batchrows::eachRow(db, QStringLiteral("SELECT jenisbeli, sisa FROM %1 WHERE idpembelian IN (%2)").arg(n.Tbl_G7_beli, QStringLiteral("%1")),
                           keys, [&](const RowReader &row) {
                               const QString kind = row.text("jenisbeli");
                               if (kind == QLatin1String("Kredit"))
                                   credit = credit + row.money("sisa");
                               else if (kind == QLatin1String("Konsinyasi"))
                                   consignment = consignment + row.money("sisa");
                           });
        // A sum of zero or less writes nothing and asks for no account, so a shop without a
        // consignment account can still post plain credit purchases. With 500 of credit and no
        // consignment, just one cash-book row is written.
        const auto post = [&](const Money &amount, const QString &text, Role account) -> SaveResult {
            if (amount <= Money())
                return SaveResult::saved();
            const RoleValue category = postingRole(db, Role::CategoryCashPurchase);
            const RoleValue payable = postingRole(db, account);
            if (!category.ok())
                return category.refusal;
            if (!payable.ok())
                return payable.refusal;
            CashFlowRow row;
            row.tanggal = posting.tanggal;
            row.pukul = posting.jam;
            row.namaPoskas = QStringLiteral("Beli Kredit");
            row.keterangan = text;
            // Direction and kreditBeli together steer the row: cashBookPending() gives money out
            // with the credit-purchase flag to CreditPurchases and keeps it from AdminCashOut.
            row.moneyOut = true;
            row.jumlah = amount;
            row.category = category.id;
            row.counterAccount = payable.id;
            row.operatorId = posting.operatorId;
            row.kreditBeli = true;
            writeCashFlow(db, row);
            return SaveResult::saved();
        };
        // The two sums are posted one after the other, so the second can be refused when the first
        // row is already written. Returning the refusal is what lets runSave() drop that row and
        // the marks.
        if (SaveResult r = post(credit, QStringLiteral("Pembelian Kredit"), Role::TradePayable); !r.ok())
            return r;
        if (SaveResult r = post(consignment, QStringLiteral("Pembelian Konsinyasi"), Role::ConsignmentPayable); !r.ok())
            return r;
        db.noteChange(n.Tbl_G7_beli, core::ChangeKind::Update);
        return SaveResult::saved();
    });
}

QString sourceCaption(const QString &label, const QDate &date, bool twoBlanksBeforeWeek)
{
    // The first arg() call fills %1 to %4 in one pass, the next two fill %5 and %6. The label is
    // already in the text by then, so it must not contain such a marker itself.
    return QStringLiteral("%1 :: %2 %3 ::%4Minggu ke %5 :: %6 Hijriah")
        .arg(label, datetexts::dayName(date), datetexts::text(date, QStringLiteral("dd/MM/yyyy")),
             twoBlanksBeforeWeek ? QStringLiteral("  ") : QStringLiteral(" "))
        .arg(ledger::journalWeek(date))
        .arg(HijriDateCaption(GregorianToHijri(0, date)));
}

} // namespace journals
