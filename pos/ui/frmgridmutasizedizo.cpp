/*
 * Shows transfers read from the online connection for a chosen period in three grids: totals per
 * destination, transfer headers and the lines of one transfer. The period comes from the two radio
 * buttons or the tree, and each choice leads to mniE1Click(), which refills totals and headers.
 * From there T1Click() narrows the headers to one destination, and mniD1Click() loads the lines of
 * the current header. Each read goes through readOnline(), and the grids are filled only after it
 * succeeds, so a failure leaves the earlier rows in place.
 */
#include "pos/ui/frmgridmutasizedizo.h"

#include "schema/sqlexec.h"

#include "pos/core/transferremote.h"
#include "pos/ui/readonlygrid.h"
#include "shell/ui/periodtree.h"

#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

template <typename W>
W *named(W *w, const char *name)
{
    // Hands back the widget with its own type, so that it can be created, named and assigned in
    // one expression.
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Whole numbers with thousands separators, negative ones in brackets.
QString whole(double v)
{
    // 1234567.6 becomes "1.234.568" and -2500 becomes "(2.500)". The sign is taken from the
    // unrounded value, so -0.4 shows as "(0)".
    const QString text = QLocale(QLocale::Indonesian).toString(std::abs(std::round(v)), 'f', 0);
    return v < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// Fills `t` with `fields` of `q`'s rows; the fields in `numbers` as whole numbers.
void fill(QTableWidget *t, const QList<QSqlRecord> &rows, const QStringList &fields, const QStringList &numbers)
{
    ui::fillGrid(t, rows, fields, [&](const QString &field, const QVariant &v) {
        // Numbers are recognised by field name, not by column. A null number skips the formatting
        // and stays blank instead of showing as 0.
        if (numbers.contains(field) && !v.isNull())
            return whole(v.toDouble());
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v.toString();
    });
}

// The order must match the titles of MDBGrid3, and no_mutasi must stay second, because
// mniD1Click() reads the number from column 1.
const QStringList HeaderFields{QStringLiteral("id_mutasi"),   QStringLiteral("no_mutasi"),       QStringLiteral("tgl_mutasi"),
                               QStringLiteral("tgl_diterima"), QStringLiteral("toko_tujuan"),    QStringLiteral("total_harga_beli"),
                               QStringLiteral("total_harga_jual")};
const QStringList Amounts{QStringLiteral("total_harga_beli"), QStringLiteral("total_harga_jual")};

} // namespace

TfrmGridMutasiZedizo::TfrmGridMutasiZedizo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGridMutasiZedizo"));
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    dtpTanggal1 = named(new ui::DateBox(this), "dtpTanggal1");
    dtpTanggal2 = named(new ui::DateBox(this), "dtpTanggal2");
    for (QDateEdit *d : {dtpTanggal1, dtpTanggal2}) {
        ui::indonesianDates(d, QStringLiteral("dddd, dd MMMM yyyy"));
        // The date fields only display the period; the user changes it with the radio buttons or
        // the tree.
        d->setEnabled(false);
    }
    rb1 = named(new QRadioButton(QStringLiteral("Hari ini"), this), "rb1");
    rb2 = named(new QRadioButton(QStringLiteral("Bulan ini"), this), "rb2");
    // setChecked() does not send clicked, so nothing is read from the server while the window is
    // being built.
    rb1->setChecked(true);
    top->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), this));
    top->addWidget(dtpTanggal1);
    top->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), this));
    top->addWidget(dtpTanggal2);
    top->addWidget(rb1);
    top->addWidget(rb2);
    top->addStretch();
    main->addLayout(top);

    auto *body = new QHBoxLayout;
    auto *grids = new QGridLayout;
    // The titles stand in the same order as the field list in mniD1Click(); change both together.
    MDBGrid2 = ui::actionsGrid(this, "MDBGrid2",
                     {QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Satuan"),
                      QStringLiteral("Kemasan Mutasi\nQty"), QStringLiteral("Kemasan Mutasi\nIsi"),
                      QStringLiteral("Kemasan Mutasi\nTotal Qty"), QStringLiteral("Kemasan Terima\nQty"),
                      QStringLiteral("Kemasan Terima\nIsi"), QStringLiteral("Kemasan Terima\nTotal Qty"),
                      QStringLiteral("Harga Beli"), QStringLiteral("Harga Jual")});
    MDBGrid3 = ui::actionsGrid(this, "MDBGrid3", {QStringLiteral("# ID"), QStringLiteral("No Mutasi"), QStringLiteral("Tgl Mutasi"),
                                        QStringLiteral("Tgl Diterima"), QStringLiteral("Toko Tujuan"), QStringLiteral("Nilai Beli"),
                                        QStringLiteral("Nilai Jual")});
    MDBGrid1 = ui::actionsGrid(this, "MDBGrid1", {QStringLiteral("Toko Tujuan"), QStringLiteral("Nilai Beli"), QStringLiteral("Nilai Jual"),
                                        QStringLiteral("id_toko_tujuan")});
    // The destination's id is hidden from the user, but T1Click() needs it to narrow the headers.
    MDBGrid1->setColumnHidden(3, true);
    grids->addWidget(MDBGrid2, 0, 0, 1, 2);
    grids->addWidget(MDBGrid3, 1, 0);
    grids->addWidget(MDBGrid1, 1, 1);
    body->addLayout(grids, 1);
    tv1 = named(new QTreeWidget(this), "tv1");
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(180);
    body->addWidget(tv1);
    main->addLayout(body, 1);

    mniE1 = new QAction(QStringLiteral("Tampil Refresh"), MDBGrid3);
    mniE1->setObjectName(QStringLiteral("mniE1"));
    mniD1 = new QAction(QStringLiteral("Detail Barang"), MDBGrid3);
    mniD1->setObjectName(QStringLiteral("mniD1"));
    MDBGrid3->addActions({mniE1, mniD1});
    T1 = new QAction(QStringLiteral("Tampil Per Cabang"), MDBGrid1);
    T1->setObjectName(QStringLiteral("T1"));
    MDBGrid1->addAction(T1);
    connect(mniE1, &QAction::triggered, this, &TfrmGridMutasiZedizo::mniE1Click);
    connect(mniD1, &QAction::triggered, this, &TfrmGridMutasiZedizo::mniD1Click);
    connect(T1, &QAction::triggered, this, &TfrmGridMutasiZedizo::T1Click);
    connect(MDBGrid3, &QTableWidget::cellDoubleClicked, this, &TfrmGridMutasiZedizo::mniD1Click);
    connect(MDBGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmGridMutasiZedizo::mniD1Click);
    connect(tv1, &QTreeWidget::currentItemChanged, this, &TfrmGridMutasiZedizo::tv1Change);
    // clicked also comes when the button is already checked, so pressing it again reads the same
    // period afresh. The dates are set first because mniE1Click() reads them.
    connect(rb1, &QRadioButton::clicked, this, [this] {
        ui::pickToday(dtpTanggal1, dtpTanggal2);
        mniE1Click();
    });
    connect(rb2, &QRadioButton::clicked, this, [this] {
        ui::pickThisMonth(dtpTanggal1, dtpTanggal2);
        mniE1Click();
    });
}

void TfrmGridMutasiZedizo::showEvent(QShowEvent *event)
{
    // Runs on each show, so coming back to the page resets the period picker.
    FormShow();
    QWidget::showEvent(event);
}

void TfrmGridMutasiZedizo::FormShow() { ui::resetPeriodPicker(tv1, dtpTanggal1, dtpTanggal2); }

void TfrmGridMutasiZedizo::tv1Change()
{
    // Only a node that yields a period starts a read; for any other the grids stay as they are.
    if (ui::setPeriodFromNode(tv1->currentItem(), dtpTanggal1, dtpTanggal2))
        mniE1Click();
}

bool TfrmGridMutasiZedizo::readOnline(const OnlineConnection::Work &work)
{
    // An empty text means success. The callers use the lists they captured right after this
    // returns, so the work has to be finished by then.
    const QString error = TDMInventory::instance()->ZConnection1.read(work);
    if (error.isEmpty())
        return true;
    seams::error(error);
    return false;
}

void TfrmGridMutasiZedizo::mniE1Click()
{
    const QDate from = dtpTanggal1->date();
    const QDate to = dtpTanggal2->date();
    QList<QSqlRecord> branches;
    QList<QSqlRecord> transfers;
    // Both queries run in one piece of work, and their rows are copied into lists before it ends.
    // Filling starts only when both have succeeded, so totals and headers cover the same period.
    if (!readOnline([&](const QSqlDatabase &db) {
            branches = schema::records(transferremote::perDestination(db, from, to));
            transfers = schema::records(transferremote::headers(db, from, to));
        }))
        return;
    fill(MDBGrid1, branches,
         {QStringLiteral("toko_tujuan"), QStringLiteral("total_harga_beli"), QStringLiteral("total_harga_jual"),
          QStringLiteral("id_toko_tujuan")},
         Amounts);
    // The line grid is not touched here; it keeps its rows until mniD1Click() loads others.
    fill(MDBGrid3, transfers, HeaderFields, Amounts);
}

void TfrmGridMutasiZedizo::T1Click()
{
    const int r = MDBGrid1->currentRow();
    // Covers both an empty grid, where the current row is -1, and a row without an id cell.
    if (r < 0 || !MDBGrid1->item(r, 3))
        return;
    const QDate from = dtpTanggal1->date();
    const QDate to = dtpTanggal2->date();
    // The id is taken from the cell's user data and not from its text, so ui::fillGrid() must keep
    // the field's value there.
    const qint64 destination = MDBGrid1->item(r, 3)->data(Qt::UserRole).toLongLong();
    QList<QSqlRecord> transfers;
    // Only the headers are replaced. The totals stay, so another destination can be picked next,
    // and mniE1Click() brings back the headers of all destinations.
    if (readOnline([&](const QSqlDatabase &db) { transfers = schema::records(transferremote::headers(db, from, to, destination)); }))
        fill(MDBGrid3, transfers, HeaderFields, Amounts);
}

void TfrmGridMutasiZedizo::mniD1Click()
{
    const int r = MDBGrid3->currentRow();
    if (r < 0)
        return;
    // The displayed text serves as the search key, so no_mutasi must not be given a display format
    // of its own.
    const QString number = MDBGrid3->item(r, 1)->text();
    QList<QSqlRecord> lines;
    if (!readOnline([&](const QSqlDatabase &db) { lines = schema::records(transferremote::lines(db, number)); }))
        return;
    // Eleven fields for the eleven titles of MDBGrid2. All but the first three are formatted as
    // whole numbers, so a price of 1500 shows as "1.500" and a quantity of 2.5 is rounded to "3".
    fill(MDBGrid2, lines,
         {QStringLiteral("kode_produk"), QStringLiteral("produk"), QStringLiteral("satuan"), QStringLiteral("qty_mutasi"),
          QStringLiteral("qty_isi_mutasi"), QStringLiteral("jumlah_produk_mutasi"), QStringLiteral("qty_diterima"),
          QStringLiteral("qty_isi_terima"), QStringLiteral("jumlah_produk_terima"), QStringLiteral("harga_beli"),
          QStringLiteral("harga_jual")},
         {QStringLiteral("qty_mutasi"), QStringLiteral("qty_isi_mutasi"), QStringLiteral("jumlah_produk_mutasi"),
          QStringLiteral("qty_diterima"), QStringLiteral("qty_isi_terima"), QStringLiteral("jumlah_produk_terima"),
          QStringLiteral("harga_beli"), QStringLiteral("harga_jual")});
}
