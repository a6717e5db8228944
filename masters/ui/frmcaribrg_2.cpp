/*
 * Extends the shared item search for purchasing: rows are coloured by stock level, a grid menu
 * lists stock against its limit, and a second tab holds a grouping view. Both menu entries fill
 * qryCariBeli, which the grid shows only in purchase mode. The grouping view is created when its
 * tab is first opened, so a plain search doesn't pay for it.
 */
#include "masters/ui/frmcaribrg_2.h"

#include "shell/core/colortext.h"
#include "shell/ui/widgethelpers.h"
#include "shell/core/windowregistry.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmCariBrg_2::TfrmCariBrg_2(QWidget *parent) : TfrmCariBrgBase(parent)
{
    setObjectName(QStringLiteral("frmCariBrg_2"));
    tsGrouping = new QWidget(PageControl1);
    tsGrouping->setObjectName(QStringLiteral("tsGrouping"));
    new QVBoxLayout(tsGrouping);
    PageControl1->addTab(tsGrouping, QStringLiteral("Grouping"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == tsGrouping)
            tsGroupingShow();
    });

    setGridColumns({{QStringLiteral("KODE"), QStringLiteral("KODE BARANG")},
                    {QStringLiteral("NAMABARANG"), QStringLiteral("NAMA BARANG")},
                    {QStringLiteral("HJual"), QStringLiteral("HARGA BELI")},
                    {QStringLiteral("tglakhirbeli"), QStringLiteral("TGL BELI")},
                    {QStringLiteral("tglakhirjual"), QStringLiteral("TGL JUAL")},
                    {QStringLiteral("kemasan_qty_total"), QStringLiteral("TOTAL STOK")},
                    {QStringLiteral("stokmin"), QStringLiteral("MINIMAL STOK")}});
    // Both datasets get the style, so the colouring doesn't depend on which one the mode shows.
    qryCariJual->setRowStyle(&TfrmCariBrg_2::rowColors);
    qryCariBeli->setRowStyle(&TfrmCariBrg_2::rowColors);

    pm1 = ui::popupMenu(this, grd1, "pm1");
    mniStokDibawahLimit = ui::menuItem(pm1, "mniStokDibawahLimit", QStringLiteral("Stok Dibawah Limit"));
    mniSemua = ui::menuItem(pm1, "mniSemua", QStringLiteral("Semua"));
    connect(mniStokDibawahLimit, &QAction::triggered, this, &TfrmCariBrg_2::mniStokDibawahLimitClick);
    connect(mniSemua, &QAction::triggered, this, &TfrmCariBrg_2::mniSemuaClick);
}

TfrmCariBrg_2::~TfrmCariBrg_2() = default;

// An item without a minimum stays black, as does a list without the stokmin column. The comparison
// is strict: with a minimum of 5, a stock of 4 is highlighted and a stock of 5 is not. A NULL
// stock counts as 0.
std::pair<QColor, QColor> TfrmCariBrg_2::rowColors(const QSqlRecord &row)
{
    const QVariant minimum = row.value(QStringLiteral("stokmin"));
    if (!minimum.isNull() && row.value(QStringLiteral("kemasan_qty_total")).toDouble() < minimum.toDouble())
        return {colorOr(QStringLiteral("$00FF0000"), Qt::blue), colorOr(QStringLiteral("$00F5F8E7"), QColor())};
    return {QColor(Qt::black), QColor()};
}

void TfrmCariBrg_2::mniStokDibawahLimitClick()
{
    // Must run before filters(), which reads the KonsiFilter2 that this call sets from the check
    // box.
    takeSupplierBox();
    fill(qryCariBeli, itemsearch::stockLimitStatement(filters(), true));
}

void TfrmCariBrg_2::mniSemuaClick()
{
    takeSupplierBox();
    fill(qryCariBeli, itemsearch::stockLimitStatement(filters(), false));
}

void TfrmCariBrg_2::tsGroupingShow()
{
    // The search keeps its own grid: two open searches never take one grid from each other.
    if (m_grouping)
        return;
    const ui::WaitCursor wait;
    // If creation gives nothing, m_grouping stays null and the next visit to the tab tries again.
    m_grouping = windows::create(QStringLiteral("TfrmGroupingStok"), tsGrouping);
    if (m_grouping) {
        tsGrouping->layout()->addWidget(m_grouping);
        m_grouping->show();
    }
}
