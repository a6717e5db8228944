/*
 * Lets the user divide the year's result among the capital accounts by percentage, with a list and
 * a pie of the shares stored so far. Showing the form loads the year, the accounts and the totals;
 * choosing an account works out its share of the total capital. That share, or the percentage
 * still open after a reload, is held in m_percent, which is what btn7Click stores. Adding and
 * deleting write to the database at once and then call reload(), so the list, the pie and the open
 * percentage are rebuilt from stored rows.
 */
#include "reports/ui/frmalokasilaba.h"

#include "ledger/core/journalwriter.h"
#include "ledger/core/profitallocation.h"
#include "reports/ui/frmprintledger.h"
#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/windowopeners.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPieSeries>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The data module the report dialogs read, as the other report dialogs do.
core::DbContext ledgerDb()
{
    return core::DbContext(*TDMInventory::instance());
}

QString amountText(Money m) { return m.toDisplay(2); }

// Two decimals with an Indonesian comma, so 12.5 becomes "12,50".
QString percentText(double v) { return QLocale(QLocale::Indonesian).toString(v, 'f', 2); }

QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TfrmTambahMasterAlokasi::TfrmTambahMasterAlokasi(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterAlokasi"));
    setWindowTitle(QStringLiteral("Pengalokasian Laba ke Modal"));
    pnl2->hide();   // no save and cancel: every button stores at once

    auto *outer = new QVBoxLayout(pnl3);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Periode Tahun"), pnl3), 0, 2);
    editGLYear = new QSpinBox(pnl3);
    editGLYear->setObjectName(QStringLiteral("editGLYear"));
    editGLYear->setRange(1900, 2999);
    grid->addWidget(editGLYear, 0, 3);
    dblkcbb6 = new QComboBox(pnl3);
    dblkcbb6->setObjectName(QStringLiteral("dblkcbb6"));
    edtKredit = readOnly(pnl3, "edtKredit");
    edtModal = readOnly(pnl3, "edtModal");
    edtDebet = readOnly(pnl3, "edtDebet");
    cPersen2 = readOnly(pnl3, "cPersen2");
    // The table fixes the order of the rows: label on the left, field across two columns,
    // explanation on the right. Row 0 is taken by the year, so the loop starts at 1.
    const QList<std::tuple<const char *, QWidget *, const char *>> rows{
        {"Nama Perkiraan", dblkcbb6, "Modal Pemilik"},
        {"Jumlah Modal ", edtKredit, "Jumlah masing-masing Pemodal"},
        {"Total Modal", edtModal, "Jumlah Modal Keseluruhan"},
        {"Total Laba", edtDebet, "Jumlah Laba Periode Tahun Berjalan"},
        {"Persentase", cPersen2, "Persentase Perubahan Modal"},
    };
    int r = 1;
    for (const auto &[label, field, note] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), pnl3), r, 0);
        grid->addWidget(field, r, 1, 1, 2);
        grid->addWidget(new QLabel(QString::fromUtf8(note), pnl3), r, 3);
        ++r;
    }
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, pnl3);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    btn8 = button("btn8", QStringLiteral("Hapus"));
    btn7 = button("btn7", QStringLiteral("Tambahkan"));
    btn1 = button("btn1", QStringLiteral("Print Perubahan Modal"));
    buttons->addStretch();
    outer->addLayout(buttons);

    auto *lists = new QHBoxLayout;
    auto *gridColumn = new QVBoxLayout;
    grd3 = new QTableWidget(0, 2, pnl3);
    grd3->setObjectName(QStringLiteral("grd3"));
    grd3->setHorizontalHeaderLabels({QStringLiteral("Nama Perkiraan"), QStringLiteral("Persentase")});
    grd3->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grd3->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd3->setSelectionMode(QAbstractItemView::SingleSelection);
    grd3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd3->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The popup item shares btn8Click with the button, so both ask for the same confirmation.
    // ActionsContextMenu builds the popup from the actions added to the grid.
    auto *hapus = new QAction(QStringLiteral("Hapus"), grd3);
    grd3->addAction(hapus);
    gridColumn->addWidget(grd3);
    lblJumlahPersen = new QLabel(pnl3);
    lblJumlahPersen->setObjectName(QStringLiteral("lblJumlahPersen"));
    lblJumlahPersen->setAlignment(Qt::AlignRight);
    gridColumn->addWidget(lblJumlahPersen);
    lists->addLayout(gridColumn, 1);
    m_pie = new QPieSeries;
    auto *c = new QChart;
    // The chart takes ownership of the series and the view that of the chart. m_pie is therefore
    // only a handle for refilling the slices and must not be deleted here.
    c->addSeries(m_pie);
    c->legend()->hide();
    chart = new QChartView(c, pnl3);
    chart->setObjectName(QStringLiteral("chtPersen"));
    chart->setMinimumSize(300, 240);
    lists->addWidget(chart, 1);
    outer->addLayout(lists);
    resize(900, 600);

    // activated fires only on a choice by the user, not when showEvent clears and refills the box,
    // so loading the accounts does not trigger a calculation.
    connect(dblkcbb6, &QComboBox::activated, this, &TfrmTambahMasterAlokasi::dblkcbb6Click);
    connect(btn7, &QPushButton::clicked, this, &TfrmTambahMasterAlokasi::btn7Click);
    connect(btn8, &QPushButton::clicked, this, &TfrmTambahMasterAlokasi::btn8Click);
    connect(hapus, &QAction::triggered, this, &TfrmTambahMasterAlokasi::btn8Click);
    connect(btn1, &QPushButton::clicked, this, &TfrmTambahMasterAlokasi::btn1Click);
}

void TfrmTambahMasterAlokasi::showEvent(QShowEvent *event)
{
    TfrmTambahMaster::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window
    // returns. Skipping them keeps the chosen account and percentage from being reset.
    if (event->spontaneous())
        return;
    try {
        const core::DbContext db = ledgerDb();
        // The year has to be set before the figures are read, because allocationFigures takes it
        // from this box. The box limits it to 1900 to 2999.
        editGLYear->setValue(ledger::fiscalYear(db));
        // The form can be shown more than once; without clearing, each show would append the
        // accounts again.
        dblkcbb6->clear();
        for (const ledger::Account &a : ledger::capitalAccounts(db))
            dblkcbb6->addItem(a.name, a.id);
        // No account is preselected. currentData() is then invalid and converts to 0, which
        // dblkcbb6Click treats as no choice.
        dblkcbb6->setCurrentIndex(-1);
        const ledger::AllocationFigures f = ledger::allocationFigures(db, editGLYear->value());
        // Kept for dblkcbb6Click, which divides by this total without querying it again for each
        // account.
        m_totalCapital = f.totalCapital;
        edtModal->setText(amountText(f.totalCapital));
        edtDebet->setText(amountText(f.totalResult));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // Outside the try block, so the stored allocations are listed even when the figures could not
    // be read. It comes last because it also sets the percentage shown.
    reload();
}

void TfrmTambahMasterAlokasi::showPercent(double value)
{
    // The full value is kept beside the rounded text. btn7Click stores this one, so rounding to
    // two decimals for display does not reach the database.
    m_percent = value;
    cPersen2->setText(percentText(value) + QStringLiteral(" %"));
}

void TfrmTambahMasterAlokasi::reload()
{
    QList<ledger::Allocation> rows;
    try {
        rows = ledger::allocations(ledgerDb());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // Surplus rows and their items are dropped here, and setItem below replaces the items in the
    // remaining rows, so the old list needs no separate clearing. The pie does, since append only
    // adds slices.
    grd3->setRowCount(int(rows.size()));
    m_pie->clear();
    const double sum = ledger::allocatedPercent(rows);
    for (int i = 0; i < rows.size(); ++i) {
        const ledger::Allocation &a = rows.at(i);
        auto *name = new QTableWidgetItem(a.name);
        // The allocation's id travels with the name cell; btn8Click reads it from there to know
        // which row to delete.
        name->setData(Qt::UserRole, a.id);
        grd3->setItem(i, 0, name);
        auto *pct = new QTableWidgetItem(percentText(a.percent));
        pct->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grd3->setItem(i, 1, pct);
        QPieSlice *slice = m_pie->append(a.name, a.percent);
        // The grid shows the stored percentage, the slice its part of what is allocated. With 30
        // and 20 stored the sum is 50, so the grid reads 30,00 and 20,00 and the slices 60,00 %
        // and 40,00 %. A sum of zero gives 0 instead of a division by zero.
        slice->setLabel(QStringLiteral("%1 %2 %").arg(a.name, percentText(sum > 0 ? a.percent / sum * 100 : 0)));
        slice->setLabelVisible(true);
    }
    lblJumlahPersen->setText(percentText(sum) + QStringLiteral("  "));
    // What is still open becomes the percentage offered next: with 30 and 20 stored, 50,00 %. This
    // overwrites a share calculated earlier for a chosen account.
    showPercent(100.0 - sum);
}

void TfrmTambahMasterAlokasi::dblkcbb6Click()
{
    const int account = dblkcbb6->currentData().toInt();
    if (account <= 0)
        return;
    try {
        const Money capital = ledger::ownerCapital(ledgerDb(), account, editGLYear->value());
        // Written before the share is worked out, so the owner's capital is visible even when no
        // percentage can be given.
        edtKredit->setText(amountText(capital));
        const std::optional<double> share = ledger::ownerShare(capital, m_totalCapital);
        if (!share) {
            // Without a total there is no share. The percentage is set to 0 so that the value of
            // the previously chosen account does not stay ready for btn7Click.
            showPercent(0);
            seams::info(ledger::NoTotalCapitalText, QStringLiteral("Pesan"));
            return;
        }
        showPercent(*share);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmTambahMasterAlokasi::btn7Click()
{
    const SaveResult r = ledger::addAllocation(ledgerDb(), dblkcbb6->currentData().toInt(), dblkcbb6->currentText(), m_percent);
    // A refusal concerns the input and is shown at the field it names, the percentage or otherwise
    // the account box; a failure is reported as an error. The cast gives both branches of the
    // choice a common pointer type.
    if (r.refused())
        refuseWithInfo(r.message, r.field == QLatin1String("cPersen2") ? static_cast<QWidget *>(cPersen2) : dblkcbb6);
    else if (r.failed())
        seams::error(r.message);
    // Runs after a refusal or failure as well, so the percentage returns to the open remainder in
    // each case.
    reload();
}

void TfrmTambahMasterAlokasi::btn8Click()
{
    const int row = grd3->currentRow();
    // currentRow() is -1 while no row is current, as in an empty list, and there is then nothing
    // to delete.
    if (row < 0 || !grd3->item(row, 0))
        return;
    if (!seams::confirm(QStringLiteral("Hapus %1 dari daftar?").arg(grd3->item(row, 0)->text()), QStringLiteral("Konfirmasi")))
        return;
    const SaveResult r = ledger::deleteAllocation(ledgerDb(), grd3->item(row, 0)->data(Qt::UserRole).toInt());
    if (!r.ok())
        seams::error(r.message);
    reload();
}

void TfrmTambahMasterAlokasi::btn1Click()
{
    auto *f = new TfrmPrintGLVKQ(this);
    // The dialog frees itself once closed, so f must not be used after runModal.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->lbl1->setText(QStringLiteral("Perubahan Modal"));
    f->rg1->setItems({QStringLiteral("Semua"), QStringLiteral("Detail")});
    // The index refers to the items just set, so the order of these calls matters; 1 preselects
    // "Detail".
    f->rg1->setItemIndex(1);
    openers::runModal(f);
}
