/*
 * Lists the cash-book rows of one cash account over a period, with the account's balance above
 * them and two due monitors on pages of their own. Choosing an account or a period node runs
 * dblkcbbKasClick, which finds the account's balance row and builds the base statement from its
 * id; openList then adds the sort order and opens the list. That order matters, because openList
 * only reuses the statement it finds in BaseSql and BaseValues. FormShow goes through the same two
 * steps after filling the account box. The monitors are created when their page is first chosen
 * and kept from then on.
 */
#include "journals/ui/frmmasterkas.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashlist.h"
#include "journals/ui/frmjualtempo.h"
#include "journals/ui/frmmenujurnal.h"

#include "ledger/core/chart.h"
#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/periodtree.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// The list's number in the main window (ActiveListCode), for the colour chooser.
constexpr int ListCode = 17;

// A page holding a tab widget of a due monitor's sub-pages: the first takes the monitor, the
// second stays empty.
QTabWidget *monitorPage(QWidget *page, const QString &name, QWidget **duePage, const QString &dueCaption,
                        const QString &historyCaption)
{
    // The caller's page gets its own layout here, and the inner tabs take all its room because the
    // margins are zero.
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(name);
    *duePage = new QWidget(tabs);
    (*duePage)->setObjectName(name + QStringLiteral("Tempo"));
    // dock() later adds the monitor through this page's layout, so the layout has to be in place
    // before the page can be chosen. The history page gets none, as nothing is docked there.
    auto *dueBox = new QVBoxLayout(*duePage);
    dueBox->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(*duePage, dueCaption);
    auto *history = new QWidget(tabs);
    history->setObjectName(name + QStringLiteral("Riwayat"));
    tabs->addTab(history, historyCaption);
    box->addWidget(tabs);
    return tabs;
}

} // namespace

TfrmMasterKas::TfrmMasterKas(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmMasterKas"));
    setWindowTitle(QStringLiteral("Daftar Transaksi Keuangan"));
    lblMaster->setText(QStringLiteral("Daftar Transaksi Keuangan"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), QStringLiteral("Riwayat Transaksi Kas - Cashflow Admin Toko"));

    // Under the dates: the kind of account (always a cash account here) and its balance.
    pnlSaldo = new QFrame(this);
    pnlSaldo->setObjectName(QStringLiteral("pnlSaldo"));
    pnlSaldo->setAutoFillBackground(true);
    auto *dates = new QHBoxLayout(pnlSaldo);
    dates->setContentsMargins(9, 0, 9, 2);
    // The stretch goes in first and each later widget is inserted at count() - 1, that is, just
    // before it. The strip so reads rbKas, rbBank, grpSaldo from the left, with the free space at
    // the right end.
    dates->addStretch();
    // The cast relies on the base form having a QVBoxLayout as its own layout. The strip is placed
    // by the position of pnl6, so it stays directly under the dates even if the base adds other
    // rows.
    auto *page = static_cast<QVBoxLayout *>(layout());
    page->insertWidget(page->indexOf(pnl6) + 1, pnlSaldo);
    rbKas = new QRadioButton(QStringLiteral("Kas"), pnlSaldo);
    rbKas->setObjectName(QStringLiteral("rbKas"));
    rbBank = new QRadioButton(QStringLiteral("Bank"), pnlSaldo);
    rbBank->setObjectName(QStringLiteral("rbBank"));
    rbKas->setChecked(true);
    for (QRadioButton *b : {rbKas, rbBank}) {
        // The two buttons only display a state: they are disabled, and with auto-exclusion off,
        // setting one does not change the other.
        b->setAutoExclusive(false);
        b->setEnabled(false);
        dates->insertWidget(dates->count() - 1, b);
    }
    grpSaldo = new QGroupBox(pnlSaldo);
    grpSaldo->setObjectName(QStringLiteral("grpSaldo"));
    auto *saldoBox = new QHBoxLayout(grpSaldo);
    saldoBox->setContentsMargins(4, 2, 4, 2);
    saldoBox->addWidget(new QLabel(QStringLiteral("Saldo"), grpSaldo));
    edtSaldo = new QLineEdit(grpSaldo);
    edtSaldo->setObjectName(QStringLiteral("edtSaldo"));
    edtSaldo->setReadOnly(true);
    edtSaldo->setAlignment(Qt::AlignRight);
    edtSaldo->setMaximumWidth(120);
    saldoBox->addWidget(edtSaldo);
    dblkcbbKas = new QComboBox(grpSaldo);
    dblkcbbKas->setObjectName(QStringLiteral("dblkcbbKas"));
    dblkcbbKas->setMinimumContentsLength(16);
    // The width follows the 16 characters set above and not the longest account name, so a long
    // name cannot push the strip wider.
    dblkcbbKas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    saldoBox->addWidget(dblkcbbKas);
    dates->insertWidget(dates->count() - 1, grpSaldo);

    // The period tree beside the rows.
    ui::periodTreeBeside(grd1, &tv1, 160);
    PeriodTreeName = QStringLiteral("tv1");
    grd1->setSelectionMode(QAbstractItemView::SingleSelection);

    tsHutang = new QWidget(PageControl1);
    tsHutang->setObjectName(QStringLiteral("tsHutang"));
    pcHutang = monitorPage(tsHutang, QStringLiteral("pcHutang"), &tsHutangTempo, QStringLiteral("Hutang Jatuh Tempo"),
                           QStringLiteral("Riwayat Pembayaran"));
    PageControl1->addTab(tsHutang, QStringLiteral("Monitoring  Hutang Suplier"));
    tsPiutang = new QWidget(PageControl1);
    tsPiutang->setObjectName(QStringLiteral("tsPiutang"));
    pcPiutang = monitorPage(tsPiutang, QStringLiteral("pcPiutang"), &tsPiutangTempo, QStringLiteral("Piutang Jatuh Tempo"),
                            QStringLiteral("Riwayat Pelunasan"));
    PageControl1->addTab(tsPiutang, QStringLiteral("Monitoring Piutang  Pelanggan"));

    // The cash book is written by the cash forms only: no add, edit or delete here.
    for (QWidget *w : std::initializer_list<QWidget *>{btnTambah, btnEdit, btnHapus})
        w->hide();
    for (QAction *a : {Tambah, Edit, Hapus, Detail})
        a->setVisible(false);
    MenuJurnal = new QAction(QStringLiteral("&Menu Jurnal"), pm1);
    MenuJurnal->setObjectName(QStringLiteral("MenuJurnal"));
    // insertAction puts the entry in front of Refresh, while Print is appended at the end of the
    // menu.
    pm1->insertAction(Refresh, MenuJurnal);
    Print = pm1->addAction(QStringLiteral("Print"));
    Print->setObjectName(QStringLiteral("Print"));

    connect(MenuJurnal, &QAction::triggered, this, &TfrmMasterKas::MenuJurnalClick);
    connect(Print, &QAction::triggered, this, &TfrmMasterKas::PrintClick);
    connect(tv1, &QTreeWidget::itemClicked, this, &TfrmMasterKas::tv1Click);
    // This signal also fires when code changes the index, not only on a user's choice, which is
    // why FormShow blocks it while it fills the box. The balance row is looked up first because
    // openList lists with the statement built from it.
    connect(dblkcbbKas, &QComboBox::currentIndexChanged, this, [this] {
        dblkcbbKasClick();
        openList();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmMasterKas::PageControl1Change);
}

// Sets up what the first listing depends on, in order: the period, the accounts, the balance row
// with its statement, and then the list itself.
void TfrmMasterKas::FormShow()
{
    ui::resetPeriodPicker(tv1, dtpTanggal1, dtpTanggal2);
    {
        // Clearing the box, adding the first account and setting the index could each emit
        // currentIndexChanged and so start a lookup and a listing on a half-filled box. The
        // blocker ends with this scope, and the explicit calls below do the work once.
        const QSignalBlocker block(dblkcbbKas);
        dblkcbbKas->clear();
        if (TDMInventory *dm = TDMInventory::instance()) {
            try {
                // The accounts are read before the first one is added, so an error raised by the
                // read leaves the box empty. The form still opens then, with index -1, no account
                // and balance id 0.
                for (const ledger::Account &a : ledger::cashBankAccounts(*dm, QStringLiteral("Kas")))
                    dblkcbbKas->addItem(a.name, a.id);
            } catch (const schema::DbError &e) {
                seams::error(e.message());
            }
        }
        dblkcbbKas->setCurrentIndex(dblkcbbKas->count() > 0 ? 0 : -1);
    }
    // Has to run before openList, since it is what puts the statement for the chosen account into
    // BaseSql.
    dblkcbbKasClick();
    pnl6->setVisible(isDated());
    pnlSaldo->setVisible(isDated());
    openList();
}

// Turns the chosen account into a balance row and rebuilds the base statement from it. It does not
// open the list; callers follow it with openList.
void TfrmMasterKas::dblkcbbKasClick()
{
    // Cleared before the lookup, so an account without a balance row, or a failed read, cannot
    // keep the id of the account chosen before.
    m_idsaldo = 0;
    std::optional<journals::CashBalance> b;
    TDMInventory *dm = TDMInventory::instance();
    // 0 stands for no account: it results from an empty box as well as from item data that is not
    // a number, and the lookup below is then skipped.
    const int account = dblkcbbKas->currentIndex() >= 0 ? dblkcbbKas->currentData().toInt() : 0;
    if (dm && account) {
        try {
            b = journals::balanceRow(*dm, account);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    // Without a row the id stays 0 and the balance box shows a zero amount.
    if (b)
        m_idsaldo = b->idsaldo;
    // The shop's balance of the account, whatever period is listed.
    edtSaldo->setText((b ? b->saldo : Money()).toDisplay(2));
    // Built even when the id is 0, so that BaseSql is replaced in that case too and the rows of
    // the former account do not stay listed.
    const BoundStatement list = journals::cashListStatement(journals::Twin::Shop, m_idsaldo);
    BaseSql = list.sql;
    BaseValues = list.values;
    ShownTables = journals::cashListTables(journals::Twin::Shop);
}

void TfrmMasterKas::openList()
{
    // Starts from BaseSql on each call and leaves it unchanged, so repeated calls do not pile up
    // sort clauses.
    CurrentSql = BaseSql + journals::cashListOrder();
    CurrentValues = BaseValues;
    OpenList();
}

void TfrmMasterKas::RefreshClick() { openList(); }

void TfrmMasterKas::rb1Click()
{
    // The pickers are set before the list is opened, because the list covers the dates they hold.
    ui::pickToday(dtpTanggal1, dtpTanggal2);
    openList();
}

void TfrmMasterKas::tv1Click(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // The node sets the period first. The balance is then read again, so the figure shown is as
    // fresh as the rows listed after it.
    ChoosePeriodNode(node);
    dblkcbbKasClick();
    openList();
}

void TfrmMasterKas::qryMasterAfterOpen()
{
    ui::showColumns(grd1, qryMaster, journals::cashListColumns());
    // The column is found by its name, so it may move within the statement without a change here.
    ui::fitColumns(grd1, qryMaster->record().indexOf(QStringLiteral("keterangan")));
}

void TfrmMasterKas::FormActivate()
{
    // The base handler runs first, and the colours of this form's own widgets are set after it.
    TfrmMaster::FormActivate();
    ui::setSelectionColor(grd1, ColorSelect);
    const Settings s;
    // An invalid QColor is the default, so a colour that was not set in the settings arrives as
    // invalid and not as black.
    ui::fillBackground(pnlSaldo, s.color(keys::PanelMaster, QColor()));
    ui::fillBackground(grpSaldo, s.color(keys::PanelDetail, QColor()));
    const QColor font = s.color(keys::FontPanel, QColor());
    for (QWidget *w : std::initializer_list<QWidget *>{rbKas, rbBank, grpSaldo})
        ui::setColorRole(w, QPalette::WindowText, font);
    // Set on each activation, since several lists share this one field and the colour chooser has
    // to act on the list in front.
    if (TfrmInventory *mainWindow = TfrmInventory::instance())
        mainWindow->ActiveListCode = ListCode;
}

void TfrmMasterKas::MenuJurnalClick()
{
    std::unique_ptr<TfrmMenuJurnal> menu;
    {
        // The wait cursor covers only the building of the menu. It is gone before the modal loop
        // starts, and the menu pointer is declared outside the block so that the menu outlives it.
        const ui::WaitCursor wait;
        menu = std::make_unique<TfrmMenuJurnal>();
        // The cash buttons open the cash forms in the admin-shop setting.
        menu->setMenuMode(1);
    }
    openers::runModal(menu.get());
}

void TfrmMasterKas::PrintClick()
{
    // The lambda below holds these three locals by reference, so it can only be used while this
    // method is still running.
    const QString account = dblkcbbKas->currentText();
    const QDate from = dtpTanggal1->date();
    const QDate to = dtpTanggal2->date();
    TfrmPreview::previewBuilt([&]() -> std::optional<reports::Report> {
        // The report is built from the model behind the grid, so it prints the rows of the current
        // listing and runs no statement of its own.
        return journals::cashListReport(reports::ReportData::fromModel(*qryMaster), account, from, to);
    });
}

// Puts a Monitor on the page unless one is there already; the page's own children are the record
// of that, so no flag is needed.
template <class Monitor>
void TfrmMasterKas::dock(QWidget *page)
{
    // Docked once; the page keeps it while the list is open.
    if (page->findChild<Monitor *>())
        return;
    const ui::WaitCursor wait;
    // The page becomes the monitor's parent and deletes it with itself. The layout used is the one
    // monitorPage gave the page.
    page->layout()->addWidget(new Monitor(page));
}

void TfrmMasterKas::PageControl1Change(int index)
{
    // The widget is null for index -1, when no page is current; neither monitor matches then and
    // both panels are hidden.
    QWidget *page = PageControl1->widget(index);
    if (page == tsHutang)
        dock<TfrmBeliTempo>(tsHutangTempo);
    else if (page == tsPiutang)
        dock<TfrmJualTempo>(tsPiutangTempo);
    // The dates and the balance belong to the cash-book page alone, so they are hidden while a
    // monitor is in front and return with that page if the list is dated.
    for (QWidget *panel : std::initializer_list<QWidget *>{pnl6, pnlSaldo})
        panel->setVisible(page == TabSheet1 && isDated());
}
