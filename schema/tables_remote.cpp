/*
 * Describes the tables of the remote database as plain data: each entry gives a table name, its
 * typed columns in order, and its indexes. Nothing is created or queried here; the caller receives
 * the list and decides what to do with it. The tables hang together by values rather than by
 * declared foreign keys. A transfer number links tb_mutasi, tb_mutasi_detail, xtra_nota_barang and
 * xtra_kirim_barang, while id_produk ties prices, stock and transfer lines to tb_produk. Rows of
 * many stores share these tables, so id_toko appears in each of them except tb_pendaftar, and a
 * query that leaves it out mixes the stores.
 */
#include "schema/schema.h"

namespace schema {

// Builds a new list on each call and returns it by value, so a caller may change its copy without
// affecting later calls. The function takes no input and reads no state. Every index below is a
// plain index() entry, none a uniqueIndex(), so these declarations do not refuse duplicates. The
// rule of one tb_uang_kasir row per cashier, store and day therefore rests on the code that writes
// the rows: it has to find an existing row by id_kasir, id_toko and tanggal before adding another.
// The same holds for a store's day in tb_omset_jual, looked up by id_toko and tgl_jual.
QList<Table> remoteTables()
{
    // Index columns are named by strings, so the compiler does not notice when a column is renamed
    // and its index is not; change both together. Column order inside an index matters: id_toko
    // before kode_produk serves a search by store, or by store and code, but hardly one by code
    // alone. Keep the four transfer number columns equally wide, or a number could fit one table
    // and not another. With a six-digit counter, the dot and two digits, nine of the 25 characters
    // are taken and 16 remain for the prefix; each further counter digit takes one more. An empty
    // last list means no indexes are declared.
    return {
        Table{"tb_produk", {
            autoinc("id_produk"),
            text("kode_produk", 25),
            text("kode_lokal_produk", 25),
            text("produk", 100),
            text("satuan", 15),
            text("status_pajak", 10),
            text("deskripsi", 255),
            currency("harga_beli"),
            currency("harga_rerata"),
            currency("harga_jual"),
            currency("laba"),
            flt("margin"),
            flt("markup"),
            flt("persendiskon"),
            integer("id_suplier"),
            integer("id_suplier_lokal"),
            integer("id_kategori"),
            integer("id_kategori_lokal"),
            integer("jml_harga_tingkat"),
            integer("id_user_input"),
            integer("id_user_update"),
            integer("hide_show"),
            integer("fitur_home"),
            integer("id_toko"),
            integer("id_pegawai"),
            integer("id_jenis_produk_inventory"),
        }, {
            index({"id_toko", "kode_produk"}),
        }},

        Table{"tb_produk_harga", {
            text("kode_varian", 25),
            text("produk_varian", 100),
            text("satuan_varian", 15),
            // Gift texts of price rows are up to 35 characters.
            text("ket_hadiah", 35),
            currency("harga_beli"),
            currency("harga_jual"),
            currency("laba_jual"),
            currency("nilai_poin"),
            currency("nilai_voucher"),
            integer("min_qty"),
            integer("max_qty"),
            flt("markup"),
            integer("no_urut"),
            integer("id_produk"),
            integer("jml_poin"),
            flt("isi_satuan"),
            integer("id_toko"),
        }, {
            index({"id_produk"}),
            index({"id_toko", "kode_varian"}),
        }},

        Table{"tb_kategori", {
            text("kode_kategori", 25),
            text("kategori", 50),
            integer("id_kategori_lokal"),
            integer("parent"),
            integer("id_toko"),
            integer("id_pegawai"),
            integer("hide_show"),
        }, {
            index({"id_toko", "id_kategori_lokal"}),
        }},

        Table{"tb_stok_produk", {
            text("kode_produk", 25),
            flt("stok_modal_awal"),
            flt("qty_beli"),
            flt("qty_jual"),
            flt("qty_return_beli"),
            flt("qty_return_jual"),
            flt("qty_mutasi_masuk"),
            flt("qty_mutasi_keluar"),
            flt("qty_opname_masuk"),
            flt("qty_opname_keluar"),
            flt("qty_produkrusak_keluar"),
            flt("stok_akhir"),
            integer("id_produk"),
            integer("id_produk_lokal"),
            integer("id_toko"),
            integer("id_pendaftar"),
        }, {
            index({"id_toko", "kode_produk"}),
            index({"id_produk"}),
        }},

        Table{"tb_mutasi", {
            autoinc("id_mutasi"),
            // Holds a transfer number (prefix, counter of 6+ digits, "." and 2 digits).
            text("no_mutasi", 25),
            datetime("tgl_mutasi"),
            currency("total_harga_beli"),
            currency("total_harga_jual"),
            integer("id_toko"),
            integer("id_toko_tujuan"),
            integer("id_pendaftar"),
            integer("no_urut"),
            datetime("tgl_diterima"),
        }, {
            index({"no_mutasi"}),
            index({"id_toko_tujuan"}),
        }},

        Table{"tb_mutasi_detail", {
            // Holds a transfer number (prefix, counter of 6+ digits, "." and 2 digits).
            text("no_mutasi", 25),
            text("kode_produk", 25),
            text("produk", 100),
            text("satuan", 15),
            currency("harga_beli"),
            currency("harga_jual"),
            flt("qty_mutasi"),
            flt("qty_isi_mutasi"),
            flt("jumlah_produk_mutasi"),
            flt("qty_diterima"),
            flt("qty_isi_terima"),
            flt("jumlah_produk_terima"),
            integer("id_toko"),
            integer("id_toko_tujuan"),
            integer("id_mutasi"),
            integer("id_produk"),
        }, {
            index({"no_mutasi"}),
        }},

        Table{"xtra_nota_barang", {
            // Holds a transfer number (prefix, counter of 6+ digits, "." and 2 digits).
            text("nota", 25),
            flt("qty_kirim_total"),
            flt("qty_terima_total"),
            date("tgl_kirim"),
            integer("id_toko"),
            integer("id_toko_tujuan"),
            integer("id_from"),
        }, {
            index({"nota"}),
        }},

        Table{"xtra_kirim_barang", {
            // Holds a transfer number (prefix, counter of 6+ digits, "." and 2 digits).
            text("nota", 25),
            text("kode_barang", 25),
            text("nama_barang", 100),
            flt("qty_kirim"),
            flt("qty_terima"),
            date("tgl_kirim"),
            integer("id_barang_lokal"),
            integer("id_toko"),
            integer("id_toko_tujuan"),
        }, {
            index({"nota"}),
        }},

        // The cashiers' shift reports: one row per cashier, store and day.
        Table{"tb_uang_kasir", {
            date("tanggal"),
            text("operator", 50),
            currency("jual_tunai"),
            currency("jual_kredit"),
            currency("jual_konsinyasi"),
            currency("uang_cash"),
            currency("uang_modal"),
            currency("total"),
            currency("pengeluaran"),
            currency("grand_total"),
            currency("uang_drawer"),
            currency("selisih"),
            currency("harga_pokok"),
            currency("laba"),
            integer("id_kasir"),
            integer("id_toko"),
            integer("id_pendaftar"),
            integer("shift"),
        }, {
            index({"id_kasir", "id_toko", "tanggal"}),
        }},

        // A store's daily sales figures as its shift reports leave them on the portal.
        Table{"tb_omset_jual", {
            integer("id_toko"),
            date("tgl_jual"),
            currency("total_jual2"),
            currency("total_laba"),
            integer("jml_nota"),
        }, {
            index({"id_toko", "tgl_jual"}),
        }},

        Table{"tb_toko", {
            autoinc("id_toko"),
            text("nama_toko", 100),
        }, {}},

        Table{"tb_pendaftar", {
            autoinc("id_pendaftar"),
        }, {}},
    };
}

} // namespace schema
