#include "schema/schema.h"

namespace schema {

// Sale headers: G8_jual_1 and its copies (voided sales, sales returns, branch transfers)
// have the same columns in the same order, so that one document policy serves all of them.
QList<Column> saleHeaderColumns()
{
    return {
        autoinc("idpenjualan"),
        // Receipt number: prefix, a counter of 6+ digits, "." and 2 digits.
        text("nojual", 25),
        date("tgljual"),
        date("tgljatuhtempo"),
        text("jenisjual", 15),
        time("jam"),
        text("alatbayar", 50),
        text("hari", 10),
        text("no_kartu", 25),
        text("pro_time", 10),
        currency("uangbayar"),
        currency("bayar").withDefault(0),
        currency("uangmuka"),
        currency("kembalian"),
        currency("sisa"),
        currency("discrp3"),
        currency("totalsetelahppn"),
        currency("totaljual").withDefault(0),
        currency("totaljual2").withDefault(0),
        currency("discrp"),
        currency("ppn"),
        currency("ppnbm"),
        currency("ppnrp"),
        currency("ppnbmrp"),
        currency("totallaba").withDefault(0),
        currency("kas"),
        currency("nonkas"),
        currency("shift_1"),
        currency("shift_2"),
        currency("shift_3"),
        integer("point_belanja"),
        currency("point_belanja_rp"),
        currency("voucher_belanja"),
        currency("simpanan_belanja"),
        integer("shift"),
        integer("idoperator"),
        integer("idsalesman"),
        integer("idpembeli"),
        integer("idgudang"),
        integer("idsupir"),
        integer("idbayar"),
        integer("mingguke"),
        integer("bulan"),
        integer("tahun"),
        boolean("posted"),
        boolean("lunas"),
        boolean("upload"),
        currency("komisi").withDefault(0),
        flt("komisipct").withDefault(0),
        // Counting column: the receipt counts sum it, and no insert names it.
        integer("norec").withDefault(1),
        integer("idjadwal_angsuran"),
        integer("unposting").withDefault(0),
        currency("bayarpiutang").withDefault(0),
        integer("angsur_ke").withDefault(0),
        // The receipt discount's percent as the cashier typed it (edtPct).
        flt("discpct"),
        currency("discrp2"),
        boolean("postedgl"),
        integer("jvlama"),
        // The service charge's percent as typed (edtServicePct).
        flt("servicepct"),
    };
}

// Sale lines: G8_jualdtl_1 and its copies have the same columns.
QList<Column> saleLineColumns()
{
    return {
        date("tgljualdet"),
        text("haridet", 10),
        text("no_seri", 25),
        text("operator_var", 35),
        // Holds "Non Garansi" when the line has no warranty.
        text("garansi", 15),
        text("kode_var", 25),
        text("nama_var", 40),
        text("satuan_var", 15),
        currency("hsatuan"),
        currency("hjual1"),
        currency("discrp"),
        currency("laba"),
        currency("hjual2"),
        flt("discpct"),
        flt("jml"),
        flt("jumlahtotal"),
        flt("jml_var"),
        flt("total_jml_var"),
        integer("point"),
        currency("point_rp"),
        currency("point_rp2"),
        currency("voucher"),
        // Gift texts of price rows are up to 35 characters.
        text("hadiah", 35),
        integer("idgudang"),
        integer("idpembelidet"),
        integer("idJual"),
        integer("idbarang"),
        integer("minggukedet"),
        integer("bulandet"),
        integer("tahundet"),
        integer("no_urut"),
        integer("no_satu"),
        boolean("unik"),
        flt("jumlahpack"),
        text("kodejumlah", 10),
        integer("idbarang_1"),
    };
}

QList<Table> salesTables()
{
    return {
        Table{"G8_jual_1", saleHeaderColumns(), {
            uniqueIndex({"nojual"}),
            index({"tgljual"}),
            // A day's or a month's sales in number order, read a page at a time.
            index({"tgljual", "nojual"}),
            index({"idpembeli"}),
        }},

        Table{"G8_jualdtl_1", saleLineColumns(), {
            index({"idJual"}),
            index({"idbarang"}),
            index({"tgljualdet"}),
        }},

        Table{"G8_jual_hari", {
            date("tanggal"),
            text("keterangan", 25),
            text("hari", 10),
            time("jam_awal"),
            time("jam_akhir"),
            currency("total_1").withDefault(0),
            currency("disc_nota").withDefault(0),
            currency("total_2").withDefault(0),
            currency("total_laba").withDefault(0),
            currency("total_non_tunai").withDefault(0),
            integer("jum_nota").withDefault(0),
            flt("total_qty").withDefault(0),
            integer("total_item").withDefault(0),
            integer("bulan"),
            integer("tahun"),
            integer("minggu_ke"),
            currency("uang_muka_tunai").withDefault(0),
            currency("total_pi_utang_tunai").withDefault(0),
            currency("total_belanja_tunai").withDefault(0),
            currency("laba_tunai").withDefault(0),
            flt("qty_tunai").withDefault(0),
            currency("uang_muka_kredit").withDefault(0),
            currency("total_pi_utang_kredit").withDefault(0),
            currency("total_belanja_kredit").withDefault(0),
            currency("laba_kredit").withDefault(0),
            flt("qty_kredit").withDefault(0),
            currency("uang_muka_konsi").withDefault(0),
            currency("total_pi_utang_konsi").withDefault(0),
            currency("total_belanja_konsi").withDefault(0),
            currency("laba_konsi").withDefault(0),
            flt("qty_konsi").withDefault(0),
        }, {
            uniqueIndex({"tanggal"}),
        }},

        Table{"G8_jualp", {
            // The largest stored id plus 102, assigned by the save itself.
            integer("idpenjualan"),
            // Order number drawn from G1_Generator, or any text the cashier types.
            text("nojual", 25),
            text("jenisjual", 15),
            currency("totaljual"),
            currency("totaljual2"),
            currency("discrp"),
            currency("totallaba"),
            integer("idpembeli"),
            integer("idgudang"),
            integer("idoperator"),
            integer("idsalesman"),
            boolean("posted"),
            boolean("lunas"),
            integer("idsupir"),
            date("tgljatuhtempo"),
            currency("uangbayar"),
        }, {
            uniqueIndex({"idpenjualan"}),
            // Not unique: the number may be replaced by a typed orderer's name.
            index({"nojual"}),
        }},

        Table{"G8_jualdtlp", {
            autoinc("idjualdtl"),
            integer("idjual"),
            text("kode_var", 25),
            text("nama_var", 40),
            text("satuan_var", 15),
            currency("hsatuan"),
            currency("hjual1"),
            currency("discrp"),
            currency("hjual2"),
            currency("laba"),
            flt("discpct"),
            flt("jml"),
            flt("jml_var"),
            flt("total_jml_var"),
            flt("jumlahtotal"),
            integer("idbarang"),
            integer("idkodeharga"),
            integer("idgudang"),
            flt("jumlahpack"),
            text("kodejumlah", 10),
        }, {
            index({"idjual"}),
        }},

        Table{"G4_Dompet", {
            autoinc("idsaldo"),
            integer("id_pembeli"),
            date("tgl_masuk"),
            currency("masuk").withDefault(0),
            currency("keluar").withDefault(0),
            currency("saldo").withDefault(0),
            currency("poin_nota_rp").withDefault(0),
            currency("poin_barang_rp").withDefault(0),
            currency("simpanan").withDefault(0),
            integer("poin_nota").withDefault(0),
            integer("poin_barang").withDefault(0),
        }, {
            uniqueIndex({"id_pembeli"}),
        }},

        Table{"G4_Dompet_History", {
            date("tgl_masuk"),
            // Holds a receipt number (prefix, counter of 6+ digits, "." and 2 digits).
            text("nota", 25),
            currency("masuk"),
            currency("keluar"),
            currency("saldo"),
            currency("poin_nota_rp"),
            currency("poin_barang_rp"),
            currency("simpanan"),
            currency("uang_cash"),
            currency("bayar_cash"),
            currency("kembali_cash"),
            integer("poin_nota"),
            integer("poin_barang"),
            integer("id_pembeli"),
        }, {
            index({"id_pembeli"}),
            index({"nota"}),
        }},

        Table{"G8_jual_b", saleHeaderColumns(), {
            // Not unique: a stored sale voided twice keeps one number in two headers.
            index({"nojual"}),
            index({"tgljual"}),
        }},

        Table{"G8_jualdtl_b", saleLineColumns(), {
            index({"idJual"}),
        }},

        // Sales orders: stored like sales, listed and posted on their own, moving no goods.
        Table{"G8_jual_o", saleHeaderColumns(), {
            index({"nojual"}),
            index({"tgljual", "nojual"}),
        }},

        Table{"G8_jualdtl_o", saleLineColumns(), {
            index({"idJual"}),
        }},

        // Customer vouchers: each customer's running purchases and profit, and the voucher
        // amount of the profit tier it falls in.
        Table{"voucher", {
            text("kodep", 25),
            text("nama", 50),
            text("alamat", 50),
            text("notelp", 25),
            currency("total").withDefault(0),
            currency("totallaba").withDefault(0),
            integer("jml").withDefault(0),
            currency("voucherbonus").withDefault(0),
            text("keterangan", 15),
            // Counted by the summaries as the number of customers; no statement writes it.
            integer("norec").withDefault(1),
        }, {
            index({"kodep"}),
        }},

        // The days already added to a customer's running totals, so that a period added
        // again is not counted twice.
        Table{"voucher_periode", {
            autoinc("idperiode"),
            text("kodep", 25),
            date("dari"),
            date("sampai"),
        }, {
            index({"kodep"}),
        }},

        // Profit tiers: from laba_v1 (inclusive) to laba_v2 (exclusive), the voucher amount.
        Table{"voucher_analisa", {
            autoinc("idvoucher"),
            text("kode_voucher", 25).notNull(),
            text("nama_voucher", 50).notNull(),
            currency("laba_v1").withDefault(0),
            currency("laba_v2").withDefault(0),
            currency("voucher_rupiah").withDefault(0),
        }, {}},
    };
}

} // namespace schema
