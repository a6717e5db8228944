/*
 * Builds the print of a master-data list. registerMasterLayouts() files dataPelanggan() under its
 * template name; masterListReport() later fetches the layout by the same name, attaches the list's
 * rows and sets "pss", which the title and the total line quote. Registration must therefore come
 * before the layout is fetched.
 */
#include "masters/core/reports_masters.h"

#include "shell/core/reportregistry.h"

namespace reports {

namespace {

// A number outside 0 to 2 prints as itself, 7 as "7", and a value that is no number prints as its
// own text, so an unexpected status stays visible on paper.
QString customerKind(const QVariant &status)
{
    bool ok = false;
    const int kind = status.toInt(&ok);
    if (!ok)
        return status.toString();
    switch (kind) {
    case 0:
        return QStringLiteral("Umum");
    case 1:
        return QStringLiteral("Grosir - Pelanggan Prima");
    case 2:
        return QStringLiteral("Sales - Pelanggan Premium");
    default:
        return QString::number(kind);
    }
}

Column textColumn(const QString &title, const QString &field, double width, bool wrap = false)
{
    Column c = fieldColumn(title, field, width);
    c.wrap = wrap;
    return c;
}

Report dataPelanggan()
{
    Report r(QStringLiteral("Data [pss]"));
    r.addShopPageHeader();
    r.addColumn(rowNumberColumn());
    r.addColumn(textColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 25));
    r.addColumn(textColumn(QStringLiteral("Nama"), QStringLiteral("nama"), 42, true));
    Column address = textColumn(QStringLiteral("Alamat"), QString(), 0, true);
    // The column is computed from three fields and bound to none, so its id is set by hand. With
    // alamat1 "A", a blank desa and kecamatan "C" it prints "A, C", without a stray comma.
    address.id = QStringLiteral("alamat");
    address.value = [](const RowView &row) {
        QStringList parts;
        for (const char *field : {"alamat1", "desa", "kecamatan"}) {
            const QString part = row.value(QLatin1String(field)).toString().trimmed();
            if (!part.isEmpty())
                parts << part;
        }
        return QVariant(parts.join(QStringLiteral(", ")));
    };
    r.addColumn(address);
    r.addColumn(textColumn(QStringLiteral("Kota"), QStringLiteral("kota"), 28, true));
    r.addColumn(textColumn(QStringLiteral("Telpon"), QStringLiteral("telpon"), 28));

    // Only the customer table has a kind; the supplier and employee lists print ungrouped.
    Group kind;
    kind.field = QStringLiteral("status");
    kind.optional = true;
    // A customer stored without a kind is priced as a common one.
    kind.key = [](const RowView &row) { return QVariant(row.value(QStringLiteral("status")).toInt()); };
    kind.text = customerKind;
    kind.header = QStringLiteral("[Grup]");
    kind.footer = QStringLiteral("Jumlah [Grup]: [JumlahBaris]");
    r.addGroup(kind);
    r.setTotals(QStringLiteral("Jumlah [pss]: [JumlahBaris]"), {});
    return r;
}

} // namespace

void registerMasterLayouts() { registerLayout(QString::fromLatin1(DataPelangganTemplate), dataPelanggan); }

Report masterListReport(QAbstractItemModel &rows, const QString &pss)
{
    Report r = layout(QString::fromLatin1(DataPelangganTemplate));
    r.setData(ReportData::fromModel(rows));
    r.setVariable(QStringLiteral("pss"), pss);
    return r;
}

} // namespace reports
