/*
 * Moves value between a customer's row, the wallet row and the wallet history. findByCode reads a
 * member and the balance for display; movePointsToWallet reads the row again inside its own
 * transaction, adds to the wallet, writes the movement and clears the source; debit takes a sale's
 * payment out within the caller's transaction. On both writing paths the checks come before the
 * history row, so a refusal leaves no movement behind.
 */
#include "pos/core/wallet.h"
#include "schema/ddl.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"

#include <QSqlQuery>

namespace wallet {

namespace {

const QString &WalletTable = schema::tableNames().Tbl_G4_Dompet;
const QString &HistoryTable = schema::tableNames().Tbl_G4_Dompet_History;
const QString &CustomerTable = schema::tableNames().Tbl_G4_pembeli_1;

// The customer row where `q` stands, of a statement reading MemberColumns.
Member readMember(QSqlQuery &q)
{
    const RowReader row(q);
    Member m;
    m.found = true;
    m.idpembeli = row.integer(QStringLiteral("idpembeli"));
    m.kode = row.text(QStringLiteral("kode"));
    m.nama = row.text(QStringLiteral("nama"));
    m.simpanan = row.money(QStringLiteral("simpanan"));
    m.poinNota = row.integer(QStringLiteral("poin_nota"));
    m.poinNotaRp = row.money(QStringLiteral("poin_nota_rp"));
    m.poinBarang = row.integer(QStringLiteral("poin_barang"));
    // The customer table names this column poin_brg_rp, while the wallet and history tables use
    // poin_barang_rp.
    m.poinBarangRp = row.money(QStringLiteral("poin_brg_rp"));
    return m;
}

// readMember looks its values up by name, so the order here is free, but each column it reads has
// to be listed.
const QString MemberColumns = QStringLiteral("idpembeli, kode, nama, simpanan, poin_nota, poin_nota_rp, poin_barang, poin_brg_rp");

} // namespace

Member findByCode(TDMInventory &dm, const QString &code)
{
    const schema::Backend backend = dm.dialect().backend();
    // Condition and bound value are built for the same backend and have to change together.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(MemberColumns, CustomerTable, schema::nameMatch(QStringLiteral("kode"), backend)),
                          {schema::nameValue(code, backend)});
    Member m;
    if (q.next())
        m = readMember(q);
    else
        m.nama = QStringLiteral("PELANGGAN UMUM");
    // Without a match idpembeli keeps its default 1, so the balance read is that of customer 1.
    m.saldo = balance(dm, m.idpembeli);
    return m;
}

Money balance(TDMInventory &dm, int idpembeli)
{
    return Money::fromVariant(dm.scalar(QStringLiteral("SELECT saldo FROM %1 WHERE id_pembeli = ?").arg(WalletTable), {idpembeli}));
}

SaveResult movePointsToWallet(TDMInventory &dm, const Session &s, int idpembeli)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::PointsToWallet, [&] {
        // The values as stored now: another workstation may have sold to the member since
        // the dialog showed them.
        QSqlQuery q = dm.exec(QStringLiteral("SELECT %1 FROM %2 WHERE idpembeli = ?").arg(MemberColumns, CustomerTable),
                              {idpembeli});
        // An unknown id gives a default Member, which the test below refuses before anything is
        // written.
        const Member m = q.next() ? readMember(q) : Member();
        const Money total = m.pointsTotalRp();
        if (!m.found || total.isZero())
            return SaveResult::refusal(QStringLiteral("Tidak Ada Saldo\rTidak Bisa DiMutasi"), QStringLiteral("edtCari"));
        const QDate today = seams::clock().today();
        // One statement makes the wallet at the first move and adds to it later, so two
        // workstations never make two wallets for one member.
        const QStringList key{QStringLiteral("id_pembeli")};
        // These columns are summed on a later move. masuk and saldo grow by the same total, which
        // keeps saldo equal to masuk − keluar: savings of 5000 with points worth 2000 and 1000
        // give 8000, so a wallet at masuk 20000 and saldo 12000 goes to 28000 and 20000.
        const QStringList added{QStringLiteral("masuk"),          QStringLiteral("saldo"),
                                QStringLiteral("poin_nota_rp"),   QStringLiteral("poin_barang_rp"),
                                QStringLiteral("simpanan"),       QStringLiteral("poin_nota"),
                                QStringLiteral("poin_barang")};
        // The values follow the column order: key, added, tgl_masuk. The date stays out of added
        // because it cannot be summed.
        dm.exec(dm.dialect().insertOrAdd(WalletTable, key + added + QStringList{QStringLiteral("tgl_masuk")}, key, added),
                {idpembeli, total.toVariant(), total.toVariant(), m.poinNotaRp.toVariant(), m.poinBarangRp.toVariant(),
                 m.simpanan.toVariant(), m.poinNota, m.poinBarang, today.toString(Qt::ISODate)});
        RowWriter(dm, HistoryTable)
            .set("tgl_masuk", today)
            .set("masuk", total)
            .set("saldo", total)
            .set("poin_nota_rp", m.poinNotaRp)
            .set("poin_barang_rp", m.poinBarangRp)
            .set("simpanan", m.simpanan)
            .set("poin_nota", m.poinNota)
            .set("poin_barang", m.poinBarang)
            .set("id_pembeli", idpembeli)
            .insert();
        // Clearing the source in the same transaction keeps the same points from being moved
        // twice: a repeated call finds a total of zero and is refused.
        RowWriter(dm, CustomerTable)
            .set("simpanan", Money())
            .set("poin_nota", 0)
            .set("poin_nota_rp", Money())
            .set("poin_barang", 0)
            .set("poin_brg_rp", Money())
            .update("idpembeli", idpembeli);
        auditlog::record(dm, s, QStringLiteral("Mutasi Poin ke Saldo Dompet"),
                         QStringLiteral("Mutasi poin pelanggan %1 ke saldo dompet: %2").arg(m.kode, total.toPlain()));
        return SaveResult::saved(idpembeli);
    });
}

QString shortBalanceText() { return QStringLiteral("Non Cash\rlebih besar dari Saldo Dompet"); }

SaveResult debit(TDMInventory &dm, const Debit &d)
{
    // The balance is taken down only where it covers the payment, in one statement: a
    // payment at another till at the same moment cannot spend the same money again.
    if (d.amount <= Money())
        return SaveResult::saved();
    const QString table = WalletTable;
    // With a balance of 50000 and two payments of 30000, the first leaves 20000 and the second
    // matches no row.
    QSqlQuery q = dm.exec(QStringLiteral("UPDATE %1 SET keluar = keluar + ?, saldo = saldo - ? WHERE id_pembeli = ? AND saldo >= ?")
                              .arg(table),
                          {d.amount.toVariant(), d.amount.toVariant(), d.idpembeli, d.amount.toVariant()});
    // No row changed means either no wallet or too small a balance; both get the same refusal.
    if (q.numRowsAffected() != 1)
        return SaveResult::refusal(shortBalanceText(), QStringLiteral("cNonTunai"));
    RowWriter(dm, HistoryTable)
        .set("tgl_masuk", seams::clock().today())
        .set("nota", d.nota)
        .set("masuk", Money())
        .set("keluar", d.amount)
        .set("saldo", Money())
        .set("poin_nota_rp", Money())
        .set("poin_barang_rp", Money())
        .set("simpanan", Money())
        .set("uang_cash", d.cash)
        .set("bayar_cash", d.cashHandedOver)
        .set("kembali_cash", d.cashChange)
        .set("poin_nota", 0)
        .set("poin_barang", 0)
        .set("id_pembeli", d.idpembeli)
        .insert();
    return SaveResult::saved();
}

} // namespace wallet
