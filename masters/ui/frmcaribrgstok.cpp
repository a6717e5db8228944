/*
 * Turns the item search window into a stock display of one warehouse and adds three tabs for
 * points and promotions. Showing the points tab or the per-item tab runs PageControl1Change, which
 * has embed put a newly created registered view into the page.
 */
#include "masters/ui/frmcaribrgstok.h"

#include "shell/core/windowregistry.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmCariBrgStok::TfrmCariBrgStok(QWidget *parent) : TfrmCariBrgBase(parent)
{
    setObjectName(QStringLiteral("frmCariBrgStok"));
    WarehouseId = DefaultWarehouse;
    setSearchMode(int(itemsearch::Mode::Warehouse));
    chk1->hide();
    PageControl1->setTabText(0, QStringLiteral("INFO STOK"));
    const auto page = [this](const char *name, const char *title) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(w);
        PageControl1->addTab(w, QString::fromLatin1(title));
        return w;
    };
    tsPoinNota = page("tsPoinNota", "POIN NOTA");
    tsPromoBarang = page("tsPromoBarang", "PROMO PER BARANG");
    tsPromoSupplier = page("tsPromoSupplier", "PROMO SUPPLIER");
    // Connected after the page pointers are set, because PageControl1Change compares the shown
    // page with them.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmCariBrgStok::PageControl1Change);
    setGridColumns({{QStringLiteral("KODE"), QStringLiteral("KODE BARANG")},
                    {QStringLiteral("NAMABARANG"), QStringLiteral("NAMA BARANG")},
                    {QStringLiteral("HJual"), QStringLiteral("HARGA JUAL")},
                    {QStringLiteral("jumlah"), QStringLiteral("STOK")},
                    {QStringLiteral("satuan"), QStringLiteral("Satuan")}});
}

void TfrmCariBrgStok::PageControl1Change(int index)
{
    // For index -1 the page is null and matches none of the tabs, so nothing is loaded.
    QWidget *page = PageControl1->widget(index);
    if (page == tsPoinNota)
        embed(page, QStringLiteral("TfrmPromo2"));
    else if (page == tsPromoBarang)
        embed(page, QStringLiteral("TfrmPromo"));
}

void TfrmCariBrgStok::embed(QWidget *page, const QString &className)
{
    // Each showing of the tab gets a new view, which starts empty.
    for (QWidget *old : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    // A null result, when no view could be created, leaves the page empty. The view is made a
    // plain child widget and must be shown explicitly, since setParent hides it.
    if (QWidget *view = windows::create(className, page)) {
        view->setParent(page, Qt::Widget);
        page->layout()->addWidget(view);
        view->show();
    }
}
