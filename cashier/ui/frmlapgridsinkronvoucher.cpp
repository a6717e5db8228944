/*
 * Shows the customer voucher rows in a sortable grid and runs the bulk commands on them. Loading
 * goes through openList, which keeps the sort column and direction only once the query has opened,
 * then rebuilds headings and header count. Clearing and deleting share runGuarded, so both pass
 * the same right check and question before touching the table. The print commands remember their
 * template and hand the rows held by the model to print(), so paper follows the list as last
 * loaded and sorted, not the table as it stands now.
 */
#include "cashier/ui/frmlapgridsinkronvoucher.h"

#include "cashier/core/vouchers.h"
#include "cashier/ui/cashierwidgets.h"
#include "shell/ui/gridcopy.h"
#include "shell/core/dminventory.h"
#include "shell/core/report.h"
#include "shell/core/session.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "schema/sqlexec.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Written as character escapes and decoded with fromUtf8 in openList; a title "Nama" sorted
// descending then reads "Nama ▼".
constexpr const char *AscendingMark = " \u25B2";
constexpr const char *DescendingMark = " \u25BC";

} // namespace

TfrmLapGridSinkronVoucher::TfrmLapGridSinkronVoucher(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLapGridSinkronVoucher"));
    setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    lblHeader = cashierwidgets::headerLine(this, QStringLiteral("Voucher Pelanggan"));
    layout->addWidget(lblHeader);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const QString &text) {
        return cashierwidgets::button(this, buttons, name, text);
    };
    dxButton1 = button("dxButton1", QStringLiteral("Tampilkan"));
    dxButton6 = button("dxButton6", QStringLiteral("Clear Data"));
    dxButton7 = button("dxButton7", QStringLiteral("Hapus Data "));
    dxButton4 = button("dxButton4", QStringLiteral("Hitung Voucher"));
    dxButton5 = button("dxButton5", QStringLiteral("Print Voucher"));
    dxButton8 = button("dxButton8", QStringLiteral("Print Data"));
    buttons->addStretch();
    layout->addLayout(buttons);
    qryMaster = new QSqlQueryModel(this);
    grd1 = ui::rowGrid(this, "grd1", qryMaster);
    // P3Click relies on this: selectAll() selects nothing in a view limited to a single selection.
    grd1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // QHeaderView emits sectionClicked only while its sections are clickable, and sorting hangs on
    // that signal.
    grd1->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grd1, 1);
    lblFooter = new QLabel(this);
    lblFooter->setObjectName(QStringLiteral("lblFooter"));
    layout->addWidget(lblFooter);

    pmGrid = ui::popupMenu(this, grd1, "pmGrid");
    P3 = ui::menuItem(pmGrid, "P3", QStringLiteral("Pilih Semua"));
    CopyToClipboard2 = ui::menuItem(pmGrid, "CopyToClipboard2", QStringLiteral("Copy To Clipboard"));
    mniP1 = ui::menuItem(pmGrid, "mniP1", QStringLiteral("Print Pelanggan"));

    connect(dxButton1, &QPushButton::clicked, this, &TfrmLapGridSinkronVoucher::dxButton1Click);
    connect(dxButton4, &QPushButton::clicked, this, &TfrmLapGridSinkronVoucher::dxButton4Click);
    connect(dxButton5, &QPushButton::clicked, this, &TfrmLapGridSinkronVoucher::dxButton5Click);
    connect(dxButton6, &QPushButton::clicked, this, &TfrmLapGridSinkronVoucher::dxButton6Click);
    connect(dxButton7, &QPushButton::clicked, this, &TfrmLapGridSinkronVoucher::dxButton7Click);
    connect(dxButton8, &QPushButton::clicked, this, &TfrmLapGridSinkronVoucher::dxButton8Click);
    connect(grd1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmLapGridSinkronVoucher::grd1TitleClick);
    connect(P3, &QAction::triggered, this, &TfrmLapGridSinkronVoucher::P3Click);
    connect(CopyToClipboard2, &QAction::triggered, this, &TfrmLapGridSinkronVoucher::CopyToClipboard2Click);
    connect(mniP1, &QAction::triggered, this, &TfrmLapGridSinkronVoucher::mniP1Click);
}

// Loads the list and marks the sorted title. An empty column asks for the stored order and marks
// none. On false the sort state, headings and header count are still those of the previous load.
bool TfrmLapGridSinkronVoucher::openList(const QString &column, bool descending)
{
    ui::WaitCursor wait;
    if (!ui::openModel(qryMaster, vouchers::listStatement(column, descending)))
        return false;
    // Recorded only after the query opened, so the next title click toggles against the order
    // really shown and not against a failed attempt.
    m_loaded = true;
    m_sortColumn = column;
    m_descending = descending;
    QList<QPair<QString, QString>> columns;
    for (const vouchers::ListColumn &c : vouchers::listColumns()) {
        QString title = c.title;
        // This comparison is case-sensitive, unlike the one for the colour below; grd1TitleClick
        // passes the field name in lower case.
        if (c.field == column)
            title += QString::fromUtf8(descending ? DescendingMark : AscendingMark);
        columns.append(qMakePair(c.field, title));
    }
    ui::showColumns(grd1, qryMaster, columns);
    // Every heading is written, not just the sorted one: the empty value takes the blue off the
    // column that was sorted before.
    for (int i = 0; i < qryMaster->columnCount(); ++i) {
        const bool sorted = !column.isEmpty() && qryMaster->record().fieldName(i).compare(column, Qt::CaseInsensitive) == 0;
        qryMaster->setHeaderData(i, Qt::Horizontal, sorted ? QVariant::fromValue(QColor(Qt::blue)) : QVariant(), Qt::ForegroundRole);
    }
    qryMasterAfterOpen();
    return true;
}

void TfrmLapGridSinkronVoucher::qryMasterAfterOpen()
{
    lblHeader->setText(QStringLiteral("Voucher Pelanggan :: ") + QString::number(qryMaster->rowCount()));
}

// The empty column also resets m_sortColumn, so the next click on a title starts with descending
// again.
void TfrmLapGridSinkronVoucher::dxButton1Click() { openList(QString(), false); }

void TfrmLapGridSinkronVoucher::grd1TitleClick(int section)
{
    // Before the first load the model has no fields and fieldName() returns an empty text, so a
    // title click does nothing until a list was opened.
    const QString field = qryMaster->record().fieldName(section);
    if (field.isEmpty())
        return;
    // The first click sorts descending, further clicks on the same title alternate.
    const bool descending = !(field.compare(m_sortColumn, Qt::CaseInsensitive) == 0 && m_descending);
    // For a field "Nama" the first click passes "nama" and true; the second finds "nama" with
    // m_descending set and passes false; the third passes true again. When the load fails the
    // footer keeps its earlier count.
    if (!openList(field.toLower(), descending))
        return;
    lblFooter->setText(QStringLiteral("Jumlah Data :") + QString::number(qryMaster->rowCount()));
}

void TfrmLapGridSinkronVoucher::dxButton4Click()
{
    // A new tier dialog each time; the list is not reloaded afterwards.
    QWidget *dialog = windows::create(QStringLiteral("TfrmVoucher"), this);
    if (!dialog)
        return;
    openers::runModal(dialog);
    // The dialog is a child of this view and would otherwise stay until the view is destroyed, one
    // more for each click.
    delete dialog;
}

// False covers a missing data module, a missing right, a declined question and a failed job. Only
// the right and the job produce a message here; the caller needs just the result to decide whether
// to reload.
bool TfrmLapGridSinkronVoucher::runGuarded(const QString &question,
                                           const std::function<SaveResult(TDMInventory &, const Session &)> &work)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return false;
    // One copy of the session serves both the right check and the work, so both act for the same
    // operator.
    const Session s = ui::contextOf(this).session;
    // Without the right the user is told so before being asked anything.
    const QString refusal = vouchers::rightRefusal(dm->db(), s);
    if (!refusal.isEmpty()) {
        seams::error(refusal);
        return false;
    }
    if (!seams::confirm(question, QStringLiteral("Konfirmasi")))
        return false;
    const SaveResult r = work(*dm, s);
    if (!r.ok())
        seams::error(r.message);
    return r.ok();
}

void TfrmLapGridSinkronVoucher::dxButton6Click()
{
    // The list keeps its figures until "Tampilkan".
    runGuarded(vouchers::clearQuestion(), vouchers::clearFigures);
}

void TfrmLapGridSinkronVoucher::dxButton7Click()
{
    // The reload runs only after a successful delete and goes back to the stored order; after a
    // refusal or an error the rows shown and their sorting stay.
    if (runGuarded(vouchers::deleteAllQuestion(), vouchers::deleteAll))
        dxButton1Click();
}

// Copies the loaded rows out of the model and previews them with the given template. Nothing is
// queried again for the list, so its current order is the order handed to the report. Without a
// data module or a template name it does nothing.
void TfrmLapGridSinkronVoucher::print(const QString &templateName)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm || templateName.isEmpty())
        return;
    QList<QVariantList> rows;
    QStringList fields;
    const QSqlRecord record = qryMaster->record();
    // Names and values are collected by the same column index: fields[i] names the value at
    // position i of each row, so both loops must keep the same order and range.
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    for (int r = 0; r < qryMaster->rowCount(); ++r) {
        QVariantList row;
        // QSqlQueryModel returns the database value for this role, so numbers and dates reach the
        // report with their types and not as formatted text.
        for (int c = 0; c < record.count(); ++c)
            row << qryMaster->index(r, c).data(Qt::EditRole);
        rows << row;
    }
    // Building the report can fail in the template or in the database; either way a message
    // appears. The preview gets its report before it is run, so a failure up to that point opens
    // no window.
    try {
        const reports::Report report = vouchers::report(dm->db(), templateName, rows, fields);
        TfrmPreview *preview = TfrmPreview::instance();
        preview->setReport(reports::prepare(report));
        openers::runModal(preview);
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmLapGridSinkronVoucher::dxButton5Click()
{
    // Remembered before printing, so mniP1Click repeats this choice even when the print-out itself
    // failed.
    m_template = QString::fromLatin1(vouchers::VoucherTemplate);
    print(m_template);
}

void TfrmLapGridSinkronVoucher::dxButton8Click()
{
    m_template = QString::fromLatin1(vouchers::CustomerTemplate);
    print(m_template);
}

void TfrmLapGridSinkronVoucher::mniP1Click()
{
    // The template of the last print-out; the customer list before either.
    print(m_template.isEmpty() ? QString::fromLatin1(vouchers::CustomerTemplate) : m_template);
}

void TfrmLapGridSinkronVoucher::P3Click() { grd1->selectAll(); }

void TfrmLapGridSinkronVoucher::CopyToClipboard2Click() { gridcopy::copySelectedRows(grd1); }
