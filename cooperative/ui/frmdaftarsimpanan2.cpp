/*
 * Lists savings transactions of one savings type and period, and corrects, deletes, unposts and
 * prints the current one. The period tree, the type box and the refresh all lead to openList,
 * which prepares the statement and lets the base open it by date; qryMasterAfterOpen then sets
 * columns, totals and the first row. Changing the row loads its note into the memo. The commands
 * identify the transaction by currentKey, where 0 means no row. Two further tabs host windows
 * shared with other places, moved in by dock when a tab is shown.
 */
#include "cooperative/ui/frmdaftarsimpanan2.h"

#include "cooperative/core/savingslist.h"
#include "cooperative/ui/frmtambahsetoran.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/listkind.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpesaneror.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/periodtree.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// The list's number in the main window (ActiveListCode).
constexpr int ListCode = 8;

// Adds an empty tab page. The layout made here is required: dock puts the guest window into it.
QWidget *page(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *w = new QWidget(tabs);
    w->setObjectName(name);
    auto *box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(w, caption);
    return w;
}

} // namespace

using namespace coop;

TfrmDaftarSimpanan2::TfrmDaftarSimpanan2(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmDaftarSimpanan2"));
    setWindowTitle(QStringLiteral("Daftar Simpanan"));
    lblMaster->setText(QStringLiteral("Daftar Simpanan"));

    // Right of the dates: the savings type.
    auto *dates = static_cast<QHBoxLayout *>(pnl6->layout());
    lblJenis = new QLabel(QStringLiteral("Jenis Simpanan"), pnl6);
    lblJenis->setObjectName(QStringLiteral("lblJenis"));
    dblkcbb1 = new QComboBox(pnl6);
    dblkcbb1->setObjectName(QStringLiteral("dblkcbb1"));
    dblkcbb1->setMinimumContentsLength(12);
    dblkcbb1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dates->addWidget(lblJenis);
    dates->addWidget(dblkcbb1);

    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), QStringLiteral("Riwayat Simpanan"));
    tsRekap = page(PageControl1, QStringLiteral("tsRekap"), QStringLiteral("Riwayat Rekap Simpanan"));
    tsSaldo = page(PageControl1, QStringLiteral("tsSaldo"), QStringLiteral("Saldo Simpanan Per Anggota"));

    // The strip over the rows, the period tree beside them, the footer and the memo below.
    auto *box = static_cast<QVBoxLayout *>(pnl1Master->layout());
    auto *strip = new QLabel(QStringLiteral("Data Simpanan"), pnl1Master);
    strip->setObjectName(QStringLiteral("lblData"));
    box->insertWidget(0, strip);
    // Takes the address of tv1 because the tree is created inside the call; the header settings
    // and the itemClicked connection must come after it.
    ui::periodTreeBeside(grd1, &tv1, 160);
    tv1->setHeaderHidden(false);
    tv1->setHeaderLabel(QStringLiteral("Per Bulan"));
    PeriodTreeName = QStringLiteral("tv1");
    lblFooter = new QLabel(pnl1Master);
    lblFooter->setObjectName(QStringLiteral("lblFooter"));
    lblFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(lblFooter);
    mmo1 = new QPlainTextEdit(pnl1Master);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setReadOnly(true);
    mmo1->setMaximumHeight(70);
    box->addWidget(mmo1);

    // The commands are in the popup.
    pnl2->setVisible(false);
    for (QAction *a : {Tambah, Detail, Export})
        a->setVisible(false);
    UnPosting = new QAction(QStringLiteral("UnPosting"), pm1);
    UnPosting->setObjectName(QStringLiteral("UnPosting"));
    // Inserted before Refresh, while the slip print is appended at the end of the popup.
    pm1->insertAction(Refresh, UnPosting);
    PrintSLIP1 = pm1->addAction(QStringLiteral("Print Slip"));
    PrintSLIP1->setObjectName(QStringLiteral("PrintSLIP1"));

    connect(UnPosting, &QAction::triggered, this, &TfrmDaftarSimpanan2::UnPostingClick);
    connect(PrintSLIP1, &QAction::triggered, this, &TfrmDaftarSimpanan2::PrintSLIP1Click);
    connect(pm1, &QMenu::aboutToShow, this, &TfrmDaftarSimpanan2::pm1Popup);
    connect(tv1, &QTreeWidget::itemClicked, this, &TfrmDaftarSimpanan2::tv1Change);
    connect(dblkcbb1, &QComboBox::activated, this, &TfrmDaftarSimpanan2::dblkcbb1Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmDaftarSimpanan2::PageControl1Change);
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmDaftarSimpanan2::currentChanged);
    ShownTables = savingslist::listTables();
}

// Gives the id stored with the chosen entry, or 0 when nothing is selected. The list statement and
// the totals both use it, so they speak of the same type.
int TfrmDaftarSimpanan2::type() const { return dblkcbb1->currentIndex() >= 0 ? dblkcbb1->currentData().toInt() : 0; }

// Without a current row the result is an invalid QVariant, which converts to 0, false or an empty
// text. The callers rely on this: currentKey becomes 0 and "posted" reads as false.
QVariant TfrmDaftarSimpanan2::currentValue(const QString &field) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : qryMaster->record(row).value(field);
}

qint64 TfrmDaftarSimpanan2::currentKey() const { return currentValue(QStringLiteral("idtransaksi")).toLongLong(); }

void TfrmDaftarSimpanan2::FormShow()
{
    ui::resetPeriodPicker(tv1, dtpTanggal1, dtpTanggal2);
    {
        // Clearing and refilling would otherwise announce index changes for entries the user did
        // not choose.
        const QSignalBlocker quiet(dblkcbb1);
        dblkcbb1->clear();
        try {
            for (const savingslist::TypeChoice &t : savingslist::listTypes(*ui::contextOf(this).dm))
                dblkcbb1->addItem(t.name, t.id);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
        // When the default type is missing, or the types could not be read, findData gives -1;
        // nothing is then selected and type() returns 0.
        dblkcbb1->setCurrentIndex(dblkcbb1->findData(savingslist::defaultType()));
    }
    pnl6->setVisible(isDated());
    // The list stays empty until a period, a type or a refresh is chosen.
    qryMaster->clear();
    lblFooter->clear();
    mmo1->clear();
}

// Prepares the statement twice, without and with the sort order, and then opens it. The order is
// appended as plain text, so both forms take the same bound values. The four fields must be set
// before OpenMasterQueryByDate is called.
void TfrmDaftarSimpanan2::openList()
{
    const BoundStatement s = savingslist::listStatement(type());
    BaseSql = s.sql;
    BaseValues = s.values;
    CurrentSql = s.sql + savingslist::listOrder();
    CurrentValues = s.values;
    OpenMasterQueryByDate();
}

void TfrmDaftarSimpanan2::RefreshClick() { openList(); }

void TfrmDaftarSimpanan2::rb1Click()
{
    ui::pickToday(dtpTanggal1, dtpTanggal2);
    openList();
}

void TfrmDaftarSimpanan2::rb2Click() { TfrmMaster::rb2Click(); }

void TfrmDaftarSimpanan2::tv1Change(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // setChecked does not emit clicked, so rb2Click is called by hand. The dates of the node are
    // set after it, so they are the ones in force when openList runs.
    rb2->setChecked(true);
    rb2Click();
    ui::setPeriodFromNode(node, dtpTanggal1, dtpTanggal2);
    openList();
}

void TfrmDaftarSimpanan2::dblkcbb1Click() { openList(); }

void TfrmDaftarSimpanan2::qryMasterAfterOpen()
{
    ui::showColumns(grd1, qryMaster, savingslist::listColumns());
    savingslist::Totals t;
    try {
        // The totals come from a query of their own, over the same type and dates as the list. If
        // it fails, the footer shows the default values of Totals and the rows stay usable.
        t = savingslist::totals(*ui::contextOf(this).dm, type(), dtpTanggal1->date(), dtpTanggal2->date());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // The count fills %1 first; the two amounts then go in with one call, so nothing inside the
    // first amount can be mistaken for a place marker.
    lblFooter->setText(QStringLiteral("Jumlah Transaksi: %1    Setoran: %2    Pengambilan: %3")
                           .arg(t.count)
                           .arg(lists::footerText(t.setoran), lists::footerText(t.pengambilan)));
    // Making a row current reaches currentChanged through the selection model. An empty list has
    // no row to select, so the method is called directly and clears the memo. logicalIndex(0) is
    // the column standing first on screen, which need not be column 0 of the query once columns
    // are rearranged.
    if (qryMaster->rowCount() > 0)
        grd1->setCurrentIndex(qryMaster->index(0, grd1->horizontalHeader()->logicalIndex(0)));
    else
        currentChanged();
}

void TfrmDaftarSimpanan2::currentChanged()
{
    // Cleared before reading, so a failed read leaves an empty memo and not the note of the
    // previous row.
    mmo1->clear();
    const qint64 key = currentKey();
    if (key == 0)
        return;
    try {
        mmo1->setPlainText(
            savingslist::noteText(*ui::contextOf(this).dm, key, currentValue(QStringLiteral("idop")).toInt()));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmDaftarSimpanan2::pm1Popup()
{
    const QVariant baru = currentValue(QStringLiteral("baru"));
    // An empty "baru" leaves the item as it was.
    if (!baru.isNull())
        UnPosting->setVisible(!baru.toBool());
    // Correcting and deleting are for unposted rows, unposting for posted ones, so the two groups
    // are never enabled together; without a row neither is. This is separate from the visibility
    // above: a row with "baru" true hides UnPosting even when it is posted.
    const bool hasRow = currentKey() != 0;
    const bool posted = currentValue(QStringLiteral("posted")).toBool();
    Edit->setEnabled(hasRow && !posted);
    Hapus->setEnabled(hasRow && !posted);
    UnPosting->setEnabled(hasRow && posted);
}

void TfrmDaftarSimpanan2::EditClick()
{
    const qint64 key = currentKey();
    // The text in "keterangan" decides the dialog and must match exactly: "Setoran" opens the
    // deposit entry, "Ambil" the withdrawal entry.
    const QString kind = currentValue(QStringLiteral("keterangan")).toString();
    QString dialogClass;
    if (kind == QLatin1String("Setoran"))
        dialogClass = QStringLiteral("TfrmTambahSetoran");
    else if (kind == QLatin1String("Ambil"))
        dialogClass = QStringLiteral("TfrmTambahPengambilan");
    // An opening, an interest row and any other kind are not corrected here.
    if (key == 0 || dialogClass.isEmpty())
        return;
    std::unique_ptr<QWidget> dialog(windows::create(dialogClass, ui::contextOf(this), nullptr));
    auto *movement = qobject_cast<SavingsMovementDialog *>(dialog.get());
    // edit() loads the transaction before the dialog is shown. If it returns false, the dialog is
    // destroyed unseen by the unique_ptr.
    if (!movement || !movement->edit(key))
        return;
    openers::runModal(movement);
}

void TfrmDaftarSimpanan2::btnHapusClick()
{
    const qint64 key = currentKey();
    if (key == 0)
        return;
    if (!seams::confirm(savingslist::deleteQuestion(currentValue(QStringLiteral("nomertabungan")).toString()),
                        QStringLiteral("Konfirmasi")))
        return;
    // A failure stops here with the list untouched. A refusal and a success both reopen the list,
    // so a row that changed meanwhile is shown as it is now.
    const SaveResult r = savingslist::remove(*ui::contextOf(this).dm, key);
    if (r.failed()) {
        seams::error(savingslist::deleteFailedText());
        return;
    }
    if (r.refused())
        seams::warning(r.message, QStringLiteral("Peringatan"));
    else
        seams::info(savingslist::deletedText(), QStringLiteral("Informasi"));
    openList();
}

void TfrmDaftarSimpanan2::showNotice(const QStringList &lines)
{
    TfrmPesanEror notice(this);
    notice.clearLines();
    for (const QString &line : lines)
        notice.addLine(line);
    openers::runModal(&notice);
}

// Checks first that the transaction is the newest, so the user is not asked about something that
// cannot be done. The unposting can still refuse after the question, and that same case is then
// recognised by comparing the message with notNewestNotice(). Success has no message of its own;
// the reopened list shows it.
void TfrmDaftarSimpanan2::UnPostingClick()
{
    const qint64 key = currentKey();
    if (key == 0)
        return;
    const core::DbContext db(*ui::contextOf(this).dm);
    try {
        if (!savingslist::isNewest(db, key)) {
            showNotice(savingslist::notNewestLines());
            return;
        }
    } catch (const schema::DbError &e) {
        seams::error(savingslist::unpostFailedText(e.message()));
        return;
    }
    if (!seams::confirm(savingslist::unpostQuestion(currentValue(QStringLiteral("nama")).toString()),
                        QStringLiteral("Konfirmasi")))
        return;
    const SaveResult r = savingslist::unpost(db, key);
    if (r.failed()) {
        seams::error(savingslist::unpostFailedText(r.message));
        return;
    }
    if (r.refused() && r.message == savingslist::notNewestNotice())
        showNotice(savingslist::notNewestLines());
    else if (r.refused())
        seams::warning(r.message, QStringLiteral("Peringatan"));
    openList();
}

void TfrmDaftarSimpanan2::PrintSLIP1Click()
{
    const qint64 key = currentKey();
    if (key == 0)
        return;
    const core::DbContext db(*ui::contextOf(this).dm);
    // The slip is read inside the callback, and an empty optional says that the transaction no
    // longer exists. The callback refers to the locals db and key, so it must have run before this
    // method returns.
    TfrmPreview::previewBuilt([&]() -> std::optional<reports::Report> {
        const savingslist::StoredSlip s = savingslist::storedSlip(db, key);
        if (!s.found)
            return std::nullopt;
        return savings::note(s.slip);
    });
}

void TfrmDaftarSimpanan2::FormActivate()
{
    TfrmMaster::FormActivate();
    ui::setColorRole(lblJenis, QPalette::WindowText, Settings().color(keys::FontPanel, ColorFontPanel));
    // Tells the main window which list is in front; nothing happens while there is no main window.
    if (TfrmInventory *mainWindow = TfrmInventory::instance())
        mainWindow->ActiveListCode = ListCode;
}

// Looks for a living widget by object name across the application and moves it into the host; only
// when there is none is a new one placed by class name. The name must therefore equal the object
// name the window gives itself, or a second window would be created.
void TfrmDaftarSimpanan2::dock(QWidget *host, const QString &className, const QString &name)
{
    // One window of each, shared with the other windows that host it: it moves here.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w != host) {
            if (w->parentWidget() != host) {
                // Qt::Widget drops the window flags, so the guest sits inside the page. setParent
                // also hides a widget, hence the show() after it.
                w->setParent(host, Qt::Widget);
                host->layout()->addWidget(w);
                w->show();
            }
            return;
        }
    ui::placeGuest(host, className);
}

void TfrmDaftarSimpanan2::PageControl1Change(int index)
{
    QWidget *shown = PageControl1->widget(index);
    // The dates and the type box apply to the first tab only, and only when the list is dated. The
    // other tabs call dock each time they are shown, which brings the window back if another host
    // has taken it since.
    pnl6->setVisible(shown == TabSheet1 && isDated());
    if (shown == tsRekap)
        dock(tsRekap, recapClass(), QStringLiteral("frmDaftarSimpRekap"));
    else if (shown == tsSaldo)
        dock(tsSaldo, monitorClass(), QStringLiteral("frmBeliTempoSimp"));
}
