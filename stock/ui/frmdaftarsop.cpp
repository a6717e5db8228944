/*
 * Lists the stored stock counts of a period and, under them, the lines of the current count. The
 * window reuses the master list of TfrmMaster: it moves the inherited grid into splitters beside a
 * period tree, and hands the base its SQL, tables and object names through inherited fields. A
 * click in the tree reopens the list, opening the list selects its first row, and a change of row
 * reloads the lines.
 */
#include "stock/ui/frmdaftarsop.h"

#include "shell/ui/windowopeners.h"
#include "stock/core/stockcount.h"

#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"
#include "schema/tablenames.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmDaftarSOP::TfrmDaftarSOP(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmDaftarSOP"));
    setWindowTitle(QStringLiteral("Daftar Stok Opname"));
    lblMaster->setText(QStringLiteral("Daftar Stok Opname"));
    PageControl1->setTabText(0, QStringLiteral("Riwayat Stok Opname"));

    // The period tree beside the counts, the lines of the current count below them.
    auto *box = static_cast<QVBoxLayout *>(pnl1Master->layout());
    // The grid must leave the panel's box layout before it is given to the splitter, which then
    // takes its place in that layout.
    box->removeWidget(grd1);
    auto *split = new QSplitter(Qt::Horizontal, pnl1Master);
    tv1 = new QTreeWidget(split);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    auto *right = new QSplitter(Qt::Vertical, split);
    grd1->setParent(right);
    right->addWidget(grd1);
    qryDetail = new QSqlQueryModel(this);
    qryDetail->setObjectName(QStringLiteral("qryDetail"));
    grdDetail = ui::rowGrid(right, "grdDetail", qryDetail);
    right->addWidget(grdDetail);
    split->addWidget(tv1);
    split->addWidget(right);
    // Index 1 is the right-hand splitter, so the two grids take the extra width when the window
    // grows.
    split->setStretchFactor(1, 1);
    box->addWidget(split);
    // These texts repeat the object names set above; renaming either object means changing its
    // text here too.
    DetailDataSetName = QStringLiteral("qryDetail");
    PeriodTreeName = QStringLiteral("tv1");

    // A stored count is neither edited nor deleted.
    for (QWidget *w : std::initializer_list<QWidget *>{btnEdit, btnHapus})
        w->hide();
    for (QAction *a : {Edit, Hapus, Detail})
        a->setVisible(false);

    // The node is applied before the list is opened, so that the list is read for the newly chosen
    // period.
    connect(tv1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        ChoosePeriodNode(node);
        OpenBaseList();
    });
    // Bound to the selection model the grid has now; giving grd1 another model later would replace
    // it and lose this connection.
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { loadDetail(); });
}

void TfrmDaftarSOP::FormShow()
{
    FillPeriodTree();
    for (int i = 0; i < tv1->topLevelItemCount(); ++i) {
        QFont bold = tv1->topLevelItem(i)->font(0);
        bold.setBold(true);
        tv1->topLevelItem(i)->setFont(0, bold);
    }
    const QDate today = seams::clock().today();
    dtpTanggal1->setDate(today);
    dtpTanggal2->setDate(today);
    const schema::TableNames &n = schema::tableNames();
    // The statement, its values and the tables are in place before the base FormShow runs, so the
    // base finds this window's settings.
    BaseSql = stock::countListSql();
    BaseValues.clear();
    ShownTables = {n.Tbl_G6_stockop.toLower(), n.Tbl_G6_stockopdtl.toLower(), n.Tbl_G1_op.toLower()};
    TfrmMaster::FormShow();
}

void TfrmDaftarSOP::qryMasterAfterOpen()
{
    ui::showColumns(grd1, qryMaster, {{QStringLiteral("tanggal"), QStringLiteral("Tanggal")},
                                      {QStringLiteral("jam"), QStringLiteral("Jam")},
                                      {QStringLiteral("namarak"), QStringLiteral("Nama Rak")},
                                      {QStringLiteral("nama"), QStringLiteral("Operator")}});
    // Selecting the row makes it current, which already triggers loadDetail; the call below is
    // needed for an empty list, where the old lines must go.
    if (qryMaster->rowCount() > 0)
        grd1->selectRow(0);
    loadDetail();
}

void TfrmDaftarSOP::loadDetail()
{
    const int row = currentRow();
    if (row < 0) {
        qryDetail->clear();
        return;
    }
    DetailSql = stock::countLinesSql();
    // The key is read from column 0 of the query, which is not among the columns named for the
    // grid, so countListSql must keep it first.
    DetailValues = {qryMaster->index(row, 0).data()};
    if (OpenDetailQuery())
        ui::showColumns(grdDetail, qryDetail, {{QStringLiteral("kode"), QStringLiteral(" Kode")},
                                               {QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                                               {QStringLiteral("jmllama"), QStringLiteral("Qty Lama")},
                                               {QStringLiteral("selisih"), QStringLiteral("Selisih")},
                                               {QStringLiteral("jmlbaru"), QStringLiteral("Qty Baru")}});
}

void TfrmDaftarSOP::TambahClick()
{
    openers::runFrom(this, QStringLiteral("TfrmTmbBrgKlrProduksi"), QStringLiteral("Tambah"));
}

void TfrmDaftarSOP::FormActivate()
{
    TfrmMaster::FormActivate();
    // The detail grid is made by this window, so its header is coloured here, after the base has
    // done its own activation.
    ui::setColorRole(grdDetail->horizontalHeader(), QPalette::Button, ColorGrid);
}
