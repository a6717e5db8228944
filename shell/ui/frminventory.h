#pragma once
// The main window: the multiple-document frame of the program with the start menu before
// login and the main menu after it, the status bar, the shop logo on the empty background,
// and the state every form reads through its single instance: the table-name registry and
// the session of the logged-in operator.

#include "shell/core/appcontext.h"

#include "schema/tablenames.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;

namespace mainmenu {
struct Row;
}

class TfrmInventory : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmInventory(QWidget *parent = nullptr);
    ~TfrmInventory() override;
    static TfrmInventory *instance();
    // The context windows opened now are given: the data module and this window's session.
    AppContext context() const;

    QMdiArea *mdiArea() const { return m_mdi; }
    // The table-name registry: the source of every table name in statements built in code.
    const schema::TableNames &names() const { return schema::tableNames(); }

    // The caption that openers give to the cashier, settings, operator and login windows.
    inline static const QString AppTitleUpper = QStringLiteral("Velmora VAZUR");

    // Shared fields.
    QString AppFolder;      // program folder with trailing "/"
    int ActiveListCode = 0; // list window opened or activated last
    QString IdToko;         // this store's ids in the remote databases
    QString IdPendaftar;
    QString IdServer;

    // Who works now: filled at login (the workstation's branch and program folder with the
    // operator, employee, shift and role); a logout leaves it to the next login. Windows hand
    // it to the logic they run.
    const Session &session() const { return m_session; }
    // Replaces the session (and the context the window registry hands to the windows opened
    // from now on) and shows its operator and shift in the status bar.
    void setSession(const Session &session);
    // The usage-log key of the action being run (audit rows without an action of their own
    // are recorded under it).
    void setMenuKey(const QString &key);

    // Counts one use of the session's menu key in the usage log.
    void LogMenuClick();
    // Closes every child window, the last opened first. False when one refused to close.
    bool CloseAllChildren();
    // Nestable suspension of repainting of the client area.
    void BeginClientUpdate();
    void EndClientUpdate();
    bool isClientUpdateSuspended() const { return m_clientUpdates > 0; }
    // Whether the logged-in operator holds the right column `right` of G1_Op.
    bool HasRight(const QString &right) const;

    // The status bar stbMain and the text of its panel `index` (0 to 6).
    QStatusBar *stbMain() const { return m_status; }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

    // A menu item (or the item of a submenu) of either menu by its objectName.
    QAction *menuItem(const QString &name) const;
    bool isMainMenuShown() const { return m_mainMenuShown; }
    // Enables each menu item that has something to open now and that the operator's rights allow.
    void updateMenuAvailability();
    // Whether the item `name` can be run: it has something to open and the rights allow it. A
    // hidden item can be enabled all the same (Qt reports every hidden action as disabled).
    bool isItemEnabled(const QString &name) const;

    // Runs the item `name` as its menu would.
    void runMenuItem(const QString &name);

public Q_SLOTS:
    void Login2Click();   // administrator login
    void mniL1Click();    // cashier login
    void Logout1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Runs `work`, showing any failure in the standard error box.
    void guarded(const std::function<void()> &work);
    void buildMenus();
    void showMenu(const QString &menu);
    void login(const QString &role);
    void logout();
    // The session of nobody logged in at this workstation.
    Session workstationSession() const;
    void applyRole(const QString &role);
    // The main-menu items the rights of `userName` disable: those of the rights table, and
    // every item whose window the operator may not open.
    QStringList deniedItems(const QString &userName) const;
    bool isAvailable(const mainmenu::Row &row) const;
    bool canRun(const mainmenu::Row &row) const;
    void runRow(const mainmenu::Row &row);
    void openList(const mainmenu::Row &row);
    void openModal(const mainmenu::Row &row);
    void openCashier(const mainmenu::Row &row);
    void openUrl(const mainmenu::Row &row);
    void startLabelProgram();
    void logIfKeyed(const mainmenu::Row &row);
    // The menu key of `row` (when it has one) becomes the session's before its window is
    // created, so that the window's context carries it.
    void keyFor(const mainmenu::Row &row);
    void loadLogo();
    void refreshDate();
    // Makes status bar panel `index` as wide as its text.
    void fitPanel(int index);

    QMdiArea *m_mdi;
    QStatusBar *m_status;
    QList<QLabel *> m_panels;
    QLabel *m_logo;
    QTimer *m_dateTimer;
    QHash<QString, QList<QMenu *>> m_menus;   // top-level entries of mmAwal and mmInventory
    QHash<QString, QAction *> m_items;
    QStringList m_denied;                     // items the operator's rights disable
    bool m_mainMenuShown = false;
    Session m_session;
    int m_clientUpdates = 0;
};
