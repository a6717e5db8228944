#include "schema/schema.h"

namespace schema {

namespace {

// Purchase headers and purchase return headers share their columns.
QList<Column> purchaseHeaderColumns()
{
    return {
        autoinc("idpembelian"),
        text("nobeli", 25),
        date("tglbeli"),
        date("tgljatuhtempo"),
        text("jenisbeli", 15),
        time("jam"),
        text("nomerpo", 25),
        text("hari", 10),
        text("pro_time", 10),
        currency("discrp"),
        flt("ppn"),
        flt("ppnbm"),
        currency("totalsetelahppn"),
        currency("discrp3"),
        currency("bayar"),
        currency("uangmuka"),
        currency("sisa"),
        currency("totalbeli1"),
        currency("totalbeli2"),
        integer("mingguke"),
        integer("idsupplier"),
        integer("idoperator"),
        integer("idgudang"),
        integer("bulan"),
        integer("tahun"),
        boolean("privenota"),
        boolean("lunas"),
        boolean("posted"),
        boolean("upload"),
        boolean("posted_admin_kredit"),
        integer("angsur_ke").withDefault(0),
        boolean("posted_admin"),
        boolean("postedgl"),
        integer("jvlama"),
        // Counting column: the settlement counts sum it, and no insert names it.
        integer("norecnota").withDefault(1),
        boolean("posted_awal_hutang"),
        currency("bayar_hutang").withDefault(0),
    };
}

// Purchase lines and purchase return lines share their columns.
QList<Column> purchaseLineColumns()
{
    return {
        text("kodejumlah", 10),
        text("no_seri", 25),
        text("nobeli", 25),
        date("tglbelidet"),
        date("tgl_kadaluwarsa"),
        text("notapo", 25),
        text("haridet", 10),
        text("kode_var", 25),
        text("nama_var", 45),
        text("satuan_var", 15),
        currency("hsatuan"),
        currency("hbeli1"),
        currency("hbeli2"),
        currency("discrp"),
        flt("discpct"),
        flt("jumlahpack"),
        flt("jumlahtotal"),
        flt("Jml"),
        flt("jml_var"),
        flt("total_jml_var"),
        integer("idgudang"),
        integer("idbarang"),
        integer("idkodeharga"),
        integer("idbeli"),
        integer("idsupplier"),
        integer("minggukedet"),
        integer("bulandet"),
        integer("tahundet"),
        integer("no_satu"),
        boolean("unik"),
    };
}

} // namespace

QList<Table> stockTables()
{
    return {
        Table{"G6_gudang", {
            integer("idgudang"),
            text("namagudang", 50),
            integer("defaultbeli"),
            integer("defaultjual"),
        }, {
            uniqueIndex({"idgudang"}),
        }},

        Table{"G6_mbarang_1", {
            integer("idgudang"),
            integer("idbarang"),
            flt("jumlah").withDefault(0),
            flt("totalbeli").withDefault(0),
            flt("kemasan_qty_total").withDefault(0),
            flt("stokAwal").withDefault(0),
            flt("stokakhir").withDefault(0),
            flt("totaljual").withDefault(0),
            flt("totalopname").withDefault(0),
            flt("totalreturbeli").withDefault(0),
            flt("totalreturjual").withDefault(0),
        }, {
            // One row per warehouse and item: the moves that meet a missing row insert it and
            // add to it in one statement, which relies on this key.
            uniqueIndex({"idgudang", "idbarang"}),
            index({"idbarang"}),
        }},

        Table{"G6_mbarangsoh", {
            integer("idgudang"),
            integer("idbarang"),
            flt("jumlah"),
            flt("stokAwal"),
            date("tglsoh"),
            time("jam"),
            text("hari", 30),
        }, {}},

        Table{"G14_katustok", {
            autoinc("NoUrut"),
            text("nobukti", 25),
            date("tanggal"),
            text("hari", 10),
            time("pukul"),
            text("keterangan", 100),
            text("namabarang", 40),
            text("kode", 25),
            flt("pc"),
            integer("idbarang"),
            integer("idlokasi"),
            integer("idatl"),
            integer("idtrans"),
            integer("periode"),
            integer("tahun"),
            integer("mingguke"),
            integer("idjual"),
            integer("idpelanggan"),
            integer("idbeli"),
            integer("idsuplier"),
            flt("Ball"),
            flt("Dz"),
            flt("Isi"),
        }, {
            index({"idbarang", "tanggal"}),
            index({"nobukti"}),
            index({"idjual"}),
            index({"idbeli"}),
        }},

        Table{"G14_sirkulasibarang", {
            autoinc("idsirkulasi"),
            text("keterangan", 25),
            integer("idbarang"),
            integer("gstahun"),
            flt("jumlah0").withDefault(0),
            flt("jumlah1").withDefault(0),
            flt("jumlah2").withDefault(0),
            flt("jumlah3").withDefault(0),
            flt("jumlah4").withDefault(0),
            flt("jumlah5").withDefault(0),
            flt("jumlah6").withDefault(0),
            flt("jumlah7").withDefault(0),
            flt("jumlah8").withDefault(0),
            flt("jumlah9").withDefault(0),
            flt("jumlah10").withDefault(0),
            flt("jumlah11").withDefault(0),
            flt("jumlah12").withDefault(0),
        }, {
            // One row per kind, item and year, for the same reason as the stock rows.
            uniqueIndex({"idbarang", "gstahun", "keterangan"}),
        }},

        Table{"G6_stockop", {
            autoinc("id"),
            date("tanggal"),
            time("jam"),
            integer("idoperator"),
            text("namarak", 15),
            currency("Nominal"),
        }, {
            index({"tanggal"}),
        }},

        Table{"G6_stockopdtl", {
            integer("id"),
            integer("idbarang"),
            flt("selisih"),
            flt("jmllama"),
            flt("jmlbaru"),
            text("namarakdet", 15),
            currency("Nominal"),
        }, {
            index({"id"}),
            index({"idbarang"}),
        }},

        Table{"G5_barang_opname", {
            // The stock-count journal marks the rows it listed by this key.
            autoinc("id_opname"),
            text("nomor_jv", 20),
            boolean("posted_gl"),
            time("pukul_posted_gl"),
            date("tgl_posted_gl"),
            date("tanggal"),
            time("pukul"),
            text("no_bukti", 25),
            text("kode_barang", 25),
            text("nama_barang", 40),
            text("kategori", 50),
            text("satuan", 15),
            currency("harga_beli"),
            currency("nilai_beli"),
            flt("jml_lama"),
            flt("jml_baru"),
            flt("jml_opname"),
            integer("id_operator_inv"),
        }, {
            index({"posted_gl"}),
        }},

        Table{"G5_barang_rusak", {
            autoinc("id_rusak"),
            integer("id_trans"),
            currency("nilai_beli"),
            currency("nilai_jual"),
            integer("id_operator_inv"),
            integer("id_persediaan"),
            integer("id_biaya"),
            text("nomor_jv", 20),
            boolean("posted_gl"),
            date("tgl_posted_gl"),
            time("pukul_posted_gl"),
            integer("id_operator_gl"),
            date("tanggal"),
            time("pukul"),
            text("no_bukti", 25),
            text("kode_barang", 25),
            text("nama_barang", 40),
            text("kategori", 50),
            text("satuan", 15),
            currency("harga_beli"),
            flt("jml_lama"),
            flt("jml_baru"),
            flt("jml_rusak"),
            text("nama_rak", 15),
            text("lokasi", 50),
        }, {
            index({"posted_gl", "id_trans"}),
        }},

        // The supplier's invoice number is typed; two workstations never store one number twice.
        Table{"G7_beli", purchaseHeaderColumns(), {
            index({"nobeli"}),
            index({"tglbeli"}),
            index({"idsupplier"}),
            purchaseInvoiceKey(),
        }},

        Table{"G7_belidtl", purchaseLineColumns(), {
            index({"idbeli"}),
            index({"idbarang"}),
        }},

        // The return's document number is typed, so it is indexed but not unique; it is looked
        // up as the purchases' invoice numbers are.
        Table{"G7_beli_retur", purchaseHeaderColumns(), {
            index({"nobeli"}),
            index({"tglbeli"}),
            index({"idsupplier"}),
            searchedAsName({"nobeli"}),
        }},

        Table{"G7_belidtl_retur", purchaseLineColumns(), {
            index({"idbeli"}),
            index({"idbarang"}),
        }},

        Table{"G7_beliPO", {
            autoinc("idpembelian"),
            // Order number drawn from G1_Generator by the order's save.
            text("nobeli", 25),
            text("jenisbeli", 15),
            date("tglbeli"),
            currency("totalbeli1"),
            currency("totalbeli2"),
            currency("discrp"),
            integer("idsupplier"),
            integer("idgudang"),
            integer("idoperator"),
            boolean("posted"),
            boolean("lunas"),
            date("tglterima"),
        }, {
            index({"nobeli"}),
            index({"tglbeli"}),
            // The order number is drawn from the counter inside the order's save.
            uniqueIndex({"nobeli"}),
            // The purchase save looks an order's number up as an invoice number.
            searchedAsName({"nobeli"}),
        }},

        Table{"G7_belidtlPO", {
            text("kode_var", 25),
            text("nama_var", 45),
            text("satuan_var", 15),
            currency("hsatuan"),
            currency("hbeli1"),
            currency("discrp"),
            currency("hbeli2"),
            flt("jml"),
            flt("jmlorder"),
            flt("jml_var"),
            flt("total_jml_var"),
            flt("jumlahtotal"),
            integer("idbeli"),
            integer("idbarang"),
            integer("idkodeharga"),
            integer("idgudang"),
            flt("jumlahpack"),
            text("kodejumlah", 10),
        }, {
            index({"idbeli"}),
        }},

        Table{"G10_returnbeli", {
            autoinc("noreturn"),
            text("nota", 25),
            text("memotindakan", 255),
            date("tglreturn"),
            time("jam"),
            text("hari", 10),
            text("keterangan_tindakan", 25),
            currency("totalreturn1"),
            currency("discrp"),
            currency("sisa"),
            integer("bulan"),
            integer("tahun"),
            integer("mingguke"),
            integer("idop"),
            integer("idsupplier"),
            integer("idpembelian"),
            integer("tindakan"),
            boolean("lunas"),
            boolean("postedgl"),
            boolean("adminproses"),
            boolean("sediaproses"),
            // The purchase return or write-off (G7_beli_retur) whose record this is; empty for
            // a returned serial unit, which has no return document.
            integer("idretur"),
        }, {
            index({"nota"}),
            index({"idsupplier"}),
            index({"tglreturn"}),
            index({"idpembelian"}),
            index({"idretur"}),
        }},

        Table{"G10_returnbelidetail", {
            // The return journal marks the lines it listed by this key.
            autoinc("iddetail"),
            text("notadet", 25),
            text("ketdet", 50),
            currency("hsatuan"),
            currency("hbeli1"),
            currency("hbeli2"),
            currency("discrp"),
            flt("jml"),
            flt("discpct"),
            integer("noreturn"),
            integer("idbarang"),
            flt("jml_ganti").withDefault(0),
            // Counting column: the journal sums it, and no insert names it.
            integer("norec").withDefault(1),
            integer("point"),
            boolean("posted_gl_inv"),
            text("nomor_jv_inv", 20),
            date("tgl_posted_gl_inv"),
            time("pukul_posted_gl_inv"),
            integer("id_operator_gl_inv"),
            integer("id_akun_persediaan"),
            integer("id_akun_biaya"),
        }, {
            index({"noreturn"}),
            index({"idbarang"}),
        }},

        Table{"G10_returnjual", {
            autoinc("noreturn"),
            // Holds a return number (prefix, counter of 6+ digits, "." and 2 digits).
            text("nota", 25),
            text("memotindakan", 255),
            date("tgljual"),
            text("ket", 25),
            text("hari", 10),
            time("jam"),
            text("keterangan_tindakan", 25),
            currency("bayar"),
            currency("sisa"),
            currency("totaljual"),
            currency("totaljual2"),
            integer("idpenjualan"),
            integer("idpembeli"),
            integer("bulan"),
            integer("tahun"),
            integer("mingguke"),
            integer("idop"),
            integer("tindakan"),
            boolean("postedgl"),
            boolean("adminproses"),
            boolean("sediaproses"),
            // The sales return (G8_jual_retur) whose record this is; empty for a returned
            // serial unit, which has no return document.
            integer("idretur"),
        }, {
            index({"nota"}),
            index({"idpembeli"}),
            index({"idpenjualan"}),
            index({"tgljual"}),
            index({"idretur"}),
        }},

        Table{"G10_returnjualdetail", {
            // The return journal marks the lines it listed by this key.
            autoinc("iddetail"),
            // Holds a return number (prefix, counter of 6+ digits, "." and 2 digits).
            text("notadet", 25),
            text("ketdet", 50),
            currency("hsatuan"),
            currency("hjual1"),
            currency("hjual2"),
            currency("discrp"),
            currency("laba_RJ"),
            flt("jml"),
            flt("discpct"),
            integer("noreturn"),
            integer("idbarang"),
            flt("jml_ganti").withDefault(0),
            // Counting column: the journal sums it, and no insert names it.
            integer("norec").withDefault(1),
            integer("point"),
            boolean("posted_gl_inv"),
            text("nomor_jv_inv", 20),
            date("tgl_posted_gl_inv"),
            time("pukul_posted_gl_inv"),
            integer("id_operator_gl_inv"),
            integer("id_akun_persediaan"),
            integer("id_akun_biaya"),
        }, {
            index({"noreturn"}),
            index({"idbarang"}),
        }},

        Table{"G8_jual_retur", saleHeaderColumns(), {
            uniqueIndex({"nojual"}),
            index({"tgljual"}),
            index({"idpembeli"}),
        }},

        Table{"G8_jualdtl_retur", saleLineColumns(), {
            index({"idJual"}),
            index({"idbarang"}),
        }},

        Table{"G8_jual_m", saleHeaderColumns(), {
            uniqueIndex({"nojual"}),
            index({"tgljual"}),
        }},

        Table{"G8_jualdtl_m", saleLineColumns(), {
            index({"idJual"}),
            index({"idbarang"}),
        }},

        // The boards read an order's id as the first column.
        Table{"G8_jual_Resto", {
            autoinc("idpenjualan"),
            // Not a counter number: the boards store the orderer's name as typed.
            text("nojual", 25),
            text("jenisjual", 15),
            date("tglpesan"),
            time("jampesan"),
            currency("totaljual").withDefault(0),
            currency("totaljual2").withDefault(0),
            currency("discrp"),
            currency("totallaba"),
            currency("uangmuka"),
            integer("qty_order").withDefault(0),
            integer("idpembeli"),
            integer("idgudang"),
            integer("idoperator"),
            integer("idsalesman"),
            integer("jmlorang"),
            integer("cabe_salon"),
            boolean("posted"),
            boolean("lunas"),
            boolean("status"),
            time("jamselesai"),
            integer("proses").withDefault(0),
            integer("qty_saji").withDefault(0),
            integer("qty_saji2").withDefault(0),
            boolean("sudah_bayar"),
            date("tglselesai"),
            integer("idsupir"),
            date("tgljatuhtempo"),
        }, {
            index({"nojual"}),
            index({"tglpesan"}),
        }},

        Table{"G8_jual_RestoDtl", {
            autoinc("idjualp"),
            text("keterangan", 100),
            date("tglpesan"),
            time("jampesan"),
            text("mejapesan", 50),
            text("pemesan", 50),
            text("lokasi_bungkus", 25),
            currency("hsatuan"),
            currency("hjual1"),
            currency("discrp"),
            currency("hjual2"),
            currency("laba"),
            flt("discpct"),
            flt("jml"),
            flt("jumlahtotal"),
            integer("idJual"),
            integer("idbarang"),
            integer("idgudang"),
            integer("cabe_salon"),
            boolean("status"),
            time("jamselesai"),
            // Holds a receipt number (prefix, counter of 6+ digits, "." and 2 digits).
            text("nota_bayar", 25),
            integer("proses").withDefault(0),
            boolean("sudah_bayar"),
            date("tglselesai"),
            flt("jumlahpack"),
            text("kodejumlah", 10),
            // Written by no operation any more: the staff assigned to a line replace its note
            // (keterangan); an upgrade step moved the names once kept here.
            text("teknisi", 100),
        }, {
            index({"idJual"}),
        }},

        // The sale save reads the line id as the first column.
        Table{"g8_jual_resgo", {
            integer("idjualp"),
            text("keterangan", 100),
            date("tglpesan"),
            time("jampesan"),
            text("mejapesan", 50),
            text("pemesan", 50),
            text("lokasi_bungkus", 25),
            currency("hsatuan"),
            currency("hjual1"),
            currency("discrp"),
            currency("hjual2"),
            currency("laba"),
            flt("jml"),
            integer("idjual"),
            integer("idbarang"),
            integer("idgudang"),
            boolean("status"),
            flt("discpct"),
            flt("jumlahpack"),
            text("kodejumlah", 10),
            // Each workstation and board keeps its own list; a sale bills only the rows its
            // board handed to that till.
            text("stasiun", 60),
            integer("cabe_salon"),
            boolean("diserahkan"),
        }, {
            index({"idjualp"}),
            index({"stasiun"}),
        }},

        // Tables, technicians and care staff of the order boards; a name is unique per board.
        // The picture of an item the order boards show beside their item list.
        Table{"G5_barangfoto", {
            integer("idanggota"),
            blob("foto"),
            text("keterangan", 100),
        }, {
            index({"idanggota"}),
        }},

        Table{"G8_mejamakan", {
            autoinc("idmeja"),
            text("meja", 50),
            text("keterangan", 50),
            integer("jmlkursi"),
            integer("cabe_salon"),
        }, {
            // A name is one place or person whatever the board: the technicians' names are
            // written into the order lines, which name no board.
            uniqueIndex({"meja"}),
        }},

        // The lines of the branch transfers this store received, one receipt per nota number;
        // applying a line to stock sets postedstok.
        Table{"G15_kirimbarang", {
            autoinc("idkirim"),
            text("notabeli", 25),
            date("tglkirim"),
            date("tglinput"),
            text("jam", 10),
            text("truck", 25),
            text("sopir", 50),
            text("kodebarang", 25),
            text("namabarang", 40),
            flt("nett").withDefault(0),
            currency("hargakg").withDefault(0),
            currency("totalharga").withDefault(0),
            boolean("postedstok"),
            flt("jum").withDefault(0),
            flt("berat1").withDefault(0),
            flt("berat2").withDefault(0),
            flt("sisapiutang").withDefault(0),
            boolean("baru"),
            // The online server's transfer the lines came from and the stamp its receipt put
            // on it ("yyyy-MM-dd HH:mm:ss"): deleting the receipt takes exactly that stamp off.
            // Empty for a receipt typed by hand.
            integer("id_mutasi"),
            text("tgl_diterima", 19),
        }, {
            index({"notabeli"}),
            index({"tglkirim"}),
            index({"kodebarang"}),
        }},
    };
}

} // namespace schema
