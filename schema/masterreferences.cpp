/*
 * Builds one fixed list of the stored columns that name a master record. Each column is entered
 * either as a check that stops the master's delete or as one that doesn't, with the reason. The
 * functions from items() to cashCategories() append their rows to one Builder, references() runs
 * them once and keeps the result, and checksOf() filters it for a single master. Checks come out
 * in the order of those calls and of the rows inside them, so moving a row can change which
 * refusal a user sees. masterRecords() is a separate table that tells where each master itself is
 * stored and under which key.
 */
#include "schema/masterreferences.h"

#include "schema/schema.h"

namespace schema {

namespace {

// A null pointer gives a null QString, which keepsWhile() relies on when a check has a condition
// but no header to join.
QString s(const char *text) { return QString::fromUtf8(text); }

QString in(const char *book) { return s("masih dipakai pada ") + s(book); }

// A column of the default-account and posting-role rows that holds a cash pos category's
// number, not an account's.
bool categorySetting(const QString &column)
{
    // Tells settings() whose number a column holds; a name that matches none of the tests counts
    // as an account's. The two sets of numbers overlap, so a wrong answer would keep the wrong
    // record: 5 is CreditReceivable among the accounts and CategoryReceivableSettlement among the
    // categories.
    const QString c = column.toLower();
    // The first two tests take a prefix and the last two the whole name, so a column named
    // setor_modal_2 would count as an account's.
    return c.startsWith(QLatin1String("kas_")) || c.startsWith(QLatin1String("ct_")) || c == QLatin1String("setor_modal")
           || c == QLatin1String("tarik_modal");
}

// Collects the rows in call order. The method that adds a row decides its kind: keeps() and
// keepsWhile() leave `unchecked` empty, which makes the row a check, while passes() fills it,
// which takes the row out of checksOf().
struct Builder {
    QList<Reference> rows;

    // Every row keeps the master.
    void keeps(Master m, const char *table, const char *column, const QString &book = {})
    {
        // Reference is filled by position, and all its fields after the master are QStrings. If
        // their order changed, this would still compile but put the texts into the wrong fields;
        // the same goes for the two methods below.
        rows << Reference{m, s(table), s(column), book, {}, {}, {}};
    }
    // The rows that meet `condition`, read with their header.
    void keepsWhile(Master m, const char *table, const char *column, const QString &book, const char *header,
                    const char *condition)
    {
        // With a null `header`, as for G9_saldokas, the header text is empty and there is nothing
        // to join, so the condition may then name only columns of d. With a header it may use h as
        // well.
        rows << Reference{m, s(table), s(column), book, s(header), s(condition), {}};
    }
    // `why` must not be empty: checked() tells the two kinds apart by that text alone, so an empty
    // one would turn the row into an unconditional check.
    void passes(Master m, const char *table, const char *column, const char *why)
    {
        rows << Reference{m, s(table), s(column), {}, {}, {}, s(why)};
    }
};

// An open document's lines keep their items: posting it would pass over a line without its item.
constexpr const char *Unposted = "COALESCE(h.posted, 0) = 0";
// Holds only while the header's table has a keeps() row for the same master. G7_belidtl, for
// example, may pass for the supplier because G7_beli.idsupplier keeps him; a new lines table
// entered with this text needs its header checked too.
constexpr const char *CopyOfHeader = "a copy of its header's, which keeps it";

// An item is held by its stock row and by the lines of open documents. Several of the passes()
// rows further down rest on the G6_mbarang_1 check, so removing that check or giving it a
// condition would leave their reasons untrue.
void items(Builder &b)
{
    const Master m = Master::Item;
    // The list's own check: its refusal is the head alone. A stock count moves the stock as it
    // is saved: its stock row keeps the item.
    b.keeps(m, "G6_mbarang_1", "idbarang");
    // A NULL in posted counts as open: COALESCE makes it 0, and the line keeps its item. With
    // posted = 1 the line lets go, and the item is then held by its stock row if it has one.
    b.keepsWhile(m, "G8_jualdtl_1", "idbarang", in("penjualan"), "G8_jual_1 h ON h.idpenjualan = d.idJual", Unposted);
    b.keepsWhile(m, "G8_jualdtl_retur", "idbarang", in("retur penjualan"), "G8_jual_retur h ON h.idpenjualan = d.idJual",
                 Unposted);
    b.keepsWhile(m, "G8_jualdtl_m", "idbarang", in("mutasi barang"), "G8_jual_m h ON h.idpenjualan = d.idJual", Unposted);
    b.keepsWhile(m, "G8_jualdtl_o", "idbarang", in("order penjualan"), "G8_jual_o h ON h.idpenjualan = d.idJual", Unposted);
    b.keepsWhile(m, "G8_jualdtlp", "idbarang", in("pesanan penjualan"), "G8_jualp h ON h.idpenjualan = d.idjual", Unposted);
    // Purchase lines find their header through idpembelian = d.idbeli, where the sales lines above
    // use idpenjualan = d.idJual. A mixed-up pair would test the posted state of an unrelated
    // document.
    b.keepsWhile(m, "G7_belidtl", "idbarang", in("pembelian"), "G7_beli h ON h.idpembelian = d.idbeli", Unposted);
    b.keepsWhile(m, "G7_belidtl_retur", "idbarang", in("retur pembelian"), "G7_beli_retur h ON h.idpembelian = d.idbeli",
                 Unposted);
    b.keepsWhile(m, "G7_belidtlPO", "idbarang", in("order pembelian"), "G7_beliPO h ON h.idpembelian = d.idbeli", Unposted);
    // An order board's order is stored posted; it stays open until the till's sale pays it, or
    // its line through the merged-payment list.
    b.keepsWhile(m, "G8_jual_RestoDtl", "idbarang", in("pesanan layanan"), "G8_jual_Resto h ON h.idpenjualan = d.idJual",
                 "COALESCE(h.sudah_bayar, 0) = 0 AND COALESCE(d.status, 0) = 0");
    // Rests on the G8_jual_RestoDtl check just above, which holds the item while the order line is
    // unpaid.
    b.passes(m, "g8_jual_resgo", "idbarang", "a line of an order picked for payment, whose order line keeps the item");
    // Only the item is let go: the header of the same voided sale, in G8_jual_b, still keeps its
    // customer, employee and warehouse.
    b.passes(m, "G8_jualdtl_b", "idbarang", "a voided sale moves nothing and keeps the item's code and name on its line");
    b.passes(m, "G8_jualdtl_1", "idbarang_1", "the line's unit variant, beside the item the line names");
    b.passes(m, "G8_jualdtl_retur", "idbarang_1", "the line's unit variant, beside the item the line names");
    b.passes(m, "G8_jualdtl_m", "idbarang_1", "the line's unit variant, beside the item the line names");
    b.passes(m, "G8_jualdtl_o", "idbarang_1", "the line's unit variant, beside the item the line names");
    b.passes(m, "G8_jualdtl_b", "idbarang_1", "the line's unit variant, beside the item the line names");
    b.passes(m, "G5_hjual", "idbarang", "the item's own price tiers, read only with the item");
    b.passes(m, "G5_ezko_bremo", "idbarang", "the item's own unit variants, read only with the item");
    b.passes(m, "G5_barangpromo", "idbarang", "the item's own promotion text, read only with the item");
    b.passes(m, "G5_barangcetak", "idbarang", "the price-label queue, printed by code and name");
    // The column is called idanggota but holds an item's number in this table, so it belongs under
    // Item and not under Member.
    b.passes(m, "G5_barangfoto", "idanggota", "the item's own picture on the order boards");
    b.passes(m, "G1_bonus", "idbarang", "a gift of the portal's bonus list, read by code and name");
    b.passes(m, "G5_barangtemp", "idbarang", "serial units are stock, whose stock row keeps the item");
    b.passes(m, "G6_mbarangsoh", "idbarang", "stock figures of a past moment, beside the stock row that keeps the item");
    b.passes(m, "G14_katustok", "idbarang", "the stock card of moved stock, whose stock row keeps the item");
    b.passes(m, "G14_sirkulasibarang", "idbarang", "the circulation of moved stock, whose stock row keeps the item");
    b.passes(m, "G6_stockopdtl", "idbarang", "a stock count moves the stock as it is saved: its stock row keeps the item");
    b.passes(m, "G10_returnjualdetail", "idbarang", "a return's record, whose document's lines keep the item");
    b.passes(m, "G10_returnbelidetail", "idbarang", "a return's record, whose document's lines keep the item");
}

void parties(Builder &b)
{
    // These checks carry no condition, so a document keeps its customer or supplier whether it is
    // posted or not, unlike the document lines in items().
    const Master c = Master::Customer;
    b.keeps(c, "G8_jual_1", "idpembeli");
    b.keeps(c, "G8_jual_retur", "idpembeli", in("retur penjualan"));
    b.keeps(c, "G10_returnjual", "idpembeli", in("retur penjualan"));
    b.keeps(c, "G8_jual_o", "idpembeli", in("order penjualan"));
    b.keeps(c, "G8_jualp", "idpembeli", in("pesanan penjualan"));
    b.keeps(c, "G8_jual_b", "idpembeli", in("penjualan batal"));
    b.keeps(c, "G8_jual_Resto", "idpembeli", in("pesanan layanan"));
    b.keeps(c, "G4_Dompet_History", "id_pembeli", in("dompet pelanggan"));
    b.keeps(c, "G8_jual_m", "idpembeli", in("mutasi barang"));
    // A member is a master too, but here his row is the one that refers: while it names a
    // customer, that customer can't be deleted.
    b.keeps(c, "G12_anggota", "idpelanggan_toko", in("anggota koperasi"));
    b.passes(c, "G4_Dompet", "id_pembeli", "the wallet's balance, whose history keeps the customer");
    for (const char *lines : {"G8_jualdtl_1", "G8_jualdtl_retur", "G8_jualdtl_m", "G8_jualdtl_o", "G8_jualdtl_b"})
        b.passes(c, lines, "idpembelidet", CopyOfHeader);
    b.passes(c, "G5_barangtemp", "idpembeli", "written by the sale that sold the unit, which keeps the customer");
    b.passes(c, "G14_katustok", "idpelanggan", "written by the document that moved the stock, which keeps the customer");

    const Master p = Master::Supplier;
    // An item that names the supplier is enough to keep him, even without a purchase. The pass for
    // G5_barangtemp below leans on this row.
    b.keeps(p, "G5_barang", "idsupplierutama");
    b.keeps(p, "G7_beli", "idsupplier", in("pembelian"));
    b.keeps(p, "G7_beli_retur", "idsupplier", in("retur pembelian"));
    b.keeps(p, "G10_returnbeli", "idsupplier", in("retur pembelian"));
    b.keeps(p, "G7_beliPO", "idsupplier", in("order pembelian"));
    b.keeps(p, "G3_supplier_promo", "idsupplier", in("promosi supplier"));
    b.passes(p, "G7_belidtl", "idsupplier", CopyOfHeader);
    b.passes(p, "G7_belidtl_retur", "idsupplier", CopyOfHeader);
    b.passes(p, "G5_barangtemp", "idsupplierutama", "copied from the unit's item, which keeps the supplier");
    b.passes(p, "G14_katustok", "idsuplier", "written by the document that moved the stock, which keeps the supplier");
}

void people(Builder &b)
{
    // The sales documents name an employee as idsalesman and the pay slips as idkaryawan; both are
    // matched with the one key of G2_salesman.
    const Master e = Master::Employee;
    // The list's own check: its refusal is the head alone.
    b.keeps(e, "G8_jual_1", "idsalesman");
    b.keeps(e, "G2_gaji", "idkaryawan", in("slip gaji"));
    b.keeps(e, "G8_jual_retur", "idsalesman", in("retur penjualan"));
    b.keeps(e, "G8_jual_m", "idsalesman", in("mutasi barang"));
    b.keeps(e, "G8_jual_o", "idsalesman", in("order penjualan"));
    b.keeps(e, "G8_jualp", "idsalesman", in("pesanan penjualan"));
    b.keeps(e, "G8_jual_b", "idsalesman", in("penjualan batal"));
    b.keeps(e, "G8_jual_Resto", "idsalesman", in("pesanan layanan"));
    b.passes(e, "G1_op", "id_karyawan", "an operator's link to an employee shows his photo only; a gone one shows none");
    // Another idanggota that is no member's number: in this table it is the employee's.
    b.passes(e, "G2_anggotafoto", "idanggota", "the employee's photo, which his delete leaves in place");

    const Master m = Master::Member;
    // A member's savings account and loans keep him, under the one text of the list.
    b.keeps(m, "G13_saldoakhittabungan", "idanggota");
    // The passes for collateral and instalment schedule below are valid only while the loan itself
    // is checked here.
    b.keeps(m, "G12_transaksipeminjman", "idanggota");
    b.keeps(m, "G13_transaksitabungan", "idanggota");
    b.passes(m, "G12_jaminan", "idanggota", "a loan's collateral, whose loan keeps the member");
    b.passes(m, "G12_jadwalangsuran", "idanggota", "a loan's schedule, whose loan keeps the member");
    b.passes(m, "G12_anggotafoto", "idanggota", "the member's picture, deleted with him");
}

void groups(Builder &b)
{
    const Master c = Master::Category;
    b.keeps(c, "G5_barang", "idkategori", in("barang"));
    b.keeps(c, "G5_subkategori", "idkategori", in("sub kategori"));
    b.passes(c, "G5_barangtemp", "idkategori", "copied from the unit's item, which keeps the category");

    const Master w = Master::Warehouse;
    // The stock row keeps the warehouse merely by existing, whatever it holds, since no condition
    // is set.
    b.keeps(w, "G6_mbarang_1", "idgudang", in("stok barang"));
    // All these headers share one closing line, so a refusal caused by a transfer in G8_jual_m
    // also speaks of "penjualan", while parties() gives that table a line of its own.
    for (const char *headers : {"G8_jual_1", "G8_jual_retur", "G8_jual_m", "G8_jual_o", "G8_jual_b", "G8_jualp"})
        b.keeps(w, headers, "idgudang", in("penjualan"));
    for (const char *headers : {"G7_beli", "G7_beli_retur", "G7_beliPO"})
        b.keeps(w, headers, "idgudang", in("pembelian"));
    b.keeps(w, "G8_jual_Resto", "idgudang", in("pesanan layanan"));
    for (const char *lines : {"G8_jualdtl_1", "G8_jualdtl_retur", "G8_jualdtl_m", "G8_jualdtl_o", "G8_jualdtl_b", "G8_jualdtlp",
                              "G7_belidtl", "G7_belidtl_retur", "G7_belidtlPO", "G8_jual_RestoDtl", "g8_jual_resgo"})
        b.passes(w, lines, "idgudang", CopyOfHeader);
    b.passes(w, "G6_mbarangsoh", "idgudang", "stock figures of a past moment, beside the stock rows that keep the warehouse");
    b.passes(w, "G5_barangtemp", "idlokasi", "a serial unit's location, a setting's number");
    b.passes(w, "G14_katustok", "idlokasi", "written by the document that moved the stock, which keeps the warehouse");
}

void accounts(Builder &b)
{
    // An account is kept by the rows booked on it and also by set-up rows that point at it, here
    // and in settings(), so one that was never booked on can still be refused.
    const Master a = Master::Account;
    // The chart's refusal is one notice, whatever book names the account.
    b.keeps(a, "glaktual", "idakungl");
    b.keeps(a, "glhistory", "IdAkunGL");
    b.keeps(a, "jvdet", "idakungl");
    b.keeps(a, "jvdet_temp", "idakungl");
    // A row of either cash book names accounts in two columns. Each column has its own check, so
    // an account that appears in only one of them is kept as well.
    for (const char *book : {"G9_kaskeluar", "G9_kaskeluar_GL"}) {
        b.keeps(a, book, "id_akun_gl");
        b.keeps(a, book, "id_kas_bank");
    }
    b.keeps(a, "G9_cashflow", "id_akungl");
    // A cash balance with money on it; an empty one goes with the account.
    b.keepsWhile(a, "G9_saldokas", "id_gl", {}, nullptr,
                 "(COALESCE(d.masuk, 0) <> 0 OR COALESCE(d.keluar, 0) <> 0 OR COALESCE(d.saldo, 0) <> 0 OR "
                 "COALESCE(d.masuk_gl, 0) <> 0 OR COALESCE(d.keluar_gl, 0) <> 0 OR COALESCE(d.saldo_gl, 0) <> 0)");
    b.keeps(a, "G11_bayarpiutang", "idakunkasbankpotongan");
    b.keeps(a, "G11_bayarhutang", "idakunkasbankpotongan");
    for (const char *returns : {"G10_returnjualdetail", "G10_returnbelidetail"}) {
        b.keeps(a, returns, "id_akun_persediaan");
        b.keeps(a, returns, "id_akun_biaya");
    }
    b.keeps(a, "G5_barang_rusak", "id_persediaan");
    b.keeps(a, "G5_barang_rusak", "id_biaya");
    // These columns are listed by hand, while settings() takes its columns from the catalogue. An
    // account column added to this table or to G12_periode is not checked until it is named here.
    for (const char *c : {"idakun", "idakunbebanbunga", "idakunsimpanan", "idakunadministrasi", "idkasnona", "idsimpnona",
                          "idadmnona", "idbunganona"})
        b.keeps(a, "G13_tabungan", c);
    for (const char *c : {"akunkas", "akunpinjaman", "akunpendapatanbunga", "akunprovisi", "akundenda", "akunresikokredit",
                          "idkasnona", "idpinona", "idjasanona", "idprovisinona", "iddendanona", "idresikonona", "idadmanggota",
                          "idadmnona"})
        b.keeps(a, "G12_periode", c);
    b.keeps(a, "G13_transaksitabungan", "idkas");
    b.keeps(a, "G12_transaksipeminjman", "idkas");
    b.keeps(a, "hitungshu", "idakun");
    b.keeps(a, "hitungshu", "idakun2");
    // The name begins like akunkas and akunpinjaman, but moving it into the loop above would keep
    // whatever account happens to have the same number as a state.
    b.passes(a, "G12_periode", "akunstatus", "a loan type's state, no account");
    b.passes(a, "G1_grafik_mytoko", "idakungl", "the portal's yearly figures, kept for its charts");
}

// The settings rows the program books on: every column that holds a master's number keeps
// it, as a document's column does, so that a posting never finds its account or cash pos
// category gone.
void settings(Builder &b)
{
    // Default accounts and posting roles: every column of their one row holds an account or a
    // cash pos category.
    for (const char *row : {"glsetting", "gl_setting_new"})
        if (const Table *t = findTable(s(row)))
            for (const Column &c : t->columns)
                if (c.type == ColType::Integer)
                    b.rows << Reference{categorySetting(c.name) ? Master::CashCategory : Master::Account, t->name, c.name, {}, {}, {}, {}};
    // The company row: the retained earnings, the year's result the close books on, and the
    // cooperative's profit-sharing and closing accounts.
    for (const char *c : {"RetEarningGLAccntID", "tutupnona", "tutupanggota", "shuanggota", "shunona"})
        b.keeps(Master::Account, "G1_company", c);
}

// The cash books and the cash-flow rows book on a cash pos category.
void cashCategories(Builder &b)
{
    // In the two cash books the column gl holds the cash pos category, while id_akun_gl and
    // id_kas_bank, checked in accounts(), hold the accounts. Exchanging them would compare numbers
    // of different masters.
    const Master k = Master::CashCategory;
    b.keeps(k, "G9_kaskeluar", "gl");
    b.keeps(k, "G9_kaskeluar_GL", "gl");
    b.keeps(k, "G9_cashflow", "id_poskas");
}

} // namespace


const QList<MasterTable> &masterRecords()
{
    // Built at the first call and never changed, so the references masterRecord() hands out stay
    // valid for the rest of the run. The key can't be derived from the noun or the table name: a
    // serial unit, for instance, is found by nourut.
    static const QList<MasterTable> rows{
        {Master::Item, s("barang"), s("G5_barang"), s("idbarang")},
        {Master::Customer, s("pelanggan"), s("G4_pembeli_1"), s("idpembeli")},
        {Master::Supplier, s("supplier"), s("G3_supplier"), s("idsupplier")},
        {Master::Employee, s("karyawan"), s("G2_salesman"), s("idsalesman")},
        {Master::Member, s("anggota"), s("G12_anggota"), s("idanggota")},
        {Master::Category, s("kategori"), s("G5_kategori"), s("idkategori")},
        {Master::Warehouse, s("gudang"), s("G6_gudang"), s("idgudang")},
        {Master::Account, s("perkiraan"), s("glakun"), s("idakungl")},
        {Master::Bank, s("bank"), s("G6_kartubank"), s("idbank")},
        {Master::SerialUnit, s("no seri"), s("G5_barangtemp"), s("nourut")},
        {Master::ServicePlace, s("meja"), s("G8_mejamakan"), s("idmeja")},
        {Master::CashCategory, s("pos kas"), s("G9_perkiraan"), s("idperkiraan")},
    };
    return rows;
}

// A master without a row in masterRecords() falls through to the first one, the item's, with no
// error. A new value of Master therefore needs its row there, or its callers would work on
// G5_barang.
const MasterTable &masterRecord(Master master)
{
    for (const MasterTable &t : masterRecords())
        if (t.master == master)
            return t;
    return masterRecords().constFirst();
}

const QList<Reference> &references()
{
    // The lambda runs once, at the first call, and its list serves all later ones. settings()
    // looks up tables with findTable() during that run, so the catalogue must be usable by then.
    static const QList<Reference> rows = [] {
        Builder b;
        items(b);
        parties(b);
        people(b);
        groups(b);
        accounts(b);
        cashCategories(b);
        // Coming last, the settings rows are asked after the books: an account that is both booked
        // on and set as a default is refused for the booking first.
        settings(b);
        // A card payment names its bank by text, and a serial unit is named by its serial text;
        // order lines name their place by its name: neither needs the record to be read.
        b.passes(Master::ServicePlace, "G8_jual_RestoDtl", "mejapesan",
                 "the line keeps the place's name as text, shown whatever becomes of the place");
        b.passes(Master::ServicePlace, "g8_jual_resgo", "mejapesan",
                 "the line keeps the place's name as text, shown whatever becomes of the place");
        return b.rows;
    }();
    return rows;
}

// Gives copies in list order. The result is empty for Bank and SerialUnit, which have no rows, and
// for ServicePlace, whose rows are all passes, so a caller has to take an empty list as "nothing
// keeps it".
QList<Reference> checksOf(Master master)
{
    QList<Reference> out;
    for (const Reference &r : references())
        if (r.master == master && r.checked())
            out << r;
    return out;
}

} // namespace schema
