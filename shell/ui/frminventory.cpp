/*
 * Runs the program's main frame: it builds the menus from the mainmenu table, shows lists as MDI
 * children and other windows modally, and handles login, logout and exit. A menu click goes by
 * name through runMenuItem(), which checks canRun(), and guarded(), which shows exceptions, to
 * runRow() and the opener for the row's act. The session is shared with the windows through
 * windows::setContext(), so a change to it must be published there. Login reads rights from the
 * database before it switches menus, and m_denied then decides which items are enabled until
 * logout clears it.
 */
#include "shell/ui/frminventory.h"

#include "shell/core/apppaths.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/core/dminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/mainmenu.h"
#include "shell/core/datetexts.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/shopprofile.h"
#include "shell/core/usagelog.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowmnemonics.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {

// The window that instance() returns. It is null before the main window is built and after it is
// destroyed, so callers test it.
TfrmInventory *g_main = nullptr;

// The frame's client area, which paints the shop logo centred on its empty background.
class LogoArea final : public QMdiArea {
public:
    explicit LogoArea(QWidget *parent) : QMdiArea(parent) {}
    void setLogo(const QPixmap &logo)
    {
        // The picture is painted on the viewport, so it is the viewport that needs the update, not
        // the area itself.
        m_logo = logo;
        viewport()->update();
    }

protected:
    // The base paints the background first, otherwise it would cover the logo. In an area 1000
    // wide a logo 200 wide starts at 500 - 100 = 400. A logo larger than the area gets a negative
    // start and is cut on both sides.
    void paintEvent(QPaintEvent *event) override
    {
        QMdiArea::paintEvent(event);
        if (m_logo.isNull())
            return;
        QPainter p(viewport());
        const QRect area = viewport()->rect();
        p.drawPixmap(area.width() / 2 - m_logo.width() / 2, area.height() / 2 - m_logo.height() / 2, m_logo);
    }

private:
    QPixmap m_logo;
};

QString timeText() { return usagelog::timeText(seams::clock().time()); }

// Owns a window for the time it is shown; a window that deleted itself on closing is left alone.
struct OwnedWindow {
    // QPointer turns null when the window is destroyed elsewhere, and deleting null does nothing,
    // so a window that frees itself on closing is not deleted twice.
    QPointer<QWidget> window;
    ~OwnedWindow() { delete window.data(); }
};

// Panel 0 shows the operator, 1 the start time, 2 the date, 4 the shift and 5 the shop name; 6
// takes the width that is left.
constexpr int PanelCount = 7;
constexpr int ShopNamePanel = 5;
constexpr int StretchPanel = 6;

// Widths of the status bar panels. A fixed minimum lets the layout squeeze a text below its
// own width on a narrow screen or with a larger font (" Jam Mulai : 07:55:1"), while empty
// panels keep theirs: each panel is as wide as its text instead. The shop name alone may be
// cut, so that a long one never pushes the operator, time, date and shift out of sight.
constexpr int PanelPadding = 8;
constexpr int EmptyPanelWidth = 16;
constexpr int ShopNameMaxWidth = 260;

// A text 100 pixels wide in a label without margins gives 108 with the padding, and an empty panel
// gives 16. A shop name 400 pixels wide would need 408 and is held to 260.
int panelWidth(const QLabel *panel, int index)
{
    if (panel->text().isEmpty())
        return EmptyPanelWidth;
    const QMargins m = panel->contentsMargins();
    const int width = panel->fontMetrics().horizontalAdvance(panel->text()) + m.left() + m.right() + 2 * panel->margin()
                      + PanelPadding;
    return index == ShopNamePanel ? std::min(width, ShopNameMaxWidth) : width;
}

} // namespace

// The order of the steps matters: the folder comes before the session and the logo that use it,
// the menus are built before one is shown or an item is looked up, and the availability is worked
// out last.
TfrmInventory::TfrmInventory(QWidget *parent)
    : QMainWindow(parent), m_mdi(new LogoArea(this)), m_status(new QStatusBar(this)), m_logo(new QLabel(this)),
      m_dateTimer(new QTimer(this))
{
    g_main = this;
    setObjectName(QStringLiteral("frmInventory"));
    setWindowTitle(seams::applicationTitle());
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    new ui::WindowMnemonics(m_mdi);
    setCentralWidget(m_mdi);

    m_status->setObjectName(QStringLiteral("stbMain"));
    setStatusBar(m_status);
    for (int i = 0; i < PanelCount; ++i) {
        auto *panel = new QLabel(m_status);
        panel->setObjectName(QStringLiteral("stbMainPanel%1").arg(i));
        m_status->addWidget(panel, i == StretchPanel ? 1 : 0);
        m_panels << panel;
        // The panel must already be in m_panels, because fitPanel() looks it up by index.
        fitPanel(i);
    }

    // workstationSession() copies this folder into the session and loadLogo() reads the picture
    // from it, so it has to be set before both.
    AppFolder = apppaths::appFolder();
    const Settings settings;
    IdToko = settings.text(keys::IdToko);
    IdPendaftar = settings.text(keys::IdPendaftar);
    IdServer = settings.text(keys::IdServer);
    m_session = workstationSession();
    // Published before any login, so that windows opened from the start menu already know the
    // branch and the program folder.
    windows::setContext(context());

    m_logo->setObjectName(QStringLiteral("imgLogo"));
    m_logo->hide();
    loadLogo();

    buildMenus();
    showMenu(mainmenu::StartMenu);
    if (TDMInventory *dm = TDMInventory::instance()) {
        menuItem(QStringLiteral("Alamat"))->setText(dm->BackupFolder);
        menuItem(QStringLiteral("dbacktive"))->setText(dm->DbFolder);
    }
    setPanelText(0, QStringLiteral(" Operator : "));
    setPanelText(1, QStringLiteral(" Jam Mulai : "));
    refreshDate();
    connect(m_dateTimer, &QTimer::timeout, this, &TfrmInventory::refreshDate);
    // The date is checked every 30 seconds, so the panel shows the new day within half a minute
    // after midnight.
    m_dateTimer->start(30 * 1000);
    updateMenuAvailability();
}

TfrmInventory::~TfrmInventory()
{
    // Only the window registered as the main one clears the pointer and the context; destroying
    // another instance leaves them as they are.
    if (g_main == this) {
        g_main = nullptr;
        // Windows opened without a main window work for nobody.
        windows::setContext(AppContext{TDMInventory::instance(), Session(), {}});
    }
}

TfrmInventory *TfrmInventory::instance() { return g_main; }

AppContext TfrmInventory::context() const { return AppContext{TDMInventory::instance(), m_session, {}}; }

// Publishes the context again, because the registry is handed a new AppContext each time and would
// otherwise go on with the former key.
void TfrmInventory::setMenuKey(const QString &key)
{
    m_session.menuKey = key;
    windows::setContext(context());
}

// ---- state and logs ----

void TfrmInventory::LogMenuClick()
{
    usagelog::countUse(m_session.menuKey, seams::clock().now());
}

// The part of a session that belongs to the workstation, with the operator's fields left at their
// defaults. Login starts from it, so nothing of the previous operator is carried over except the
// menu key.
Session TfrmInventory::workstationSession() const
{
    Session s;
    if (const TDMInventory *dm = TDMInventory::instance())
        s.branch = dm->Cabang;
    s.programFolder = AppFolder;
    s.menuKey = m_session.menuKey;
    return s;
}

// The context is published together with the change, so windows created from now on work for this
// operator. The shift is shown only for a session that is logged in.
void TfrmInventory::setSession(const Session &session)
{
    m_session = session;
    windows::setContext(context());
    setPanelText(0, QStringLiteral(" Operator : ") + m_session.userName);
    setPanelText(4, m_session.isLoggedIn() ? QStringLiteral(" Shift : ") + QString::number(m_session.shift) : QString());
}

// Goes from the newest window to the oldest over a list taken beforehand, because closing removes
// windows from the area. A refusal does not stop the loop: the others are still closed, and the
// result is false if at least one stayed. Hidden windows are skipped and do not count as a
// refusal.
bool TfrmInventory::CloseAllChildren()
{
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    bool all = true;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        QMdiSubWindow *child = children.at(i);
        if (!child->isHidden() && !child->close())
            all = false;
    }
    return all;
}

// Calls may be nested: painting stops at the first Begin and resumes at the End that brings the
// count back to 0. After two Begins, one End leaves the area frozen.
void TfrmInventory::BeginClientUpdate()
{
    if (m_clientUpdates == 0)
        m_mdi->setUpdatesEnabled(false);
    ++m_clientUpdates;
}

void TfrmInventory::EndClientUpdate()
{
    // An End without a Begin is ignored, so the count cannot fall below 0 and upset later pairs.
    if (m_clientUpdates == 0)
        return;
    if (--m_clientUpdates == 0) {
        m_mdi->setUpdatesEnabled(true);
        m_mdi->viewport()->update();
    }
}

// Asks the database at each call, for the session's user name. It does not use m_denied, which was
// collected at login.
bool TfrmInventory::HasRight(const QString &right) const
{
    return rights::hasRight(TDMInventory::mainDb(), m_session.userName, right);
}

QString TfrmInventory::panelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

void TfrmInventory::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels.at(index)->setText(text);
    fitPanel(index);
}

void TfrmInventory::fitPanel(int index)
{
    QLabel *panel = m_panels.at(index);
    // The stretching panel gets no minimum, so it gives way first when the frame becomes narrow.
    panel->setMinimumWidth(index == StretchPanel ? 0 : panelWidth(panel, index));
}

void TfrmInventory::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The minimum widths were measured with the former font, so each panel is measured again.
    if (event->type() == QEvent::FontChange) {
        for (int i = 0; i < m_panels.size(); ++i)
            fitPanel(i);
    }
}

void TfrmInventory::refreshDate()
{
    setPanelText(2, datetexts::text(seams::clock().today(), QStringLiteral("dd MMMM yyyy")));
}

void TfrmInventory::loadLogo()
{
    const QString file = AppFolder + QStringLiteral("logobasic.bmp");
    QPixmap logo;
    // Without the file the pixmap stays null, and the client area then paints its background
    // alone.
    if (QFile::exists(file))
        logo.load(file);
    // The label only keeps the picture; the client area paints it.
    m_logo->setPixmap(logo);
    // The cast holds because the constructor always makes m_mdi a LogoArea.
    static_cast<LogoArea *>(m_mdi)->setLogo(logo);
}

// ---- menus ----

void TfrmInventory::buildMenus()
{
    // Submenus by name, filled as the table is read. A parent must therefore stand before its
    // children in the table; items and separators use it without a test.
    QHash<QString, QMenu *> menus;
    for (const mainmenu::Row &row : mainmenu::table()) {
        QMenu *parentMenu = menus.value(row.parent);
        QAction *a = nullptr;
        if (row.act == mainmenu::Act::Submenu) {
            auto *m = new QMenu(row.menuText, this);
            m->setObjectName(row.name);
            menus.insert(row.name, m);
            // A submenu whose parent is no submenu belongs to a menu bar: row.parent is then the
            // bar's name, and showMenu() collects its menus under it.
            if (parentMenu)
                parentMenu->addMenu(m);
            else
                m_menus[row.parent] << m;
            a = m->menuAction();
        } else if (row.act == mainmenu::Act::Separator) {
            a = parentMenu->addSeparator();
        } else {
            a = parentMenu->addAction(row.menuText);
            if (!row.shortcut.isEmpty())
                a->setShortcut(QKeySequence(row.shortcut));
            // The action keeps only the name, and runMenuItem() looks up the row and tests the
            // rights anew at each click.
            const QString name = row.name;
            connect(a, &QAction::triggered, this, [this, name] { runMenuItem(name); });
        }
        a->setObjectName(row.name);
        a->setVisible(row.visible);
        m_items.insert(row.name, a);
    }
}

// Clearing the bar only takes the menus out of it. They belong to the window and are put back at
// the next switch. m_mainMenuShown must be right before updateMenuAvailability() runs, which reads
// it for the items shown by right.
void TfrmInventory::showMenu(const QString &menu)
{
    menuBar()->clear();
    for (QMenu *m : m_menus.value(menu))
        menuBar()->addMenu(m);
    m_mainMenuShown = menu == mainmenu::MainMenu;
}

QAction *TfrmInventory::menuItem(const QString &name) const { return m_items.value(name); }

// Tells whether an item has something to run, whoever the operator is: a window item needs a
// registered class, a web item a setting that is not blank. The operator's rights are added in
// canRun().
bool TfrmInventory::isAvailable(const mainmenu::Row &row) const
{
    using mainmenu::Act;
    switch (row.act) {
    case Act::None:
        return false;
    case Act::List:
    case Act::Modal:
    case Act::Cashier:
        return windows::isRegistered(row.className);
    case Act::Url:
        return !Settings().text(*row.url).trimmed().isEmpty();
    case Act::Submenu:
    case Act::Separator:
    case Act::LoginAdmin:
    case Act::LoginKasir:
    case Act::Logout:
    case Act::Exit:
    case Act::CloseAll:
    case Act::PlayBat:
    case Act::HelpFile:
        return true;
    }
    return false;
}

bool TfrmInventory::canRun(const mainmenu::Row &row) const
{
    return isAvailable(row) && !m_denied.contains(row.name);
}

// Has to run after each change of the shown menu, of m_denied or of the visibility set by
// applyRole(). An item marked shownByRight is visible only in the main menu and only when it is
// not denied, whereas other denied items stay visible but disabled.
void TfrmInventory::updateMenuAvailability()
{
    for (const mainmenu::Row &row : mainmenu::table()) {
        if (QAction *a = m_items.value(row.name)) {
            a->setEnabled(canRun(row));
            if (row.shownByRight)
                a->setVisible(m_mainMenuShown && !m_denied.contains(row.name));
        }
    }
}

bool TfrmInventory::isItemEnabled(const QString &name) const
{
    const mainmenu::Row *row = mainmenu::find(name);
    return row && canRun(*row);
}

void TfrmInventory::runMenuItem(const QString &name)
{
    const mainmenu::Row *row = mainmenu::find(name);
    // Tested here as well as on the action, because other windows start items by name and so
    // bypass the disabled menu entry.
    if (!row || !canRun(*row))
        return;
    guarded([this, row] { runRow(*row); });
}

// An exception must not escape into Qt's event loop, which does not carry it on to a caller. It
// ends here as an error message, and the main window goes on.
void TfrmInventory::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
    }
}

void TfrmInventory::runRow(const mainmenu::Row &row)
{
    using mainmenu::Act;
    switch (row.act) {
    case Act::List:
        openList(row);
        break;
    case Act::Modal:
        openModal(row);
        break;
    case Act::Cashier:
        openCashier(row);
        break;
    case Act::Url:
        openUrl(row);
        break;
    case Act::LoginAdmin:
        login(QStringLiteral("Admin"));
        break;
    case Act::LoginKasir:
        login(QStringLiteral("Kasir"));
        break;
    case Act::Logout:
        logout();
        break;
    case Act::Exit:
        close();
        break;
    case Act::CloseAll:
        CloseAllChildren();
        break;
    case Act::PlayBat:
        startLabelProgram();
        break;
    case Act::HelpFile:
        seams::desktop().openUrl(QUrl::fromLocalFile(AppFolder + QStringLiteral("Dravo HELP.chm")).toString());
        break;
    case Act::None:
    case Act::Submenu:
    case Act::Separator:
        break;
    }
}

// Sets the key before the window is created, so that the window already finds it in its context. A
// null key leaves the former one in place, while an empty but non-null one is set.
void TfrmInventory::keyFor(const mainmenu::Row &row)
{
    if (!row.logKey.isNull())
        setMenuKey(row.logKey);
}

// Called once the window is made and its steps are applied, so an opening that failed before then
// is not counted. The key is set again because LogMenuClick() counts whatever key the session
// holds at that moment.
void TfrmInventory::logIfKeyed(const mainmenu::Row &row)
{
    if (row.logKey.isNull())
        return;
    setMenuKey(row.logKey);
    LogMenuClick();
}

void TfrmInventory::openList(const mainmenu::Row &row)
{
    const ui::WaitCursor wait;
    keyFor(row);
    BeginClientUpdate();
    // Releases the client area on each way out, also when creating the window throws; otherwise
    // the frame would stay frozen.
    const auto restore = qScopeGuard([this] { EndClientUpdate(); });
    const QString name = openers::instanceName(row.className);
    // A list already open is brought to the front instead of being opened twice. The instance name
    // is what identifies it, so a new window is given that name below.
    QWidget *window = openers::findChildWindow(m_mdi, name);
    // Owns a new window until addSubWindow() takes it over, so that an exception while the steps
    // are applied frees it.
    std::unique_ptr<QWidget> created;
    if (!window) {
        created.reset(openers::create(row.className, nullptr, row.caption));
        created->setObjectName(name);
        window = created.get();
    }
    // The steps are applied to a window found open as well, because two menu rows may share a
    // class and differ in title or mode.
    QList<openers::Step> steps;
    if (row.dated)
        steps << openers::property(QStringLiteral("ListMode"), QStringLiteral("Tanggal"));
    if (!row.title.isNull())
        steps << openers::text(QStringLiteral("lblMaster"), row.title);
    openers::apply(window, steps);
    if (row.listCode != 0)
        ActiveListCode = row.listCode;
    logIfKeyed(row);

    QMdiSubWindow *sub = nullptr;
    // Must be noted before release(), which leaves `created` empty.
    const bool opened = created != nullptr;
    if (created) {
        sub = m_mdi->addSubWindow(created.release());
        // Closing the list destroys it, so the next opening builds a new one instead of finding a
        // closed one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    }
    window->show();
    if (sub) {
        // A list opens maximised in the frame: at its own size it would show a few rows.
        if (opened)
            sub->showMaximized();
        else
            sub->show();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
    }
    ui::applyStoredTheme(window);
}

void TfrmInventory::openModal(const mainmenu::Row &row)
{
    if (row.closeAllFirst)
        CloseAllChildren();
    keyFor(row);
    // Declared outside the lambda so that the window lives until runModal() has returned. A reused
    // window is never put in it.
    OwnedWindow owned;
    QWidget *window = ui::whileWaiting([&] {
        const QString name = openers::instanceName(row.className);
        // Only direct children of the main window are searched. A reused window is one of them,
        // since it was created with the main window as parent.
        QWidget *w = row.reuse ? findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) : nullptr;
        if (!w) {
            w = openers::create(row.className, this, row.caption);
            w->setObjectName(name);
            // A reused window stays with the main window for the next time; any other one is
            // freed when it closes.
            if (!row.reuse)
                owned.window = w;
        }
        openers::apply(w, row.steps);
        // The colour chooser recolours the open child windows, the active one last.
        if (auto *chooser = qobject_cast<Tfrmwarna *>(w)) {
            QList<QWidget *> open;
            for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder))
                open << sub->widget();
            chooser->setTargets(open);
        }
        logIfKeyed(row);
        return w;
    });
    openers::runModal(window);
}

void TfrmInventory::openCashier(const mainmenu::Row &row)
{
    keyFor(row);
    OwnedWindow owned;
    // Has its own handlers because a missing printer driver needs advice on installing one, not
    // the plain message of guarded(). The special case stands first, as the first handler that
    // matches is taken.
    try {
        QWidget *window = ui::whileWaiting([&] {
            QWidget *w = openers::create(row.className, this, row.caption);
            // Handed to its owner at once, so that the window is freed if one of the steps below
            // throws.
            owned.window = w;
            w->setObjectName(openers::instanceName(row.className));
            openers::apply(w, {openers::property(QStringLiteral("SaleMode"), 0),
                               openers::text(QStringLiteral("edtShowFor"), QStringLiteral("0")),
                               openers::title(AppTitleUpper),
                               openers::text(QStringLiteral("lbl32"), panelText(5)),
                               openers::text(QStringLiteral("lbl33"), panelText(4)),
                               openers::childProperty(QStringLiteral("RunningText1"), "Active", true)});
            logIfKeyed(row);
            return w;
        });
        openers::runModal(window);
    } catch (const PrinterDriverMissing &) {
        seams::warning(QStringLiteral("Install Driver Printer (Generic / Text Only) terlebih dahulu\r\n"
                                      "atau Driver Printer yang lain."),
                       QStringLiteral("Peringatan"));
    } catch (const std::exception &e) {
        // Only a missing printer is a driver matter; anything else is told as it is.
        seams::error(QString::fromUtf8(e.what()));
    }
}

void TfrmInventory::openUrl(const mainmenu::Row &row)
{
    // The use is counted before the page is opened. That the address is not blank was already
    // tested by isAvailable().
    logIfKeyed(row);
    seams::openWebPage(Settings().text(*row.url).trimmed());
}

void TfrmInventory::startLabelProgram()
{
    const QString program = AppFolder + QStringLiteral("play.bat");
    // The item counts as available without this file, so its absence is found only here and told
    // to the user.
    if (QFile::exists(program)) {
        seams::desktop().startProgram(program, {});
        return;
    }
    seams::messages().show(QStringLiteral("Bartender tidak ditemukan !\n\n"
                                          "Letakan program bartender.exe satu directory dengan inventory.exe!"),
                           seams::applicationTitle(), MsgIcon::Information);
}

// ---- login, logout, exit ----

void TfrmInventory::Login2Click() { guarded([this] { login(QStringLiteral("Admin")); }); }

void TfrmInventory::mniL1Click() { guarded([this] { login(QStringLiteral("Kasir")); }); }

// These slots can be called without runMenuItem(), so they bring their own guard against
// exceptions.
void TfrmInventory::Logout1Click() { guarded([this] { logout(); }); }

void TfrmInventory::login(const QString &role)
{
    const std::unique_ptr<TfrmLogin> dialog = ui::whileWaiting([&] {
        auto d = std::make_unique<TfrmLogin>(this);
        d->setWindowTitle(AppTitleUpper);
        d->setRole(role);
        return d;
    });
    // A cancelled dialog changes nothing: menu, session and rights stay as they were.
    if (openers::runModal(dialog.get()) != QDialog::Accepted)
        return;
    // Everything that reads the database comes first: a failure there leaves the start menu,
    // never a main menu without the operator's rights applied.
    const QStringList denied = deniedItems(dialog->userName());
    const QString shopName = shopprofile::load(TDMInventory::mainDb()).namaToko;

    showMenu(mainmenu::MainMenu);
    // Starts from the workstation's part, not from m_session, so that no field of the last
    // operator survives a change of user.
    Session s = workstationSession();
    s.operatorId = dialog->operatorId();
    s.employeeId = dialog->employeeId();
    s.userName = dialog->userName();
    s.shift = dialog->shift();
    s.role = role;
    setSession(s);
    setPanelText(1, QStringLiteral(" Jam Mulai : ") + timeText());
    // The cashier openers show this panel as the store name.
    setPanelText(5, shopName);
    // The role goes first and the rights last, so that updateMenuAvailability() has the final word
    // on items that are shown by right.
    applyRole(role);
    m_denied = denied;
    updateMenuAvailability();
}

// Joins two sources: items denied by name and items whose window class is refused. If two rows
// open the same refused class, both are added, and a name already in the list is not added twice.
QStringList TfrmInventory::deniedItems(const QString &userName) const
{
    const QSqlDatabase db = TDMInventory::mainDb();
    QStringList denied = rights::deniedItems(db, userName);
    // An item whose window the operator may not open is disabled as well: its opener would
    // only refuse him.
    QStringList classes;
    for (const mainmenu::Row &row : mainmenu::table())
        if (!row.className.isEmpty())
            classes << row.className;
    const QSet<QString> refused = rights::refusedWindows(db, userName, classes);
    for (const mainmenu::Row &row : mainmenu::table()) {
        if (refused.contains(row.className) && !denied.contains(row.name))
            denied << row.name;
    }
    return denied;
}

void TfrmInventory::applyRole(const QString &role)
{
    const bool admin = role == QLatin1String("Admin");
    for (const QString &entry : mainmenu::backOfficeEntries()) {
        // For other roles this entry is passed over and keeps its visibility, while the remaining
        // back-office entries are hidden.
        if (!admin && entry == QLatin1String("mniTools"))
            continue;
        menuItem(entry)->setVisible(admin);
    }
}

void TfrmInventory::logout()
{
    CloseAllChildren();
    showMenu(mainmenu::StartMenu);
    menuItem(QStringLiteral("Alamat"))->setText(Settings().text(keys::DbCadangan));
    // The status bar shows nobody; the session keeps the last operator until the next login,
    // for what still runs on behalf of the shift just ended.
    setPanelText(0, QStringLiteral(" Operator : "));
    setPanelText(1, QStringLiteral(" Jam Mulai : "));
    // The start menu belongs to nobody, so no denial may remain in force. The list is emptied
    // before the availability is worked out from it.
    m_denied.clear();
    updateMenuAvailability();
    // Makes these two entries visible again whatever the last role had hidden.
    menuItem(QStringLiteral("TransPenjualan"))->setVisible(true);
    menuItem(QStringLiteral("mniTools"))->setVisible(true);
}

// The steps run in a fixed order: the question, the closing of the child windows, the backup, the
// exit. Each of the first three can still keep the program open by ignoring the event.
void TfrmInventory::closeEvent(QCloseEvent *event)
{
    const int answer = ConfirmationDialog(
        QStringLiteral("Apakah Anda ingin Backup Data ?\nSangat dianjurkan Anda membackup data"), DialogKind::Warning,
        {DialogButton::Yes, DialogButton::No, DialogButton::Cancel},
        {QStringLiteral("Backup"), QStringLiteral("Keluar"), QStringLiteral("Batal")}, QStringLiteral("Peringatan"));
    // Cancel and any answer other than the first two buttons count as staying in the program.
    if (answer != mrYes && answer != mrNo) {
        event->ignore();
        return;
    }
    // A child window that refuses to close (work not yet saved) keeps the program open.
    if (!CloseAllChildren()) {
        event->ignore();
        return;
    }
    const mainmenu::Row *backupItem = mainmenu::find(QStringLiteral("Backupdata1"));
    // The backup runs after the child windows have closed, so work saved on their closing is
    // already in the database.
    if (answer == mrYes && windows::isRegistered(backupItem->className)) {
        try {
            OwnedWindow backup;
            backup.window = openers::create(backupItem->className, this, backupItem->caption);
            openers::runModal(backup.window);
        } catch (const std::exception &e) {
            seams::error(QString::fromUtf8(e.what()));
            // A backup that fails with an exception keeps the program open, so that the operator
            // sees the error and can try again or leave without one.
            event->ignore();
            return;
        }
    }
    event->accept();
}
