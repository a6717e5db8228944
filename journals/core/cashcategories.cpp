/*
 * Serves the list and editor of the cash pos categories: builds the list's statement, proposes a
 * code, and saves or deletes one category. A save first checks the typed fields without touching
 * the database, then works inside runSave(), where it looks for a deleted row and for code or name
 * clashes before RowWriter writes. The unique keys of the table back up the clash lookup and lead
 * to the same texts. A delete goes through the shared reference check with one extra rule of its
 * own.
 */
#include "journals/core/cashcategories.h"

#include "schema/ddl.h"
#include "schema/ledgerids.h"
#include "shell/core/listdelete.h"
#include "shell/core/references.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

namespace journals {

namespace {

// The name comes from the global catalogue, not from a DbContext, so visibleCategories() can build
// its statement without one.
const QString &table() { return schema::tableNames().Tbl_G9_perkiraan; }

// Shared by the lookup and the unique-key translation in saveCategory(), so the user reads the
// same text whichever finds the clash.
const QString CodeTaken = QStringLiteral("Kode Pos Kas sudah ada");
const QString NameTaken = QStringLiteral("Nama Pos Kas sudah ada");

// Whether another category than `editId` holds `value` in `column`, compared as typed.
bool heldByOther(const core::DbContext &db, const QString &column, const QString &value, qint64 editId)
{
    // Leaving out the edited id lets category 7 be saved with its code unchanged; a new category
    // passes 0.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND idperkiraan <> ?").arg(table(), column),
                     {value, editId})
               .toInt() > 0;
}

} // namespace

const QStringList &categoryClasses()
{
    // Position is the numbering: entry 0 is class 1, entry 4 is class 5. saveCategory() stores the
    // name found by position, so a reordering would pair numbers with the wrong names.
    static const QStringList names{QStringLiteral("Aset"), QStringLiteral("Kewajiban"), QStringLiteral("Modal"),
                                   QStringLiteral("Pendapatan"), QStringLiteral("Biaya")};
    return names;
}

const QStringList &categoryClassItems()
{
    // Must keep the order of categoryClasses(). Match the two lists by position, not by text,
    // because "Aset " differs from the stored "Aset".
    static const QStringList items{QStringLiteral("Aset "), QStringLiteral("Kewajiban"), QStringLiteral("Modal"),
                                   QStringLiteral("Pendapatan"), QStringLiteral("Biaya")};
    return items;
}

BoundStatement visibleCategories()
{
    // A tampil left null counts as visible.
    return {QStringLiteral("SELECT idperkiraan, kode, nama, tipe, tipeakun, tipeakun2 FROM %1 WHERE COALESCE(tampil, 1) = 1 "
                           "ORDER BY tipeakun, kode")
                .arg(table()),
            {}};
}

QList<QPair<QString, QString>> categoryListColumns()
{
    return {{QStringLiteral("tipeakun"), QStringLiteral("Tipe Akun")},
            {QStringLiteral("kode"), QStringLiteral("Kode")},
            {QStringLiteral("nama"), QStringLiteral("Nama Pos Perkiraan")},
            {QStringLiteral("tipe"), QStringLiteral("Tipe")}};
}

QString nextCategoryCode(const core::DbContext &db)
{
    // With highest id 41 this offers "42"; an empty table has no maximum, which reads as 0 and
    // offers "1". It looks at ids, not codes, so the offered code may already be taken and is
    // checked on saving.
    return QString::number(db.scalar(QStringLiteral("SELECT max(idperkiraan) FROM %1").arg(table())).toLongLong() + 1);
}

SaveResult saveCategory(core::DbContext db, const CashCategory &c, qint64 editId)
{
    if (c.kode.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Kode Perkiraan belum diisi"), FocusCategoryCode);
    if (c.nama.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Nama Perkiraan belum diisi"), FocusCategoryName);
    if (c.tipe.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Tipe Perkiraan belum diisi"), FocusCategoryType);
    // Keeps the at(number - 1) lookup below in range: 0 becomes 1 and 9 becomes 5.
    const int number = qBound(1, c.classNumber, 5);
    // Answers a unique-key violation raised by the write itself, when the lookups in the save
    // found no clash. A key that is neither the code's nor the name's gets no answer here.
    const KeyRefusal taken = [](const schema::UniqueKey &key) -> std::optional<SaveResult> {
        if (key.is(table(), {QStringLiteral("kode")}))
            return SaveResult::taken(CodeTaken, FocusCategoryCode);
        if (key.is(table(), {QStringLiteral("nama")}))
            return SaveResult::taken(NameTaken, FocusCategoryName);
        return std::nullopt;
    };
    return runSave(
        db, rights::command::CashBook,
        [&]() -> SaveResult {
            if (editId > 0)
                if (std::optional<SaveResult> gone = references::goneRefusal(db, table(), QStringLiteral("idperkiraan"), editId))
                    return *gone;
            if (heldByOther(db, QStringLiteral("kode"), c.kode, editId))
                return SaveResult::taken(CodeTaken, FocusCategoryCode);
            if (heldByOther(db, QStringLiteral("nama"), c.nama, editId))
                return SaveResult::taken(NameTaken, FocusCategoryName);
            RowWriter w(db, table());
            // Class name and class number both come from `number`, so the two columns cannot
            // disagree.
            w.set(QStringLiteral("kode"), c.kode)
                .set(QStringLiteral("nama"), c.nama)
                .set(QStringLiteral("tipe"), c.tipe)
                .set(QStringLiteral("tipeakun"), categoryClasses().at(number - 1))
                .set(QStringLiteral("tipeakun2"), number);
            if (editId > 0) {
                w.update(QStringLiteral("idperkiraan"), editId);
                return SaveResult::saved(editId);
            }
            // Set for a new row only; an edit leaves tampil as it is, so a hidden category stays
            // hidden.
            w.set(QStringLiteral("tampil"), true);
            return SaveResult::saved(w.insert());
        },
        taken);
}

SaveResult deleteCategory(core::DbContext db, qint64 id)
{
    // Built at the first delete and reused, since neither the table name nor the ids change
    // between calls. The added rule looks at the category itself: its select finds a row only when
    // the id is one of the three.
    static const references::Kind kind = [] {
        references::Kind k = references::masterKind(schema::Master::CashCategory, ListDelete::refusedText());
        // The categories the program books on by their id, whatever names them.
        k.rules << references::Rule{QStringLiteral("SELECT 1 FROM %1 WHERE idperkiraan = ? AND idperkiraan IN (%2, %3, %4)")
                                        .arg(table())
                                        .arg(ledgerid::CategoryReceivableSettlement)
                                        .arg(ledgerid::CategoryPayableSettlement)
                                        .arg(ledgerid::CategoryCashJournal),
                                    {}};
        return k;
    }();
    return references::removeRecord(db, rights::command::CashBook, kind, id);
}

} // namespace journals
