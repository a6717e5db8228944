/*
 * Writes the accounts of the chart. Saving, deleting and marking each run their checks and their
 * SQL inside one runSave call and answer with a SaveResult that carries either the account's id or
 * a refusal text. New accounts take their code prefix and their cash or bank mark from the
 * sub-type row. Both ways of giving an account a mark also seed its cash balance row, and deleting
 * the account removes that row again.
 */
#include "ledger/core/accounttree.h"
#include "shell/core/rowwriter.h"
#include "shell/core/rowreader.h"
#include "shell/core/references.h"
#include "shell/core/rights.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalwriter.h"

#include "schema/cashbalances.h"
#include "schema/ledgerids.h"
#include "schema/ddl.h"
#include "schema/schema.h"
#include "shell/core/savepath.h"

namespace ledger {

const QString AccountTypeMissingText = QStringLiteral("Tipe Perkiraan belum diisi");
const QString AccountSubTypeMissingText = QStringLiteral("Sub Jenis Perkiraan");
const QString AccountNumberMissingText = QStringLiteral("Kode Perkiraan belum diisi");
const QString AccountNameMissingText = QStringLiteral("Nama Perkiraan belum diisi");
const QString AccountCodeTakenText = QStringLiteral("Kode perkiraan sudah ada");
const QString AccountSavedText = QStringLiteral("Data Berhasil Disimpan");

namespace {

// These two words are stored in the account's kasbank column and compared as text, so changing
// their spelling would cut existing accounts off from the queries that look for them.
const QString Kas = QStringLiteral("Kas");
const QString Bank = QStringLiteral("Bank");

// The catalogue's checks of an account, under the chart's one notice.
const references::Kind &account()
{
    // Built on the first call and kept for the life of the program, so the notice text is joined
    // once, with one line of the notice per text line.
    static const references::Kind kind =
        references::masterKind(schema::Master::Account, accountInUseNotice().join(QLatin1Char('\n')));
    return kind;
}

} // namespace

QStringList accountInUseNotice()
{
    return {QStringLiteral("Hapus data tidak dizinkan"), QStringLiteral("karena sudah diproses"), QStringLiteral("dalam transaksi")};
}

QString deleteQuestionText(const QString &code)
{
    return QStringLiteral("dan yakin ingin menghapus data %1\r\npada tabel Perkiraan ??").arg(code) + QStringLiteral("\r\n") +
           QStringLiteral("Tekan Ya Untuk Melanjutkan");
}

QString cashMarkQuestionText(const QString &code, const QString &mark)
{
    // An empty mark is a valid choice, so it is worded as "bukan Kas/Bank"; otherwise the question
    // would end in a blank.
    const QString what = mark.isEmpty() ? QStringLiteral("bukan Kas/Bank") : mark;
    // Both values go into one arg call, which replaces the places in a single pass, so a percent
    // sign inside the code is not taken for a place of its own.
    return QStringLiteral("Perkiraan %1 diubah menjadi %2 ?").arg(code, what) + QStringLiteral("\r\n") +
           QStringLiteral("Tekan Ya Untuk Melanjutkan");
}

// Translates the number kept on the sub-type into the word kept on the account. An unknown
// sub-type gives the empty mark.
QString defaultMarkOfSubType(const core::DbContext &db, int idsub)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idjenis, kasbank FROM %1 WHERE idsubperkiraan = ?").arg(db.names().Tbl_glsub), {idsub});
    RowReader row(q);
    // The type has to be tested before the number: 0 stands for cash, so without this test a
    // revenue or expense sub-type holding a plain 0 would turn its new accounts into cash
    // accounts.
    if (!row.next() || row.integer("idjenis") != ledgerid::TypeAssets)
        return {};
    // 0 gives "Kas", 1 gives "Bank" and other numbers give no mark. As SubTypeInput starts with
    // kasbank 0, an asset sub-type saved without a choice makes cash accounts.
    switch (row.integer("kasbank")) {
    case 0:
        return Kas;
    case 1:
        return Bank;
    default:
        return {};
    }
}

// Rights come first, then the typed fields in order, so the caller hears of the first one missing
// together with the name of its input. The field checks hold for a rename too: type, sub-type and
// number must be filled even though a rename does not store them in their own columns.
SaveResult saveAccount(core::DbContext db, const AccountInput &in)
{
    if (const auto no = rights::refused(db, rights::command::Chart))
        return *no;
    if (in.type <= 0)
        return SaveResult::refusal(AccountTypeMissingText, QStringLiteral("cbJenis"));
    if (in.idsub <= 0)
        return SaveResult::refusal(AccountSubTypeMissingText, QStringLiteral("cbSubJenis"));
    if (in.number.trimmed().isEmpty())
        return SaveResult::refusal(AccountNumberMissingText, QStringLiteral("edKode"));
    if (in.name.trimmed().isEmpty())
        return SaveResult::refusal(AccountNameMissingText, QStringLiteral("edNama"));
    return runSave(
        db, rights::command::Chart,
        [&]() -> SaveResult {
            const schema::TableNames &n = db.names();
            // Read inside the save, because the sub-type may have been deleted since the form
            // listed it. Its kode becomes the front part of the new account's code.
            QSqlQuery sub = db.exec(QStringLiteral("SELECT kode, idjenis FROM %1 WHERE idsubperkiraan = ?").arg(n.Tbl_glsub), {in.idsub});
            if (!sub.next())
                return SaveResult::refusal(AccountSubTypeMissingText, QStringLiteral("cbSubJenis"));
            const QString typeName =
                db.scalar(QStringLiteral("SELECT namajenis FROM %1 WHERE idjenisperkiraan = ?").arg(n.Tbl_gljenis), {in.type}).toString();
            // Drawings exist only under equity, so an index left over from another choice in the
            // form is dropped to 0 for other types.
            const int peri = in.type == ledgerid::TypeEquity ? in.peri : 0;
            if (in.id > 0) {
                // accountById answers with id 0 when the row is missing, so a rename of a deleted
                // account is refused here instead of updating nothing and reporting success.
                if (accountById(db, in.id).id == 0)
                    return SaveResult::refusal(unknownAccountText(in.id));
                // The type name and peri are derived from the input's type, while tipeakun itself
                // is not written. A caller that renames must therefore pass the type the account
                // already has, or the stored name and type would disagree.
                RowWriter(db, n.Tbl_glakun).set("namaakun", in.name.trimmed()).set("keterangan", typeName).set("peri", peri)
                    .update(QStringLiteral("idakungl"), in.id);
                db.noteChange(n.Tbl_glakun, core::ChangeKind::Update, in.id);
                return SaveResult::saved(in.id);
            }
            // With kode 1 and the number 1101 the code becomes "1-1101". nextAccountNumber reads
            // the four digits back from position 2, so the one-digit front and the dash must keep
            // their places.
            const QString code = sub.value(0).toString() + QLatin1Char('-') + in.number.trimmed();
            // Finds a taken code before the insert. Should a unique key still reject the insert,
            // the handler given to runSave at the end returns the same text for the same field.
            if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE kodeakun = ?").arg(n.Tbl_glakun), {code}).toInt() > 0)
                return SaveResult::taken(AccountCodeTakenText, QStringLiteral("edKode"));
            const QString mark = defaultMarkOfSubType(db, in.idsub);
            const int id = int(RowWriter(db, n.Tbl_glakun)
                                   .set("kodeakun", code)
                                   .set("namaakun", in.name.trimmed())
                                   .set("tipeakun", in.type)
                                   .set("keterangan", typeName)
                                   .set("idsub", in.idsub)
                                   .set("peri", peri)
                                   .set("kasbank", mark)
                                   .insert());
            // Runs on the same connection as the insert, within the same save, and needs the new
            // id, so it cannot move above the insert.
            if (!mark.isEmpty())
                schema::seedCashBalances(db.connection(), id);
            db.noteChange(n.Tbl_glakun, core::ChangeKind::Insert, id);
            return SaveResult::saved(id);
        },
        [](const schema::UniqueKey &) -> std::optional<SaveResult> { return SaveResult::taken(AccountCodeTakenText, QStringLiteral("edKode")); });
}

// The order inside is lock and in-use check, then existence, then the two deletes. A refusal from
// the catalogue is passed on with its text unchanged.
SaveResult deleteAccount(core::DbContext db, int id)
{
    return runSave(db, rights::command::Chart, [&]() -> SaveResult {
        const schema::TableNames &n = db.names();
        // The check locks the account first: read before it, one another workstation deleted
        // meanwhile would be told deleted here.
        if (const std::optional<QString> held = references::refusal(db, account(), id, references::Use::Delete))
            return SaveResult::refusal(*held);
        if (accountById(db, id).id == 0)
            return SaveResult::refusal(unknownAccountText(id));
        // Reached after the in-use check has let the account go, so a balance row still here goes
        // with it. Left behind, the row would name an account that no longer exists.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE id_gl = ?").arg(n.Tbl_G9_saldokas), {id});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idakungl = ?").arg(n.Tbl_glakun), {id});
        db.noteChange(n.Tbl_glakun, core::ChangeKind::Delete, id);
        return SaveResult::saved(id);
    });
}

// Clearing a mark changes the account's column alone: a cash balance row that already exists is
// left in place by this function.
SaveResult setCashMark(core::DbContext db, int id, const QString &mark)
{
    if (const auto no = rights::refused(db, rights::command::Chart))
        return *no;
    // The comparison is exact, including case, so "kas" is refused. cashBankAccounts filters on
    // the stored word, and another spelling would be missing from both its cash and its bank list.
    if (!mark.isEmpty() && mark != Kas && mark != Bank)
        return SaveResult::refusal(QStringLiteral("Tanda kas/bank tidak dikenal"));
    return runSave(db, rights::command::Chart, [&]() -> SaveResult {
        if (accountById(db, id).id == 0)
            return SaveResult::refusal(unknownAccountText(id));
        db.exec(QStringLiteral("UPDATE %1 SET kasbank = ? WHERE idakungl = ?").arg(db.names().Tbl_glakun), {mark, id});
        if (!mark.isEmpty())
            schema::seedCashBalances(db.connection(), id);
        db.noteChange(db.names().Tbl_glakun, core::ChangeKind::Update, id);
        return SaveResult::saved(id);
    });
}

} // namespace ledger
