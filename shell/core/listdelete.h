#pragma once
// The guarded delete of a list window's current row: the check statement may refuse it,
// otherwise the delete statement removes it; both run in one transaction, which is opened
// only after the user has answered the question.

#include "shell/core/saveresult.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class TDMInventory;

struct ListDelete {
    QString tableCaption;   // the table named in the question
    QString rowName;        // the current row's second column
    QVariant rowKey;        // the current row's first column: ":NoUrut" of both statements
    QString checkSql;       // first value above 0 refuses the delete; empty: no check
    QVariantList checkValues;
    QString deleteSql;
    QVariantList deleteValues;
    // The window whose row it deletes: the door of the rights table the delete passes.
    QString door;

    // "Anda ingin dan yakin ingin menghapus data <row>\r\npada tabel <table> ??\r\nTekan Ya Untuk Melanjutkan"
    QString question() const;
    static QString refusedText() { return QStringLiteral("Data ini tidak boleh dihapus"); }
    static QString failureText(const QString &error);

    // Runs the check and the delete in one transaction (runSave()); a refusal (refusedText())
    // writes nothing; a failure was rolled back and carries the database's message.
    SaveResult run(TDMInventory &dm) const;
};
