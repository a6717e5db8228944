/*
 * Shows the serial-numbered units in stock as a two-level tree, one bold node per item with its
 * units beneath, and a line of grand totals below. The constructor builds the tree without rows;
 * TampilRefresh, run from the popup menu, loads the stock and rebuilds nodes and totals from it.
 * The sums come ready from stock::loadSerialStock, so nothing is added up here.
 */
#include "stock/ui/frmbelikategoriseristok.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/widgethelpers.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Rounds to whole units and groups the digits the Indonesian way, so 1250000 reads 1.250.000; only
// the shown text is rounded.
QString amount(const Money &m) { return QLocale(QLocale::Indonesian).toString(m.toDouble(), 'f', 0); }

void putSums(QTreeWidgetItem *item, const Money &hbeli, const Money &hjual, const Money &laba)
{
    item->setText(TfrmBeliKategoriSeriStok::ColHBeli, amount(hbeli));
    item->setText(TfrmBeliKategoriSeriStok::ColHJual, amount(hjual));
    item->setText(TfrmBeliKategoriSeriStok::ColLaba, amount(laba));
    for (int c : {TfrmBeliKategoriSeriStok::ColHBeli, TfrmBeliKategoriSeriStok::ColHJual, TfrmBeliKategoriSeriStok::ColLaba})
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

TfrmBeliKategoriSeriStok::TfrmBeliKategoriSeriStok(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBeliKategoriSeriStok"));
    auto *main = new QVBoxLayout(this);
    grdSeri = new QTreeWidget(this);
    grdSeri->setObjectName(QStringLiteral("grdSeri"));
    grdSeri->setColumnCount(ColumnCount);
    // Captions are matched by position, so their order must follow the Column enum from
    // ColNotaBeli to ColSupplier.
    grdSeri->setHeaderLabels({QStringLiteral("Nota Beli"), QStringLiteral("Tgl Beli"), QStringLiteral("Jam Beli"),
                              QStringLiteral("Kode Barang"), QStringLiteral("No Seri - Imei"), QStringLiteral("Harga Beli"),
                              QStringLiteral("Harga Jual"), QStringLiteral("Laba"), QStringLiteral("Supplier")});
    grdSeri->setRootIsDecorated(true);
    grdSeri->setColumnWidth(ColNotaBeli, 180);
    main->addWidget(grdSeri, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight);
    main->addWidget(lblTotal);

    pmSeri = ui::popupMenu(this, grdSeri, "pmSeri");
    mniTampil = ui::menuItem(pmSeri, "mniTampil", QStringLiteral("Tampil Refresh"));
    for (const auto &[name, caption] : {std::pair{"mniLimit", "Stok Di bawah limit"}, std::pair{"mniBeliHariIni", "Pembelian Hari Ini"},
                                        std::pair{"mniJualHariIni", "Penjualan Hari Ini"}})
        ui::menuItem(pmSeri, name, QString::fromLatin1(caption))->setEnabled(false);
    connect(mniTampil, &QAction::triggered, this, &TfrmBeliKategoriSeriStok::TampilRefresh);
}

void TfrmBeliKategoriSeriStok::TampilRefresh()
{
    const ui::WaitCursor wait;
    stock::SerialStock stock;
    try {
        // Loaded before the tree is cleared: on a database error the message is shown and the
        // earlier rows and totals stay as they were.
        stock = stock::loadSerialStock(*TDMInventory::instance());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    grdSeri->clear();
    for (const stock::SerialStockGroup &group : stock.groups) {
        auto *node = new QTreeWidgetItem(grdSeri, QStringList{group.namabarang});
        QFont bold = node->font(0);
        bold.setBold(true);
        // A tree item keeps one font per column, so the whole line turns bold only when each
        // column is set.
        for (int c = 0; c < ColumnCount; ++c)
            node->setFont(c, bold);
        // The group's own line carries its sums, as the footer of the group.
        putSums(node, group.hbeli, group.hjual, group.laba);
        for (const stock::SerialStockRow &r : group.rows) {
            // The five texts fill columns 0 to 4 in enum order; putSums then fills 5 to 7 and the
            // supplier goes into 8.
            auto *item = new QTreeWidgetItem(node, QStringList{r.nobeli, r.tglbeli.toString(QStringLiteral("dd/MM/yyyy")),
                                                               r.jambeli.toString(QStringLiteral("hh:mm:ss")), r.kode,
                                                               r.imeinoseri});
            putSums(item, r.hbeli, r.hjual, r.laba);
            item->setText(ColSupplier, r.sup);
        }
    }
    // Comes after the fill, because it opens the nodes that exist at the time of the call.
    grdSeri->expandAll();
    lblTotal->setText(QStringLiteral("Harga Beli : %1    Harga Jual : %2    Laba : %3")
                          .arg(amount(stock.hbeli), amount(stock.hjual), amount(stock.laba)));
}
