/*
 * Configures the shared search for warehouse stock, fixing the mode in the constructor so the
 * caller needn't set it; keys, filling and result reading come from the base.
 */
#include "masters/ui/frmcaribrggrs.h"

#include <QTabWidget>

TfrmCariBrgGRS::TfrmCariBrgGRS(QWidget *parent) : TfrmCariBrgBase(parent)
{
    setObjectName(QStringLiteral("frmCariBrgGRS"));
    PageControl1->setTabText(0, QStringLiteral("Data Persediaan"));
    setSearchMode(int(itemsearch::Mode::Warehouse));
    setGridColumns({{QStringLiteral("KODE"), QStringLiteral("KODE BARANG")},
                    {QStringLiteral("NAMABARANG"), QStringLiteral("NAMA BARANG")},
                    {QStringLiteral("HJual"), QStringLiteral("HARGA JUAL")}});
}
