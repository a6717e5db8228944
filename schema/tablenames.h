/*
 * Gives code that builds SQL its table names, one string per field, plus a list of the same names
 * for code that walks them all. Callers take the shared registry from tableNames() and put a field
 * into the statement text with arg(), as in "SELECT 1 FROM %1 WHERE ...", because SQL cannot bind
 * a table name as a parameter; row values stay bound with "?". The catalogue functions such as
 * cashTables() spell their names as literals, so a table is renamed in both places or statements
 * miss it.
 */
#pragma once
// The table-name registry: one field per table, filled once. Statements built in
// code take their table names from here, so each name is set in one place.

#include <QString>
#include <QStringList>

namespace schema {

// Two fields can hold the same string, so a field does not stand for a table of its own. Code that
// does something once per table while walking all() has to allow for a name coming round again.
struct TableNames {
    // Has to set every field and fill m_all in the order of the declarations, which all()
    // promises. A field left unset stays a null QString, and arg() then yields "SELECT 1 FROM
    // WHERE ...", which the database rejects as a syntax error.
    TableNames();

    QString Tbl_G4_pembeli_1;
    QString Tbl_G15_belanjapelanggan;
    QString Tbl_G3_supplier;
    QString Tbl_G2_salesman;
    QString Tbl_G2_anggotafoto;
    QString Tbl_G6_gudang;
    QString Tbl_G5_kategori;
    QString Tbl_G5_subkategori;
    QString Tbl_G5_departemen;
    QString Tbl_G6_mbarang_1;
    QString Tbl_G5_barang;
    QString Tbl_G5_baranghastag;
    QString Tbl_G5barangfifo;
    QString Tbl_G5_hjual;
    QString Tbl_G5_barangtemp;
    QString Tbl_G5_barang_rusak;
    QString Tbl_G5_divisi;
    QString Tbl_G5_barangpromo;
    QString Tbl_G8_jual_1;
    QString Tbl_G8_jualdtl_1;
    QString Tbl_G8_jual_hari;
    QString Tbl_G5jualSOMakloon;
    QString Tbl_G5jualdtlSOMakloon;
    QString Tbl_G5barangmakloon;
    QString Tbl_G7_beli;
    QString Tbl_G7_belidtl;
    QString Tbl_G7_beli_hari;
    QString Tbl_G9_kaskeluar;
    QString Tbl_G1_op;
    QString Tbl_G1_company;
    QString Tbl_G1_loguser;
    QString Tbl_G1_x;
    QString Tbl_G1_logo;
    QString Tbl_G2_cuti;
    QString Tbl_G2_gaji;
    QString Tbl_G2_gajidtl;
    QString Tbl_G14_sirkulasibarang;
    QString Tbl_G14_sirkusrekap;
    QString Tbl_G6_mutasi;
    QString Tbl_G14_katustok;
    QString Tbl_G6_stockop;
    QString Tbl_G6_stockopdtl;
    QString Tbl_G4_rekaphargapembeli;
    QString Tbl_G9_kasbon;
    QString Tbl_G9_Uang;
    QString Tbl_G9_saldokas;
    QString Tbl_G8_mejamakan;
    QString Tbl_G5_barangfoto;
    QString Tbl_G8_jual_Resto;
    QString Tbl_G8_jualp;
    QString Tbl_G8_jualdtlp;
    QString Tbl_G8_jual_RestoDtl;
    QString Tbl_G3_belanjasupplier;
    QString Tbl_G3_multisupplier;
    QString Tbl_G3_monitoringsupplier;
    QString Tbl_G9_cashflow;
    QString Tbl_G8_jual_Resto2;
    QString Tbl_G8_jual_RestoDtl2;
    QString Tbl_g8_jual_resgo;
    QString Tbl_G8_NtJualGen;
    QString Tbl_G8_NtJualAwalan;
    QString Tbl_G8_NtJualAwalanNode;
    QString Tbl_G10_returnbeli;
    QString Tbl_G10_returnbelidetail;
    QString Tbl_G10_returnjual;
    QString Tbl_G10_returnjualdetail;
    QString Tbl_G5_barangcetak;
    QString Tbl_G1_iklan;
    QString Tbl_G9_kas;
    QString Tbl_G4_bonus_pelanggan;
    QString Tbl_G5_barang_opname;
    QString Tbl_G3_bonus_supplier;
    QString Tbl_G8_restotemp;
    QString Tbl_G15_promomurah;
    QString Tbl_G15_kirimbarang;
    QString Tbl_G15_cshari;
    QString Tbl_G7_beliPO;
    QString Tbl_G7_belidtlPO;
    QString Tbl_G7_beli_retur;
    QString Tbl_G7_belidtl_retur;
    QString Tbl_G8_jual_retur;
    QString Tbl_G8_jualdtl_retur;
    QString Tbl_G8_belanja_poin;
    QString Tbl_G5_Barangfoto2;
    QString Tbl_G5_hjualtoko;
    QString Tbl_G6_kartubank;
    QString Tbl_G12_pos;
    QString Tbl_G12_subpos;
    QString Tbl_G11_bayarhutang;
    QString Tbl_G11_bayarpiutang;
    QString Tbl_G11_hutangsupplier;
    QString Tbl_G11_piutangpembeli;
    QString Tbl_G12_anggota;
    QString Tbl_G12_anggotafoto;
    QString Tbl_G12_awalancf;
    QString Tbl_G12_jadwalangsuran;
    QString Tbl_G12_jaminan;
    QString Tbl_G12_transaksipeminjman;
    QString Tbl_G12_angsuran;
    QString Tbl_G12_transmemo;
    QString Tbl_G12_petugas;
    QString Tbl_G12_periode;
    QString Tbl_glakun;
    // seedCooperative() reads the type's name here by the first digit of an account code: "4-1501"
    // looks up type 4.
    QString Tbl_gljenis;
    // Seeded before Tbl_glakun, since an account finds its idsub through the sub-type's code:
    // "2-1501" looks up "2-1500". If that code is not there, the account is stored with idsub 0.
    QString Tbl_glsub;
    QString Tbl_glsetting;
    QString Tbl_G9_perkiraan;
    QString Tbl_glaktual;
    QString Tbl_glhistory;
    QString Tbl_gldana;
    QString Tbl_jv;
    QString Tbl_jvdet;
    QString Tbl_jvctl;
    QString Tbl_jv_temp;
    QString Tbl_jvdet_temp;
    QString Tbl_JVCtl_temp;
    QString Tbl_hitungshu;
    QString Tbl_G3_supplier_promo;
    QString Tbl_G4_voucher;
    QString Tbl_G4_voucher_analisa;
    QString Tbl_G13_PemberianJasa;
    QString Tbl_G13_saldoakhittabungan;
    QString Tbl_G13_tabungan;
    QString Tbl_G13_transaksitabungan;
    QString Tbl_G13_transmemo;
    QString Tbl_G8_jual_m;
    QString Tbl_G8_jualdtl_m;
    QString Tbl_G1_mytoko;
    QString Tbl_G8_jual_b;
    QString Tbl_G8_jualdtl_b;
    QString Tbl_G8_jual_o;
    QString Tbl_G8_jualdtl_o;
    // Tables that the statements of this program used to name by literals.
    QString Tbl_G1_bonus;
    QString Tbl_G1_myvandupesan;
    QString Tbl_G1_grafik_mytoko;
    // seedCooperative() fills a role column here only where it is NULL or 0, so an account already
    // chosen stays. It uses UPDATE, which adds no row: with an empty table nothing is set.
    QString Tbl_gl_setting_new;
    QString Tbl_G1_Generator;
    QString Tbl_NtPiutangGen;
    QString Tbl_G5_ezko_bremo;
    QString Tbl_G4_Dompet;
    QString Tbl_G4_Dompet_History;
    QString Tbl_G6_mbarangsoh;
    QString Tbl_G9_kaskeluar_GL;
    QString Tbl_schema_version;
    QString Tbl_schema_kunci;
    QString Tbl_voucher;
    QString Tbl_voucher_periode;
    QString Tbl_voucher_analisa;

    // Every entry's table name, in the order above (the pairs that name one table appear twice).
    const QStringList &all() const { return m_all; }
    // The entries whose tables this program does not store (they are not in the catalogue).
    static const QStringList &unstored();

private:
    // Holds its own QString values, not references to the fields, so a field assigned after
    // construction would not show up in all().
    QStringList m_all;
};

// The registry of this program, filled at first use.
const TableNames &tableNames();

} // namespace schema
