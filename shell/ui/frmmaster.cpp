/*
 * Builds a list window around one database query and runs it: header, date bar, grid, buttons and
 * popup menu are made in the constructor, and the statement first runs when the window is first
 * shown. List opens go through openMaster to openModel, which runs CurrentSql with CurrentValues
 * and, in a dated open, the two picker dates. Refresh copies BaseSql over CurrentSql, a title
 * click builds CurrentSql from BaseSql plus an order, and a commit notice reruns CurrentSql as it
 * stands. Deleting asks first, then runs the given delete, then reports the outcome and reopens
 * the list where needed. Fallback colours are taken once at construction, and the settings are
 * read again at each activation.
 */
#include "shell/ui/frmmaster.h"

#include "shell/ui/periodtree.h"
#include "shell/ui/recordnavigator.h"

#include "shell/core/datetexts.h"
#include "shell/ui/dateedits.h"

#include "shell/ui/confirmationdialog.h"
#include "shell/core/dminventory.h"
#include "shell/ui/gradientpanel.h"
#include "shell/core/listdelete.h"
#include "shell/core/liststatement.h"
#include "shell/core/periods.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/widgethelpers.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The filled background matters: a plain child frame does not paint its Window colour, so the
// panel colours set in applyColors would not show without it.
QFrame *panel(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    return f;
}

// Hands back the same pointer with its own type, so a widget can be made, named and stored in one
// expression. Object names are also how this class finds a descendant's tree and detail models.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Starts on today and disabled, which matches rb1 being checked at the start; rb2Click is what
// unlocks the pickers.
QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *d = named(new ui::DateBox(parent), name);
    ui::indonesianDates(d, datetexts::indonesian().dateFormat(QLocale::LongFormat));
    d->setCalendarPopup(true);
    d->setDate(seams::clock().today());
    d->setEnabled(false);
    return d;
}

} // namespace

// Opens no list here: a virtual call from a constructor would not reach the descendant, and
// BaseSql is not set yet. The first showEvent does that work.
TfrmMaster::TfrmMaster(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMaster"));
    // Closing deletes the object, so the window must be created with new, and a pointer kept
    // elsewhere is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    if (TDMInventory *dm = TDMInventory::instance())
        connect(dm, &TDMInventory::changesCommitted, this, &TfrmMaster::changesCommitted);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    // Header: the gradient behind the title and the clock.
    pnl1 = panel(QStringLiteral("pnl1"), this);
    auto *header = new QGridLayout(pnl1);
    header->setContentsMargins(0, 0, 0, 0);
    GradientPanel1 = named(new TGradientPanel(pnl1), QStringLiteral("GradientPanel1"));
    GradientPanel1->setColorFrom(Qt::white);
    GradientPanel1->setColorTo(QColor(192, 192, 192));
    GradientPanel1->setColorCount(64);
    GradientPanel1->setDirection(TGradientPanel::TopToBottom);
    GradientPanel1->setMinimumHeight(40);
    lblMaster = named(new QLabel(pnl1), QStringLiteral("lblMaster"));
    QFont bold = lblMaster->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    lblMaster->setFont(bold);
    ui::setColorRole(lblMaster, QPalette::WindowText, Qt::white);
    // A band as high as the title: the rows below need the height on a 768-line screen.
    GradientPanel1->setFixedHeight(std::max(GradientPanel1->minimumHeight(), lblMaster->sizeHint().height()));
    DigitalClock1 = named(new QLabel(pnl1), QStringLiteral("DigitalClock1"));
    edtPeriode = named(new QSpinBox(pnl1), QStringLiteral("edtPeriode"));
    edtPeriode->setRange(0, 99);
    edtYear = named(new QSpinBox(pnl1), QStringLiteral("edtYear"));
    edtYear->setRange(0, 9999);
    // Neither box is put into the layout, so without being hidden they would appear with the
    // panel, lying over its top left corner.
    for (QSpinBox *s : {edtPeriode, edtYear}) {
        s->setReadOnly(true);
        s->setVisible(false);
    }
    // The gradient spans both columns and shares its cells with the title and the clock. Siblings
    // stack in the order they are created, so it must be created before the two labels or it would
    // cover them.
    header->addWidget(GradientPanel1, 0, 0, 1, 2);
    header->addWidget(lblMaster, 0, 0);
    header->addWidget(DigitalClock1, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    header->setColumnStretch(0, 1);
    main->addWidget(pnl1);

    // Date bar.
    pnl6 = panel(QStringLiteral("pnl6"), this);
    auto *dates = new QHBoxLayout(pnl6);
    lblTanggal = named(new QLabel(QStringLiteral("Dari Tanggal"), pnl6), QStringLiteral("lblTanggal"));
    dtpTanggal1 = datePicker(QStringLiteral("dtpTanggal1"), pnl6);
    lblTanggal2 = named(new QLabel(QStringLiteral("Sampai Tanggal"), pnl6), QStringLiteral("lblTanggal2"));
    dtpTanggal2 = datePicker(QStringLiteral("dtpTanggal2"), pnl6);
    rb1 = named(new QRadioButton(QStringLiteral("Hari ini"), pnl6), QStringLiteral("rb1"));
    rb2 = named(new QRadioButton(QStringLiteral("Bulan ini"), pnl6), QStringLiteral("rb2"));
    rb1->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{lblTanggal, dtpTanggal1, lblTanggal2, dtpTanggal2, rb1, rb2})
        dates->addWidget(w);
    dates->addStretch();
    main->addWidget(pnl6);

    // The grid.
    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // Made without a parent because addTab takes it over.
    TabSheet1 = named(new QWidget, QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Master Data"));
    auto *tab = new QVBoxLayout(TabSheet1);
    tab->setContentsMargins(0, 0, 0, 0);
    pnl1Master = named(new QWidget(TabSheet1), QStringLiteral("pnl1Master"));
    tab->addWidget(pnl1Master);
    auto *gridBox = new QVBoxLayout(pnl1Master);
    gridBox->setContentsMargins(0, 0, 0, 0);
    grd1 = named(new QTableView(pnl1Master), QStringLiteral("grd1"));
    gridBox->addWidget(grd1);
    qryMaster = named(new QSqlQueryModel(this), QStringLiteral("qryMaster"));
    grd1->setModel(qryMaster);
    ui::keepTitlesWhole(grd1);
    grd1->setItemDelegate(new ui::GridCellDelegate(grd1));
    grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view must not sort by itself: a title click goes to grd1TitleClick, which reruns the
    // statement with an order. The titles must stay clickable for that signal to come.
    grd1->setSortingEnabled(false);
    grd1->horizontalHeader()->setSectionsClickable(true);
    grd1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grd1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmMaster::grd1TitleClick);
    main->addWidget(PageControl1, 1);

    // Buttons.
    pnl2 = panel(QStringLiteral("pnl2"), this);
    auto *buttons = new QHBoxLayout(pnl2);
    btnTambah = named(new QPushButton(QStringLiteral("&Tambah"), pnl2), QStringLiteral("btnTambah"));
    btnEdit = named(new QPushButton(QStringLiteral("&Edit"), pnl2), QStringLiteral("btnEdit"));
    btnHapus = named(new QPushButton(QStringLiteral("&Hapus"), pnl2), QStringLiteral("btnHapus"));
    buttons->addWidget(btnTambah);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnHapus);
    dbnvgr1 = new TDBNavigator(pnl2);
    dbnvgr1->setView(grd1);
    buttons->addWidget(dbnvgr1);
    buttons->addStretch();
    main->addWidget(pnl2);
    // These slots are virtual, and a pointer to a virtual member calls the override, so a
    // descendant overrides the slot and needs no connection of its own.
    connect(btnTambah, &QPushButton::clicked, this, &TfrmMaster::TambahClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmMaster::EditClick);
    connect(btnHapus, &QPushButton::clicked, this, &TfrmMaster::btnHapusClick);
    // clicked, unlike toggled, is not sent by setChecked, so checking a button from code does not
    // open the list.
    connect(rb1, &QRadioButton::clicked, this, &TfrmMaster::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TfrmMaster::rb2Click);

    // Popup menu of the grid.
    pm1 = named(new QMenu(this), QStringLiteral("pm1"));
    const auto item = [this](const QString &name, const QString &text) {
        return named(pm1->addAction(text), name);
    };
    Tambah = item(QStringLiteral("Tambah"), QStringLiteral("&Tambah"));
    Edit = item(QStringLiteral("Edit"), QStringLiteral("&Edit"));
    Hapus = item(QStringLiteral("Hapus"), QStringLiteral("&Hapus"));
    Detail = item(QStringLiteral("Detail"), QStringLiteral("Detail"));
    Refresh = item(QStringLiteral("Refresh"), QStringLiteral("&Refresh"));
    Export = item(QStringLiteral("Export"), QStringLiteral("Export Excel"));
    Export->setVisible(false);
    connect(Tambah, &QAction::triggered, this, &TfrmMaster::TambahClick);
    connect(Edit, &QAction::triggered, this, &TfrmMaster::EditClick);
    connect(Hapus, &QAction::triggered, this, &TfrmMaster::btnHapusClick);
    connect(Detail, &QAction::triggered, this, &TfrmMaster::DetailClick);
    connect(Refresh, &QAction::triggered, this, &TfrmMaster::RefreshClick);
    connect(Export, &QAction::triggered, this, &TfrmMaster::ExportClick);
    // For a scroll area the position comes in viewport coordinates; mapping it from the grid
    // itself would shift the menu by the size of the headers.
    connect(grd1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pm1->popup(grd1->viewport()->mapToGlobal(pos)); });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    const auto showTime = [this] { DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("hh:mm:ss"))); };
    connect(m_clockTimer, &QTimer::timeout, this, showTime);
    // Run once by hand, or the clock would stay blank for the first second.
    showTime();
    m_clockTimer->start();

    // What the window looks like without a colour in the settings file.
    m_designPanel1 = pnl1->palette().color(QPalette::Window);
    // The design colours must be read before applyColors first runs, because from then on the
    // palettes may carry the colours of the settings file.
    m_designPanel6 = pnl6->palette().color(QPalette::Window);
    m_designFontPanel = lblTanggal->palette().color(QPalette::WindowText);
    m_designHeader = grd1->horizontalHeader()->palette().color(QPalette::Button);
    m_designSelect = grd1->palette().color(QPalette::Highlight);
}

TfrmMaster::~TfrmMaster() = default;

// A non-empty ShownTables wins outright and BaseSql is not read. Otherwise the name after each
// FROM or JOIN counts: "FROM Barang b JOIN [Satuan] s" gives "barang" and "satuan". In "FROM a, b"
// just "a" is found, so such a statement needs ShownTables.
QSet<QString> TfrmMaster::shownTables() const
{
    QSet<QString> tables;
    for (const QString &t : ShownTables)
        tables.insert(t.toLower());
    if (!tables.isEmpty())
        return tables;
    // Static, so the pattern is compiled once and shared by all list windows.
    static const QRegularExpression read(QStringLiteral(R"(\b(?:FROM|JOIN)\s+[`"\[]?([\w.]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &m : read.globalMatch(BaseSql))
        tables.insert(m.captured(1).toLower());
    return tables;
}

// Reruns CurrentSql rather than going through RefreshClick, so a sort order chosen by the user
// survives a commit. A window not yet shown is skipped, since its first showing opens the list
// anyway.
void TfrmMaster::changesCommitted(const core::ChangeNotices &changes)
{
    if (!m_shown || CurrentSql.isEmpty() || !shownTables().intersects(core::changedTables(changes)))
        return;
    // The row stays current by its key (the first column) where it is still listed.
    const int row = currentRow();
    // The key must be read before the reopen, which replaces the rows it comes from.
    const QVariant key = row >= 0 ? qryMaster->index(row, 0).data() : QVariant();
    const int column = grd1->currentIndex().isValid() ? grd1->currentIndex().column() : 0;
    if (!openMaster(m_openedByDate) || row < 0)
        return;
    // Where the key is gone, the same row number is used, held to the last row. With row 4 current
    // and four rows left, min(4, 3) gives row 3; with an empty list it gives -1 and no row is made
    // current.
    int target = std::min(row, qryMaster->rowCount() - 1);
    for (int r = 0; r < qryMaster->rowCount(); ++r) {
        // Where several rows share the key, the first one is taken.
        if (qryMaster->index(r, 0).data() == key) {
            target = r;
            break;
        }
    }
    if (target >= 0)
        grd1->setCurrentIndex(qryMaster->index(target, column));
}

// This is the current row, not the selection: the grid lets several rows be selected, but a delete
// acts on this one row.
int TfrmMaster::currentRow() const
{
    const QModelIndex i = grd1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// --- Showing, activation, keys ----------------------------------------------------------

void TfrmMaster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and needs neither a new query nor new colours.
    if (event->spontaneous())
        return;
    // The flag keeps a later hide and show from running FormShow again, which would drop the
    // user's order and connect the frame twice.
    if (!m_shown) {
        m_shown = true;
        // The frame is looked up here and not in the constructor, because an MDI area may put the
        // widget into its frame after it is built.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            connect(frame, &QMdiSubWindow::aboutToActivate, this, &TfrmMaster::FormActivate);
        FormShow();
        // The list takes the keyboard as it opens: its keys (Alt+T "Tambah") are the ones that
        // count, not the main menu's of the same letter. Once its frame is laid out: a grid
        // that takes the focus makes its first row current.
        QTimer::singleShot(0, grd1, [grid = grd1] { grid->setFocus(); });
    }
    // Runs after FormShow, so on the first showing widgets a descendant adds there already exist
    // when the colours are applied.
    FormActivate();
}

// ListMode and BaseSql must be set by now: the first decides whether the date bar shows and dates
// are bound, the second is copied as the statement to run.
void TfrmMaster::FormShow()
{
    pnl6->setVisible(isDated());
    OpenBaseList();
}

void TfrmMaster::FormActivate() { applyColors(); }

// Each missing colour falls back to a fixed or design colour, not to the one now on screen, so
// removing an entry from the settings brings the design look back at the next activation.
void TfrmMaster::applyColors()
{
    const Settings s;
    ColorFrom = s.color(keys::GridColorFrom, Qt::white);
    ColorTo = s.color(keys::GridColorTo, QColor(192, 192, 192));
    ColorPanel1 = s.color(keys::Pnl1, m_designPanel1);
    ColorPanel6 = s.color(keys::Pnl6, m_designPanel6);
    ColorFontMaster = s.color(keys::FontMaster, Qt::white);
    ColorFontPanel = s.color(keys::FontPanel, m_designFontPanel);
    ColorGrid = s.color(keys::Grid, m_designHeader);
    ColorSelect = s.color(keys::PilihGrd, m_designSelect);
    Cabang = s.integer(keys::Cabang);

    // Edits keep their own focus colour unless the file names one.
    const QColor editFocus = s.color(keys::PilihGrd, QColor());
    // ColorSelect cannot tell whether the file names a colour, because it has the design colour as
    // its fallback. The same key is therefore read again with an invalid colour as the mark for
    // "not there".
    if (editFocus.isValid())
        for (TSadrimoEdit *e : findChildren<TSadrimoEdit *>())
            e->setWarnaOnEnter(editFocus);

    GradientPanel1->setColorFrom(ColorFrom);
    GradientPanel1->setColorTo(ColorTo);
    ui::setColorRole(pnl1, QPalette::Window, ColorPanel1);
    for (QWidget *w : std::initializer_list<QWidget *>{pnl6, rb1, rb2})
        ui::setColorRole(w, QPalette::Window, ColorPanel6);
    ui::setColorRole(lblMaster, QPalette::WindowText, ColorFontMaster);
    for (QWidget *w : std::initializer_list<QWidget *>{lblTanggal, lblTanggal2, rb1, rb2})
        ui::setColorRole(w, QPalette::WindowText, ColorFontPanel);
    for (QHeaderView *h : {grd1->horizontalHeader(), grd1->verticalHeader()})
        ui::setColorRole(h, QPalette::Button, ColorGrid);
    ui::setSelectionColor(grd1, ColorSelect);
}

// Compares the whole key combination with the mnemonic in the button text: "&Tambah" gives Alt+T,
// so Alt+T matches and Alt+Shift+T does not. A text without "&" has an empty mnemonic and cannot
// match. Hidden or disabled buttons are passed over, and if two share a letter the first one found
// wins.
QAbstractButton *TfrmMaster::mnemonicButton(const QKeyEvent *event) const
{
    if (!(event->modifiers() & Qt::AltModifier))
        return nullptr;
    const QKeySequence typed(event->keyCombination());
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (b->isVisibleTo(this) && b->isEnabled() && QKeySequence::mnemonic(b->text()) == typed)
            return b;
    }
    return nullptr;
}

bool TfrmMaster::event(QEvent *event)
{
    // While the list has the keyboard its own buttons' Alt keys are its own: the main menu
    // has titles with the same letters ("&Tools" beside "&Tambah"), and a shortcut two
    // windows share would only move the focus.
    if (event->type() == QEvent::ShortcutOverride && mnemonicButton(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of a
        // shortcut; it then comes to keyPressEvent, where the button is clicked. The two must use
        // the same test, or a key would be claimed here and lost there.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// Gets the keys the focused child leaves unused, as ignored key presses travel up to the parent.
// Buttons are tested before Escape and F5.
void TfrmMaster::keyPressEvent(QKeyEvent *event)
{
    if (QAbstractButton *b = mnemonicButton(event)) {
        // The click signal follows after a short delay, so the slot has not run yet when this
        // returns.
        b->animateClick();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        closeWindow();
        return;
    case Qt::Key_F5:
        RefreshClick();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TfrmMaster::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// --- Opening the list ------------------------------------------------------------------

bool TfrmMaster::openModel(QSqlQueryModel *model, const QString &sql, const QVariantList &values, bool byDate)
{
    // A missing model or a blank statement gives false without a message, so a window that has no
    // statement opens quietly with an empty grid.
    if (!model || sql.trimmed().isEmpty())
        return false;
    const ui::WaitCursor wait;
    QVariantMap named;
    // The pickers pass date values, not text, so their Indonesian display format does not get into
    // the statement.
    if (byDate) {
        named.insert(QString::fromLatin1(liststatement::FromDate), dtpTanggal1->date());
        named.insert(QString::fromLatin1(liststatement::ToDate), dtpTanggal2->date());
    }
    try {
        // The statement runs before fillModel is called, so when the database refuses it the model
        // is untouched and the old rows stay.
        ui::fillModel(model, liststatement::runForwardOnly(TDMInventory::mainDb(), sql, values, named));
        return true;
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return false;
    }
}

bool TfrmMaster::openMaster(bool byDate)
{
    // Noted before the open, so that even after a failed one a later change notice tries again in
    // the same way.
    m_openedByDate = byDate;
    if (!openModel(qryMaster, CurrentSql, CurrentValues, byDate))
        return false;
    qryMasterAfterOpen();
    return true;
}

bool TfrmMaster::OpenMasterQuery() { return openMaster(false); }

bool TfrmMaster::OpenMasterQueryByDate() { return openMaster(true); }

bool TfrmMaster::OpenList() { return openMaster(isDated()); }

// Drops an order added by a title click. The statement and its values are copied together, because
// they must match. The result can be ignored here: openModel has already shown a database error.
void TfrmMaster::OpenBaseList()
{
    CurrentSql = BaseSql;
    CurrentValues = BaseValues;
    OpenList();
}

void TfrmMaster::RefreshClick() { OpenBaseList(); }

// The model is looked up by name at each call, so a descendant may create it at any time before;
// if none is found the result is false, with no message.
bool TfrmMaster::OpenDetailQuery()
{
    return openModel(findChild<QSqlQueryModel *>(DetailDataSetName), DetailSql, DetailValues, false);
}

bool TfrmMaster::OpenDetailQueryByDate()
{
    return openModel(findChild<QSqlQueryModel *>(DetailDataSetNameByDate), CurrentSql, CurrentValues, true);
}

// --- Date bar and period tree --------------------------------------------------------------

void TfrmMaster::rb1Click()
{
    // Today is read once, so both pickers get the same day even if midnight passes between the two
    // calls.
    const QDate today = seams::clock().today();
    dtpTanggal1->setDate(today);
    dtpTanggal2->setDate(today);
    dtpTanggal1->setEnabled(false);
    dtpTanggal2->setEnabled(false);
    OpenBaseList();
}

void TfrmMaster::rb2Click()
{
    // Both pickers start from today and become editable. The list is not reopened here; a chosen
    // range is bound at the next refresh or other dated open.
    const QDate today = seams::clock().today();
    dtpTanggal1->setDate(today);
    dtpTanggal2->setDate(today);
    dtpTanggal1->setEnabled(true);
    dtpTanggal2->setEnabled(true);
}

void TfrmMaster::FillPeriodTree()
{
    auto *tree = findChild<QTreeWidget *>(PeriodTreeName);
    if (!tree)
        return;
    try {
        // A database error is caught and shown here, so a FormShow that fills the tree goes on and
        // still opens its list.
        ui::fillPeriodTree(tree, false);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

// A month node "Maret" under "2024" gives YearText "2024" and MonthName "Maret"; the year node
// itself gives "2024" for both. This moves the pickers but does not open the list, which is left
// to the caller.
void TfrmMaster::ChoosePeriodNode(const QTreeWidgetItem *node)
{
    if (!node)
        return;
    YearText = node->parent() ? node->parent()->text(0) : node->text(0);
    MonthName = node->text(0);
    SetPeriodFromMonth();
}

void TfrmMaster::SetPeriodFromMonth()
{
    const periods::Range r = periods::rangeOf(YearText, MonthName);
    // Set before the range is tested, so MonthNumber changes even when the range is invalid and
    // the pickers stay as they were.
    MonthNumber = QString::number(r.monthNumber);
    if (!r.from.isValid())
        return;
    dtpTanggal1->setDate(r.from);
    dtpTanggal2->setDate(r.to);
    // A month number of 0 moves the pickers alone and leaves these fields at the last chosen
    // month. For a range starting on 1 March 2024 with month number 3 they become 2024, 3 and 1.
    if (r.monthNumber != 0) {
        CurYear = r.from.year();
        CurMonth = r.from.month();
        CurDay = r.from.day();
        MonthDays = r.monthDays;
    }
}

// --- Sorting --------------------------------------------------------------------------------

void TfrmMaster::grd1TitleClick(int column)
{
    if (BaseSql.trimmed().isEmpty())
        return;
    // The names come from the open result in model order. The clicked section number is a logical
    // index, so it still fits when the columns are shown in another order.
    QStringList fields;
    const QSqlRecord rec = qryMaster->record();
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    const std::optional<QString> order = m_sort.orderClause(column, fields);
    if (!order)
        return;
    // Built from BaseSql and not from CurrentSql, so a second click replaces the order instead of
    // adding another behind it. BaseSql must therefore end where an order clause may follow.
    CurrentSql = BaseSql + *order;
    CurrentValues = BaseValues;
    OpenList();
    // Comes after the open, because qryMasterAfterOpen may set the column titles anew.
    MarkSortColumn(column);
}

void TfrmMaster::MarkSortColumn(int column)
{
    m_sort.markColumn(column);
    ui::showSortMarks(grd1, qryMaster, m_sort);
}

// --- Delete, export, notices --------------------------------------------------------------

void TfrmMaster::btnHapusClick()
{
    if (DeleteSql.trimmed().isEmpty())
        return;
    DeleteCurrentRow(TableCaption, [this](TDMInventory &dm, const QSqlRecord &row) {
        ListDelete del;
        del.rowKey = row.value(0);
        del.checkSql = CheckSql;
        del.checkValues = CheckValues;
        del.deleteSql = DeleteSql;
        del.deleteValues = DeleteValues;
        // metaObject() is virtual, so this gives the descendant's class name although the code is
        // in the base. The descendant needs Q_OBJECT for that; without it the name of the nearest
        // base that has one is used.
        del.door = Door.isEmpty() ? QString::fromLatin1(metaObject()->className()) : Door;
        return del.run(dm);
    });
}

void TfrmMaster::DeleteCurrentRow(const QString &tableCaption, const RowDelete &remove)
{
    const int row = currentRow();
    if (row < 0)
        return;
    // A copy of the row, taken before the question: the delete gets the row the user was asked
    // about, even if the list is reopened or the current row moves meanwhile.
    const QSqlRecord rec = qryMaster->record(row);
    ListDelete question;
    question.tableCaption = tableCaption;
    // A list with a single column has no name to show, so the question gets an empty one.
    question.rowName = rec.count() > 1 ? rec.value(1).toString() : QString();
    if (!confirmDelete(question.question()))
        return;
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    ShowDeleted(remove(*dm, rec));
}

void TfrmMaster::ShowDeleted(const SaveResult &deleted)
{
    if (deleted.refused()) {
        // ShowWarning takes its text from MessageText, so this must be set before the call.
        MessageText = deleted.message;
        ShowWarning();
        // Removed meanwhile elsewhere: the list shows what is stored now.
        if (deleted.refusedAsGone())
            RefreshClick();
    } else if (deleted.failed()) {
        seams::error(ListDelete::failureText(deleted.message));
    } else {
        // RefreshClick is virtual, so a descendant that reloads in its own way does so after a
        // delete as well.
        RefreshClick();
    }
}

void TfrmMaster::ExportClick()
{
    if (TDMInventory *dm = TDMInventory::instance())
        dm->ExportToExcel(qryMaster, exportColumns());
}

XlsxColumns TfrmMaster::exportColumns() const
{
    XlsxColumns columns;
    const QSet<QString> tables = shownTables();
    // The names come out of a hash set in no fixed order, so nothing may rely on their sequence.
    columns.tables = QStringList(tables.cbegin(), tables.cend());
    return columns;
}

void TfrmMaster::ShowWarning()
{
    seams::messages().show(MessageText, QStringLiteral("Pesan"), MsgIcon::Warning, ColorGrid);
}
