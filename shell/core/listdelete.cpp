/*
 * Words the question and failure text for deleting one list row and runs the delete. run() gives
 * runSave() a step holding both the check and the delete.
 */
#include "shell/core/listdelete.h"

#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

QString ListDelete::question() const
{
    // arg() fills only the middle literal, so a "%1" inside the table caption stays as it is.
    return QStringLiteral("Anda ingin ") + QStringLiteral("dan yakin ingin menghapus data %1\r\npada tabel ").arg(rowName)
           + tableCaption + QStringLiteral(" ??") + QStringLiteral("\r\n") + QStringLiteral("Tekan Ya Untuk Melanjutkan");
}

QString ListDelete::failureText(const QString &error)
{
    return QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n") + error;
}

SaveResult ListDelete::run(TDMInventory &dm) const
{
    // Both statements get the same key, so the row checked is the row deleted.
    const QVariantMap key{{QString::fromLatin1(liststatement::RowKey), rowKey}};
    return runSave(dm, door, [&] {
        if (!checkSql.trimmed().isEmpty()) {
            QSqlQuery check = liststatement::run(dm.db(), checkSql, checkValues, key);
            // No row or an empty value lets the delete go on.
            if (check.next() && check.value(0).toLongLong() > 0)
                return SaveResult::refusal(refusedText());
        }
        liststatement::run(dm.db(), deleteSql, deleteValues, key);
        return SaveResult::saved();
    });
}
