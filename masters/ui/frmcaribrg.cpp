/*
 * Adds a grid menu of promotion lists to the shared item search and sets its sale columns. Each
 * menu entry builds a promotion statement and hands it to fill(), which loads qryCariJual and then
 * updates the caption through datasetOpened(). The search mode still decides which dataset the
 * grid shows, so these lists are visible in every mode except purchase.
 */
#include "masters/ui/frmcaribrg.h"

#include "shell/ui/widgethelpers.h"


#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

TfrmCariBrg::TfrmCariBrg(QWidget *parent) : TfrmCariBrgBase(parent)
{
    setObjectName(QStringLiteral("frmCariBrg"));
    // The shared design builds a single page here, so a tab bar would offer nothing to switch to.
    PageControl1->tabBar()->hide();
    setGridColumns({{QStringLiteral("KODE"), QStringLiteral("KODE BARANG")},
                    {QStringLiteral("NAMABARANG"), QStringLiteral("NAMA BARANG")},
                    {QStringLiteral("HJual"), QStringLiteral("HARGA JUAL")},
                    {QStringLiteral("hjualplga"), QStringLiteral("HRG GROSIR")},
                    {QStringLiteral("hjualplgb"), QStringLiteral("HRG SALES")},
                    {QStringLiteral("kemasan_qty_total"), QStringLiteral("Stok On Hand")}});

    pm1 = ui::popupMenu(this, grd1, "pm1");
    mniPromoSupplier = ui::menuItem(pm1, "mniPromoSupplier", QStringLiteral("Promo Supplier"));
    mniPromoBarang = ui::menuItem(pm1, "mniPromoBarang", QStringLiteral("Promo Barang"));
    mniSemua = ui::menuItem(pm1, "mniSemua", QStringLiteral("Semua"));
    connect(mniPromoSupplier, &QAction::triggered, this, &TfrmCariBrg::mniPromoSupplierClick);
    connect(mniPromoBarang, &QAction::triggered, this, &TfrmCariBrg::mniPromoBarangClick);
    connect(mniSemua, &QAction::triggered, this, &TfrmCariBrg::mniSemuaClick);
}

// The promotion lists fill the sale dataset whatever the mode.
void TfrmCariBrg::mniPromoSupplierClick() { fill(qryCariJual, itemsearch::promoStatement(itemsearch::PromoList::Supplier)); }

void TfrmCariBrg::mniPromoBarangClick() { fill(qryCariJual, itemsearch::promoStatement(itemsearch::PromoList::Item)); }

void TfrmCariBrg::mniSemuaClick() { fill(qryCariJual, itemsearch::promoStatement(itemsearch::PromoList::Either)); }
