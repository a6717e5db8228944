/*
 * Flips one yes/no column of an item and words the popup entries that offer it. column() turns the
 * flag into a column name, and toggle() reads, inverts, writes and logs that column inside
 * runSave. The captions name the state a click leads to, not the present one.
 */
#include "masters/core/itemflags.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

namespace itemflags {

QString column(Flag flag)
{
    switch (flag) {
    case Flag::Suspend: return QStringLiteral("suspend");
    case Flag::Konsi: return QStringLiteral("konsi");
    case Flag::NoSeri: return QStringLiteral("noseri");
    }
    return QString();
}

SaveResult toggle(TDMInventory &dm, const Session &s, qint64 idbarang, Flag flag)
{
    // The name is pasted into the SQL text, so it must come from the fixed set in column().
    const QString col = column(flag);
    const QString items = dm.names().Tbl_G5_barang;
    return runSave(core::DbContext(dm).withSession(s), rights::command::ItemSave, [&]() -> SaveResult {
        const QVariant stored =
            dm.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE idbarang = ?").arg(col, items), {idbarang});
        if (!stored.isValid())
            return SaveResult::refusal(QStringLiteral("Data barang tidak ditemukan"));
        // The opposite is taken from the stored value, not from what the list shows. If a list
        // still shows 0 but the row holds 1, the switch writes 0.
        const bool next = !stored.toBool();
        RowWriter(dm, items).set(col, next).update(QStringLiteral("idbarang"), idbarang);
        auditlog::record(dm, s, QString(),
                         QStringLiteral("UPDATE %1 SET %2=%3 WHERE idbarang=%4").arg(items, col).arg(int(next)).arg(idbarang));
        // The id field carries the new flag here, 1 or 0, not the item's id.
        return SaveResult::saved(next);
    });
}

QString suspendCaption(const QString &jenis, bool suspended)
{
    return QStringLiteral("Ubah ke ") + jenis + (suspended ? QStringLiteral(" Masih Dijual") : QStringLiteral(" Sudah Tidak Dijual"));
}

QString konsiCaption(const QString &jenis, bool konsi)
{
    // The empty text tells the caller there is no switch to offer.
    if (jenis == QLatin1String("Jasa"))
        return QString();
    return konsi ? QStringLiteral("Ubah ke Barang Bukan Konsinyasi") : QStringLiteral("Ubah ke Barang Konsinyasi");
}

QString noSeriCaption(const QString &jenis, bool noseri)
{
    return QStringLiteral("Ubah ke ") + jenis + (noseri ? QStringLiteral(" Non No Seri") : QStringLiteral(" No Seri"));
}

} // namespace itemflags
