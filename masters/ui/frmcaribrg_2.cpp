#include "masters/ui/frmcaribrg_2.h"

#include "shell/core/colortext.h"
#include "shell/ui/widgethelpers.h"
#include "shell/core/windowregistry.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString GroupingName = QStringLiteral("frmGroupingStok");

} // namespace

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
    qryCariJual->setRowStyle(&TfrmCariBrg_2::rowColors);
    qryCariBeli->setRowStyle(&TfrmCariBrg_2::rowColors);

    pm1 = ui::popupMenu(this, grd1, "pm1");
    mniStokDibawahLimit = ui::menuItem(pm1, "mniStokDibawahLimit", QStringLiteral("Stok Dibawah Limit"));
    mniSemua = ui::menuItem(pm1, "mniSemua", QStringLiteral("Semua"));
    connect(mniStokDibawahLimit, &QAction::triggered, this, &TfrmCariBrg_2::mniStokDibawahLimitClick);
    connect(mniSemua, &QAction::triggered, this, &TfrmCariBrg_2::mniSemuaClick);
}

TfrmCariBrg_2::~TfrmCariBrg_2()
{
    // The grouping view belongs to the application: it outlives this dialog.
    if (m_grouping) {
        m_grouping->hide();
        m_grouping->setParent(nullptr);
    }
}

std::pair<QColor, QColor> TfrmCariBrg_2::rowColors(const QSqlRecord &row)
{
    const QVariant minimum = row.value(QStringLiteral("stokmin"));
    if (!minimum.isNull() && row.value(QStringLiteral("kemasan_qty_total")).toDouble() < minimum.toDouble())
        return {colorOr(QStringLiteral("$00FF0000"), Qt::blue), colorOr(QStringLiteral("$00F5F8E7"), QColor())};
    return {QColor(Qt::black), QColor()};
}

void TfrmCariBrg_2::mniStokDibawahLimitClick()
{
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
    if (m_grouping)
        return;
    const ui::WaitCursor wait;
    QWidget *view = nullptr;
    for (QWidget *w : QApplication::allWidgets()) {
        if (w->objectName() == GroupingName) {
            view = w;
            break;
        }
    }
    if (!view) {
        view = windows::create(QStringLiteral("TfrmGroupingStok"), nullptr);
        if (view)
            view->setObjectName(GroupingName);
    }
    if (view) {
        view->setParent(tsGrouping, Qt::Widget);
        tsGrouping->layout()->addWidget(view);
        view->show();
        m_grouping = view;
    }
}
