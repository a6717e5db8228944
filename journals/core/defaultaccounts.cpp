#include "journals/core/defaultaccounts.h"
#include "shell/core/rights.h"

#include "schema/ledgerids.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

namespace journals {

namespace {

const QString &table() { return schema::tableNames().Tbl_glsetting; }

} // namespace

const QList<DefaultAccountField> &defaultAccountFields()
{
    using namespace ledgerid;
    const QString buy = QStringLiteral("Pembelian");
    const QString sell = QStringLiteral("Penjualan");
    static const QList<DefaultAccountField> fields{
        {QStringLiteral("idkasbeli"), QStringLiteral("Kas/Bank [ Aset ]"), buy, TypeAssets, false},
        {QStringLiteral("idutangdagang"), QStringLiteral("Utang Dagang [ Kewajiban ]"), buy, TypeLiabilities, false},
        {QStringLiteral("idutangkonsinyasi"), QStringLiteral("Utang Konsinyasi  [ Kewajiban]"), buy, TypeLiabilities, false},
        {QStringLiteral("idpersediaanbrg"), QStringLiteral("Persediaan Barang [ Aset ]"), buy, TypeAssets, true},
        {QStringLiteral("idppnmasukan"), QStringLiteral("PPn Masukan / Pajak Bayar Di Muka [ Aset ]"), buy, TypeAssets, true},
        {QStringLiteral("idpotbeli"), QStringLiteral("Potongan Pembayaran Utang [ Pendapatan ]"), buy, TypeRevenue, false},
        {QStringLiteral("idreturbeli"), QStringLiteral("Retur Pembelian [Biaya]"), buy, TypeExpenses, false},
        {QStringLiteral("idkasjual"), QStringLiteral("Kas [ Aset ]"), sell, TypeAssets, false},
        {QStringLiteral("idpiutangjual"), QStringLiteral("Piutang Penjualan  [ Aset ]"), sell, TypeAssets, true},
        {QStringLiteral("idpenjualan"), QStringLiteral("Penjualan Barang [ Pendapatan ]"), sell, TypeRevenue, false},
        {QStringLiteral("idjualjasa"), QStringLiteral("Penjualan Jasa [ Pendapatan ]"), sell, TypeRevenue, false},
        {QStringLiteral("idhpp"), QStringLiteral("Harga Pokok Penjualan [ Biaya]"), sell, TypeExpenses, false},
        {QStringLiteral("idppnkeluaran"), QStringLiteral("PPn Keluaran [ Kewajiban ]"), sell, TypeLiabilities, false},
        {QStringLiteral("idpotjual"), QStringLiteral("Potongan Pelunasan Piutang [ Biaya ]"), sell, TypeExpenses, false},
        {QStringLiteral("idreturjual"), QStringLiteral("Retur Penjualan [ Pendapatan ]"), sell, TypeRevenue, false},
    };
    return fields;
}

QMap<QString, int> readDefaultAccounts(const core::DbContext &db)
{
    QStringList columns;
    for (const DefaultAccountField &f : defaultAccountFields())
        columns << f.column;
    QMap<QString, int> accounts;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table()));
    const bool found = q.next();
    for (int i = 0; i < columns.size(); ++i)
        accounts.insert(columns.at(i), found ? q.value(i).toInt() : 0);
    return accounts;
}

SaveResult saveDefaultAccounts(core::DbContext db, const QMap<QString, int> &accounts)
{
    if (const auto no = rights::refused(db, rights::command::DefaultAccounts))
        return *no;
    return runSave(db, [&]() -> SaveResult {
        RowWriter w(db, table());
        for (const DefaultAccountField &f : defaultAccountFields()) {
            const int id = accounts.value(f.column);
            if (id > 0)
                w.set(f.column, id);
            else
                w.setNull(f.column);
        }
        if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table())).toInt() == 0)
            w.insert();
        else
            w.updateAll();
        return SaveResult::saved();
    });
}

} // namespace journals
