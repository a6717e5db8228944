/*
 * Describes customers and suppliers as data and runs the same save, search, delete and monitoring
 * code over both. definition() supplies the table, columns, captions and date fields of a kind,
 * and the other functions build their SQL or their row from it. Saving goes through
 * mastersave::run() with rules derived from the definition, while deleting has its own transaction
 * here. The definitions are built once and shared, so a column added to a box or choice list is
 * also written by each later save.
 */
#include "masters/core/partylogic.h"
#include "shell/core/rights.h"

#include "shell/core/likepattern.h"
#include "shell/core/lookups.h"
#include "masters/core/mastersave.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"
#include "shell/core/usagelog.h"

#include <QSqlQuery>

namespace party {

namespace {

// The sources hold UTF-8 literals; every caption and column name passes through here.
QString s(const char *text) { return QString::fromUtf8(text); }

Box box(const char *name, const char *column, const char *label, const char *counted)
{
    return Box{s(name), s(column), s(label), s(counted)};
}

Figure figure(const char *name, const char *column, const char *label, bool whole = false)
{
    return Figure{s(name), s(column), s(label), whole};
}

// The part before "|" is shared by neighbouring columns, such as "Alamat" for the five address
// columns. Customers and suppliers differ here only in the title of the name column.
QList<Shown> listColumns(const char *nameTitle)
{
    return {{s("kode"), s("Identitas|Kode")},   {s("nama"), s(nameTitle)},
            {s("alamat1"), s("Alamat|Alamat")}, {s("desa"), s("Alamat|Desa")},
            {s("kecamatan"), s("Alamat|Kecamatan")}, {s("kota"), s("Alamat|Kota")},
            {s("propinsi"), s("Alamat|Propinsi")}, {s("telpon"), s("Kontak|Telphone")},
            {s("email"), s("Kontak|Email")}};
}

// The kinds of customer (column "status"): the dialog's group and the list's filter.
QStringList customerStatuses()
{
    // The position in this list is the number customersOfKind() looks for in the status column, so
    // reordering the texts would change what stored rows mean.
    return {s("Umum"), s("Grosir - Pelanggan Prima"), s("Sales - Pelanggan Premium")};
}

Definition customers()
{
    Definition d;
    d.table = schema::tableNames().Tbl_G4_pembeli_1;
    d.keyColumn = s("idpembeli");
    d.noun = s("Pelanggan");
    d.tableCaption = s("pelanggan");
    d.otherTab = s("Lain-Lain");
    // The second text of each box is the table column that save() writes and the key under which
    // it looks up the input text.
    d.boxes = {
        box("edtKode", "kode", "Kode", "Kode :: "),
        box("edtNama", "nama", "Nama", "Nama :: "),
        box("edtTelephone", "telpon", "Telp", "Telp :: "),
        box("edtFax", "fax", "Telp Kantor / Fax", "Telp Kantor / Fax :: "),
        box("edtEmail", "email", "Email / Surel", "Email / Surel :: "),
        box("edtsim", "sim", "SIM", "SIM :: "),
        box("edtktp", "ktp", "KTP", "KTP :: "),
        box("edtnpwp", "npwp", "NPWP", "NPWP :: "),
        box("edtkarya", "kdkarya", "No Karyawan (NIK)", ""),
        box("edtAlamat", "alamat1", "Alamat", "Alamat :: "),
        box("edtDesa", "desa", "Desa / Kelurahan", "Desa / Kelurahan :: "),
        box("edtKota", "kota", "Kabupaten / Kota", "Kabupaten / Kota :: "),
        box("edtkec", "kecamatan", "Kecamatan", "Kecamatan :: "),
        box("edtKodePos", "kodepos", "Kode Pos", "Kode Pos :: "),
        box("edtpropinsi", "propinsi", "Propinsi", "Propinsi :: "),
    };
    d.choices = {
        Choice{s("rg1"), s("tipe"), s("Harga Pelanggan"),
               {s("Pelanggan A - Harga Prima"), s("Pelanggan B - Harga Premium")}, 0, false},
        Choice{s("rg2"), s("status"), s("Pelanggan"), customerStatuses(), 1, true},
        Choice{s("RadioGroup1"), s("personal"), QString(), {s("Perseorangan"), s("Non Perseorangan")}, 0, true},
        Choice{s("RadioGroup2"), s("jeniskelamin"), s("Jenis Kelamin"), {s("Laki-Laki"), s("Perempuan")}, 0, true},
    };
    // Figures are not written by save(), which stores only boxes, dates and choices. The voucher
    // figure has an empty column name, so code that reads figures by column must allow for that.
    d.figures = {
        figure("cDonasi", "donasi", "Donasi"),
        figure("cSimpanan", "simpanan", "Simpanan"),
        figure("cPoinNota", "poin_nota", "Poin Nota", true),
        figure("cPoinNota1", "poin_nota_rp", "Poin Nota Rp"),
        figure("cPoinbarang", "poin_barang", "Poin Barang", true),
        figure("cPoinbarang1", "poin_brg_rp", "Poin Barang Rp"),
        figure("cVoucher", "", "Voucher"),
        figure("cPiutanglama", "piutanglama", "Piutang Lama"),
        figure("cPiutangtotal", "totalpiutangpem", "Total Piutang"),
        figure("cPiutangmax", "piutang_max", "Maks Piutang"),
    };
    d.inputDate = s("tgl_input");
    d.inputTime = s("jam_input");
    d.editDate = s("tgl_edit");
    d.editTime = s("jam_edit");
    d.auditAction = s("Simpan Data Pelanggan");
    d.listColumns = listColumns("Identitas|Nama ");
    // The monitoring list sorts by this column first, which puts rows with the same date next to
    // each other.
    d.monitorGroup = s("tglakhirbelanja");
    d.monitorNewestFirst = true;
    d.monitorColumns = {
        {s("kode"), s("Kode")}, {s("nama"), s("Nama")}, {s("alamat1"), s("Alamat")}, {s("kota"), s("Kota")},
        {s("kodepos"), s("Kode Pos")}, {s("telpon"), s("Telphone")}, {s("jamakhirbelanja"), s("Jam Akhir Belanja")},
        {s("poin_nota"), s("Poin Nota")}, {s("poin_nota_rp"), s("Poin Nota Rp")}, {s("poin_barang"), s("poin_barang")},
        {s("poin_brg_rp"), s("poin_brg_rp")}, {s("voucher_rp"), s("voucher_rp")}, {s("simpanan"), s("Simpanan")},
    };
    d.listCode = 1;
    return d;
}

// Suppliers have no choices and no edit date or time, so the steps of save() that handle those do
// nothing when a supplier is edited. Their date columns are also spelled differently from the
// customers' (tglinput against tgl_input).
Definition suppliers()
{
    Definition d;
    d.table = schema::tableNames().Tbl_G3_supplier;
    d.keyColumn = s("idsupplier");
    d.noun = s("Supplier");
    d.tableCaption = s("supplier");
    d.otherTab = s("Lain - Lain");
    d.boxes = {
        box("edtKode", "kode", "Kode", "Kode :: "),
        box("edtNama", "nama", "Nama", "Nama ::"),
        box("edtTelephone", "telpon", "Telp HP", "Telp HP::"),
        box("edtFax", "fax", "Telp Kantor", "Telp Kantor ::"),
        box("edtEmail", "email", "Email / Surel", "Email / Surel ::"),
        box("edtsim", "sim", "SIM", "SIM ::"),
        box("edtktp", "ktp", "KTP", "KTP ::"),
        box("edtnpwp", "npwp", "NPWP", "NPWP::"),
        box("edtAlamat", "alamat1", "Alamat", "Alamat ::"),
        box("edtDesa", "desa", "Desa", "Desa ::"),
        box("edtKota", "kota", "Kabupaten / Kota", "Kabupaten / Kota ::"),
        box("edtkec", "kecamatan", "Kecamatan", "Kecamatan ::"),
        box("edtKodePos", "kodepos", "Kode Pos", "Kode Pos ::"),
        box("edtpropinsi", "propinsi", "Propinsi", "Propinsi ::"),
    };
    d.figures = {
        figure("cHutanglama", "totalhutang", "Total Hutang"),
        figure("cBayar", "bayar", "Bayar"),
        figure("cSisahutang", "sisahutang", "Sisa Hutang"),
        figure("cHutangmax", "hutang_maks", "Maks Hutang"),
    };
    d.inputDate = s("tglinput");
    d.inputTime = s("jaminput");
    d.auditAction = s("Simpan Data Supplier ");
    d.listColumns = listColumns("Identitas|Nama");
    d.monitorGroup = s("tglakhirkulakan");
    d.monitorNewestFirst = false;
    d.monitorColumns = {
        {s("kode"), s("Kode")}, {s("nama"), s("Nama")}, {s("alamat1"), s("Alamat")}, {s("kota"), s("Kota")},
        {s("kodepos"), s("Kode Pos")}, {s("telpon"), s("Telphone")}, {s("jamakhirkulakan"), s("Jam Akhir Kulakan")},
    };
    d.listCode = 3;
    return d;
}

// The noun completes the messages: for customers a duplicate code reads "Kode Pelanggan sudah
// ada". Names are required but may repeat, because caseFreeCodes() leaves the name conflict
// message empty.
mastercodes::Rules rules(const Definition &d)
{
    return mastercodes::caseFreeCodes(d.table, d.keyColumn, s("kode"), s("nama"), s("Kode %1 belum diisi").arg(d.noun),
                                      s("Nama %1 belum diisi").arg(d.noun), s("Kode %1 sudah ada").arg(d.noun));
}

// monitoringTotals() sums these columns for both kinds, so both tables need all of them. The order
// here is the order of the totals returned.
const QStringList FooterColumns{s("totalbelanja"), s("totalpiutang"), s("totalbayar"), s("totalsisa"),
                                s("totallaba"),    s("makspiutang"),  s("totaluangretur"), s("saldouangretur")};

} // namespace

// Both definitions are built at their first use and live until the program ends, so callers may
// keep the reference. The table names are read at that moment and not again.
const Definition &definition(Kind kind)
{
    static const Definition c = customers();
    static const Definition p = suppliers();
    return kind == Kind::Customer ? c : p;
}

// Gives a dialog the same verdict as save() without writing. save() repeats the check inside its
// transaction, so a pass here does not reserve the code.
std::optional<mastercodes::Problem> check(const QSqlDatabase &db, Kind kind, const Input &input, const QVariant &ownKey)
{
    return mastercodes::check(db, rules(definition(kind)), input.code(), input.name(), ownKey);
}

SaveResult save(TDMInventory &dm, const Session &session, Kind kind, const Input &input, const QVariant &ownKey,
                const QDateTime &now)
{
    const Definition &d = definition(kind);
    // A new row is stamped with its entry date and time, an edited one with its edit's.
    const bool insert = ownKey.isNull();
    // A new customer is stamped in tgl_input and jam_input, an edited one in tgl_edit and
    // jam_edit. For an edited supplier both names are empty.
    const QString date = insert ? d.inputDate : d.editDate;
    const QString time = insert ? d.inputTime : d.editTime;
    // The lambda refers to locals of this function, which works because mastersave::run() calls it
    // before returning.
    const auto columns = [&](RowWriter &row) {
        // Every box is written, on an edit too: a text missing from the input is stored as empty
        // and replaces what the row held. The input must therefore carry all boxes, not just the
        // changed ones.
        for (const Box &b : d.boxes)
            row.set(b.column, mastercodes::storedText(input.texts.value(b.column)));
        // The date name decides for both, so a definition that sets a date column must set the
        // time column as well.
        if (!date.isEmpty())
            row.set(date, now.date()).set(time, now.time());
        // A choice missing from the input falls back to the value for new rows, even on an edit,
        // where it would overwrite the stored one.
        for (const Choice &c : d.choices)
            row.set(c.column, input.choices.value(c.column, c.newValue));
    };
    return mastersave::run(dm, session,
                           kind == Kind::Customer ? rights::command::CustomerSave : rights::command::SupplierSave, rules(d),
                           input.code(), input.name(), ownKey, columns, d.auditAction);
}


BoundStatement allRows(Kind kind) { return {s("SELECT * FROM %1").arg(definition(kind).table), {}}; }

// Any field other than Kode searches the name.
BoundStatement search(Kind kind, SearchField field, const QString &text, schema::Backend backend)
{
    const QString column = field == SearchField::Kode ? s("kode") : s("nama");
    return lookups::rowsContaining(definition(kind).table, column, text, backend);
}

BoundStatement withCode(Kind kind, const QString &code, schema::Backend backend)
{
    return lookups::rowsNamed(definition(kind).table, s("kode"), code, backend);
}

// "Semua" comes after the real kinds, at index 3, which customersOfKind() treats as no filter.
QStringList customerKinds() { return customerStatuses() + QStringList{s("Semua")}; }

BoundStatement customersOfKind(int status)
{
    // With three kinds, 0 to 2 filter by status, while -1 (nothing selected) and 3 ("Semua")
    // return all customers.
    if (status < 0 || status >= customerStatuses().size())
        return allRows(Kind::Customer);
    return {s("SELECT * FROM %1 WHERE status = ?").arg(definition(Kind::Customer).table), {status}};
}

// Only the customer with key 1 is protected. A null key converts to 0 and so does not count as
// protected, and no supplier is.
bool isProtected(Kind kind, const QVariant &key) { return kind == Kind::Customer && key.toLongLong() == 1; }

QString protectedText() { return s("Tidak Boleh Dihapus"); }

const references::Kind &referencedBy(Kind kind)
{
    // A party is only ever deleted: the other uses have no head.
    static const references::Kind customer = references::masterKind(schema::Master::Customer, s("Data ini tidak boleh dihapus"));
    // Built once per kind, like the definitions; the text is the message for a party that is still
    // in use.
    static const references::Kind supplier = references::masterKind(schema::Master::Supplier, s("Data ini tidak boleh dihapus"));
    return kind == Kind::Customer ? customer : supplier;
}

// Deleting runs under the same command as saving, so there is no separate one for it.
SaveResult remove(TDMInventory &dm, const Session &session, Kind kind, qint64 id)
{
    const Definition &d = definition(kind);
    return runSave(core::DbContext(dm).withSession(session),
                   kind == Kind::Customer ? rights::command::CustomerSave : rights::command::SupplierSave, [&] {
                       // The protected row is refused before any table is queried.
                       if (isProtected(kind, id))
                           return SaveResult::refusal(protectedText());
                       // The search for uses shares the transaction with the DELETE, so a refusal
                       // leaves the row untouched and a failure in either step undoes both.
                       if (const std::optional<SaveResult> held = references::deleteRefusal(dm, referencedBy(kind), id))
                           return *held;
                       dm.exec(s("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.keyColumn), {id});
                       return SaveResult::saved(id);
                   });
}

// For customers this ends in "ORDER BY tglakhirbelanja DESC, nama", for suppliers in "ORDER BY
// tglakhirkulakan ASC, nama". The name settles the order within one date.
BoundStatement monitoringRows(Kind kind)
{
    const Definition &d = definition(kind);
    return {s("SELECT * FROM %1 ORDER BY %2 %3, nama").arg(d.table, d.monitorGroup,
                                                           d.monitorNewestFirst ? s("DESC") : s("ASC")),
            {}};
}

// One query computes all sums over the whole table, without the filter of any list. The result has
// one entry per footer column, in their order, so a caller can rely on its length.
QList<QPair<QString, Money>> monitoringTotals(const QSqlDatabase &db, Kind kind)
{
    QStringList sums;
    for (const QString &c : FooterColumns)
        sums << s("SUM(%1)").arg(c);
    QSqlQuery q = schema::exec(db, s("SELECT %1 FROM %2").arg(sums.join(s(", ")), definition(kind).table));
    QList<QPair<QString, Money>> out;
    // SUM without GROUP BY yields one row even for an empty table, with NULL sums; the zero amount
    // covers a result without a row.
    const bool any = q.next();
    for (int i = 0; i < FooterColumns.size(); ++i)
        out.append({FooterColumns.at(i), any ? Money::fromVariant(q.value(i)) : Money()});
    return out;
}

// Copies the shared supplier lookup into this module's own type, keeping its order; note that the
// name comes before the code.
QList<SupplierChoice> supplierChoices(const QSqlDatabase &db)
{
    QList<SupplierChoice> out;
    for (const lookups::Choice &c : lookups::suppliers(db))
        out.append({c.id, c.name, c.code});
    return out;
}

} // namespace party
