/*
 * Maintains the sub-types that stand between the main types and the accounts. A save builds the
 * full code from type and number, looks for another holder of that code, and then either changes
 * the stored row or inserts a new one. Saving and deleting both count the accounts of the sub-type
 * inside their transaction, because those accounts repeat its code and type and would no longer
 * match after a change.
 */
#include "ledger/core/accounttypes.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/rights.h"

#include "schema/ddl.h"
#include "shell/core/savepath.h"

namespace ledger {

const QString SubTypeTypeMissingText = QStringLiteral("Jenis Perkiraan belum diisi");
const QString SubTypeCodeTakenText = QStringLiteral("Kode Sub Jenis Perkiraan Sudah Ada");
const QString SubTypeInUseChangeText = QStringLiteral("Kode dan jenis tidak dapat diubah karena telah diisi nama perkiraan");

QStringList subTypeInUseNotice()
{
    return {QStringLiteral("Hapus data tidak dizinkan"), QStringLiteral("karena telah diisi nama perkiraan")};
}

// Type 1 with the number "11" gives "1-1100". The closing "00" leaves room for the accounts:
// nextAccountNumber takes the four digits 1100 and offers 1101 as the first one.
QString subTypeCode(int type, const QString &number)
{
    return QStringLiteral("%1-%2").arg(type).arg(number.trimmed()) + QStringLiteral("00");
}

// Returns the text as typed, not the parsed number, so leading zeros survive. "12" stays, "1a"
// becomes empty, and so does a number too large for an int.
QString wholeNumberOrEmpty(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok ? text : QString();
}

// Counts the result account as well, which the chart's tree leaves out. A sub-type that looks
// empty in the tree can therefore still be held by that account.
int accountsOfSubTypeCount(const core::DbContext &db, int id)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idsub = ?").arg(db.names().Tbl_glakun), {id}).toInt();
}

SaveResult saveSubType(core::DbContext db, const SubTypeInput &in)
{
    if (const auto no = rights::refused(db, rights::command::Chart))
        return *no;
    if (in.type <= 0)
        return SaveResult::refusal(SubTypeTypeMissingText, QStringLiteral("cbJenis"));
    if (in.number.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Kode Perkiraan belum diisi"), QStringLiteral("edKode"));
    if (in.name.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Nama Perkiraan belum diisi"), QStringLiteral("edNama"));
    const QString code = subTypeCode(in.type, in.number);
    // Shared by the lookup inside the save and by the unique-key handler, so a code taken by
    // another row gets the same answer whichever of the two notices it.
    auto taken = [] { return SaveResult::taken(SubTypeCodeTakenText, QStringLiteral("edKode")); };
    return runSave(
        db, rights::command::Chart,
        [&]() -> SaveResult {
            const QString table = db.names().Tbl_glsub;
            // The row's own id is left out, so saving a sub-type under its unchanged code is no
            // clash. When no row is found the value converts to 0, which means the code is free.
            const int holder =
                db.scalar(QStringLiteral("SELECT idsubperkiraan FROM %1 WHERE kodesub = ? AND idsubperkiraan <> ?").arg(table), {code, in.id})
                    .toInt();
            if (holder > 0)
                return taken();
            RowWriter row(db, table);
            // The type goes into both idjenis and kode: idjenis links to the main type, while
            // saveAccount puts kode in front of new account codes. A changed kasbank affects
            // accounts added later, as existing ones hold their own mark.
            row.set("kodesub", code).set("namasub", in.name.trimmed()).set("idjenis", in.type).set("kode", in.type)
                .set("aktiva", in.aktiva).set("kasbank", in.kasbank);
            if (in.id > 0) {
                // The stored code and type are compared with the input, so the name, aktiva and
                // kasbank may still change while accounts exist.
                QSqlQuery old = db.exec(QStringLiteral("SELECT kodesub, idjenis FROM %1 WHERE idsubperkiraan = ?").arg(table), {in.id});
                RowReader oldRow(old);
                if (!oldRow.next())
                    return SaveResult::refusal(QStringLiteral("Sub jenis perkiraan sudah tidak ada"));
                // Its accounts carry the code and the type in their own codes and types.
                if ((oldRow.text("kodesub") != code || oldRow.integer("idjenis") != in.type) && accountsOfSubTypeCount(db, in.id) > 0)
                    return SaveResult::refusal(SubTypeInUseChangeText, QStringLiteral("edKode"));
                row.update(QStringLiteral("idsubperkiraan"), in.id);
                db.noteChange(table, core::ChangeKind::Update, in.id);
                return SaveResult::saved(in.id);
            }
            const qint64 id = row.insert();
            db.noteChange(table, core::ChangeKind::Insert);
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &) -> std::optional<SaveResult> { return taken(); });
}

SaveResult deleteSubType(core::DbContext db, int id)
{
    return runSave(db, rights::command::Chart, [&]() -> SaveResult {
        // Counted within the same save as the delete, since accounts refer to the sub-type by
        // idsub and would be left without a parent.
        if (accountsOfSubTypeCount(db, id) > 0)
            return SaveResult::refusal(subTypeInUseNotice().join(QLatin1Char('\n')));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idsubperkiraan = ?").arg(db.names().Tbl_glsub), {id});
        db.noteChange(db.names().Tbl_glsub, core::ChangeKind::Delete, id);
        return SaveResult::saved(id);
    });
}

} // namespace ledger
