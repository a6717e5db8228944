/*
 * Describes the tables for a shop's own running: operators and their permissions, settings, ledger
 * account numbers, running customer totals, number counters and the record of schema upgrades.
 * Like the other table lists in this namespace, it only returns descriptions and touches no
 * database. The counter tables work together: a prefix row in G8_NtJualAwalan tells how far blocks
 * have been handed out, and a node row in G8_NtJualAwalanNode tells how far that node has used its
 * own block. The last two tables serve upgrades, schema_version by recording the steps applied and
 * schema_kunci by letting one program at a time claim the work.
 */
#include "schema/schema.h"

namespace schema {

// Returns a new list by value on each call, without input or shared state. Unique indexes appear
// only where a second row would break a rule: one operator per user name whatever its case, one
// counter row per prefix, one per prefix and node, one record per upgrade step, and one row per
// idkunci. As an example of the counters, a node row with NextNota 120 and akhir 150 gives 121
// next and has 30 numbers left; once both are equal the block is used up. If the prefix row then
// holds 200, the next block starts at 201, so no two nodes draw the same number.
QList<Table> shopTables()
{
    // Add new columns to G1_Generator at its end, since one put in front shifts the positions its
    // readers rely on. In G1_grafik_mytoko a store has separate rows per measure for the same
    // year, so a sum that does not filter on jumlah0 adds turnover to profit. The zero defaults in
    // G1_mytoko let a row inserted with only kode and nama be added to at once; without them the
    // totals would start as NULL, and NULL plus an amount stays NULL in SQL. Keep awalan equally
    // wide in both counter tables: ten characters, the dot and two digits leave 12 counter digits
    // in a 25-character receipt number.
    return {
        // The portal's yearly pivot per store, kept for the charts: one row per store, year and
        // measure (jumlah0: 2017 turnover, 2021 profit).
        Table{"G1_grafik_mytoko", {
            integer("idakungl"),
            integer("gltahun"),
            integer("idtoko"),
            text("namatoko", 60),
            currency("total"),
            currency("January"), currency("February"), currency("March"), currency("April"),
            currency("May"), currency("June"), currency("July"), currency("August"),
            currency("September"), currency("October"), currency("November"), currency("December"),
            currency("jumlah0"),
        }, {
            index({"jumlah0", "gltahun", "idtoko"}),
        }},

        Table{"G1_op", {
            autoinc("IDOperator"),
            text("Nama", 25),
            text("Username", 10).notNull(),
            // Holds a libsodium crypto_pwhash_str hash (about 100 characters).
            text("Pwd", 255),
            boolean("LapStokBarang"), boolean("LapPenjualan"), boolean("LapPembelian"),
            boolean("LapLaba"), boolean("TransPenjualan"), boolean("TransPembelian"),
            boolean("TransHutang"), boolean("TransPiutang"), boolean("MasterPelanggan"),
            boolean("MasterSupplier"), boolean("MasterBarang"), boolean("MasterSalesman"),
            boolean("AturHakAkses"), boolean("EditLaporan"), boolean("JualCatat"),
            boolean("JualDaftarPiutang"), boolean("JualBayarPiutang"), boolean("JualDaftarJual"),
            boolean("JualReturn"), boolean("JualDaftarReturn"), boolean("BeliCatat"),
            boolean("BeliDaftarHutang"), boolean("BeliBayarHutang"), boolean("BeliDaftarBeli"),
            boolean("BeliReturn"), boolean("BeliDaftarReturn"), boolean("LogUser"),
            boolean("RepairTable"), boolean("StockOpname"), boolean("Giro"),
            boolean("SettingProgram"), boolean("JurnalCatat"), boolean("JurnalLihat"),
            boolean("MasterKaryawan"), boolean("MasterGudang"), boolean("MasterKategori"),
            boolean("MasterSopir"), boolean("MasterBiaya"), boolean("DataStockOpname"),
            boolean("MutasiBarang"), boolean("DefaultJmlRange"), boolean("StockAwal"),
            boolean("DeviasiStock"), boolean("LapPiutang"), boolean("LapHutang"),
            boolean("LapHistoris"), boolean("LapDeviasi"), boolean("JualHapusData"),
            boolean("BeliHapusData"), boolean("JurnalDetail"), boolean("UangKasir"),
            integer("id_karyawan"),
        }, {
            // The login box types capitals only: "budi" beside "BUDI" could never log in.
            uniqueIgnoringCase({"Username"}),
        }},

        Table{"G1_x", {
            text("namatoko", 50),
            text("usaha", 50),
            text("alamat", 80),
            text("alamat2", 60),
            text("notelp", 60),
            boolean("edithargajual"),
            text("jenisnotajual", 25),
            boolean("langsungprint"),
            boolean("cashdrawer"),
            text("com", 5),
            boolean("lansungpostingjual"),
            boolean("langsungpostingbeli"),
            text("jenisbarcode", 15),
            text("portbarcode", 10),
            text("nota", 60),
            text("nota1", 60),
            text("nota2", 60),
            text("pesan", 100),
            text("nota3", 60),
            integer("tahun"),
            integer("awaltahun"),
        }, {}},

        Table{"G1_logo", {
            integer("id").notNull(),
            blob("logo"),
        }, {}},

        Table{"G1_iklan", {
            text("menu", 50),
            date("tglawalklik"),
            time("jamawalklik"),
            integer("jmlklik"),
            date("tglakhirklik"),
            time("jamakhirklik"),
        }, {
            // Not unique: the shift schedule stores up to three "SHIFT" rows.
            index({"menu"}),
        }},

        Table{"G1_myvandupesan", {
            text("keterangan", 100),
            memo("ketmemo"),
        }, {}},

        Table{"G1_bonus", {
            integer("idjualbonus"),
            integer("idbarang"),
            flt("jml"),
        }, {}},

        Table{"G1_mytoko", {
            autoinc("idpembeli"),
            text("kode", 25),
            text("nama", 30),
            currency("total_belanja_tunai").withDefault(0),
            currency("uang_muka_tunai").withDefault(0),
            currency("total_piutang_tunai").withDefault(0),
            flt("jual_qty_tunai").withDefault(0),
            currency("laba_tunai").withDefault(0),
            currency("total_belanja_kredit").withDefault(0),
            currency("uang_muka_kredit").withDefault(0),
            currency("total_piutang_kredit").withDefault(0),
            flt("jual_qty_kredit").withDefault(0),
            currency("laba_kredit").withDefault(0),
            currency("total_belanja_konsi").withDefault(0),
            currency("uang_muka_konsi").withDefault(0),
            currency("total_piutang_konsi").withDefault(0),
            flt("jual_qty_konsi").withDefault(0),
            currency("laba_konsi").withDefault(0),
            integer("poin_nota").withDefault(0),
            currency("poin_nota_rp").withDefault(0),
            integer("poin_barang").withDefault(0),
            currency("poin_brg_rp").withDefault(0),
            currency("voucher_rp").withDefault(0),
            currency("simpanan").withDefault(0),
            date("tglakhirbelanja"),
            time("jamakhirbelanja"),
            integer("status"),
            integer("idpembeli_on"),
        }, {
            index({"kode"}),
        }},

        Table{"G1_company", {
            smallint("CompanyNo"),
            text("CompanyName", 40),
            smallint("FiscalYear"),
            smallint("DefaultPeriodYYYY"),
            smallint("DefaultPeriodPP"),
            smallint("WPeriodFromYYYY"),
            smallint("WPeriodFromPP"),
            smallint("WPeriodToYYYY"),
            smallint("WPeriodToPP"),
            smallint("EPeriodFromYYYY"),
            smallint("EPeriodFromPP"),
            smallint("EPeriodToYYYY"),
            smallint("EPeriodToPP"),
            text("AddressLine1", 35),
            text("AddressLine2", 35),
            text("AddressLine3", 35),
            text("Phone", 20),
            integer("RetEarningGLAccntID"),
            integer("periode"),
            integer("shuanggota"),
            integer("shunona"),
            integer("tutupanggota"),
            integer("tutupnona"),
            integer("awaltahun"),
            integer("tahun"),
        }, {}},

        Table{"glsetting", {
            integer("idhpp"), integer("idpersediaanbrg"), integer("idkasbeli"),
            integer("idutangdagang"), integer("idpotbeli"), integer("idppnmasukan"),
            integer("idreturbeli"), integer("idkasjual"), integer("idpiutangjual"),
            integer("idpotjual"), integer("idppnkeluaran"), integer("idreturjual"),
            integer("idpembelian"), integer("idpenjualan"), integer("idutangkonsinyasi"),
            integer("idjualjasa"), integer("kas_uang_kasir"), integer("kas_retur_beli"),
            integer("kas_piutang"), integer("kas_angsuran"), integer("kas_simpanan"),
            integer("kas_setoran"), integer("kas_beli"), integer("kas_retur_jual"),
            integer("kas_hutang"), integer("kas_ambil"), integer("kas_modal"),
            integer("kas_gaji"), integer("id_modal_kas"), integer("id_piutang_konsi"),
            integer("gl_beli_tunai"), integer("gl_beli_kredit"), integer("gl_beli_konsi"),
            integer("gl_retur_beli"), integer("gl_jual_tunai"), integer("gl_jual_kredit"),
            integer("gl_jual_konsi"), integer("gl_retur_jual"), integer("ct_beli_tunai"),
            integer("ct_beli_kredit"), integer("ct_beli_konsi"), integer("ct_retur_beli"),
            integer("ct_jual_tunai"), integer("ct_jual_kredit"), integer("ct_jual_konsi"),
            integer("ct_retur_jual"), integer("gl_biaya_hpp"), integer("gl_biaya_promosi"),
            integer("gl_biaya_selisih"), integer("ct_biaya_hpp"), integer("ct_biaya_promosi"),
            integer("ct_biaya_selisih"), integer("setor_modal"), integer("tarik_modal"),
        }, {}},

        Table{"gl_setting_new", {
            integer("GL_Persediaan_Barang"), integer("GL_Utang_Dagang"),
            integer("GL_Utang_Konsinyasi"), integer("GL_PPn_Masukan"),
            integer("GL_Potongan_Hutang"), integer("GL_Retur_Beli"), integer("GL_Diskon_Beli"),
            integer("GL_Jual_Tunai"), integer("GL_Jual_Non_Tunai"), integer("GL_Piutang_Dagang"),
            integer("GL_Piutang_Konsinyasi"), integer("GL_PPn_Keluaran"),
            integer("GL_Potongan_Putang"), integer("GL_Retur_Jual"), integer("GL_Diskon_Jual"),
            integer("GL_Gaji"), integer("KAS_Jual_Tunai"), integer("KAS_Retur_Beli"),
            integer("KAS_Piutang"), integer("KAS_Angsuran"), integer("KAS_Simpanan"),
            integer("Kas_Saldo_Masuk"), integer("KAS_Beli_Tunai"), integer("KAS_Retur_Jual"),
            integer("KAS_Hutang"), integer("KAS_Modal_Kasir"), integer("KAS_Ambil"),
            integer("Kas_Saldo_Keluar"), integer("Kas_Gaji"), integer("GL_HPP"),
            integer("KAS_HPP"), integer("GL_Biaya_Lain"), integer("GL_Selisih_Plus"),
            integer("GL_Selisih_Minus"), integer("KAS_Biaya_Lain"), integer("KAS_Selisih_Plus"),
            integer("KAS_Selisih_Minus"), integer("KAS_Jual_Kredit"), integer("KAS_Jual_Konsi"),
            integer("KAS_Diskon_Jual"), integer("GL_Utang_Simpanan"),
            integer("GL_Admin_Simpanan"), integer("KAS_Piutang_Anggota"), integer("KAS_Provisi"),
            integer("KAS_Resiko_Kredit"), integer("KAS_Administrasi"),
            integer("GL_Piutang_Anggota"), integer("GL_Provisi"), integer("GL_Resiko_Kredit"),
            integer("GL_Administrasi"),
        }, {}},

        Table{"G8_NtJualGen", {
            integer("NextNota"),
            integer("nextmutasi"),
            integer("notapiutang"),
        }, {}},
        // On a cluster each receipt number prefix has a row of its own, the last number of the
        // blocks its nodes took, and each node of a prefix draws from its block in a row of
        // its own, so that the tills of different workstations, and of one prefix on
        // different nodes, never write one row in a sale (shell/core/counters.h).
        Table{"G8_NtJualAwalan", {
            text("awalan", 10).notNull(),
            integer("NextNota"),
        }, {
            uniqueIndex({"awalan"}),
        }},
        Table{"G8_NtJualAwalanNode", {
            text("awalan", 10).notNull(),
            text("node", 64).notNull(),
            integer("NextNota"),   // the last number drawn
            integer("akhir"),      // the last number of the node's block
        }, {
            uniqueIndex({"awalan", "node"}),
        }},

        // Read by column position: next_nota_so must stay second, next_nota_po fourth.
        Table{"G1_Generator", {
            integer("next_nota_1"),
            integer("next_nota_so"),
            integer("next_nota_3"),
            integer("next_nota_po"),
        }, {}},

        Table{"NtPiutangGen", {
            integer("nextnota"),
        }, {}},

        // The numbered upgrade steps this database has received (see version.h), each with
        // the version of the program that applied it.
        Table{"schema_version", {
            integer("langkah").notNull(),
            text("keterangan", 100),
            text("versi", 20),
        }, {
            uniqueIndex({"langkah"}),
        }},
        // The program upgrading the database on a cluster, whose nodes take no named lock
        // (see version.h): one row, claimed and given back by committed updates.
        Table{"schema_kunci", {
            integer("idkunci").notNull(),
            text("pemegang", 100),
            datetime("sejak"),
        }, {
            uniqueIndex({"idkunci"}),
        }},
    };
}

} // namespace schema
