#include "schema/schema.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace schema {

namespace {

// Notes of savings rows (daritrans 1) and of loans and installment payments (2 and 3).
QList<Column> memoColumns()
{
    return {
        integer("idtrans"),
        integer("daritrans"),
        memo("ketmemo"),
    };
}

} // namespace

QList<Table> cooperativeTables()
{
    return {
        // Members of the cooperative, apart from the shop's customers. The text columns are
        // as wide as the member editor lets a user type.
        Table{"G12_anggota", {
            autoinc("idanggota"),
            text("kode", 6),
            text("nama", 30),
            text("telpon", 20),
            text("email", 50),
            text("fax", 25),
            text("ktp", 25),
            text("sim", 25),
            text("npwp", 25),
            date("tgl_lahir"),
            integer("jeniskelamin"),
            text("pro_address", 10),
            text("alamat1", 40),
            text("alamat2", 30),
            text("kota", 30),
            text("kodepos", 10),
            text("desa", 25),
            text("kecamatan", 25),
            text("propinsi", 25),
            text("pro_gaji", 10),
            text("pro_time", 10),
            text("pro_add", 10),
            text("departemen", 20),
            text("jabatan", 30),
            date("tglinput"),
            time("jaminput"),
            date("tgledit"),
            time("jamedit"),
            text("area", 30),
            // The employee number ("No Karyawan (NIK)") of the member editor.
            text("kdpelanggan", 25),
            // The member code, the same code whatever its letter case.
            text("sandi", 25),
            text("usaha", 15),
            integer("status"),
            date("tgldaftar"),
            date("tglkeluar"),
            text("nopegawai", 15),
            text("keterangan", 20),
            integer("idpos"),
            integer("idpetugas"),
            integer("idpelanggan_toko").withDefault(0),
        }, {
            uniqueIgnoringCase({"sandi"}),
            index({"nama"}),
            searchedAsName({"nama"}),
        }},

        Table{"G12_anggotafoto", {
            integer("idanggota"),
            blob("foto"),
            blob("tandatangan"),
        }, {
            uniqueIndex({"idanggota"}),
        }},

        // Savings types; names compare exactly ("Wajib" and "wajib" are two types).
        Table{"G13_tabungan", {
            autoinc("idtabungan"),
            text("namatabungan", 20).comparedExactly(),
            flt("bunga").withDefault(0),
            flt("potonganbunga"),
            text("jenisbunga", 10),
            text("formatnotabungan", 10),
            integer("idakun"),
            integer("idakunbebanbunga"),
            integer("idakunsimpanan"),
            integer("jenissimp").withDefault(2),
            integer("idakunadministrasi"),
            // Serial of the last account number issued; a new type starts at none.
            integer("counter"),
            integer("idkasnona"),
            integer("idsimpnona"),
            integer("idadmnona"),
            integer("idbunganona"),
        }, {
            uniqueIndex({"namatabungan"}),
        }},

        // Savings accounts with their running summary.
        Table{"G13_saldoakhittabungan", {
            text("nomertabungan", 15),
            integer("idanggota"),
            integer("idtabungan"),
            integer("idsimpanan"),
            date("tgldaftar"),
            date("tglsbl"),
            currency("saldoakhir").withDefault(0),
            currency("saldobunga").withDefault(0),
            currency("saldorendahsekarang").withDefault(0),
            currency("saldorata").withDefault(0),
            currency("totaladministrasi").withDefault(0),
            integer("idtransaksi"),
            integer("noterakhir").withDefault(0),
            integer("norec").withDefault(0),
            // A closed account takes no more deposits or withdrawals.
            boolean("ditutup").withDefault(0),
        }, {
            uniqueIgnoringCase({"nomertabungan"}),
            // SQLite keeps the case-ignoring key on lower(nomertabungan); the movements find
            // their account by the number as stored, which needs the plain column indexed.
            index({"nomertabungan"}),
            index({"idanggota"}),
            index({"idtabungan"}),
        }},

        // The savings ledger: one row per movement of an account.
        Table{"G13_transaksitabungan", {
            autoinc("idtransaksi"),
            text("nomertabungan", 15),
            integer("idanggota"),
            integer("idtabungan"),
            date("tanggal"),
            time("jam"),
            text("sandi", 4),
            text("kodetrans", 1),
            text("keterangan", 20),
            text("transdescription", 60),
            currency("setoran").withDefault(0),
            currency("pengambilan").withDefault(0),
            currency("saldo").withDefault(0),
            currency("administrasi").withDefault(0),
            integer("admid").withDefault(0),
            currency("saldobunga").withDefault(0),
            flt("bunga").withDefault(0),
            boolean("statusbunga"),
            date("tglsbl"),
            smallint("glyear"),
            smallint("glperiod"),
            integer("idop"),
            boolean("posted"),
            // The opening row counts as the account's first transaction.
            integer("no").withDefault(0),
            integer("jvlama"),
            boolean("baru"),
            // The cash-book row the movement wrote and the opener strings of the books it
            // was posted in, so that a correction takes back exactly these.
            integer("idkas"),
            text("postingmode", 20),
            text("balancemode", 10),
            text("glsuffix", 5),
            // The period end of the row before, which this row's save cut off at its own
            // date: its take-back gives it back.
            date("tglsbllama"),
        }, {
            index({"nomertabungan"}),
            index({"idanggota"}),
            index({"tanggal"}),
            // The interest run sums a type's month per account: the index holds the month's
            // rows in account order with every column the sums read, so that the run walks it
            // alone instead of fetching each of a month's rows from the table.
            index({"idtabungan", "glyear", "glperiod", "nomertabungan", "tanggal", "tglsbl", "saldo", "saldobunga"}),
        }},

        Table{"G13_transmemo", memoColumns(), {
            index({"idtrans", "daritrans"}),
        }},

        // One interest run per savings type and month; it locks openings of that type then.
        Table{"G13_PemberianJasa", {
            text("nobukti", 20),
            date("tanggal"),
            integer("tahun"),
            integer("periode"),
            text("transdescription", 60),
            integer("idsimpanan"),
        }, {
            uniqueIndex({"idsimpanan", "tahun", "periode"}),
        }},

        // Loan types; names compare exactly.
        Table{"G12_periode", {
            autoinc("idperiode"),
            text("keterangan", 15).comparedExactly(),
            integer("periode").withDefault(1),
            integer("jumlahhari").withDefault(1),
            integer("akunkas"),
            integer("akunpinjaman"),
            integer("akunpendapatanbunga"),
            integer("akunprovisi"),
            integer("akundenda"),
            integer("akunresikokredit"),
            integer("akunstatus"),
            integer("harminbul").withDefault(0),
            text("format", 3),
            // Loans numbered under the type so far; the first loan takes serial 0001.
            integer("counter").withDefault(0),
            integer("idkasnona"),
            integer("idpinona"),
            integer("idjasanona"),
            integer("idprovisinona"),
            integer("iddendanona"),
            integer("idresikonona"),
            integer("idadmanggota"),
            integer("idadmnona"),
            integer("jmlharikuranglancar").withDefault(0),
            integer("jmlharimacet").withDefault(0),
            integer("jmlhariragu").withDefault(0),
        }, {
            uniqueIndex({"keterangan"}),
        }},

        // Loans and installment sales. A new loan is open, with nothing paid yet.
        Table{"G12_transaksipeminjman", {
            autoinc("idpeminjaman"),
            text("nomerkartu", 10),
            date("tglkredit"),
            time("jam"),
            date("tgljatuhtempo"),
            date("tglakhirangsur"),
            currency("plafon").withDefault(0),
            currency("angsuranbunga").withDefault(0),
            currency("totalbunga").withDefault(0),
            currency("provisirp").withDefault(0),
            currency("danaresiko").withDefault(0),
            currency("totalyangditerima").withDefault(0),
            currency("sisaangsuran").withDefault(0),
            currency("angsuranpokok").withDefault(0),
            currency("adminis").withDefault(0),
            flt("provisi").withDefault(0),
            flt("bunga").withDefault(0),
            flt("resikopct").withDefault(0),
            integer("jnsbunga").withDefault(0),
            integer("jmlhari"),
            integer("tahun"),
            integer("periode"),
            integer("idop"),
            integer("idanggota"),
            integer("pinjamanke"),
            integer("jangkawaktu"),
            integer("idjnsperiode"),
            boolean("posted"),
            integer("sdhangsur").withDefault(0),
            currency("yangsudah_diangsur").withDefault(0),
            currency("aktualbunga").withDefault(0),
            currency("denda").withDefault(0),
            boolean("sudahlunas"),
            date("tgllunas"),
            text("nomerlama", 10),
            integer("angsurlama").withDefault(0),
            integer("jvlama"),
            boolean("baru"),
            // The payout's cash-book row and the opener strings of the books it was posted
            // in, so that a correction replaces exactly these.
            integer("idkas"),
            text("postingmode", 20),
            text("balancemode", 10),
            text("glsuffix", 5),
        }, {
            uniqueIgnoringCase({"nomerkartu"}),
            index({"idanggota"}),
        }},

        // Collateral, one row per loan.
        Table{"G12_jaminan", {
            autoinc("idjaminan"),
            text("nosertifikatbangunan", 30),
            date("tglpengesahan"),
            text("atasnama", 40),
            text("alamatlokasi", 60),
            text("nobpkb", 30),
            text("nopolisi", 15),
            text("nomesin", 30),
            text("norangka", 30),
            text("merk", 30),
            text("warna", 20),
            text("atasnama2", 40),
            text("alamat2", 60),
            text("keterangan", 100),
            currency("nilaijaminan").withDefault(0),
            currency("nilaijaminan2").withDefault(0),
            currency("nilaijaminan3").withDefault(0),
            flt("luas").withDefault(0),
            integer("tahun"),
            integer("idanggota"),
            integer("idpinjaman"),
        }, {
            index({"idpinjaman"}),
        }},

        Table{"G12_transmemo", memoColumns(), {
            index({"idtrans", "daritrans"}),
        }},

        // Installment schedules, one row per installment; nothing is paid on a new row.
        Table{"G12_jadwalangsuran", {
            autoinc("idjadwal"),
            text("nopinjaman", 10),
            text("namahari", 10),
            date("tgljatuhtempo"),
            date("tglangsur"),
            currency("plafon").withDefault(0),
            currency("angsuranpokok").withDefault(0),
            currency("sisapokok").withDefault(0),
            currency("bungarupiah").withDefault(0),
            currency("totalangsuran").withDefault(0),
            currency("pembulat").withDefault(0),
            flt("bunga").withDefault(0),
            integer("idpinjaman"),
            integer("idanggota"),
            integer("angsuranke"),
            boolean("status"),
            currency("pokokbayar").withDefault(0),
            currency("bungabayar").withDefault(0),
            date("tgllunas"),
            text("keterangan", 15),
        }, {
            index({"nopinjaman"}),
            index({"idpinjaman"}),
        }},

        // Installment payments.
        Table{"G12_angsuran", {
            autoinc("idangsuran"),
            integer("idpeminjaman"),
            date("tglharusbayar"),
            date("tglbayar"),
            time("jam"),
            currency("angsuranpokok").withDefault(0),
            currency("angsuranbunga").withDefault(0),
            currency("sangsi").withDefault(0),
            currency("sisapokok").withDefault(0),
            integer("angsuranke"),
            text("keterangan", 30),
            boolean("posted"),
            currency("tunggakanpokok").withDefault(0),
            currency("denda").withDefault(0),
            currency("totalangsuran").withDefault(0),
            currency("bonus").withDefault(0),
            integer("jvlama"),
            integer("idop"),
            integer("periode"),
            integer("tahun"),
            boolean("postedjurnal"),
            currency("bulat").withDefault(0),
        }, {
            index({"idpeminjaman"}),
        }},

        // Collectors; readers take the name from the third column.
        Table{"G12_petugas", {
            autoinc("idpetugas"),
            text("kode", 10),
            text("nama", 40),
            text("alamat", 40),
            text("telpon", 20),
        }, {}},

        // Salary slips.
        Table{"G2_gaji", {
            autoinc("idgaji"),
            text("tglgaji", 10),
            text("jam", 8),
            currency("gajikotor").withDefault(0),
            currency("potongan").withDefault(0),
            currency("gajibersih").withDefault(0),
            currency("gajipokok").withDefault(0),
            currency("absen").withDefault(0),
            currency("lembur").withDefault(0),
            currency("tunjangankerja").withDefault(0),
            currency("tunjangansales").withDefault(0),
            currency("tunjangankomestik").withDefault(0),
            currency("tunjangantransport").withDefault(0),
            currency("tunjanganmakan").withDefault(0),
            currency("tunjangankesehatan").withDefault(0),
            currency("potongancuti").withDefault(0),
            currency("potonganterlambat").withDefault(0),
            currency("potonganpensiun").withDefault(0),
            currency("potongankesehatan").withDefault(0),
            currency("potonganpph21").withDefault(0),
            currency("potonganlain").withDefault(0),
            integer("bulan"),
            integer("tahun"),
            integer("idkaryawan"),
        }, {
            index({"idkaryawan"}),
        }},
    };
}

namespace {

struct SeedSubType {
    int id;
    const char *code;
    const char *name;
    int type;
};

// Sub-types of their own, so that the shop's sub-types keep numbering their next account
// from the shop's accounts alone.
const QList<SeedSubType> &cooperativeSubTypes()
{
    using namespace cooperativeid;
    static const QList<SeedSubType> rows{
        {SubTypeMemberSavings, "2-1500", "Simpanan Anggota", 2},
        {SubTypeMemberEquity, "3-1500", "Simpanan Modal Anggota", 3},
        {SubTypeCooperativeRevenue, "4-1500", "Pendapatan Koperasi", 4},
        {SubTypeCooperativeExpenses, "5-2500", "Biaya Koperasi", 5},
    };
    return rows;
}

struct SeedAccount {
    int id;
    const char *code;
    const char *name;
    const char *subCode;
};

// The ledger accounts the delivered savings types name, beside the shop's starting chart.
const QList<SeedAccount> &cooperativeAccounts()
{
    using namespace cooperativeid;
    static const QList<SeedAccount> rows{
        {AccountVoluntarySavings, "2-1501", "Simpanan Sukarela", "2-1500"},
        {AccountTimeDeposits, "2-1502", "Simpanan Berjangka", "2-1500"},
        {AccountPrincipalSavings, "3-1501", "Simpanan Pokok", "3-1500"},
        {AccountCompulsorySavings, "3-1502", "Simpanan Wajib", "3-1500"},
        {AccountSavingsAdministration, "4-1501", "Pendapatan Administrasi Simpanan", "4-1500"},
        {AccountSavingsInterest, "5-2501", "Biaya Jasa Simpanan", "5-2500"},
    };
    return rows;
}

struct SeedType {
    int id;
    const char *name;
    const char *prefix;
    int kind;
    double rate;
    int savings;
};

const QList<SeedType> &savingsTypes()
{
    using namespace cooperativeid;
    static const QList<SeedType> rows{
        {1, "Simpanan Pokok", "SP", KindPrincipal, 0, AccountPrincipalSavings},
        {2, "Simpanan Wajib", "SW", KindCompulsory, 0, AccountCompulsorySavings},
        {3, "Simpanan Berjangka", "SB", KindTimeDeposit, 0, AccountTimeDeposits},
        {HolidaySavingsType, "Simpanan Hari Raya", "SHR", KindVoluntary, 1, AccountVoluntarySavings},
    };
    return rows;
}

} // namespace

int seedCooperative(const QSqlDatabase &db, Backend)
{
    const TableNames &n = tableNames();
    int written = 0;
    for (const SeedSubType &t : cooperativeSubTypes()) {
        const QString code = QString::fromUtf8(t.code);
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE idsubperkiraan = ? OR kodesub = ?").arg(n.Tbl_glsub),
                   {t.id, code}))
            continue;
        exec(db,
             QStringLiteral("INSERT INTO %1 (idsubperkiraan, kodesub, namasub, idjenis, kode, aktiva, kasbank) "
                            "VALUES (?, ?, ?, ?, ?, 0, 2)")
                 .arg(n.Tbl_glsub),
             {t.id, code, QString::fromUtf8(t.name), t.type, t.type});
        ++written;
    }
    for (const SeedAccount &a : cooperativeAccounts()) {
        const QString code = QString::fromUtf8(a.code);
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE idakungl = ? OR kodeakun = ?").arg(n.Tbl_glakun), {a.id, code}))
            continue;
        QSqlQuery sub = exec(db, QStringLiteral("SELECT idsubperkiraan, idjenis FROM %1 WHERE kodesub = ?").arg(n.Tbl_glsub),
                             {QString::fromUtf8(a.subCode)});
        const bool known = sub.next();
        const int type = QString::fromUtf8(a.code).left(1).toInt();
        const QVariant typeName = scalar(db, QStringLiteral("SELECT namajenis FROM %1 WHERE idjenisperkiraan = ?").arg(n.Tbl_gljenis),
                                         {type});
        exec(db,
             QStringLiteral("INSERT INTO %1 (idakungl, kodeakun, namaakun, tipeakun, keterangan, kasbank, idsub, cs3, cs2, "
                            "suspended, peri) VALUES (?, ?, ?, ?, ?, '', ?, '', 0, 0, 0)")
                 .arg(n.Tbl_glakun),
             {a.id, code, QString::fromUtf8(a.name), type, typeName.toString(), known ? sub.value(0).toInt() : 0});
        ++written;
    }
    for (const SeedType &t : savingsTypes()) {
        const QString name = QString::fromUtf8(t.name);
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE idtabungan = ? OR namatabungan = ?").arg(n.Tbl_G13_tabungan),
                   {t.id, name}))
            continue;
        const int cash = ledgerid::ShopCash;
        const int admin = cooperativeid::AccountSavingsAdministration;
        const int interest = cooperativeid::AccountSavingsInterest;
        exec(db,
             QStringLiteral("INSERT INTO %1 (idtabungan, namatabungan, bunga, formatnotabungan, idakun, idakunbebanbunga, "
                            "idakunsimpanan, jenissimp, idakunadministrasi, idkasnona, idsimpnona, idadmnona, idbunganona) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(n.Tbl_G13_tabungan),
             {t.id, name, t.rate, QString::fromUtf8(t.prefix), cash, interest, t.savings, t.kind, admin, cash,
              t.savings, admin, interest});
        ++written;
    }
    // The savings forms' journals credit the members' savings and the fee income to these
    // roles; a role the cooperative has not set points at the seeded account, found by its
    // code so that an id the shop took for another account is never named.
    const struct {
        const char *column;
        const char *code;
    } roles[] = {{"GL_Utang_Simpanan", "2-1501"}, {"GL_Admin_Simpanan", "4-1501"}};
    for (const auto &r : roles) {
        const QVariant account =
            scalar(db, QStringLiteral("SELECT idakungl FROM %1 WHERE kodeakun = ?").arg(n.Tbl_glakun), {QString::fromUtf8(r.code)});
        if (account.isNull())
            continue;
        written += exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL OR %2 = 0")
                                .arg(n.Tbl_gl_setting_new, QString::fromUtf8(r.column)),
                        {account.toInt()})
                       .numRowsAffected()
                   > 0;
    }
    return written;
}

} // namespace schema
