/*
 * Finds items for price labels by code, by id or from the queue of unprinted price changes, and
 * turns the chosen lines into report rows, a barcode text file or new queue rows. Both kinds of
 * query name the price `harga`, so lineFrom() reads either. Changes to the queue run inside
 * runSave() under the price label right, together with their audit record. labelData() builds rows
 * in the order of LabelFields, and labelReport() puts them into the layout that
 * registerLabelLayout() registers under LabelTemplate.
 */
#include "masters/core/pricelabels.h"
#include "schema/ddl.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/reportregistry.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/systemerrors.h"
#include "shell/core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace pricelabels {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

// Ends without a WHERE so that each lookup can add its own. The LEFT JOIN keeps items that have no
// category.
QString lookupSelect()
{
    return QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang, b.hjual2 AS harga, k.namakategori, b.satuan FROM %1 b "
                          "LEFT JOIN %2 k ON k.idkategori = b.idkategori")
        .arg(names().Tbl_G5_barang, names().Tbl_G5_kategori);
}

// Read from lookupSelect() or the print queue's list, both naming the label's price `harga`.
LabelLine lineFrom(const RowReader &row)
{
    LabelLine l;
    l.idbarang = row.int64(QStringLiteral("idbarang"));
    l.kode = row.text(QStringLiteral("kode"));
    l.namabarang = row.text(QStringLiteral("namabarang"));
    l.price = row.money(QStringLiteral("harga"));
    l.jenis = row.text(QStringLiteral("namakategori"));
    l.satuan = row.text(QStringLiteral("satuan"));
    l.copies = 1;
    return l;
}

// Gives a line only when the query has exactly one row. No row and several rows both give nullopt,
// so an ambiguous code never picks an item by chance.
std::optional<LabelLine> onlyLine(QSqlQuery q)
{
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    // Copied before the second next(), which moves the reader off this row.
    const LabelLine first = lineFrom(row);
    if (row.next())
        return std::nullopt;
    return first;
}

// The names must stay in the order in which labelRow() adds its values: 1 name, 4 prices, 4 upper
// quantities and 3 lower ones, 12 in all. There is no Qy1, as the first tier shows no minimum.
const QStringList LabelFields{QStringLiteral("Nama"),  QStringLiteral("Harga1"), QStringLiteral("Harga2"),
                              QStringLiteral("Harga3"), QStringLiteral("Harga4"), QStringLiteral("Qty1"),
                              QStringLiteral("Qty2"),  QStringLiteral("Qty3"),   QStringLiteral("Qty4"),
                              QStringLiteral("Qy2"),   QStringLiteral("Qy3"),    QStringLiteral("Qy4")};

// Nama, Harga1..4, Qty1..4, Qy2..4 of one item.
QVariantList labelRow(TDMInventory &dm, const LabelLine &line, bool withTiers)
{
    // Tiers the item doesn't have stay 0, so a row has the same length whatever the item.
    QList<double> harga{0, 0, 0, 0};
    QList<int> qty{0, 0, 0, 0};
    QList<int> qy{0, 0, 0, 0};
    if (withTiers) {
        QSqlQuery q = dm.exec(QStringLiteral("SELECT hargajual1, jumlah1, jumlah2 FROM %1 WHERE idbarang = ? "
                                             "ORDER BY idhargajual")
                                  .arg(names().Tbl_G5_hjual),
                              {line.idbarang});
        RowReader tier(q);
        // Takes at most the first four tiers by idhargajual. Tiers of 1000 up to 5 and 900 from 6
        // to 12 give the prices 1000, 900, 0, 0, the upper quantities 5, 12, 0, 0 and the lower
        // ones 6, 0, 0.
        for (int i = 0; i < 4 && tier.next(); ++i) {
            harga[i] = tier.money(QStringLiteral("hargajual1")).toDouble();
            if (i > 0)
                qy[i] = tier.integer(QStringLiteral("jumlah1"));
            qty[i] = tier.integer(QStringLiteral("jumlah2"));
        }
    } else {
        // Without tiers only Harga1 is filled, from the price the line already carries, and no
        // query runs.
        harga[0] = line.price.toDouble();
    }
    QVariantList row{line.namabarang};
    for (double h : harga)
        row << Money::fromDouble(h).toVariant();
    for (int v : qty)
        row << v;
    for (int i = 1; i < 4; ++i)
        row << qy[i];
    return row;
}

} // namespace

int copiesOf(double typed)
{
    // Written as a negated comparison so that NaN gives 0 too, as zero and negative entries do.
    if (!(typed > 0))
        return 0;
    // With the default rounding mode halves go to the even number: 0.5 gives 0, 1.5 gives 2 and
    // 2.5 gives 2.
    return int(std::nearbyint(typed));
}

std::optional<LabelLine> lookupCode(TDMInventory &dm, const QString &code)
{
    // The condition and the bound value have to be made for the same backend, or the two sides of
    // the comparison would not match.
    const schema::Backend backend = dm.dialect().backend();
    return onlyLine(dm.exec(lookupSelect() + QStringLiteral(" WHERE ") + schema::nameMatch(QStringLiteral("b.kode"), backend),
                            {schema::nameValue(code, backend)}));
}

std::optional<LabelLine> lookupItem(TDMInventory &dm, qint64 idbarang)
{
    return onlyLine(dm.exec(lookupSelect() + QStringLiteral(" WHERE b.idbarang = ?"), {idbarang}));
}

QList<LabelLine> unprintedChanges(TDMInventory &dm)
{
    // EXISTS picks each item once, however many unprinted rows it has; the subquery then supplies
    // the price. An item queued at 900 yesterday and at 950 today appears once, with 950.
    const QString queue = names().Tbl_G5_barangcetak;
    // The newest unprinted price of each item; rows of one day keep their entry order.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang, "
                                         "(SELECT c.hargabaru FROM %1 c WHERE c.idbarang = b.idbarang AND c.sdhcetak = 0 "
                                         "ORDER BY c.tglinput DESC LIMIT 1) AS harga, k.namakategori, b.satuan FROM %2 b "
                                         "LEFT JOIN %3 k ON k.idkategori = b.idkategori WHERE EXISTS (SELECT 1 FROM %1 c "
                                         "WHERE c.idbarang = b.idbarang AND c.sdhcetak = 0) ORDER BY b.namabarang")
                              .arg(queue, names().Tbl_G5_barang, names().Tbl_G5_kategori));
    QList<LabelLine> lines;
    RowReader row(q);
    while (row.next())
        lines << lineFrom(row);
    return lines;
}

SaveResult queueLabels(TDMInventory &dm, const Session &s, const QList<LabelLine> &lines)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::PriceLabels, [&]() -> SaveResult {
        // Read once, so all rows of one save carry the same day, even across midnight.
        const QDate today = seams::clock().today();
        for (const LabelLine &l : lines) {
            // Lines with idbarang 0 name no item and are passed over, as in barcodeFile() and
            // labelData().
            if (l.idbarang == 0)
                continue;
            // Old and new price are the same, since this queues a label and not a price change.
            // With sdhcetak false the item shows up in unprintedChanges(). The number of copies
            // isn't stored, so the line comes back with 1.
            RowWriter(dm, names().Tbl_G5_barangcetak)
                .set(QStringLiteral("idbarang"), l.idbarang)
                .set(QStringLiteral("hargalama"), l.price)
                .set(QStringLiteral("hargabaru"), l.price)
                .set(QStringLiteral("tglinput"), today)
                .set(QStringLiteral("idoperator"), s.operatorId)
                .set(QStringLiteral("tglbeli"), today)
                .set(QStringLiteral("sdhcetak"), false)
                .insert();
        }
        auditlog::record(dm, s, QString(),
                         QStringLiteral("INSERT INTO %1 (%2 baris)").arg(names().Tbl_G5_barangcetak).arg(lines.size()));
        return SaveResult::saved();
    });
}

SaveResult markAllPrinted(TDMInventory &dm, const Session &s)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::PriceLabels, [&]() -> SaveResult {
        const QString queue = names().Tbl_G5_barangcetak;
        // Has no WHERE: the whole queue is marked, not just the lines a caller has shown or
        // printed, and unprintedChanges() is empty afterwards.
        dm.exec(QStringLiteral("UPDATE %1 SET sdhcetak = 1").arg(queue));
        auditlog::record(dm, s, QString(), QStringLiteral("UPDATE %1 SET sdhcetak=1").arg(queue));
        return SaveResult::saved();
    });
}

QString filePrice(const Money &price) { return price.toPlain().replace(QLatin1Char('.'), QLatin1Char(',')); }

// Writes a heading and one line per item, whatever its number of copies, each ended by CR LF.
QByteArray barcodeFile(const QList<LabelLine> &lines)
{
    QString text = QStringLiteral("Kode Barang,\" Nama Barang\", Harga Jual\r\n");
    for (const LabelLine &l : lines) {
        if (l.idbarang == 0)
            continue;
        text += l.kode + QStringLiteral(",\" ") + l.namabarang + QStringLiteral("\", Rp") + filePrice(l.price)
            + QStringLiteral("\r\n");
    }
    // The bytes follow the local encoding of the system, so names with accents can differ between
    // machines.
    return text.toLocal8Bit();
}

bool writeBarcodeFile(const QString &folder, const QList<LabelLine> &lines, QString *error)
{
    return wholefile::write(QDir(folder).filePath(QString::fromLatin1(BarcodeFileName)), barcodeFile(lines), error);
}

reports::ReportData labelData(TDMInventory &dm, const QList<LabelLine> &lines, bool withTiers)
{
    QList<QVariantList> rows;
    for (const LabelLine &l : lines) {
        // The typed number is rounded before the test, so 0.4 copies counts as none and the item's
        // tiers aren't queried.
        const int copies = copiesOf(l.copies);
        if (l.idbarang == 0 || copies == 0)
            continue;
        // Built once per line and then repeated: 3 copies give 3 equal rows from a single tier
        // query.
        const QVariantList row = labelRow(dm, l, withTiers);
        for (int i = 0; i < copies; ++i)
            rows << row;
    }
    return reports::ReportData(LabelFields, rows);
}

reports::Report labelReport(reports::ReportData data)
{
    reports::Report r = reports::layout(QString::fromLatin1(LabelTemplate));
    r.setData(std::move(data));
    return r;
}

void registerLabelLayout()
{
    reports::registerLayout(QString::fromLatin1(LabelTemplate), [] {
        using reports::Format;
        reports::Report r(QStringLiteral("Label Harga"));
        r.addColumn(reports::fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("Nama"), 0));
        r.addColumn(reports::fieldColumn(QStringLiteral("Harga"), QStringLiteral("Harga1"), 22, Format::Money));
        r.addColumn(reports::fieldColumn(QStringLiteral("s/d"), QStringLiteral("Qty1"), 10, Format::Integer));
        // Tiers 2 to 4 have three columns each, whose field names are put together from the
        // number: tier 2 reads Qy2, Qty2 and Harga2. These names have to exist in LabelFields.
        for (int tier = 2; tier <= 4; ++tier) {
            const QString n = QString::number(tier);
            r.addColumn(reports::fieldColumn(QStringLiteral("Min ") + n, QStringLiteral("Qy") + n, 10, Format::Integer));
            r.addColumn(reports::fieldColumn(QStringLiteral("s/d"), QStringLiteral("Qty") + n, 10, Format::Integer));
            r.addColumn(reports::fieldColumn(QStringLiteral("Harga ") + n, QStringLiteral("Harga") + n, 22, Format::Money));
        }
        return r;
    });
}

} // namespace pricelabels
