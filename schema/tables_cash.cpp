/*
 * Describes the cash, settlement, bonus, journal and ledger tables as plain values: a name, an
 * ordered column list and an index list for each. Nothing here runs SQL; cashTables() only returns
 * the descriptions, and two local helpers supply the column lists that pairs of tables share. The
 * tables hang together by ids: jvdet and glhistory carry the idjv of a jv row, jvdet, glhistory
 * and glaktual point at glakun, and glakun points at glsub through idsub. No foreign keys are
 * declared for these links, so the code that writes or deletes rows has to keep both ends in step.
 */
#include "schema/schema.h"

namespace schema {

namespace {

// G9_kaskeluar and its ledger twin G9_kaskeluar_GL have the same columns.
QList<Column> cashBookColumns()
{
    // Each call builds a fresh list, so the two cash books get separate but equal columns, and a
    // column added, dropped or resized here changes both. Each table counts its own idtrans: row
    // 12 of one book need not match row 12 of the other, so an idtrans means nothing without
    // knowing its table. The width of tipeakun, 11, equals that of G9_perkiraan.tipeakun; widen
    // them together if types are carried over from there. Unlike in G9_saldokas, no amount is
    // given a default, so an insert should name the amounts it relies on.
    return {
        autoinc("idtrans"),
        date("tanggal"),
        text("keterangan", 40),
        text("tipeakun", 11),
        time("jam"),
        text("hari", 10),
        currency("keluar"),
        currency("lembar13"),
        integer("gl"),
        integer("id_akun_gl"),
        integer("tahun"),
        integer("periode"),
        integer("idoperator"),
        integer("mingguke"),
        integer("id_kas_bank"),
        currency("Masuk"),
        currency("awal"),
        boolean("posted"),
        currency("saldo"),
    };
}

// Supplier debt payments and customer receivable payments differ only in the note id.
QList<Column> settlementColumns(const QString &noteId)
{
    // noteId becomes the name of a column: "idbeli" for G11_bayarhutang, "idjual" for
    // G11_bayarpiutang. The index lists in cashTables() repeat that name, so change both together,
    // or the index names a column the table lacks. That index is not unique, which lets one note
    // be paid in several rows. There is no autoinc key and nofaktur has no unique index, so
    // neither identifies a row by itself. In nofaktur, a six-digit counter, the dot and two digits
    // take 9 of the 25 characters, leaving 16 for the prefix and further counter digits; jv.nota
    // has the same width.
    return {
        // Holds a receipt or invoice number (prefix, counter of 6+ digits, "." and 2 digits).
        text("nofaktur", 25),
        date("tglbayar"),
        date("tgl_tempo"),
        text("hari", 10),
        time("jam"),
        text("bayarvia", 25),
        text("nobukti", 25),
        currency("jmlbayar"),
        integer(noteId),
        integer("idakunkasbankpotongan"),
        integer("tabbulan"),
        integer("tabtahun"),
        integer("bulan"),
        integer("tahun"),
        integer("mingguke"),
        integer("idop"),
        integer("bayar_ke"),
        boolean("postedgl"),
        integer("jvlama"),
    };
}

} // namespace

// Builds the whole list anew on each call and returns it by value, so a caller may change its copy
// without affecting others. Column order is part of the contract for glakun: with QSqlQuery's
// zero-based value(), idakungl to tipeakun are 0 to 3, idsub is 6 and peri is 11. Add a column
// after peri, since one put before it shifts the positions its readers use. Autoinc columns also
// take explicit ids: seedCooperative() inserts its own idsubperkiraan and idakungl, after checking
// that neither the id nor the code is in use.
QList<Table> cashTables()
{
    // Unique indexes carry the bookkeeping rules: G9_saldokas has one row per id_gl, glaktual one
    // per account, year and budget, and a jv insert that reuses an idjv or nomorjv fails. The
    // balance columns default to 0 because adding to NULL in SQL gives NULL, which would lose the
    // running sum. In jv, transtype's 20 characters hold "Pembayaran Hutang" (17) and "Kas/Bank
    // Keluar " (16 with its blank); glhistory.transtype is as wide, so a kind copied there still
    // fits. The glhistory index on IdAkunGL and GLTahun serves searches by account or by account
    // and year, not by year alone.
    return {
        Table{"G9_kas", {
            date("tanggal"),
            time("jammulai"),
            time("jamselesai"),
            currency("modal"),
            currency("totalpenjualan"),
            currency("uang_tunai"),
            currency("uang_kredit"),
            currency("uang_konsi"),
            currency("pengeluaran"),
            currency("selisih"),
            currency("uangdalamdrawer"),
            currency("labatotal"),
            currency("nilai_hpp"),
            integer("shift"),
            integer("idoperator"),
            boolean("posted_gl"),
            boolean("posted_kas"),
            currency("diskon_brg"),
            currency("diskon_nota"),
            autoinc("idtransaksi"),
        }, {
            index({"tanggal"}),
            index({"idoperator"}),
        }},

        Table{"G9_kaskeluar", cashBookColumns(), {
            index({"tanggal"}),
            index({"id_kas_bank"}),
        }},

        Table{"G9_kaskeluar_GL", cashBookColumns(), {
            index({"tanggal"}),
            index({"id_kas_bank"}),
        }},

        Table{"G9_saldokas", {
            autoinc("idsaldo"),
            integer("id_gl"),
            currency("masuk").withDefault(0),
            currency("keluar").withDefault(0),
            currency("saldo").withDefault(0),
            currency("masuk_gl").withDefault(0),
            currency("keluar_gl").withDefault(0),
            currency("saldo_gl").withDefault(0),
        }, {
            uniqueIndex({"id_gl"}),
        }},

        Table{"G9_cashflow", {
            autoinc("idcs"),
            date("tanggal"),
            text("maskul", 10),
            text("hari", 10),
            time("pukul"),
            text("nama_poskas", 50),
            text("keterangan", 255),
            currency("jumlah_rp"),
            integer("id_trans"),
            integer("id_poskas"),
            integer("id_akungl"),
            integer("id_operator"),
            boolean("kredit_beli"),
            boolean("kredit_jual"),
            boolean("kredit_konsi"),
            boolean("jurnal_hpp"),
            boolean("kredit_pinjam"),
            text("nomer_jv", 20),
            boolean("posted_gl"),
            time("pukul_posted_gl"),
        }, {
            index({"tanggal"}),
        }},

        // Capital the cashier receives at the start of a shift.
        Table{"G9_kasbon", {
            text("keterangan", 50),
            date("tanggal"),
            currency("deposit"),
            integer("idoperator"),
        }, {
            index({"tanggal"}),
        }},

        Table{"G9_perkiraan", {
            autoinc("idperkiraan"),
            text("kode", 25),
            text("nama", 30),
            text("tipe", 10),
            text("tipeakun", 11),
            integer("tipeakun2"),
            boolean("tampil").withDefault(1),
        }, {
            uniqueIndex({"kode"}),
            uniqueIndex({"nama"}),
        }},

        Table{"G11_bayarhutang", settlementColumns("idbeli"), {
            index({"idbeli"}),
            index({"tglbayar"}),
        }},

        Table{"G11_bayarpiutang", settlementColumns("idjual"), {
            index({"idjual"}),
            index({"tglbayar"}),
        }},

        Table{"G3_bonus_supplier", {
            // The journal of the bonus goods marks the rows it listed by this key.
            autoinc("idbonus"),
            text("nojv", 20),
            boolean("postedgl"),
            currency("nilaibonus"),
        }, {}},

        Table{"G4_bonus_pelanggan", {
            autoinc("idbonus"),
            text("nojv", 20),
            boolean("postedgl"),
            currency("nilaibonus"),
            date("tglinput"),
            time("jaminput"),
            text("nojual", 25),
            text("pelanggan", 50),
            text("barangbonus", 50),
            currency("nilaibelanja"),
            currency("nilailaba"),
            flt("jml"),
        }, {}},

        Table{"jv", {
            text("nomorjv", 20),
            date("tanggal"),
            text("jv_hari", 10),
            time("jv_jam"),
            text("source", 3),
            // Holds the kinds the journal list knows, "Pembayaran Hutang" the longest, and the
            // admin cash-book journal's "Kas/Bank Keluar " with its trailing blank.
            text("transtype", 20),
            text("keterangan", 70),
            // Also holds loan and document numbers (prefix, counter of 6+ digits, "." and 2 digits).
            text("nota", 25),
            memo("memo"),
            currency("jumlah"),
            // Drawn from the counter jvctl by the writer, not by the database.
            integer("idjv"),
            integer("gltahun"),
            integer("glperiode"),
            integer("jv_minggu"),
            integer("idtrans"),
            integer("urut"),
            boolean("posted"),
        }, {
            uniqueIndex({"idjv"}),
            uniqueIndex({"nomorjv"}),
            index({"tanggal"}),
        }},

        Table{"jvdet", {
            text("keterangan_cs", 100),
            integer("idjv"),
            integer("seq"),
            integer("idakungl"),
            currency("jumlah"),
        }, {
            index({"idjv"}),
            index({"idakungl"}),
        }},

        Table{"jvctl", {
            integer("NextJVID"),
        }, {}},

        // Reusable line sets of the journal entry forms, numbered from their own counter.
        Table{"jv_temp", {
            integer("idjv"),
            integer("gltahun"),
            integer("glperiode"),
            text("nomorjv", 20),
            text("source", 3),
            text("transtype", 15),
            text("keterangan", 70),
            currency("jumlah"),
            date("tanggal"),
            integer("idtrans"),
            text("nota", 25),
            boolean("posted"),
            memo("memo"),
        }, {
            uniqueIndex({"idjv"}),
            index({"transtype"}),
        }},

        Table{"jvdet_temp", {
            integer("idjv"),
            integer("seq"),
            integer("idakungl"),
            currency("jumlah"),
        }, {
            index({"idjv"}),
        }},

        Table{"JVCtl_temp", {
            integer("NextJVID"),
        }, {}},

        // The five main account types; fixed rows, no form writes them.
        Table{"gljenis", {
            integer("idjenisperkiraan"),
            integer("kodejenis"),
            text("namajenis", 30),
        }, {
            uniqueIndex({"idjenisperkiraan"}),
        }},

        Table{"glsub", {
            autoinc("idsubperkiraan"),
            text("kodesub", 10),
            text("namasub", 30),
            integer("idjenis"),
            integer("kode"),
            integer("aktiva"),
            integer("kasbank"),
        }, {
            uniqueIndex({"kodesub"}),
        }},

        // One row per posted journal line.
        Table{"glhistory", {
            autoinc("IdGLHistory"),
            integer("GLTahun"),
            integer("GLPeriode"),
            integer("IdAkunGL"),
            text("Source", 3),
            text("NomorJV", 20),
            integer("IDJV"),
            date("Tanggal"),
            currency("Jumlah"),
            text("Keterangan", 60),
            text("transtype", 20),
        }, {
            index({"IDJV"}),
            index({"IdAkunGL", "GLTahun"}),
            index({"Tanggal"}),
        }},

        // Readers take columns by position: idakungl, kodeakun, namaakun and tipeakun
        // first, idsub seventh and peri twelfth.
        Table{"glakun", {
            autoinc("idakungl"),
            text("kodeakun", 15),
            text("namaakun", 50),
            integer("tipeakun"),
            text("keterangan", 30),
            text("kasbank", 10),
            integer("idsub"),
            text("cs3", 10),
            integer("cs2"),
            memo("Catatan"),
            boolean("suspended"),
            integer("peri"),
        }, {
            uniqueIndex({"kodeakun"}),
            index({"idsub"}),
        }},

        Table{"glaktual", {
            integer("idakungl"),
            text("budget", 10),
            integer("gltahun"),
            currency("saldoawal").withDefault(0),
            currency("Jumlah1").withDefault(0),
            currency("Jumlah2").withDefault(0),
            currency("Jumlah3").withDefault(0),
            currency("Jumlah4").withDefault(0),
            currency("Jumlah5").withDefault(0),
            currency("Jumlah6").withDefault(0),
            currency("Jumlah7").withDefault(0),
            currency("Jumlah8").withDefault(0),
            currency("Jumlah9").withDefault(0),
            currency("Jumlah10").withDefault(0),
            currency("Jumlah11").withDefault(0),
            currency("Jumlah12").withDefault(0),
            currency("jumlah0").withDefault(0),
        }, {
            uniqueIndex({"idakungl", "gltahun", "budget"}),
        }},

        // The owners' shares of the year's result and the figures of the last equity print.
        Table{"hitungshu", {
            autoinc("idrekening"),
            text("namarekening", 50),
            flt("persentase"),
            integer("idakun"),
            integer("status"),
            integer("idakun2").withDefault(0),
            currency("modalawal").withDefault(0),
            currency("lababersih").withDefault(0),
            currency("modalsetor").withDefault(0),
            currency("prived").withDefault(0),
            currency("kenaikan").withDefault(0),
            currency("modalakhir").withDefault(0),
        }, {
            uniqueIndex({"idakun"}),
        }},
    };
}

} // namespace schema
