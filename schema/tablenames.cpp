/*
 * Builds the program's table of database table names: one object with a string field for each
 * table, plus a collected list of the same names. A caller takes the shared object from
 * tableNames(), which constructs it on first use, and the constructor fills fields and list
 * together, so code can ask for one table by field or walk through them all. A second list, from
 * unstored(), marks which of those names belong to tables this program has no definition of. The
 * two lists are tied only by spelling, so a name changed in one has to be changed in the other as
 * well.
 */
#include "schema/tablenames.h"

namespace schema {

// Fills the object in one pass. The order of the calls is the order in which names are appended to
// m_all, so moving a line changes that order. A field's name is not always the text it holds:
// Tbl_G8_jual_Resto2 holds "g8_jual_resto", Tbl_G8_jual_RestoDtl2 holds "g8_jual_restodtl" and
// Tbl_G5_Barangfoto2 holds "G5_Barangfoto". Each of these differs only in letter case from the
// name in another field, so a comparison that ignores case sees both as the same table, while an
// exact one keeps them apart.
TableNames::TableNames()
{
    // Takes a pointer to member, so the caller says which field to fill and the compiler checks
    // that it exists and is a QString. The helper does both writes, which is why a new table needs
    // a single call here: set(&TableNames::Tbl_G1_op, "G1_op") leaves "G1_op" in that field and
    // adds it to m_all. A field assigned directly would work by itself but be absent from the
    // collected names.
    const auto set = [this](QString TableNames::*field, const char *name) {
        // Latin-1 decoding turns each byte into one character, which is exact for the plain ASCII
        // names used below. A name with characters outside that range in a UTF-8 source file would
        // come out garbled.
        this->*field = QString::fromLatin1(name);
        // Appends the value just stored, so this has to follow the assignment; the other way round
        // it would add the field's still empty string. The entry is a value of its own: changing
        // the field later would not change what m_all holds.
        m_all << this->*field;
    };
    set(&TableNames::Tbl_G4_pembeli_1, "G4_pembeli_1");
    set(&TableNames::Tbl_G15_belanjapelanggan, "G15_belanjapelanggan");
    set(&TableNames::Tbl_G3_supplier, "G3_supplier");
    set(&TableNames::Tbl_G2_salesman, "G2_salesman");
    set(&TableNames::Tbl_G2_anggotafoto, "G2_anggotafoto");
    set(&TableNames::Tbl_G6_gudang, "G6_gudang");
    set(&TableNames::Tbl_G5_kategori, "G5_kategori");
    set(&TableNames::Tbl_G5_subkategori, "G5_subkategori");
    set(&TableNames::Tbl_G5_departemen, "G5_departemen");
    set(&TableNames::Tbl_G6_mbarang_1, "G6_mbarang_1");
    set(&TableNames::Tbl_G5_barang, "G5_barang");
    set(&TableNames::Tbl_G5_baranghastag, "G5_baranghastag");
    set(&TableNames::Tbl_G5barangfifo, "G5barangfifo");
    set(&TableNames::Tbl_G5_hjual, "G5_hjual");
    set(&TableNames::Tbl_G5_barangtemp, "G5_barangtemp");
    set(&TableNames::Tbl_G5_barang_rusak, "G5_barang_rusak");
    set(&TableNames::Tbl_G5_divisi, "G5_divisi");
    set(&TableNames::Tbl_G5_barangpromo, "G5_barangpromo");
    set(&TableNames::Tbl_G8_jual_1, "G8_jual_1");
    set(&TableNames::Tbl_G8_jualdtl_1, "G8_jualdtl_1");
    set(&TableNames::Tbl_G8_jual_hari, "G8_jual_hari");
    set(&TableNames::Tbl_G5jualSOMakloon, "G5jualSOMakloon");
    set(&TableNames::Tbl_G5jualdtlSOMakloon, "G5jualdtlSOMakloon");
    set(&TableNames::Tbl_G5barangmakloon, "G5barangmakloon");
    set(&TableNames::Tbl_G7_beli, "G7_beli");
    set(&TableNames::Tbl_G7_belidtl, "G7_belidtl");
    set(&TableNames::Tbl_G7_beli_hari, "G7_beli_hari");
    set(&TableNames::Tbl_G9_kaskeluar, "G9_kaskeluar");
    set(&TableNames::Tbl_G1_op, "G1_op");
    set(&TableNames::Tbl_G1_company, "G1_company");
    set(&TableNames::Tbl_G1_loguser, "G1_loguser");
    set(&TableNames::Tbl_G1_x, "G1_x");
    set(&TableNames::Tbl_G1_logo, "G1_logo");
    set(&TableNames::Tbl_G2_cuti, "G2_cuti");
    set(&TableNames::Tbl_G2_gaji, "G2_gaji");
    set(&TableNames::Tbl_G2_gajidtl, "G2_gajidtl");
    set(&TableNames::Tbl_G14_sirkulasibarang, "G14_sirkulasibarang");
    set(&TableNames::Tbl_G14_sirkusrekap, "G14_sirkusrekap");
    set(&TableNames::Tbl_G6_mutasi, "G6_mutasi");
    set(&TableNames::Tbl_G14_katustok, "G14_katustok");
    set(&TableNames::Tbl_G6_stockop, "G6_stockop");
    set(&TableNames::Tbl_G6_stockopdtl, "G6_stockopdtl");
    set(&TableNames::Tbl_G4_rekaphargapembeli, "G4_rekaphargapembeli");
    set(&TableNames::Tbl_G9_kasbon, "G9_kasbon");
    set(&TableNames::Tbl_G9_Uang, "G9_Uang");
    set(&TableNames::Tbl_G9_saldokas, "G9_saldokas");
    set(&TableNames::Tbl_G8_mejamakan, "G8_mejamakan");
    set(&TableNames::Tbl_G5_barangfoto, "G5_barangfoto");
    set(&TableNames::Tbl_G8_jual_Resto, "G8_jual_Resto");
    set(&TableNames::Tbl_G8_jualp, "G8_jualp");
    set(&TableNames::Tbl_G8_jualdtlp, "G8_jualdtlp");
    set(&TableNames::Tbl_G8_jual_RestoDtl, "G8_jual_RestoDtl");
    set(&TableNames::Tbl_G3_belanjasupplier, "G3_belanjasupplier");
    set(&TableNames::Tbl_G3_multisupplier, "G3_multisupplier");
    set(&TableNames::Tbl_G3_monitoringsupplier, "G3_monitoringsupplier");
    set(&TableNames::Tbl_G9_cashflow, "G9_cashflow");
    set(&TableNames::Tbl_G8_jual_Resto2, "g8_jual_resto");
    set(&TableNames::Tbl_G8_jual_RestoDtl2, "g8_jual_restodtl");
    set(&TableNames::Tbl_g8_jual_resgo, "g8_jual_resgo");
    set(&TableNames::Tbl_G8_NtJualGen, "G8_NtJualGen");
    set(&TableNames::Tbl_G8_NtJualAwalan, "G8_NtJualAwalan");
    set(&TableNames::Tbl_G8_NtJualAwalanNode, "G8_NtJualAwalanNode");
    set(&TableNames::Tbl_G10_returnbeli, "G10_returnbeli");
    set(&TableNames::Tbl_G10_returnbelidetail, "G10_returnbelidetail");
    set(&TableNames::Tbl_G10_returnjual, "G10_returnjual");
    set(&TableNames::Tbl_G10_returnjualdetail, "G10_returnjualdetail");
    set(&TableNames::Tbl_G5_barangcetak, "G5_barangcetak");
    set(&TableNames::Tbl_G1_iklan, "G1_iklan");
    set(&TableNames::Tbl_G9_kas, "G9_kas");
    set(&TableNames::Tbl_G4_bonus_pelanggan, "G4_bonus_pelanggan");
    set(&TableNames::Tbl_G5_barang_opname, "G5_barang_opname");
    set(&TableNames::Tbl_G3_bonus_supplier, "G3_bonus_supplier");
    set(&TableNames::Tbl_G8_restotemp, "G8_restotemp");
    set(&TableNames::Tbl_G15_promomurah, "G15_promomurah");
    set(&TableNames::Tbl_G15_kirimbarang, "G15_kirimbarang");
    set(&TableNames::Tbl_G15_cshari, "G15_cshari");
    set(&TableNames::Tbl_G7_beliPO, "G7_beliPO");
    set(&TableNames::Tbl_G7_belidtlPO, "G7_belidtlPO");
    set(&TableNames::Tbl_G7_beli_retur, "G7_beli_retur");
    set(&TableNames::Tbl_G7_belidtl_retur, "G7_belidtl_retur");
    set(&TableNames::Tbl_G8_jual_retur, "G8_jual_retur");
    set(&TableNames::Tbl_G8_jualdtl_retur, "G8_jualdtl_retur");
    set(&TableNames::Tbl_G8_belanja_poin, "G8_belanja_poin");
    set(&TableNames::Tbl_G5_Barangfoto2, "G5_Barangfoto");
    set(&TableNames::Tbl_G5_hjualtoko, "G5_hjualtoko");
    set(&TableNames::Tbl_G6_kartubank, "G6_kartubank");
    set(&TableNames::Tbl_G12_pos, "G12_pos");
    set(&TableNames::Tbl_G12_subpos, "G12_subpos");
    set(&TableNames::Tbl_G11_bayarhutang, "G11_bayarhutang");
    set(&TableNames::Tbl_G11_bayarpiutang, "G11_bayarpiutang");
    set(&TableNames::Tbl_G11_hutangsupplier, "G11_hutangsupplier");
    set(&TableNames::Tbl_G11_piutangpembeli, "G11_piutangpembeli");
    set(&TableNames::Tbl_G12_anggota, "G12_anggota");
    set(&TableNames::Tbl_G12_anggotafoto, "G12_anggotafoto");
    set(&TableNames::Tbl_G12_awalancf, "G12_awalancf");
    set(&TableNames::Tbl_G12_jadwalangsuran, "G12_jadwalangsuran");
    set(&TableNames::Tbl_G12_jaminan, "G12_jaminan");
    set(&TableNames::Tbl_G12_transaksipeminjman, "G12_transaksipeminjman");
    set(&TableNames::Tbl_G12_angsuran, "G12_angsuran");
    set(&TableNames::Tbl_G12_transmemo, "G12_transmemo");
    set(&TableNames::Tbl_G12_petugas, "G12_petugas");
    set(&TableNames::Tbl_G12_periode, "G12_periode");
    set(&TableNames::Tbl_glakun, "glakun");
    set(&TableNames::Tbl_gljenis, "gljenis");
    set(&TableNames::Tbl_glsub, "glsub");
    set(&TableNames::Tbl_glsetting, "glsetting");
    set(&TableNames::Tbl_G9_perkiraan, "G9_perkiraan");
    set(&TableNames::Tbl_glaktual, "glaktual");
    set(&TableNames::Tbl_glhistory, "glhistory");
    set(&TableNames::Tbl_gldana, "gldana");
    set(&TableNames::Tbl_jv, "jv");
    set(&TableNames::Tbl_jvdet, "jvdet");
    set(&TableNames::Tbl_jvctl, "jvctl");
    set(&TableNames::Tbl_jv_temp, "jv_temp");
    set(&TableNames::Tbl_jvdet_temp, "jvdet_temp");
    set(&TableNames::Tbl_JVCtl_temp, "JVCtl_temp");
    set(&TableNames::Tbl_hitungshu, "hitungshu");
    set(&TableNames::Tbl_G3_supplier_promo, "G3_supplier_promo");
    set(&TableNames::Tbl_G4_voucher, "G4_voucher");
    set(&TableNames::Tbl_G4_voucher_analisa, "G4_voucher_analisa");
    set(&TableNames::Tbl_G13_PemberianJasa, "G13_PemberianJasa");
    set(&TableNames::Tbl_G13_saldoakhittabungan, "G13_saldoakhittabungan");
    set(&TableNames::Tbl_G13_tabungan, "G13_tabungan");
    set(&TableNames::Tbl_G13_transaksitabungan, "G13_transaksitabungan");
    set(&TableNames::Tbl_G13_transmemo, "G13_transmemo");
    set(&TableNames::Tbl_G8_jual_m, "G8_jual_m");
    set(&TableNames::Tbl_G8_jualdtl_m, "G8_jualdtl_m");
    set(&TableNames::Tbl_G1_mytoko, "G1_mytoko");
    set(&TableNames::Tbl_G8_jual_b, "G8_jual_b");
    set(&TableNames::Tbl_G8_jualdtl_b, "G8_jualdtl_b");
    set(&TableNames::Tbl_G8_jual_o, "G8_jual_o");
    set(&TableNames::Tbl_G8_jualdtl_o, "G8_jualdtl_o");
    set(&TableNames::Tbl_G1_bonus, "G1_bonus");
    set(&TableNames::Tbl_G1_myvandupesan, "G1_myvandupesan");
    set(&TableNames::Tbl_G1_grafik_mytoko, "G1_grafik_mytoko");
    set(&TableNames::Tbl_gl_setting_new, "gl_setting_new");
    set(&TableNames::Tbl_G1_Generator, "G1_Generator");
    set(&TableNames::Tbl_NtPiutangGen, "NtPiutangGen");
    set(&TableNames::Tbl_G5_ezko_bremo, "G5_ezko_bremo");
    set(&TableNames::Tbl_G4_Dompet, "G4_Dompet");
    set(&TableNames::Tbl_G4_Dompet_History, "G4_Dompet_History");
    set(&TableNames::Tbl_G6_mbarangsoh, "G6_mbarangsoh");
    set(&TableNames::Tbl_G9_kaskeluar_GL, "G9_kaskeluar_GL");
    set(&TableNames::Tbl_schema_version, "schema_version");
    set(&TableNames::Tbl_schema_kunci, "schema_kunci");
    set(&TableNames::Tbl_voucher, "voucher");
    set(&TableNames::Tbl_voucher_periode, "voucher_periode");
    set(&TableNames::Tbl_voucher_analisa, "voucher_analisa");
}

// Every name here also appears in the constructor, so the list is a subset to take away from the
// full set, not an addition to it. Spelling has to match to the letter: "G4_voucher" and
// "G4_voucher_analisa" are listed, while the separate tables "voucher" and "voucher_analisa" are
// not, so matching on part of a name would pick up the wrong ones.
const QStringList &TableNames::unstored()
{
    // Entries of tables that other programs of the suite keep; this one has no definition
    // of them and never reads them.
    static const QStringList names{
        QStringLiteral("G15_belanjapelanggan"),
        QStringLiteral("G5_baranghastag"),
        QStringLiteral("G5barangfifo"),
        QStringLiteral("G5jualSOMakloon"),
        QStringLiteral("G5jualdtlSOMakloon"),
        QStringLiteral("G5barangmakloon"),
        QStringLiteral("G7_beli_hari"),
        QStringLiteral("G1_loguser"),
        QStringLiteral("G2_cuti"),
        QStringLiteral("G2_gajidtl"),
        QStringLiteral("G14_sirkusrekap"),
        QStringLiteral("G6_mutasi"),
        QStringLiteral("G4_rekaphargapembeli"),
        QStringLiteral("G9_Uang"),
        QStringLiteral("G3_belanjasupplier"),
        QStringLiteral("G3_multisupplier"),
        QStringLiteral("G3_monitoringsupplier"),
        QStringLiteral("G8_restotemp"),
        QStringLiteral("G15_promomurah"),
        QStringLiteral("G15_cshari"),
        QStringLiteral("G5_hjualtoko"),
        QStringLiteral("G12_pos"),
        QStringLiteral("G12_subpos"),
        QStringLiteral("G11_hutangsupplier"),
        QStringLiteral("G11_piutangpembeli"),
        QStringLiteral("G12_awalancf"),
        QStringLiteral("gldana"),
        QStringLiteral("G4_voucher"),
        QStringLiteral("G4_voucher_analisa"),
    };
    // The list is built once, on the first call, and lives until the program ends, so the
    // reference can be kept and repeated calls cost no rebuilding.
    return names;
}

// Gives all callers the same read-only object, so the names are spelled out in one place and
// cannot be altered through this reference.
const TableNames &tableNames()
{
    // A local static is constructed when control first gets here, so code that runs during the
    // start-up of other static objects still finds the names filled in. Since C++11, threads
    // arriving together wait until one of them has finished the constructor.
    static const TableNames names;
    // Binding the result to a reference avoids copying the object with all its strings.
    return names;
}

} // namespace schema
