/*
 * Keeps the one list of default accounts and cash categories that the settings offer, and reads,
 * saves and names them from it. Each entry gives its column, label, tab and, through postingRole,
 * which of two settings tables holds it. Reading and saving go through the list once per table and
 * exchange a map from column name to id, in which 0 means not set. A new setting therefore needs
 * an entry here and a column in the matching table.
 */
#include "journals/core/defaultaccounts.h"
#include "shell/core/rights.h"

#include "schema/ledgerids.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

namespace journals {

namespace {

// Where the settings dialog is, for the refusals that send the user there.
const QString SettingPlace = QStringLiteral("Akuntansi > Akuntansi (General Ledger) > SETTING");

// Callers pass the first entry of a fieldsOf list and use the answer for the whole list, which
// holds because such a list never mixes the two tables.
const QString &tableOf(const DefaultAccountField &f)
{
    return f.postingRole ? schema::tableNames().Tbl_gl_setting_new : schema::tableNames().Tbl_glsetting;
}

// Keeps the order of the full list. Both values of postingRole have entries, so callers may take
// first() without testing for an empty list; removing the last entry of either kind would break
// that.
QList<DefaultAccountField> fieldsOf(bool postingRole)
{
    QList<DefaultAccountField> out;
    for (const DefaultAccountField &f : defaultAccountFields())
        if (f.postingRole == postingRole)
            out << f;
    return out;
}

} // namespace

const QList<DefaultAccountField> &defaultAccountFields()
{
    using namespace ledgerid;
    // Built on the first call and shared from then on, so the returned reference stays valid and
    // the list cannot change while the program runs.
    static const QList<DefaultAccountField> fields = [] {
        // These titles also group the entries: fields with the same text share a tab, and
        // settingNotSetText quotes the title to the user.
        const QString buy = QStringLiteral("Pembelian");
        const QString sell = QStringLiteral("Penjualan");
        const QString in = QStringLiteral("Kas Masuk");
        const QString out = QStringLiteral("Kas Keluar");
        const QString accounts = QStringLiteral("Posting Akun");
        const QString categories = QStringLiteral("Posting Pos Kas");
        // The defaults fit the posting accounts: no cash or bank restriction, and kept in the
        // posting role table. Entries of the other table must pass false as the last argument, as
        // id_modal_kas does although it shares its tab with posting roles.
        const auto account = [](const char *column, const char *label, const QString &tab, int type, bool withoutCashBank = false,
                                bool role = true) {
            return DefaultAccountField{QString::fromLatin1(column), QString::fromUtf8(label), tab, type, withoutCashBank, role};
        };
        // A category has no account type, so its type is 0. The role has no default here, because
        // categories of both tables are listed and each must say where it is kept.
        const auto category = [](const char *column, const char *label, const QString &tab, bool role) {
            return DefaultAccountField{QString::fromLatin1(column), QString::fromUtf8(label), tab, 0, false, role};
        };
        // Column names go into the SQL as written and serve as map keys, where case counts.
        // kas_retur_beli and KAS_Retur_Beli, like kas_retur_jual and KAS_Retur_Jual, differ only
        // in case and are separate settings in separate tables; folding the case would let one
        // overwrite the other.
        return QList<DefaultAccountField>{
            account("idkasbeli", "Kas/Bank [ Aset ]", buy, TypeAssets, false, false),
            account("idutangdagang", "Utang Dagang [ Kewajiban ]", buy, TypeLiabilities, false, false),
            account("idutangkonsinyasi", "Utang Konsinyasi  [ Kewajiban]", buy, TypeLiabilities, false, false),
            account("idpersediaanbrg", "Persediaan Barang [ Aset ]", buy, TypeAssets, true, false),
            account("idppnmasukan", "PPn Masukan / Pajak Bayar Di Muka [ Aset ]", buy, TypeAssets, true, false),
            account("idpotbeli", "Potongan Pembayaran Utang [ Pendapatan ]", buy, TypeRevenue, false, false),
            account("idreturbeli", "Retur Pembelian [Biaya]", buy, TypeExpenses, false, false),
            account("idkasjual", "Kas [ Aset ]", sell, TypeAssets, false, false),
            account("idpiutangjual", "Piutang Penjualan  [ Aset ]", sell, TypeAssets, true, false),
            account("idpenjualan", "Penjualan Barang [ Pendapatan ]", sell, TypeRevenue, false, false),
            account("idjualjasa", "Penjualan Jasa [ Pendapatan ]", sell, TypeRevenue, false, false),
            account("idhpp", "Harga Pokok Penjualan [ Biaya]", sell, TypeExpenses, false, false),
            account("idppnkeluaran", "PPn Keluaran [ Kewajiban ]", sell, TypeLiabilities, false, false),
            account("idpotjual", "Potongan Pelunasan Piutang [ Biaya ]", sell, TypeExpenses, false, false),
            account("idreturjual", "Retur Penjualan [ Pendapatan ]", sell, TypeRevenue, false, false),
            // The cash tabs keep the categories of the twelve cash columns; the two
            // adjustments have no column of their own there and are roles of the map.
            category("kas_uang_kasir", "Penjualan (Uang Kasir)", in, false),
            category("kas_retur_beli", "Ganti Uang Retur Beli", in, false),
            category("kas_piutang", "Pelunasan Piutang Pelanggan", in, false),
            category("kas_angsuran", "Angsuran Penjualan", in, false),
            category("kas_simpanan", "Pendaftaran Simpanan", in, false),
            category("kas_setoran", "Setoran Simpanan", in, false),
            category("Kas_Saldo_Masuk", "Penyesuan Saldo Kas Masuk", in, true),
            category("kas_beli", "Pembelian", out, false),
            category("kas_retur_jual", "Ganti Uang Retur Jual", out, false),
            category("kas_hutang", "Pembayaran Hutang Supplier", out, false),
            category("kas_ambil", "Pengambilan Simpanan", out, false),
            category("kas_modal", "Pemberian Modal Kasir", out, false),
            category("kas_gaji", "Gaji Karyawan", out, false),
            category("Kas_Saldo_Keluar", "Penyesuan Saldo Kas Keluar", out, true),
            // The accounts and categories the forms book on.
            account("id_modal_kas", "Modal Awal Kasir", accounts, TypeAssets, false, false),
            account("GL_Persediaan_Barang", "Persediaan Barang", accounts, TypeAssets, true),
            account("GL_Utang_Dagang", "Utang Dagang", accounts, TypeLiabilities),
            account("GL_Utang_Konsinyasi", "Utang Konsinyasi", accounts, TypeLiabilities),
            account("GL_Piutang_Dagang", "Piutang Dagang", accounts, TypeAssets, true),
            account("GL_Piutang_Konsinyasi", "Piutang Konsinyasi", accounts, TypeAssets, true),
            account("GL_Jual_Tunai", "Penjualan Tunai", accounts, TypeRevenue),
            account("GL_Jual_Non_Tunai", "Penjualan Kredit/Konsinyasi", accounts, TypeRevenue),
            account("GL_Diskon_Jual", "Diskon Penjualan", accounts, TypeExpenses),
            account("GL_HPP", "Harga Pokok Penjualan", accounts, TypeExpenses),
            account("GL_Biaya_Lain", "Pengeluaran Kasir", accounts, TypeExpenses),
            account("GL_Selisih_Plus", "Selisih Uang Cashdrawer", accounts, TypeRevenue),
            account("GL_Gaji", "Gaji Karyawan", accounts, TypeExpenses),
            account("GL_Utang_Simpanan", "Simpanan Anggota", accounts, TypeLiabilities),
            account("GL_Admin_Simpanan", "Administrasi Simpanan", accounts, TypeRevenue),
            category("KAS_Jual_Tunai", "Penjualan Tunai", categories, true),
            category("KAS_Jual_Kredit", "Penjualan Kredit", categories, true),
            category("KAS_Jual_Konsi", "Penjualan Konsinyasi", categories, true),
            category("KAS_Diskon_Jual", "Diskon Penjualan", categories, true),
            category("KAS_HPP", "Harga Pokok Penjualan", categories, true),
            category("KAS_Biaya_Lain", "Pengeluaran Kasir", categories, true),
            category("KAS_Selisih_Plus", "Selisih Uang Cashdrawer", categories, true),
            category("KAS_Beli_Tunai", "Pembelian Tunai", categories, true),
            category("KAS_Retur_Beli", "Uang Retur Beli", categories, true),
            category("KAS_Retur_Jual", "Uang Retur Jual", categories, true),
        };
    }();
    return fields;
}

// Tabs come in the order their first field appears in the list, from Pembelian to Posting Pos Kas,
// so moving entries can reorder the tabs.
QStringList defaultAccountTabs()
{
    QStringList tabs;
    for (const DefaultAccountField &f : defaultAccountFields())
        if (!tabs.contains(f.tab))
            tabs << f.tab;
    return tabs;
}

QMap<QString, int> readDefaultAccounts(const core::DbContext &db)
{
    QMap<QString, int> accounts;
    // One query per table; the results go into one map, which works because no column name occurs
    // twice in the list.
    for (const bool role : {false, true}) {
        const QList<DefaultAccountField> fields = fieldsOf(role);
        QStringList columns;
        for (const DefaultAccountField &f : fields)
            columns << f.column;
        // Each table has one row; a second one changes nothing, as the first is the one read.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), tableOf(fields.first())));
        // A table without a row still yields its columns, each as 0. A null column also reads as
        // 0, so the caller gets every column and cannot tell the two cases apart.
        const bool found = q.next();
        // The position i fits both the list and the result, because the SELECT was joined from
        // this same list.
        for (int i = 0; i < columns.size(); ++i)
            accounts.insert(columns.at(i), found ? q.value(i).toInt() : 0);
    }
    return accounts;
}

// Takes a partial map. With only GL_HPP in it, the first pass finds nothing to write and skips its
// table, and the second writes that one column.
SaveResult saveDefaultAccounts(core::DbContext db, const QMap<QString, int> &accounts)
{
    return runSave(db, rights::command::DefaultAccounts, [&]() -> SaveResult {
        // Both tables are written within one runSave, so the dialog gets a single result for the
        // two.
        for (const bool role : {false, true}) {
            const QList<DefaultAccountField> fields = fieldsOf(role);
            const QString &table = tableOf(fields.first());
            RowWriter w(db, table);
            bool any = false;
            for (const DefaultAccountField &f : fields) {
                // A column missing from the map keeps its stored value; to clear a setting, the
                // caller must pass it with 0.
                if (!accounts.contains(f.column))
                    continue;
                any = true;
                const int id = accounts.value(f.column);
                // Zero and negative ids are stored as null, which readDefaultAccounts gives back
                // as 0.
                if (id > 0)
                    w.set(f.column, id);
                else
                    w.setNull(f.column);
            }
            // Without this, a table with no column in the map would reach the insert or update
            // with nothing set.
            if (!any)
                continue;
            // The first save on an empty table adds the row. Later ones update every row, so if
            // there is more than one, whichever the read meets first holds the new values.
            if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() == 0)
                w.insert();
            else
                w.updateAll();
        }
        return SaveResult::saved();
    });
}

// For GL_HPP the text names "Harga Pokok Penjualan" and the tab "Posting Akun". The comparison
// respects case, so the column must be spelt as in the list; an unknown one gets the general text,
// which names the place but no field or tab.
QString settingNotSetText(const QString &column)
{
    for (const DefaultAccountField &f : defaultAccountFields())
        if (f.column == column)
            return QStringLiteral("Akun/Perkiraan \"%1\" belum disetting.\r\nSetting di %2, tab \"%3\".").arg(f.label, SettingPlace, f.tab);
    return QStringLiteral("Akun/Perkiraan belum disetting.\r\nSetting di %1.").arg(SettingPlace);
}

} // namespace journals
