/*
 * Shows stock items in a tree with one node per supplier, filled by the filter chosen in the popup
 * menu. Each menu action passes its GroupingFilter to showRows, which clears the tree, reads the
 * rows for today's date and starts a new node whenever the supplier changes. The plain supplier
 * name is kept as data on the node, and groups and codes read the tree back through it.
 */
#include "stock/ui/frmgroupingstok.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/report.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/widgethelpers.h"

#include <QHeaderView>
#include <QMenu>
#include <QSqlField>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace stock;

namespace {

// The field name picks the format: names starting with "tgl" are dates, the listed ones money or
// quantities, and the rest plain text. A new price or quantity column has to be added here or it
// shows unformatted.
QString cellText(const QSqlRecord &r, const QString &field)
{
    const QVariant v = r.value(field);
    // Null gives a blank cell, so a missing price is not mistaken for a price of zero.
    if (v.isNull())
        return {};
    if (field.startsWith(QLatin1String("tgl")))
        return reports::formatValue(v, reports::Format::Date);
    if (field == QLatin1String("hbelippn") || field == QLatin1String("hjual2"))
        return reports::formatValue(v, reports::Format::Money);
    if (field == QLatin1String("stokmin") || field == QLatin1String("minorder") || field == QLatin1String("maxorder")
        || field == QLatin1String("kemasan_qty_total"))
        return reports::formatValue(v, reports::Format::Quantity);
    return v.toString();
}

} // namespace

TfrmGroupingStok::TfrmGroupingStok(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGroupingStok"));
    setWindowTitle(QStringLiteral("Belanja Pelanggan"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1 = new QTreeWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QStringList captions;
    for (const GroupingColumn &c : groupingColumns())
        captions << c.caption;
    cxGrid1->setHeaderLabels(captions);
    cxGrid1->setRootIsDecorated(true);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setAlternatingRowColors(true);
    cxGrid1->header()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(cxGrid1);

    pm1 = ui::popupMenu(this, cxGrid1, "pm1");
    // Makes an action and ties it to its filter. The filter is captured by value because the slot
    // runs long after the constructor has returned.
    const auto item = [this](const char *name, GroupingFilter filter) {
        QAction *a = ui::menuItem(pm1, name, groupingFilterCaption(filter));
        connect(a, &QAction::triggered, this, [this, filter] { showRows(filter); });
        return a;
    };
    mniStokSemua = item("mniStokSemua", GroupingFilter::All);
    mniStokDibawahLimit = item("mniStokDibawahLimit", GroupingFilter::BelowLimit);
    pm1->addSeparator();
    mniPembelianHariIni = item("mniPembelianHariIni", GroupingFilter::BoughtToday);
    mniPenjualanHariIni = item("mniPenjualanHariIni", GroupingFilter::SoldToday);
    mniPembelianPenjualanHariIni = item("mniPembelianPenjualanHariIni", GroupingFilter::BoughtAndSoldToday);
    mniMutasiHariIni = item("mniMutasiHariIni", GroupingFilter::MovedToday);
    pm1->addSeparator();
    mniBarangBelumLaku = item("mniBarangBelumLaku", GroupingFilter::NeverSold);
}

void TfrmGroupingStok::showRows(GroupingFilter filter)
{
    cxGrid1->clear();
    QList<QSqlRecord> rows;
    try {
        // Lives inside the try block, so the wait cursor is gone before an error message is shown.
        const ui::WaitCursor wait;
        rows = groupingRows(*TDMInventory::instance(), filter, seams::clock().today());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    const QList<GroupingColumn> &columns = groupingColumns();
    QTreeWidgetItem *group = nullptr;
    QString groupName;
    for (const QSqlRecord &r : std::as_const(rows)) {
        const QString supplier = r.value(QStringLiteral("suplier")).toString();
        // Only neighbouring rows are compared, so the rows must arrive sorted by supplier: A, A, B
        // gives two nodes, A, B, A three. The null test matters when the first supplier is empty,
        // since it equals the initial groupName and the line would get no parent.
        if (!group || supplier != groupName) {
            groupName = supplier;
            group = new QTreeWidgetItem(cxGrid1);
            group->setText(0, QStringLiteral("Suplier : ") + supplier);
            // The bare name, without the "Suplier : " prefix, for groups and codes to compare.
            group->setData(0, Qt::UserRole, supplier);
            // Spanning and expansion belong to the view, so they are set once the node is in the
            // tree.
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        auto *line = new QTreeWidgetItem(group);
        for (int c = 0; c < columns.size(); ++c) {
            line->setText(c, cellText(r, columns.at(c).field));
            if (c >= 4 && c <= 9)   // prices and quantities
                line->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

QStringList TfrmGroupingStok::groups() const
{
    QStringList names;
    for (int i = 0; i < cxGrid1->topLevelItemCount(); ++i)
        names << cxGrid1->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return names;
}

// Looks through each node, so a supplier with several nodes gives the codes of them all, and an
// unknown one an empty list. The code is taken from column 0 and depends on the first grouping
// column holding it.
QStringList TfrmGroupingStok::codes(const QString &group) const
{
    QStringList out;
    for (int i = 0; i < cxGrid1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *g = cxGrid1->topLevelItem(i);
        if (g->data(0, Qt::UserRole).toString() != group)
            continue;
        for (int c = 0; c < g->childCount(); ++c)
            out << g->child(c)->text(0);
    }
    return out;
}
