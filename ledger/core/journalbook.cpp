/*
 * Reads stored journals and journal templates, and deletes them. Deleting a journal is the
 * involved part: inside one save it locks and reads the journal, asks guard whether later
 * transactions depend on it, removes it, and then lets release free the sale, purchase, payment or
 * other record it was made from, so that record can be journalled again. The journal as read
 * before the removal is what links these steps, since its kind, numbers and source id are needed
 * after its rows are gone.
 */
#include "ledger/core/journalbook.h"
#include "shell/core/rowreader.h"
#include "shell/core/rights.h"

#include "ledger/core/journalwriter.h"

#include "shell/core/savepath.h"

namespace ledger {

const QString DeletedText = QStringLiteral("Data Berhasil Dihapus");
const QString DeleteFailedText = QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi");

namespace {

// Serves both journals and templates, which differ in the table and in whether the label column is
// asked for. The left join keeps a line whose account no longer exists, and seq keeps the lines in
// their entered order.
QList<LineView> readLines(const core::DbContext &db, const QString &linesTable, qint64 idjv, bool labels)
{
    const schema::TableNames &n = db.names();
    QSqlQuery q = db.exec(QStringLiteral("SELECT d.idakungl, a.kodeakun, a.namaakun, d.jumlah%1 FROM %2 d "
                                         "LEFT JOIN %3 a ON a.idakungl = d.idakungl WHERE d.idjv = ? ORDER BY d.seq")
                              .arg(labels ? QStringLiteral(", d.keterangan_cs") : QString(), linesTable, n.Tbl_glakun),
                          {idjv});
    QList<LineView> lines;
    RowReader row(q);
    while (row.next()) {
        LineView l;
        l.account = row.integer("idakungl");
        l.code = row.text("kodeakun");
        l.name = row.text("namaakun");
        // One signed amount holds both sides: 500 becomes a debit of 500 and -500 a credit of 500.
        // A zero amount takes the second branch and leaves both sides at zero.
        const Money amount = row.money("jumlah");
        if (amount > Money())
            l.debit = amount;
        else
            l.credit = -amount;
        // The label column is part of the SELECT under the same condition, so the two tests must
        // stay in step.
        if (labels)
            l.label = row.text("keterangan_cs");
        lines << l;
    }
    return lines;
}

// A source record's mark of the journal made from it, found by the journal's number.
struct SourceMark {
    // The table and the columns that release rewrites: number holds the journal's number and is
    // the search key, flag says the record has been journalled, and cleared lists the date and
    // time columns emptied along with them.
    QString table;
    QString number;
    QString flag;
    QStringList cleared;
};

QList<SourceMark> sourceMarks(const schema::TableNames &n)
{
    const auto s = [](const char *c) { return QString::fromLatin1(c); };
    // The column names differ between the tables, as nomor_jv, nomor_jv_inv, nomer_jv and nojv
    // show, so they are spelled out per table. The two bonus tables have no date or time to empty.
    return {
        {n.Tbl_G5_barang_opname, s("nomor_jv"), s("posted_gl"), {s("tgl_posted_gl"), s("pukul_posted_gl")}},
        {n.Tbl_G5_barang_rusak, s("nomor_jv"), s("posted_gl"), {s("tgl_posted_gl"), s("pukul_posted_gl")}},
        {n.Tbl_G10_returnbelidetail, s("nomor_jv_inv"), s("posted_gl_inv"), {s("tgl_posted_gl_inv"), s("pukul_posted_gl_inv")}},
        {n.Tbl_G10_returnjualdetail, s("nomor_jv_inv"), s("posted_gl_inv"), {s("tgl_posted_gl_inv"), s("pukul_posted_gl_inv")}},
        {n.Tbl_G9_cashflow, s("nomer_jv"), s("posted_gl"), {s("pukul_posted_gl")}},
        {n.Tbl_G3_bonus_supplier, s("nojv"), s("postedgl"), {}},
        {n.Tbl_G4_bonus_pelanggan, s("nojv"), s("postedgl"), {}},
    };
}

// Gives the lines of a refusal under a common first line; the last line is left out when empty.
QStringList refusedFor(const QString &what, const QString &last = QString())
{
    QStringList lines{QStringLiteral("Hapus tidak dizinkan"), what};
    if (!last.isEmpty())
        lines << last;
    return lines;
}

// The lines of the guard that keeps the journal, or none.
QStringList guard(const core::DbContext &db, const StoredJournal &j)
{
    const schema::TableNames &n = db.names();
    // True when the table has at least one row with the value in that column. Table and column are
    // put into the SQL text, so they must come from code and not from input.
    const auto any = [&](const QString &table, const QString &column, const QVariant &value) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), {value}).toInt() > 0;
    };
    const QString t = j.transtype;
    // A sale that has been returned or has received a payment keeps its journal, as those later
    // records build on it. Returns are looked up first, so a sale with both is reported as
    // returned.
    if (t == QLatin1String("Penjualan")) {
        const QString head = QStringLiteral("untuk penjualan yang sudah pernah");
        if (any(n.Tbl_G10_returnjual, QStringLiteral("idpenjualan"), j.idtrans))
            return refusedFor(head, QStringLiteral("diretur"));
        if (any(n.Tbl_G11_bayarpiutang, QStringLiteral("idjual"), j.idtrans))
            return refusedFor(head, QStringLiteral("melakukan proses pelunasan piutang"));
    } else if (t == QLatin1String("Pembelian")) {
        // The same rule for purchases, with purchase returns and payments of the debt as the later
        // records.
        const QString head = QStringLiteral("untuk pembelian yang sudah pernah");
        if (any(n.Tbl_G10_returnbeli, QStringLiteral("idpembelian"), j.idtrans))
            return refusedFor(head, QStringLiteral("diretur"));
        if (any(n.Tbl_G11_bayarhutang, QStringLiteral("idbeli"), j.idtrans))
            return refusedFor(head, QStringLiteral("melakukan proses pembayaran hutang"));
    } else if (t == QLatin1String("Retur Jual")) {
        // Journals of sales returns and purchase returns are refused by kind alone, without a look
        // at other tables.
        return refusedFor(QStringLiteral("untuk retur penjualan"));
    } else if (t == QLatin1String("Retur Beli")) {
        return refusedFor(QStringLiteral("untuk retur pembelian"));
    } else if (t == QLatin1String("Stock Opname")) {
        return refusedFor(QStringLiteral("untuk Stock Opname"));
    }
    return {};
}

// Releases the record the journal was made from; false when a journal written from a source
// has no mark to release.
bool release(const core::DbContext &db, const StoredJournal &j)
{
    const schema::TableNames &n = db.names();
    // Clears the posted flag and keeps the id of the deleted journal in jvlama, so the record
    // still tells which journal it had.
    const auto releaseBy = [&](const QString &table, const QString &column, const QVariant &value) {
        db.exec(QStringLiteral("UPDATE %1 SET postedgl = ?, jvlama = ? WHERE %2 = ?").arg(table, column), {false, j.idjv, value});
    };
    const QString t = j.transtype;
    if (t == QLatin1String("Penjualan")) {
        releaseBy(n.Tbl_G8_jual_1, QStringLiteral("idpenjualan"), j.idtrans);
        return true;
    }
    // Payments are found by their receipt number, not by idtrans, so rows sharing that nobukti are
    // released together.
    if (t == QLatin1String("Pelunasan Piutang")) {
        releaseBy(n.Tbl_G11_bayarpiutang, QStringLiteral("nobukti"), j.nota);
        return true;
    }
    if (t == QLatin1String("Pembelian")) {
        releaseBy(n.Tbl_G7_beli, QStringLiteral("idpembelian"), j.idtrans);
        return true;
    }
    if (t == QLatin1String("Pembayaran Hutang")) {
        releaseBy(n.Tbl_G11_bayarhutang, QStringLiteral("nobukti"), j.nota);
        return true;
    }
    int released = 0;
    // Other kinds are not matched to a table by name. The journal's number is tried in each listed
    // table, and the changed rows are added up.
    for (const SourceMark &m : sourceMarks(n)) {
        // The number column is both searched for and emptied. That works in one statement because
        // WHERE looks at the values from before the update. The bound values follow the text:
        // false for the flag, then the number.
        QStringList set{m.flag + QStringLiteral(" = ?"), m.number + QStringLiteral(" = NULL")};
        for (const QString &c : m.cleared)
            set << c + QStringLiteral(" = NULL");
        released += db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m.table, set.join(QStringLiteral(", ")), m.number),
                            {false, j.nomorjv})
                        .numRowsAffected();
    }
    // A journal entered by hand has nothing to release, so no changed rows is fine for it. For one
    // made from a source it means the mark was not found.
    return released > 0 || !j.fromSource;
}

} // namespace

QList<LineView> journalLines(const core::DbContext &db, qint64 idjv) { return readLines(db, db.names().Tbl_jvdet, idjv, true); }

// A missing journal comes back as a default StoredJournal, recognised by idjv 0. The lines are
// read by a second query once the header exists.
StoredJournal readJournal(const core::DbContext &db, qint64 idjv)
{
    const schema::TableNames &n = db.names();
    QSqlQuery q = db.exec(QStringLiteral("SELECT idjv, nomorjv, transtype, keterangan, nota, memo, tanggal, gltahun, glperiode, "
                                         "idtrans, jumlah, posted, urut FROM %1 WHERE idjv = ?")
                              .arg(n.Tbl_jv),
                          {idjv});
    StoredJournal j;
    RowReader row(q);
    if (!row.next())
        return j;
    j.idjv = row.int64("idjv");
    j.nomorjv = row.text("nomorjv");
    j.transtype = row.text("transtype");
    j.keterangan = row.text("keterangan");
    j.nota = row.text("nota");
    j.memo = row.text("memo");
    j.tanggal = row.date("tanggal");
    j.gltahun = row.integer("gltahun");
    j.glperiode = row.integer("glperiode");
    j.idtrans = row.int64("idtrans");
    j.jumlah = row.money("jumlah");
    j.posted = row.flag("posted");
    // A set urut is one of two signs that a journal came from a source; a label on at least one
    // line is the other. Either is enough, which is why the lines must be read before fromSource
    // is set.
    const bool marked = row.flag("urut");
    j.lines = journalLines(db, idjv);
    bool labelled = false;
    for (const LineView &l : std::as_const(j.lines))
        labelled = labelled || !l.label.isEmpty();
    j.fromSource = marked || labelled;
    return j;
}

const QStringList &listKinds()
{
    static const QStringList kinds{
        QStringLiteral("Semua"),         QStringLiteral("Pembelian"),      QStringLiteral("Pembayaran Hutang"),
        QStringLiteral("Retur Beli"),    QStringLiteral("Penjualan"),      QStringLiteral("Pelunasan Piutang"),
        QStringLiteral("Retur Jual"),    QStringLiteral("Stok Opname"),    QStringLiteral("Umum"),
        QStringLiteral("Kas/Bank Masuk"), QStringLiteral("Kas/Bank Keluar"), QStringLiteral("Pembelian Aset"),
    };
    return kinds;
}

// Editing is meant for journals entered by hand: not posted, not made from a source record, and of
// the general, cash-in or cash-out kind. A missing journal, with idjv 0, is refused as well.
bool offersEdit(const StoredJournal &j)
{
    if (j.idjv == 0 || j.posted || j.fromSource)
        return false;
    return j.transtype == KindGeneral || j.transtype == KindCashIn || j.transtype == KindCashOut;
}

QString deleteQuestion(const QString &nomorjv)
{
    return QStringLiteral("Anda yakin ingin menghapus data %1\npada jurnal' ??\nTekan Ya Untuk Melanjutkan").arg(nomorjv);
}

QString unpostQuestion(const QString &nomorjv)
{
    return QStringLiteral("Anda yakin ingin un posting data %1\npada jurnal' ??\nTekan Ya Untuk Melanjutkan").arg(nomorjv);
}

// The result has two parts: save tells whether the deletion went through, and notice holds the
// lines of a refusal that has several. A journal that is already gone is refused with an empty
// notice, so a caller must judge by save and not by the notice.
DeleteResult deleteJournal(core::DbContext db, qint64 idjv)
{
    if (const auto no = rights::refused<DeleteResult>(db, rights::command::DeleteJournal))
        return *no;
    DeleteResult r;
    r.save = runSave(db, rights::command::DeleteJournal, [&]() -> SaveResult {
        // The notice lives outside the save's body, so it is emptied first; a repeated run must
        // not show lines from an earlier one.
        r.notice.clear();
        // Locked before the journal and its guards are read.
        holdJournal(db, idjv);
        const StoredJournal j = readJournal(db, idjv);
        // Prepared once because two places answer with it: the read that finds no journal, and a
        // removal that reports it gone. The posted answer below is shared in the same way.
        const SaveResult gone = SaveResult::refusal(QStringLiteral("Jurnal sudah tidak ada"));
        const auto posted = [&] {
            r.notice = refusedFor(QStringLiteral("untuk jurnal yang sudah diposting"));
            return SaveResult::refusal(r.notice.join(QLatin1Char('\n')));
        };
        if (j.idjv == 0)
            return gone;
        if (j.posted)
            return posted();
        // Asked before anything is removed, so a journal with returns or payments behind it is
        // refused with its rows untouched.
        r.notice = guard(db, j);
        if (!r.notice.isEmpty())
            return SaveResult::refusal(r.notice.join(QLatin1Char('\n')));
        // The removal reports what it found on its own account, and its answers are turned into
        // the same texts as the checks above.
        switch (removeJournal(db, idjv)) {
        case Removal::Gone:
            return gone;
        case Removal::Posted:
            return posted();
        case Removal::Removed:
            break;
        }
        // Runs after the removal, so refusing here depends on runSave undoing the work when the
        // body returns a refusal. Otherwise the journal would be gone while its source still
        // counted as journalled.
        if (!release(db, j)) {
            r.notice = refusedFor(QStringLiteral("untuk jurnal dari transaksi sumber"),
                                  QStringLiteral("yang tandanya tidak dapat dilepas"));
            return SaveResult::refusal(r.notice.join(QLatin1Char('\n')));
        }
        return SaveResult::saved(idjv);
    });
    if (r.save.ok())
        r.notice.clear();
    return r;
}

// An empty kind lists templates of every kind. The list stops at the ten lowest ids, so further
// templates do not appear.
QList<TemplateRow> templates(const core::DbContext &db, const QString &kind)
{
    const QString table = db.names().Tbl_jv_temp;
    const QString where = kind.isEmpty() ? QString() : QStringLiteral(" WHERE transtype = ?");
    // The WHERE part and its value are left out together, because a bound value without a question
    // mark would not fit the statement.
    QSqlQuery q = db.exec(QStringLiteral("SELECT idjv, keterangan, transtype FROM %1%2 ORDER BY idjv LIMIT 10").arg(table, where),
                          kind.isEmpty() ? QVariantList{} : QVariantList{kind});
    QList<TemplateRow> rows;
    RowReader row(q);
    while (row.next())
        rows << TemplateRow{row.int64("idjv"), row.text("keterangan"), row.text("transtype")};
    return rows;
}

QList<LineView> templateLines(const core::DbContext &db, qint64 idjv)
{
    return readLines(db, db.names().Tbl_jvdet_temp, idjv, false);
}

QString templateDeleteQuestion(const QString &keterangan)
{
    return QStringLiteral("Yakin ingin menghapus data\n %1 ??\nTekan Yes Untuk Melanjutkan").arg(keterangan);
}

// Takes the same right as deleting a journal. Templates have no posted state and no source record,
// so neither guard nor release is involved.
SaveResult deleteTemplate(core::DbContext db, qint64 idjv)
{
    return runSave(db, rights::command::DeleteJournal, [&]() -> SaveResult {
        const schema::TableNames &n = db.names();
        // Lines go before the header they belong to, and both within one save, so no lines remain
        // that name a deleted template.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jvdet_temp), {idjv});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jv_temp), {idjv});
        return SaveResult::saved(idjv);
    });
}

} // namespace ledger
