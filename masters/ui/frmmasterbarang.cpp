/*
 * Runs the item list: a group grid with the stock of the current item on the left, and the item
 * grid with its filters and popup menu on the right. A filter builds a statement and gives it to
 * showRows, which keeps it as the current one and opens it, so a refresh repeats the same rows.
 * Filling the group grid selects its first row, and that row change in turn lists the group's
 * items. qryMasterAfterOpen then arranges the columns, shows the count and reloads the stock. Many
 * methods take the item id from the first column, so every list statement must deliver it there.
 */
#include "masters/ui/frmmasterbarang.h"

#include "masters/core/itemupload.h"
#include "masters/core/pricelabels.h"
#include "masters/ui/frmabjad.h"
#include "masters/ui/frmcaribrgstok.h"
#include "masters/ui/frmcekseri.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "masters/ui/frmtambahmastersupplier2.h"
#include "masters/ui/frmtambahvarianbarang.h"
#include "masters/ui/frmtanggal.h"
#include "shell/ui/formwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/savepath.h"
#include "shell/core/waitcursor.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QRadioButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Names the widget and returns it with its own type. FormActivate and others find widgets by such
// names, so a renamed one is no longer found.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The captions are set before the index, which refers to them. An index of -1 starts the group
// with nothing chosen.
TRadioGroup *radio(QWidget *parent, const char *name, const QString &title, const QStringList &items, int index)
{
    auto *r = named(new TRadioGroup(title, parent), name);
    r->setItems(items);
    r->setItemIndex(index);
    return r;
}

// The grid's columns: field and title ("upper|lower" titles put on two lines).
const QList<QPair<QString, QString>> &itemColumns()
{
    // The order here is the order on screen, whatever order the query has. A line break in a title
    // splits the header into two lines, and clipboardText turns it into a bar.
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("kode"), QStringLiteral("Barcode")},
        {QStringLiteral("namabarang"), QStringLiteral("Nama Barang atau Jasa")},
        {QStringLiteral("hpokok"), QStringLiteral("Harga Pembelian\nHrg Beli Terakhir")},
        {QStringLiteral("hbeli"), QStringLiteral("Harga Pembelian\nHarga Rata-Rata")},
        {QStringLiteral("hjual"), QStringLiteral("Harga Jual\n Hrg Umum")},
        {QStringLiteral("hjualplga"), QStringLiteral("Harga Jual\nHrg Grosir")},
        {QStringLiteral("hjualplgb"), QStringLiteral("Harga Jual\nHrg Sales")},
        {QStringLiteral("non_cukai_ppn"), QStringLiteral("Pajak")},
        {QStringLiteral("kemasan_qty_total"), QStringLiteral("Stok")},
        {QStringLiteral("noseri"), QStringLiteral("No Seri")},
    };
    return columns;
}

// A modal dialog of the list: `prepare` fills it and says whether it is shown.
template <typename Dialog, typename Prepare>
void runDialog(Prepare prepare)
{
    // The dialog lives on the stack and is destroyed on return, shown or not, so nothing may keep
    // a pointer to it afterwards.
    Dialog dialog;
    if (prepare(dialog))
        openers::runModal(&dialog);
}

} // namespace

// Items no longer sold are drawn on a pale green-grey (16120039 in the original's colour
// numbers, blue-green-red); the serial flag is a check box.
class TfrmMasterBarang::RowDelegate final : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

    // Where the flags stand in the rows of the open list (-1: not there); set at every open.
    void setColumns(const QSqlRecord &columns)
    {
        // The positions belong to one query only; another list may have its fields elsewhere or
        // lack them, in which case indexOf gives -1.
        m_suspend = columns.indexOf(QStringLiteral("suspend"));
        m_noseri = columns.indexOf(QStringLiteral("noseri"));
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, so it must come first; the changes below
        // would otherwise be overwritten.
        ui::GridCellDelegate::initStyleOption(option, index);
        // Only the two flags are read: every cell drawn or measured passes here.
        if (m_suspend >= 0 && index.siblingAtColumn(m_suspend).data().toBool())
            option->backgroundBrush = QColor(0xE7, 0xF8, 0xF5);
        // With the flag missing m_noseri is -1, which no valid cell's column equals. The text is
        // cleared so that the raw value is not drawn beside the check box.
        if (index.column() == m_noseri) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = index.data().toBool() ? Qt::Checked : Qt::Unchecked;
            option->text.clear();
        }
    }

private:
    int m_suspend = -1;
    int m_noseri = -1;
};

// Rebuilds the layout of the base form around its grid, then refills its popup menu, and connects
// the signals last, when the widgets and selection models they need exist.
TfrmMasterBarang::TfrmMasterBarang(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmMasterBarang"));
    setWindowTitle(QStringLiteral("Barang"));
    PageControl1->setTabText(0, QStringLiteral("Data Barang "));
    // The stock windows these tabs host belong to the stock control: a tab whose window is
    // registered hosts it, the others stay as placeholders. A hosted window exists once for
    // the program, whichever item list shows it, except a window the list keeps for itself.
    const struct {
        const char *tab;
        const char *window;
        bool own;
    } hosted[] = {{"TabGrouping", "TfrmGroupingStok", true},
                  {"TabMonitoring", "TfrmLapGridPersediaan", false},
                  {"TabSeri", "TfrmBeliKategoriSeriStok", false}};
    for (const auto &h : hosted) {
        auto *page = named(new QWidget, h.tab);
        // The tabs are added without titles and get them by index further down, so the order of
        // the table above and the titles for tabs 1 to 3 must match.
        const int i = PageControl1->addTab(page, QString());
        const QString window = h.window ? QString::fromLatin1(h.window) : QString();
        PageControl1->setTabEnabled(i, !window.isEmpty() && windows::isRegistered(window));
        if (window.isEmpty())
            continue;
        // The page stays empty until its tab is first shown, so opening the list does not create
        // the hosted windows.
        new QVBoxLayout(page);
        connect(PageControl1, &QTabWidget::currentChanged, page, [page, window, own = h.own, this](int current) {
            if (PageControl1->widget(current) != page)
                return;
            if (own) {
                // An empty layout means that the window was not created yet. If creating it fails,
                // the layout stays empty and the next showing of the tab tries again.
                if (page->layout()->isEmpty()) {
                    if (QWidget *w = windows::create(window, page)) {
                        page->layout()->addWidget(w);
                        w->show();
                    }
                }
                return;
            }
            // The static table is shared by all item lists of the program. The pointer turns null
            // when the window is destroyed, for example together with the page that held it, and
            // the next showing creates a new one.
            static QHash<QString, QPointer<QWidget>> sharedWindows;
            QPointer<QWidget> &shared = sharedWindows[window];
            if (!shared)
                shared = windows::create(window, nullptr);
            if (!shared)
                return;
            // This takes the window away from whichever list showed it last. A change of parent
            // hides a widget, so show() is needed each time.
            shared->setParent(page, Qt::Widget);
            page->layout()->addWidget(shared);
            shared->show();
        });
    }
    PageControl1->setTabText(1, QStringLiteral("Grouping"));
    PageControl1->setTabText(2, QStringLiteral("Monitoring Persediaan"));
    PageControl1->setTabText(3, QStringLiteral("Stok Barang No Seri"));

    // Take the base grid out of its tab and put the group and item panels around it.
    auto *tabLayout = static_cast<QVBoxLayout *>(TabSheet1->layout());
    // The cast above relies on the base form giving TabSheet1 a QVBoxLayout. Removing the panel
    // from the layout does not change its parent; setParent further down moves it into the item
    // panel.
    tabLayout->removeWidget(pnl1Master);
    auto *splitter = named(new QSplitter(Qt::Horizontal, TabSheet1), "Splitter1");
    tabLayout->addWidget(splitter);

    auto *groupPanel = named(new QWidget(splitter), "pnlGroup");
    auto *groupBox = new QVBoxLayout(groupPanel);
    groupBox->setContentsMargins(0, 0, 0, 0);
    rg3 = radio(groupPanel, "rg3", QString(), itemlist::groupKindCaptions(), int(itemlist::GroupKind::Kategori));
    edtCari = named(new QLineEdit(groupPanel), "edtCari");
    edtCari->setPlaceholderText(QStringLiteral("Pencarian Kategori atau Supplier"));
    qryGroup = named(new QSqlQueryModel(this), "qryGroup");
    MDBGrid2 = ui::rowGrid(groupPanel, "MDBGrid2", qryGroup);
    MDBGrid2->horizontalHeader()->setSectionsClickable(true);
    auto *groupMenu = ui::popupMenu(this, MDBGrid2, "pmGroup");
    auto *promoSupplier = ui::menuItem(groupMenu, "PromosiSupplier", QStringLiteral("Promosi Supplier"));
    // The enabled state is worked out each time the menu opens, since the user can change the kind
    // of group in between.
    connect(groupMenu, &QMenu::aboutToShow, this,
            [this, promoSupplier] { promoSupplier->setEnabled(groupKind() == itemlist::GroupKind::Supplier); });
    groupBox->addWidget(rg3);
    groupBox->addWidget(MDBGrid2, 1);
    groupBox->addWidget(edtCari);

    auto *itemPanel = named(new QWidget(splitter), "pnlBarang");
    auto *itemBox = new QVBoxLayout(itemPanel);
    itemBox->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout;
    edtkode = named(new TSadrimoEdit(itemPanel), "edtkode");
    edtkode->setPlaceholderText(QStringLiteral("Barcode"));
    edtNama = named(new TSadrimoEdit(itemPanel), "edtNama");
    edtNama->setPlaceholderText(QStringLiteral("Nama Barang atau Jasa"));
    // Index -1 leaves no day chosen, so the list does not open under a day filter.
    rg1 = radio(itemPanel, "rg1", QStringLiteral("Barang"), itemlist::dayCaptions(), -1);
    rg1->setColumns(3);
    searchRow->addWidget(edtkode, 1);
    searchRow->addWidget(edtNama, 2);
    searchRow->addWidget(rg1, 2);
    itemBox->addLayout(searchRow);

    PageControl2 = named(new QTabWidget(itemPanel), "PageControl2");
    auto *groupingPage = named(new QWidget, "TabGroupingBarang");
    auto *groupingRow = new QHBoxLayout(groupingPage);
    rg2 = radio(groupingPage, "rg2", QString(), itemlist::groupingCaptions(), 0);
    rg2->setColumns(3);
    rg5 = radio(groupingPage, "rg5", QStringLiteral("Barang && Jasa"), itemlist::stateCaptions(), 0);
    groupingRow->addWidget(rg2, 3);
    groupingRow->addWidget(rg5, 1);
    PageControl2->addTab(groupingPage, QStringLiteral("Grouping"));
    auto *pricePage = named(new QWidget, "TabFilterHarga");
    rg4 = radio(pricePage, "rg4", QString(), itemlist::priceFilterCaptions(), -1);
    rg4->setColumns(3);
    (new QVBoxLayout(pricePage))->addWidget(rg4);
    PageControl2->addTab(pricePage, QStringLiteral("Filter Harga"));
    auto *letterPage = named(new QWidget, "TabAbjad");
    frmAbjad = new TfrmAbjad(letterPage);
    frmAbjad->Target = this;
    (new QVBoxLayout(letterPage))->addWidget(frmAbjad);
    PageControl2->addTab(letterPage, QStringLiteral("Filter A - Z"));
    auto *promoPage = named(new QWidget, "TabPromosi");
    auto *promoRow = new QHBoxLayout(promoPage);
    btnPromoPerBarang = named(new QPushButton(QStringLiteral("Promo Per Barang"), promoPage), "btnPromoPerBarang");
    btnPromoMulti = named(new QPushButton(QStringLiteral("Promo Multi Barang && Supplier"), promoPage), "btnPromoMulti");
    btnPointNota = named(new QPushButton(QStringLiteral("Point Nota Belanja"), promoPage), "btnPointNota");
    for (QPushButton *b : {btnPromoPerBarang, btnPromoMulti, btnPointNota})
        promoRow->addWidget(b);
    promoRow->addStretch();
    PageControl2->addTab(promoPage, QStringLiteral("Setting Promosi"));
    PageControl2->setMaximumHeight(190);
    itemBox->addWidget(PageControl2);

    pnl1Master->setParent(itemPanel);
    itemBox->addWidget(pnl1Master, 1);
    lblJmlItem = named(new QLabel(itemPanel), "lblJmlItem");
    itemBox->addWidget(lblJmlItem);

    // The stock of the current item and its two commands sit under the group grid: below the
    // item grid they would leave it a row or two on a 768-line screen.
    auto *bottom = new QVBoxLayout;
    MDBGrid1 = named(new QTableWidget(0, 3, groupPanel), "MDBGrid1");
    MDBGrid1->setHorizontalHeaderLabels({QStringLiteral("LOKASI BARANG"), QStringLiteral("STOK"), QStringLiteral("SATUAN")});
    MDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MDBGrid1->verticalHeader()->setVisible(false);
    MDBGrid1->setMaximumHeight(110);
    // Three columns in the narrow panel: the location takes what the stock and unit leave.
    MDBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    MDBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    MDBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ui::keepTitlesWhole(MDBGrid1);
    btnHargaBerubah = named(new QPushButton(QStringLiteral("Harga Jual Berubah"), groupPanel), "btnHargaBerubah");
    btnKirimLabel = named(new QPushButton(QStringLiteral("Kirim ke cetak Label Harga"), groupPanel), "btnKirimLabel");
    bottom->addWidget(MDBGrid1, 1);
    bottom->addWidget(btnHargaBerubah);
    bottom->addWidget(btnKirimLabel);
    groupBox->addLayout(bottom);
    // Only the item panel has a stretch factor, so it takes the width gained when the window
    // grows. The start sizes of 2 and 11 are shares: on 1024 dots the groups get about 2/13, some
    // 157, as far as minimum widths allow.
    splitter->setStretchFactor(1, 4);
    // The groups a sixth of the width at most: on a 1024-dot screen the items need the rest.
    splitter->setSizes({2, 11});
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);

    // The view does not take ownership of a delegate, so the grid is made its parent to have it
    // deleted with the grid.
    m_rowDelegate = new RowDelegate(grd1);
    grd1->setItemDelegate(m_rowDelegate);
    // Leads to eventFilter, which refits the columns when the view changes size.
    grd1->viewport()->installEventFilter(this);

    // Popup of the item grid, in its order.
    Tambah->setText(QStringLiteral("&Tambah Baru "));
    Detail->setVisible(false);
    // The actions are copied into a list first, because removing them changes the menu being
    // walked. removeAction does not delete them, so the base form's own actions can be put back
    // below in the new order.
    const QList<QAction *> base = pm1->actions();
    for (QAction *a : base)
        pm1->removeAction(a);
    const auto item = [this](const char *name, const QString &text) { return ui::menuItem(pm1, name, text); };
    pm1->addAction(Tambah);
    pm1->addAction(Edit);
    pm1->addSeparator();
    TambahVarian = item("TambahVarian", QStringLiteral("Tambah Varian Barang"));
    pm1->addAction(Hapus);
    pm1->addAction(Refresh);
    pm1->addSeparator();
    PrintLabel = item("PrintLabel", QStringLiteral("Print Label Harga"));
    mniKartuStok = item("mniKartuStok", QStringLiteral("Kartu Stok"));
    // The stock card is opened by its registered name, so the entry is usable only when that
    // window is registered.
    mniKartuStok->setEnabled(windows::isRegistered(QStringLiteral("TfrmPrintJual2")));
    pm1->addSeparator();
    Aktif = item("Aktif", QStringLiteral("Aktif"));
    konsi = item("konsi", QStringLiteral("konsi"));
    seri = item("seri", QStringLiteral("seri"));
    pm1->addSeparator();
    PilihSemua = item("PilihSemua", QStringLiteral("Pilih Semua"));
    CopyToClipboard = item("CopyToClipboard", QStringLiteral("Copy To Clipboard"));
    CekNoSeri = item("CekNoSeri", QStringLiteral("Cek No Seri"));
    pm1->addAction(Detail);
    pm1->addAction(Export);
    // Reached by its key only (Ctrl+Shift+O on the grid): the sends to the online database.
    SettingAwal = pm1->addMenu(QStringLiteral("Setting Awal"));
    SettingAwal->setObjectName(QStringLiteral("SettingAwal"));
    SettingAwal->menuAction()->setVisible(false);
    TransferBarang = ui::menuItem(SettingAwal, "TransferBarang", QStringLiteral("Transfer Master Barang Local  >> Online"));
    TransferHarga = ui::menuItem(SettingAwal, "TransferHarga", QStringLiteral("Transfer Harga Varian Local >> Online"));
    UpdateSupKat = ui::menuItem(SettingAwal, "UpdateSupKat", QStringLiteral("Update Suplier && Kategori"));
    auto *settingKey = new QAction(grd1);
    settingKey->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    // The key works only while the grid itself has the focus, not anywhere in the window.
    settingKey->setShortcutContext(Qt::WidgetShortcut);
    grd1->addAction(settingKey);
    connect(settingKey, &QAction::triggered, this, [this] { SettingAwal->popup(grd1->mapToGlobal(QPoint(0, 0))); });

    connect(pm1, &QMenu::aboutToShow, this, &TfrmMasterBarang::popupShowing);
    connect(TambahVarian, &QAction::triggered, this, &TfrmMasterBarang::TambahVarianClick);
    connect(PrintLabel, &QAction::triggered, this, &TfrmMasterBarang::PrintClick);
    connect(mniKartuStok, &QAction::triggered, this, &TfrmMasterBarang::mniKartuStokClick);
    connect(Aktif, &QAction::triggered, this, &TfrmMasterBarang::AktifClick);
    connect(konsi, &QAction::triggered, this, &TfrmMasterBarang::konsiClick);
    connect(seri, &QAction::triggered, this, &TfrmMasterBarang::seriClick);
    connect(PilihSemua, &QAction::triggered, this, &TfrmMasterBarang::PilihSemuaClick);
    connect(CopyToClipboard, &QAction::triggered, this, &TfrmMasterBarang::CopyToClipboardClick);
    connect(CekNoSeri, &QAction::triggered, this, &TfrmMasterBarang::CekNoSeriClick);
    connect(TransferBarang, &QAction::triggered, this, &TfrmMasterBarang::TransferBarangClick);
    connect(TransferHarga, &QAction::triggered, this, &TfrmMasterBarang::TransferHargaClick);
    connect(UpdateSupKat, &QAction::triggered, this, &TfrmMasterBarang::UpdateSupKatClick);

    connect(rg3, &TRadioGroup::itemClicked, this, &TfrmMasterBarang::rg3Click);
    connect(edtCari, &QLineEdit::textChanged, this, &TfrmMasterBarang::edtCariChange);
    connect(MDBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmMasterBarang::MDBGrid2TitleClick);
    connect(MDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmMasterBarang::groupRowChanged);
    // The group grid is narrow, so the full text of the pressed row's second column is offered as
    // its tooltip.
    connect(MDBGrid2, &QTableView::pressed, this, [this](const QModelIndex &i) {
        MDBGrid2->setToolTip(qryGroup->index(i.row(), 1).data().toString());
    });
    connect(rg2, &TRadioGroup::itemClicked, this, &TfrmMasterBarang::rg2Click);
    connect(rg4, &TRadioGroup::itemClicked, this, &TfrmMasterBarang::rg4Click);
    connect(rg1, &TRadioGroup::itemClicked, this, &TfrmMasterBarang::rg1Click);
    connect(edtkode, &QLineEdit::returnPressed, this, &TfrmMasterBarang::edtkodeEnter);
    connect(edtNama, &QLineEdit::returnPressed, this, &TfrmMasterBarang::edtNamaEnter);
    // The stock table follows every change of the current row; m_noStockRefresh holds this back
    // during bulk work.
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmMasterBarang::refreshStock);
    connect(btnKirimLabel, &QPushButton::clicked, this, &TfrmMasterBarang::btnKirimLabelClick);
    connect(btnHargaBerubah, &QPushButton::clicked, this, &TfrmMasterBarang::btnHargaBerubahClick);
    // This button opens the normal edit dialog of the current item.
    connect(btnPromoPerBarang, &QPushButton::clicked, this, &TfrmMasterBarang::EditClick);
    connect(btnPromoMulti, &QPushButton::clicked, this, &TfrmMasterBarang::btnPromoMultiClick);
    connect(btnPointNota, &QPushButton::clicked, this, &TfrmMasterBarang::btnPointNotaClick);
}

// With nothing chosen the index is -1, which is raised to 0, the first state. The cast needs the
// captions in the same order as the enumerators; the same goes for the two methods below.
itemlist::State TfrmMasterBarang::state() const { return itemlist::State(std::max(0, rg5->itemIndex())); }

itemlist::GroupKind TfrmMasterBarang::groupKind() const { return itemlist::GroupKind(std::max(0, rg3->itemIndex())); }

itemlist::Grouping TfrmMasterBarang::groupingChoice() const { return itemlist::Grouping(std::max(0, rg2->itemIndex())); }

void TfrmMasterBarang::FormShow()
{
    pnl6->setVisible(true);
    // The first category by name opens the list through the group-row selection.
    rg3Click();
}

void TfrmMasterBarang::FormActivate()
{
    TfrmMaster::FormActivate();
    // An invalid colour is the default handed to the settings, for when none is stored.
    const QColor panel = Settings().color(keys::PanelBarang, QColor());
    for (QWidget *w : std::initializer_list<QWidget *>{findChild<QWidget *>(QStringLiteral("pnlGroup")), rg3})
        ui::setColorRole(w, QPalette::Window, panel);
    for (QHeaderView *h : {MDBGrid1->horizontalHeader(), MDBGrid2->horizontalHeader()})
        ui::setColorRole(h, QPalette::Button, ColorGrid);
    // The main window may not exist, so it is asked for first; it then knows that this list is the
    // active one.
    if (TfrmInventory *main = TfrmInventory::instance())
        main->ActiveListCode = 6;
}

// --- Group grid -------------------------------------------------------------------------------

void TfrmMasterBarang::rg3Click()
{
    // Text already typed in edtCari stays in force when the kind of group changes, because
    // edtCariChange reads both.
    edtCariChange();
}

void TfrmMasterBarang::edtCariChange()
{
    // Runs on every change of the search text. Each run reopens the groups and, through the row
    // selected below, the items too.
    const itemlist::GroupTable t = itemlist::groupTable(groupKind());
    ui::openModel(qryGroup, itemlist::groupRows(groupKind(), edtCari->text()));
    ui::showColumns(MDBGrid2, qryGroup, {{t.nameColumn, t.title}});
    // Selecting the first row fires groupRowChanged, which lists its items. When no group matches,
    // no row is selected and the item list stays as it is.
    if (qryGroup->rowCount() > 0)
        MDBGrid2->setCurrentIndex(qryGroup->index(0, qryGroup->record().indexOf(t.nameColumn)));
}

void TfrmMasterBarang::MDBGrid2TitleClick(int column)
{
    // There is one direction for all columns, and each title click reverses it, also when the
    // click is on another column than before.
    m_groupDescending = !m_groupDescending;
    // The field name is read before the model is reopened, from the query whose title was clicked.
    const QString field = qryGroup->record().fieldName(column);
    const itemlist::GroupTable t = itemlist::groupTable(groupKind());
    ui::openModel(qryGroup, itemlist::groupRowsOrdered(groupKind(), field, m_groupDescending));
    ui::showColumns(MDBGrid2, qryGroup, {{t.nameColumn, t.title}});
    if (qryGroup->rowCount() > 0)
        MDBGrid2->setCurrentIndex(qryGroup->index(0, std::max(0, column)));
}

QVariant TfrmMasterBarang::groupId() const
{
    // Column 0 of the group query must be the group's id. Without a current row the result is an
    // invalid variant, which the callers test for.
    const QModelIndex i = MDBGrid2->currentIndex();
    return i.isValid() ? qryGroup->index(i.row(), 0).data() : QVariant();
}

void TfrmMasterBarang::groupRowChanged()
{
    // The test is for a missing row, not for the value, so an id of 0 still opens a list.
    const QVariant id = groupId();
    if (!id.isValid())
        return;
    // The group row's list becomes the current statement, so that a refresh or a change
    // another window commits shows the same rows again.
    showRows(itemlist::groupSelection(groupingChoice(), state(), groupKind(), id));
}

void TfrmMasterBarang::RefreshClick() { OpenList(); }

// --- Item grid ---------------------------------------------------------------------------------

void TfrmMasterBarang::showRows(const BoundStatement &statement)
{
    // Empties the mode that showPriceChanges sets, so that this list is no longer bound to a
    // period of dates.
    ListMode.clear();
    CurrentSql = statement.sql;
    CurrentValues = statement.values;
    // Only the first list opened becomes the base statement here; later lists leave it alone, and
    // grd1TitleClick replaces it when the user sorts.
    if (BaseSql.isEmpty()) {
        BaseSql = statement.sql;
        BaseValues = statement.values;
    }
    OpenMasterQuery();
}

// Lists the chosen grouping over all groups; the current group row plays no part until it changes
// or a title is clicked.
void TfrmMasterBarang::rg2Click() { showRows(itemlist::grouping(groupingChoice(), state())); }

void TfrmMasterBarang::rg4Click()
{
    // Without a choice the index is -1, which is no price filter, so the list is left alone. The
    // captions must be in the order of the PriceFilter enumerators.
    if (rg4->itemIndex() >= 0)
        showRows(itemlist::priceFilter(itemlist::PriceFilter(rg4->itemIndex())));
}

void TfrmMasterBarang::rg1Click()
{
    if (rg1->itemIndex() < 0)
        return;
    // The date box and the filter take today from the same clock, so they agree.
    dtpTanggal1->setDate(seams::clock().today());
    showRows(itemlist::dayFilter(itemlist::Day(rg1->itemIndex()), state(), seams::clock().today()));
}

// The search covers the state chosen in rg5 but not the current group.
void TfrmMasterBarang::edtkodeEnter() { showRows(itemlist::search(itemlist::SearchField::Kode, edtkode->text(), state())); }

void TfrmMasterBarang::edtNamaEnter() { showRows(itemlist::search(itemlist::SearchField::Nama, edtNama->text(), state())); }

void TfrmMasterBarang::showStartingWith(QChar letter) { showRows(itemlist::startingWith(letter)); }

void TfrmMasterBarang::showPriceChanges(const QDate &day)
{
    // Both date boxes and the three Cur fields are set to the one day, so the period is that
    // single day. The statement is stored here and not through showRows, which would clear
    // ListMode and open the list without its dates.
    rb1->setChecked(true);
    dtpTanggal1->setDate(day);
    dtpTanggal2->setDate(day);
    CurYear = day.year();
    CurMonth = day.month();
    CurDay = day.day();
    const BoundStatement s = itemlist::priceChanges();
    CurrentSql = s.sql;
    CurrentValues = s.values;
    // A refresh keeps the period of the dates.
    ListMode = QStringLiteral("Tanggal");
    OpenMasterQueryByDate();
}

void TfrmMasterBarang::grd1TitleClick(int column)
{
    // The sort runs over the group row's list of the current grouping.
    const QVariant id = groupId();
    const BoundStatement s = id.isValid() ? itemlist::groupSelection(groupingChoice(), state(), groupKind(), id)
                                          : itemlist::grouping(groupingChoice(), state());
    // The base statement is renewed at each title click, so the base form sorts the list of the
    // group chosen now, not the one that was opened first. A search or filter on screen gives way
    // to that list.
    BaseSql = s.sql;
    BaseValues = s.values;
    TfrmMaster::grd1TitleClick(column);
}

void TfrmMasterBarang::fitItemColumns()
{
    // A resize may arrive when there is no query to read columns from.
    if (qryMaster)
        ui::fitColumns(grd1, qryMaster->record().indexOf(QStringLiteral("namabarang")));
}

bool TfrmMasterBarang::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's view, not the grid: the view has its new size when told of it.
    if (watched == grd1->viewport() && event->type() == QEvent::Resize)
        fitItemColumns();
    // The event is passed on in every case; swallowing it would keep the view from handling its
    // own resize.
    return TfrmMaster::eventFilter(watched, event);
}

void TfrmMasterBarang::qryMasterAfterOpen()
{
    // The delegate must learn the new positions before the rows are drawn, or it would read the
    // flags from the columns of the previous list.
    m_rowDelegate->setColumns(qryMaster->record());
    ui::showColumns(grd1, qryMaster, itemColumns());
    // showColumns keeps the table's order; the grid keeps the list's.
    QHeaderView *header = grd1->horizontalHeader();
    const QSqlRecord rec = qryMaster->record();
    // Works from left to right, so a placed column is not disturbed by later moves. With the
    // fields id, namabarang, kode, the first step moves kode from place 2 to 0, giving kode, id,
    // namabarang; the second moves namabarang from 2 to 1. Fields the query lacks are skipped.
    for (int i = 0; i < itemColumns().size(); ++i) {
        const int c = rec.indexOf(itemColumns().at(i).first);
        if (c >= 0)
            header->moveSection(header->visualIndex(c), i);
    }
    fitItemColumns();
    lblJmlItem->setText(QStringLiteral("Jml Item =") + QString::number(qryMaster->rowCount()));
    // A current row that survived the opening is kept. Otherwise the first row is chosen, in the
    // code column or, if the list has none, in column 0.
    if (qryMaster->rowCount() > 0 && !grd1->currentIndex().isValid())
        grd1->setCurrentIndex(qryMaster->index(0, rec.indexOf(QStringLiteral("kode")) >= 0 ? rec.indexOf(QStringLiteral("kode")) : 0));
    // Called directly because an empty list fires no row change, and the stock of the item shown
    // before would stay on screen.
    refreshStock();
}

QSqlRecord TfrmMasterBarang::currentRecord() const
{
    // Without a current row the record is empty; callers test isEmpty() before they read an id
    // from it.
    const int row = currentRow();
    return row >= 0 ? qryMaster->record(row) : QSqlRecord();
}

void TfrmMasterBarang::refreshStock()
{
    if (m_noStockRefresh)
        return;
    // The table is emptied first, so that neither a missing row nor a database error leaves
    // another item's stock beside the current one.
    MDBGrid1->setRowCount(0);
    const QSqlRecord r = currentRecord();
    TDMInventory *dm = TDMInventory::instance();
    if (r.isEmpty() || !dm)
        return;
    try {
        const QList<itemlist::StockRow> rows = itemlist::stockOf(*dm, r.value(0).toLongLong());
        MDBGrid1->setRowCount(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            MDBGrid1->setItem(i, 0, new QTableWidgetItem(rows.at(i).namagudang));
            // The Indonesian format groups thousands with a point: 1500 is shown as 1.500.
            MDBGrid1->setItem(i, 1, new QTableWidgetItem(QLocale(QLocale::Indonesian).toString(rows.at(i).stok)));
            MDBGrid1->setItem(i, 2, new QTableWidgetItem(rows.at(i).satuan));
        }
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

QList<qint64> TfrmMasterBarang::listedItems() const
{
    // Takes the rows of the list in its order, whether selected or not. The online sends work on
    // exactly these items.
    QList<qint64> ids;
    for (int r = 0; r < qryMaster->rowCount(); ++r)
        ids << qryMaster->index(r, 0).data().toLongLong();
    return ids;
}

// --- Popup -------------------------------------------------------------------------------------

void TfrmMasterBarang::popupShowing()
{
    const QSqlRecord r = currentRecord();
    // Without a current item the commands that need one are greyed; adding a new item stays
    // possible.
    const bool any = !r.isEmpty();
    for (QAction *a : {Aktif, konsi, seri, Edit, Hapus, TambahVarian, CekNoSeri})
        a->setEnabled(any);
    if (!any)
        return;
    const QString jenis = r.value(QStringLiteral("jenis")).toString();
    // The captions are set anew at each opening of the menu, since they depend on the kind of item
    // and on the present value of its flag.
    Aktif->setText(itemflags::suspendCaption(jenis, r.value(QStringLiteral("suspend")).toBool()));
    konsi->setText(itemflags::konsiCaption(jenis, r.value(QStringLiteral("konsi")).toBool()));
    // An empty caption means that the command does not apply to this kind of item.
    konsi->setEnabled(!konsi->text().isEmpty());
    seri->setText(itemflags::noSeriCaption(jenis, r.value(QStringLiteral("noseri")).toBool()));
}

void TfrmMasterBarang::toggle(itemflags::Flag flag)
{
    const QSqlRecord r = currentRecord();
    TDMInventory *dm = TDMInventory::instance();
    if (r.isEmpty() || !dm)
        return;
    const qint64 id = r.value(0).toLongLong();
    // On success the result's id carries the new value of the flag, not a row id; it is read as a
    // bool below.
    const SaveResult result = itemflags::toggle(*dm, ui::contextOf(this).session, id, flag);
    // A technical failure gets the general "not saved" text in front, while a refusal shows its
    // own message alone.
    if (!result.ok()) {
        // The list stays as it was.
        seams::error(result.failed() ? saveFailureText(QStringLiteral("Data gagal diSimpan !"), result.message) : result.message);
        return;
    }
    // The grouping that the new state belongs to, then the item alone.
    const bool on = result.id.toBool();
    // The choices are moved to where the item now belongs: serial flag on gives the NoSeri
    // grouping and off gives JenisBarang, consignment switches only when turned on, and suspend
    // changes the state in rg5 instead.
    if (flag == itemflags::Flag::NoSeri)
        rg2->setItemIndex(int(on ? itemlist::Grouping::NoSeri : itemlist::Grouping::JenisBarang));
    else if (flag == itemflags::Flag::Konsi && on)
        rg2->setItemIndex(int(itemlist::Grouping::Konsinyasi));
    else if (flag == itemflags::Flag::Suspend)
        rg5->setItemIndex(on ? int(itemlist::State::TidakDijual) : int(itemlist::State::MasihDijual));
    // The item is listed by its id alone, so it stays in view even if the earlier list would no
    // longer contain it. This comes last, so it decides what the grid shows.
    showRows(itemlist::singleItem(id));
}

void TfrmMasterBarang::AktifClick() { toggle(itemflags::Flag::Suspend); }

void TfrmMasterBarang::konsiClick() { toggle(itemflags::Flag::Konsi); }

void TfrmMasterBarang::seriClick() { toggle(itemflags::Flag::NoSeri); }

void TfrmMasterBarang::PilihSemuaClick()
{
    const ui::WaitCursor wait;
    // While set, changes of the current row during the selection do not query the stock.
    m_noStockRefresh = true;
    grd1->clearSelection();
    grd1->selectAll();
    m_noStockRefresh = false;
}

QString TfrmMasterBarang::clipboardText() const
{
    // Collects the visible columns in the order on screen, which can differ from the order of the
    // query, so the copied text matches what the user sees.
    QList<int> shown;
    const QHeaderView *header = grd1->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!grd1->isColumnHidden(c))
            shown << c;
    }
    QString text;
    // A two-line title is copied on one line: "Harga Jual" over "Hrg Grosir" becomes "Harga
    // Jual|Hrg Grosir". Each cell, the last one too, is followed by a tab, and each row ends with
    // a carriage return and line feed.
    for (int c : shown)
        text += qryMaster->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('\t');
    text += QStringLiteral("\r\n");
    // Only rows selected over their full width count; with none selected the text holds just the
    // titles.
    for (const QModelIndex &row : grd1->selectionModel()->selectedRows()) {
        for (int c : shown)
            text += qryMaster->index(row.row(), c).data().toString() + QLatin1Char('\t');
        text += QStringLiteral("\r\n");
    }
    return text;
}

void TfrmMasterBarang::CopyToClipboardClick() { QApplication::clipboard()->setText(clipboardText()); }

// --- Dialogs -----------------------------------------------------------------------------------

void TfrmMasterBarang::followItemDialog(TfrmTambahMasterBarang3 &dialog)
{
    // The dialog reports while it is still open, so the list behind it follows each save. The
    // search uses the state chosen at that moment.
    connect(&dialog, &TfrmTambahMasterBarang3::itemListRefresh, this, [this](const QString &text, bool byName) {
        showRows(itemlist::search(byName ? itemlist::SearchField::Nama : itemlist::SearchField::Kode, text, state()));
    });
    // The code check found the typed code: the list shows that item, which "EDIT >>" edits.
    connect(&dialog, &TfrmTambahMasterBarang3::codeFound, this,
            [this](const QString &code) { showRows(itemlist::search(itemlist::SearchField::Kode, code, itemlist::State::Semua)); });
    // EditClick edits the current row, so it depends on codeFound having listed the item first.
    // That search covers all states, as the item found may be one no longer sold.
    connect(&dialog, &TfrmTambahMasterBarang3::editExistingRequested, this, &TfrmMasterBarang::EditClick);
}

void TfrmMasterBarang::TambahClick()
{
    // Each save shows the item just saved; once the dialog closes the list shows every item
    // it added, so that none of them seems lost.
    QList<qint64> added;
    runDialog<TfrmTambahMasterBarang3>([this, &added](TfrmTambahMasterBarang3 &dialog) {
        followItemDialog(dialog);
        // This second connection to the same signal runs after the one made in followItemDialog,
        // as slots run in the order they were connected.
        connect(&dialog, &TfrmTambahMasterBarang3::itemListRefresh, this, [&added, &dialog] {
            // The signal alone does not prove a new item, so the count of saves decides: with 2
            // saves and 1 id noted the current RecordId is added, and a further signal at 2 and 2
            // adds nothing.
            if (dialog.savedCount() > added.size())
                added << dialog.RecordId.toLongLong();
        });
        dialog.OpenForAdd();
        dialog.setWindowTitle(QStringLiteral("Tambah Master Barang & Jasa"));
        // An item added from the consignment grouping starts with chk3 ticked. The box is found by
        // name and skipped when the dialog has none.
        if (groupingChoice() == itemlist::Grouping::Konsinyasi)
            if (auto *chk3 = dialog.findChild<QAbstractButton *>(QStringLiteral("chk3")))
                chk3->setChecked(true);
        if (auto *grp11 = dialog.findChild<QWidget *>(QStringLiteral("grp11")))
            grp11->setVisible(true);
        return true;
    });
    if (!added.isEmpty())
        showRows(itemlist::items(added));
}

void TfrmMasterBarang::EditClick()
{
    const QSqlRecord r = currentRecord();
    if (r.isEmpty())
        return;
    runDialog<TfrmTambahMasterBarang3>([this, &r](TfrmTambahMasterBarang3 &dialog) {
        followItemDialog(dialog);
        dialog.setWindowTitle(QStringLiteral("Edit Master Barang & Jasa "));
        // The dialog is shown only if the item could be opened; a false result ends the command
        // without it.
        return dialog.OpenForEdit(r.value(0).toInt());
    });
}

void TfrmMasterBarang::TambahVarianClick()
{
    const QSqlRecord r = currentRecord();
    if (r.isEmpty())
        return;
    runDialog<TfrmTambahVarianBarang>([&r](TfrmTambahVarianBarang &dialog) {
        dialog.setWindowTitle(QStringLiteral("Tambah Varian Barang"));
        // As with editing, a false result from LoadItem keeps the dialog from being shown.
        return dialog.LoadItem(r.value(0).toInt());
    });
}

void TfrmMasterBarang::CekNoSeriClick()
{
    const QSqlRecord r = currentRecord();
    if (r.isEmpty())
        return;
    runDialog<Tfrmcekseri>([&r](Tfrmcekseri &dialog) {
        dialog.setWindowTitle(r.value(QStringLiteral("namabarang")).toString());
        // The fields must be filled before the dialog runs, because its check and its save read
        // them directly.
        dialog.ItemId = r.value(0).toLongLong();
        dialog.ItemName = r.value(QStringLiteral("namabarang")).toString();
        dialog.ItemCode = r.value(QStringLiteral("kode")).toString();
        // The buying price is taken from hpokok, the last purchase price by its column title, and
        // not from hbeli, the average. New units stored in the dialog get it.
        dialog.BuyPrice = Money::fromVariant(r.value(QStringLiteral("hpokok")));
        dialog.SellPrice = Money::fromVariant(r.value(QStringLiteral("hjual")));
        return true;
    });
}

void TfrmMasterBarang::btnPromoMultiClick()
{
    runDialog<TfrmTambahMasterSupplier2>([](TfrmTambahMasterSupplier2 &dialog) {
        dialog.setWindowTitle(QStringLiteral("Promo Supplier"));
        return true;
    });
}

void TfrmMasterBarang::btnPointNotaClick()
{
    runDialog<TfrmCariBrgStok>([](TfrmCariBrgStok &dialog) {
        dialog.setSearchMode(3);
        // The tabs are recognised by their captions, so these must match the texts given in the
        // constructor of TfrmCariBrgStok. A caption changed there alone would leave the tab
        // visible.
        for (QTabWidget *tabs : dialog.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QLatin1String("PROMO PER BARANG") || tabs->tabText(i) == QLatin1String("PROMO SUPPLIER"))
                    tabs->setTabVisible(i, false);
        return true;
    });
}

void TfrmMasterBarang::btnHapusClick()
{
    // The item's own delete: refused while stock rows or unposted documents name the item.
    DeleteCurrentRow(QStringLiteral("barang"), [this](TDMInventory &dm, const QSqlRecord &row) {
        // The base form picks the row and passes it in; this part supplies only the delete for its
        // id.
        return itemlist::remove(dm, ui::contextOf(this).session, row.value(0).toLongLong());
    });
}

// --- Labels ------------------------------------------------------------------------------------

void TfrmMasterBarang::PrintClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Held until the end of the method, so that row changes while the preview runs do not query
    // the stock.
    m_noStockRefresh = true;
    QList<pricelabels::LabelLine> lines;
    // Prints a label for every row of the list, not just for the selected ones; the user narrows
    // the list first to print fewer.
    for (int r = 0; r < qryMaster->rowCount(); ++r) {
        const QSqlRecord rec = qryMaster->record(r);
        pricelabels::LabelLine l;
        l.idbarang = rec.value(0).toLongLong();
        l.namabarang = rec.value(QStringLiteral("namabarang")).toString();
        l.price = Money::fromVariant(rec.value(QStringLiteral("hjual")));
        lines << l;
    }
    try {
        // The preview is one shared window and is not deleted here, unlike the dialogs made for a
        // single use.
        TfrmPreview *preview = TfrmPreview::instance();
        preview->setReport(reports::prepare(pricelabels::labelReport(pricelabels::labelData(*dm, lines, false))));
        openers::runModal(preview);
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // Both caught errors end in a message and come through here too, so the stock table follows
    // the grid again afterwards.
    m_noStockRefresh = false;
}

void TfrmMasterBarang::mniKartuStokClick()
{
    const QSqlRecord r = currentRecord();
    const QString card = QStringLiteral("TfrmPrintJual2");
    try {
        // The pointer owns the window although it has a parent: it is destroyed at the end of the
        // block, and a destroyed child leaves its parent by itself.
        std::unique_ptr<QWidget> print(openers::create(card, this, QStringLiteral("Kartu Stok")));
        // The captions and the item id are applied before the window runs; if one cannot be
        // applied, the window is not opened.
        if (openers::applyOrShowFault(print.get(), {openers::text(QStringLiteral("lbl1"), QStringLiteral("Kartu Stok")),
                                                    openers::hide(QStringLiteral("chkSemua")),
                                                    openers::property(QStringLiteral("IdBarang"), r.value(0).toInt())}))
            openers::runModal(print.get());
    } catch (const std::runtime_error &e) {
        seams::error(QString::fromStdString(e.what()));
    }
}

void TfrmMasterBarang::btnKirimLabelClick()
{
    const QSqlRecord r = currentRecord();
    TDMInventory *dm = TDMInventory::instance();
    if (r.isEmpty() || !dm)
        return;
    // Queues one label, for the current item only, with the price the row shows. The name is not
    // filled in here, unlike in PrintClick.
    pricelabels::LabelLine l;
    l.idbarang = r.value(0).toLongLong();
    l.price = Money::fromVariant(r.value(QStringLiteral("hjual")));
    const SaveResult result = pricelabels::queueLabels(*dm, ui::contextOf(this).session, {l});
    if (result.ok())
        seams::info(QStringLiteral("Data berhasil di simpan dan terkirim"), QStringLiteral("Informasi"));
    else
        seams::error(QStringLiteral("Ada kesalahan saat menyimpan data !\r\nPesan kesalahan :\r\n") + result.message);
}

void TfrmMasterBarang::btnHargaBerubahClick()
{
    auto *calendar = new TfrmTanggal;
    // The code, target and start date must be in place before the calendar runs, since it is
    // deleted as soon as it closes.
    calendar->CallerCode = 100;
    calendar->Target = this;
    calendar->setDate(dtpTanggal1->date());
    openers::runModal(calendar);
    delete calendar;
}

// --- Online ------------------------------------------------------------------------------------

void TfrmMasterBarang::TransferBarangClick() { sendOnline(Send::Items); }

void TfrmMasterBarang::TransferHargaClick() { sendOnline(Send::Tiers); }

void TfrmMasterBarang::UpdateSupKatClick() { sendOnline(Send::SupplierCategory); }

void TfrmMasterBarang::sendOnline(Send what)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Indexed by the value of Send, so the questions must stay in the order of its enumerators:
    // items, price tiers, supplier and category.
    static const QString questions[] = {QStringLiteral("Yakin Ingin Mengirim Data Barang"),
                                        QStringLiteral("Yakin Ingin Mengirim Data Vaian Harga"),
                                        QStringLiteral("Yakin Ingin Mengirim Update Data")};
    itemupload::ItemUpload upload(*dm, dm->ZConnection1);
    QString error;
    // The connection comes before the question, so the user is not asked to confirm a send that
    // cannot begin.
    if (!upload.connect(&error)) {
        seams::error(itemupload::Result::failure(error).message());
        return;
    }
    if (!askYesNo(questions[int(what)], QStringLiteral("Informasi"), MsgIcon::Question))
        return;
    // The progress callback overwrites the window title with the row number, so the title is kept
    // here and put back after the send.
    const QString caption = windowTitle();
    // The list is taken once before the send, and its size is the total of the progress stage.
    const QList<qint64> items = listedItems();
    itemupload::Result r;
    bool stopped = false;
    {
        // The block ends the wait cursor and the progress display before a message is shown.
        const ui::WaitCursor wait;
        const std::unique_ptr<core::Progress> reporter = seams::startProgress(QStringLiteral("Transfer Online"));
        try {
            core::ProgressStage sending(reporter.get(), itemupload::SendingText, items.size(), QStringLiteral("barang"));
            // Called with the row number during the send; it updates the title and the progress
            // stage. A cancel leaves the send as core::Cancelled and is caught below.
            const auto progress = [&](int row) {
                setWindowTitle(QString::number(row));
                sending.set(row);
            };
            switch (what) {
            case Send::Items: r = upload.sendItems(ui::contextOf(this).session, items, progress); break;
            case Send::Tiers: r = upload.sendPriceTiers(items, progress); break;
            case Send::SupplierCategory: r = upload.updateSupplierCategory(items, progress); break;
            }
        } catch (const core::Cancelled &) {
            stopped = true;
        }
    }
    // Reached after a cancel as well, so the title is restored in both cases. The cancel is tested
    // first because r then holds no result of the send; after it come a failure, and last the
    // items that were refused in a send that otherwise succeeded.
    setWindowTitle(caption);
    if (stopped)
        seams::info(core::CancelledText, QStringLiteral("Informasi"));
    else if (!r.ok)
        seams::error(r.message());
    else if (!r.refused.isEmpty())
        seams::warning(r.refusedMessage(), QStringLiteral("Informasi"));
}
