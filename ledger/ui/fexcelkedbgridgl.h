#pragma once
// The accounting window: the hub of the ledger. Its header buttons and menus open the ledger,
// journal, cash and cooperative forms in their ledger setting (one table of openers: the
// window each opens and what it sets on it); its tabs dock the journal list, the monitors and
// the ledger report picker. A form this program does not have yet says so and stores nothing.

#include "shell/ui/windowopeners.h"

#include <QDialog>
#include <QList>

class QLabel;
class QMenuBar;
class QTabWidget;

class TFExcelKeDBGridGL : public QDialog {
    Q_OBJECT
public:
    explicit TFExcelKeDBGridGL(QWidget *parent = nullptr);

    // One command of the window: a header button (parent "pnlHeader") or a menu item (parent:
    // the objectName of its menu), the window it opens and what it sets on it.
    struct Entry {
        QString parent;
        QString name;
        QString caption;
        QString className;            // empty: a submenu, or no window
        QList<openers::Step> steps;
        bool visible = true;
    };
    // Every command in the order the window shows them.
    static const QList<Entry> &entries();

    QLabel *lblJudul;
    QLabel *lblSubJudul;
    QLabel *DigitalClock1;
    QMenuBar *MainMenu1;
    QTabWidget *PageControl1;

    // Runs the command `name` as a click on it does.
    void run(const QString &name);
    // The window docked in tab page `page`, created on its first showing; nullptr when none.
    QWidget *docked(const QString &page) const;

public Q_SLOTS:
    void PageControl1Change(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openEntry(const Entry &entry);
    void dock(QWidget *page);

    bool m_placed = false;
};
