/*
 * Counts the records that wait behind the buttons of the journal menu and builds their captions.
 * table() ties a button's name to its caption texts and to a function that counts on a given
 * database. journalMenuCounts() runs those functions one after another and keeps no result, so a
 * later call counts afresh. countedButtons() takes its names from the same table, so both give the
 * same buttons in the same order.
 */
#include "journals/core/journalmenu.h"

#include "journals/core/sourcejournal.h"

#include <functional>

namespace journals {

namespace {

// NULL and 0 both read as not set. The column is put in as text: "r.adminproses" gives
// "COALESCE(r.adminproses, 0) = 0".
QString notSet(const QString &column) { return QStringLiteral("COALESCE(%1, 0) = 0").arg(column); }

// One row of the menu. The pointers refer to string literals, which live as long as the program. A
// doubled ampersand in a caption is the Qt way to show a single one on a button.
struct Counted {
    const char *button;
    const char *before;  // the caption before the count
    const char *after;   // and after it
    std::function<int(const core::DbContext &)> count;
};

int scalarCount(const core::DbContext &db, const QString &sql) { return db.scalar(sql).toInt(); }

// Returns of one action whose money the admin shop has not booked, with their party.
std::function<int(const core::DbContext &)> returns(bool sales, int action)
{
    // Captured by value, because the function is kept in the static table long after returns() has
    // ended. For returns(true, 2) it counts the sales returns with tindakan 2 and adminproses not
    // set, joined to the customer on idpembeli; a return without its party row is not counted.
    return [sales, action](const core::DbContext &db) {
        const schema::TableNames &n = db.names();
        const QString partyKey = sales ? QStringLiteral("idpembeli") : QStringLiteral("idsupplier");
        return scalarCount(db, QStringLiteral("SELECT count(*) FROM %1 r JOIN %2 p ON r.%3 = p.%3 WHERE r.tindakan = %4 AND %5")
                                   .arg(sales ? n.Tbl_G10_returnjual : n.Tbl_G10_returnbeli,
                                        sales ? n.Tbl_G4_pembeli_1 : n.Tbl_G3_supplier, partyKey)
                                   .arg(action)
                                   .arg(notSet(QStringLiteral("r.adminproses"))));
    };
}

// Counts by loading the whole list and taking its size. The number therefore follows listSource()
// without a second condition to keep in step, at the price of reading the rows.
std::function<int(const core::DbContext &)> source(SourceKind kind)
{
    return [kind](const core::DbContext &db) { return int(listSource(db, kind).rows.size()); };
}

// Built once, at the first call, and without a database: the lambdas look up table names when they
// run, from the context they are handed. The order of the rows is the order both public functions
// return.
const QList<Counted> &table()
{
    static const QList<Counted> t{
        {"btnKasir", "Penjualan (Uang Kasir) :: Ada ", " Jurnal",
         [](const core::DbContext &db) {
             // Either mark is enough to take a cashier record off the count: it must have neither
             // posted_kas nor posted_gl set.
             const schema::TableNames &n = db.names();
             return scalarCount(db, QStringLiteral("SELECT count(*) FROM %1 k JOIN %2 o ON k.idoperator = o.IDOperator WHERE %3 AND %4")
                                        .arg(n.Tbl_G9_kas, n.Tbl_G1_op, notSet(QStringLiteral("k.posted_kas")),
                                             notSet(QStringLiteral("k.posted_gl"))));
         }},
        {"btnUangReturBeli", "Uang Retur Pembelian :: Ada ", " Jurnal", returns(false, 2)},
        {"btnPelunasanPiutang", "Pelunasan Piutang Pelanggan :: Potong Saldo ::", " Record ", returns(true, 2)},
        {"btnAdminKasMasuk", "Admin Toko-Kas Masuk :: Ada ", " Jurnal", source(SourceKind::AdminCashIn)},
        {"btnPembelian", "Pembelian :: Ada ", " Jurnal",
         [](const core::DbContext &db) {
             // A purchase with bayar NULL or 0 fails the first test and is not counted here.
             const schema::TableNames &n = db.names();
             return scalarCount(db, QStringLiteral("SELECT count(*) FROM %1 b JOIN %2 s ON b.idsupplier = s.idsupplier "
                                                   "WHERE b.bayar > 0 AND %3")
                                        .arg(n.Tbl_G7_beli, n.Tbl_G3_supplier, notSet(QStringLiteral("b.posted_admin"))));
         }},
        {"btnUangReturJual", "Uang Retur Penjualan :: Ada ", " Jurnal", returns(true, 1)},
        {"btnPembayaranHutang", "Pembayaran Hutang Supplier:: Potong Saldo :: ", " Record", returns(false, 0)},
        {"btnAdminKasKeluar", "Admin Toko-Kas Keluar :: Ada ", " Jurnal", source(SourceKind::AdminCashOut)},
        {"btnReturSupplier", "Retur Barang Supplier :: Ada ", " Jurnal", source(SourceKind::PurchaseReturn)},
        {"btnReturPelanggan", "Retur Barang Pelanggan :: Ada ", " Jurnal", source(SourceKind::SalesReturn)},
        {"btnGantiReturSupplier", "Barang Pengganti Retur Supplier :: Ada ", " Jurnal", source(SourceKind::PurchaseReplacement)},
        {"btnGantiReturPelanggan", "Barang Pengganti Retur Pelanggan :: Ada ", " Jurnal", source(SourceKind::SalesReplacement)},
        {"btnHadiahSupplier", "Barang Hadiah Supplier :: Ada ", " Jurnal", source(SourceKind::SupplierBonus)},
        {"btnHadiahPelanggan", "Barang Hadiah Pelanggan :: Ada ", " Jurnal", source(SourceKind::CustomerGift)},
        {"btnBarangRusak", "Barang Rusak :: Ada ", " Jurnal", source(SourceKind::Damaged)},
        {"btnStokFisik", "Penyesuaian Stok :: Ada ", " Jurnal", source(SourceKind::StockCount)},
        {"btnHPP", "Harga Pokok Penjualan :: Ada ", " Jurnal", source(SourceKind::AdminCost)},
        {"btnPembelianKredit", "Pembelian Kredit && Konsinyasi :: Ada ", " Jurnal",
         [](const core::DbContext &db) {
             // There is no test on bayar, and the mark is a different one from that of
             // btnPembelian. A purchase with bayar above 0 and neither mark set is counted under
             // both buttons.
             const schema::TableNames &n = db.names();
             return scalarCount(db, QStringLiteral("SELECT count(*) FROM %1 b JOIN %2 s ON b.idsupplier = s.idsupplier WHERE %3")
                                        .arg(n.Tbl_G7_beli, n.Tbl_G3_supplier, notSet(QStringLiteral("b.posted_admin_kredit"))));
         }},
        {"btnPenjualanKredit", "Penjualan Kredit && Konsinyasi :: Ada ", " Jurnal", source(SourceKind::CreditSales)},
        {"btnProvisi", "Administrasi, Provisi dan Risiko Kredit Pinjaman :: Ada ", " Jurnal",
         [](const core::DbContext &db) {
             // A row with maskul NULL reads as 'Masuk' and so stays out. jurnal_hpp must be
             // exactly 1, while posted_gl and kredit_pinjam must be NULL or 0; an amount of NULL
             // or 0 is left out too.
             return scalarCount(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND COALESCE(maskul, 'Masuk') = 'Keluar' "
                                                   "AND jumlah_rp <> 0 AND %3 AND COALESCE(jurnal_hpp, 0) = 1")
                                        .arg(db.names().Tbl_G9_cashflow, notSet(QStringLiteral("posted_gl")),
                                             notSet(QStringLiteral("kredit_pinjam"))));
         }},
    };
    return t;
}

} // namespace

QList<MenuCount> journalMenuCounts(const core::DbContext &db)
{
    QList<MenuCount> counts;
    for (const Counted &c : table()) {
        const int n = c.count(db);
        // A count of 0 still gets its entry and caption. With n = 3, btnKasir shows "Penjualan
        // (Uang Kasir) :: Ada 3 Jurnal"; the spaces around the number come from the table's texts.
        counts.append({QString::fromLatin1(c.button), n,
                       QString::fromUtf8(c.before) + QString::number(n) + QString::fromUtf8(c.after)});
    }
    return counts;
}

const QStringList &countedButtons()
{
    // Collected from table() at the first call and then kept, so the returned reference stays
    // valid and no count is run.
    static const QStringList names = [] {
        QStringList n;
        for (const Counted &c : table())
            n << QString::fromLatin1(c.button);
        return n;
    }();
    return names;
}

} // namespace journals
