/*
 * Lets tests drive window openers with no real windows and no user. registerFakeWindows() puts a
 * factory for FakeWindow into the window registry, so an opener that asks for a class by name gets
 * a dialog whose properties and controls can be read afterwards. Windows run modally go to
 * ModalScript, which fills in login dialogs and stores a ShownWindow snapshot of the others; list
 * windows are fetched with openList(). The order in which fakes close goes to one list shared by
 * the whole process.
 */
#pragma once
// Stand-ins for the windows of subsystems these tests do not build: each has every field
// and control the main menu may set, and records what its opener did to it, so that a test
// can check an opener without the real window. Include "moc_mainwindowfakes.cpp" once in the
// test that includes this header.

#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/mainmenu.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

class FakeRunningText : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active MEMBER Active)
public:
    using QObject::QObject;
    bool Active = false;
};

// The fields are declared as properties so that they can be set and read by name, without knowing
// this class; ShownWindow::of() reads them back that way.
class FakeWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ListMode MEMBER ListMode)
    Q_PROPERTY(QString Mode MEMBER Mode)
    Q_PROPERTY(int FormMode MEMBER FormMode)
    Q_PROPERTY(int SaleMode MEMBER SaleMode)
    Q_PROPERTY(QString PostingMode MEMBER PostingMode)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
    Q_PROPERTY(QString EntryKind MEMBER EntryKind)
    Q_PROPERTY(bool WarnaFromCashier MEMBER WarnaFromCashier)
public:
    // Unset fields keep these values, so that a test sees what an opener set.
    QString ListMode = QStringLiteral("-");
    QString Mode = QStringLiteral("-");
    int FormMode = -1;
    int SaleMode = -1;
    QString PostingMode = QStringLiteral("-");
    QString BalanceMode = QStringLiteral("-");
    QString GlSuffix = QStringLiteral("-");
    QString EntryKind = QStringLiteral("-");
    // Starts as true, so that an opener writing false leaves a visible change.
    bool WarnaFromCashier = true;

    QString className;
    // While true, closeEvent() ignores the request: the window stays open and is not added to
    // closeOrder().
    bool refuseClose = false;
    // Controls the opener showed (true) or hid (false).
    QMap<QString, bool> shownOrHidden;

    FakeWindow(const QString &cls, QWidget *parent) : QDialog(parent), className(cls)
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"lblMaster", "lbl1", "lbl2", "lbl4", "lbl32", "lbl33"})
            add(new QLabel(this), name, layout);
        for (const char *name : {"edtShowFor", "edtPct"})
            add(new QLineEdit(this), name, layout);
        for (const char *name : {"dblkcbb1", "dblkcbb2"})
            add(new QComboBox(this), name, layout);
        for (const char *name : {"chk1", "chk2", "chkSemua"})
            add(new QCheckBox(this), name, layout);
        // Radio buttons exclude each other only among siblings, so each box gets its own three.
        // None is checked until an opener picks one.
        for (const char *name : {"rg1", "rg2", "RadioGroup1"}) {
            auto *group = new QGroupBox(this);
            auto *inner = new QVBoxLayout(group);
            for (int i = 0; i < 3; ++i)
                inner->addWidget(new QRadioButton(QStringLiteral("Pilihan %1").arg(i + 1), group));
            add(group, name, layout);
        }
        add(new QWidget(this), "pnltempo", layout);
        m_tabs = new QTabWidget(this);
        // Pages are named ts1 to ts7, and the tab label starts out equal to the name.
        for (int i = 1; i <= 7; ++i) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("ts%1").arg(i));
            m_tabs->addTab(page, page->objectName());
        }
        layout->addWidget(m_tabs);
        (new FakeRunningText(this))->setObjectName(QStringLiteral("RunningText1"));
    }

    // Shared by all instances and never emptied here, so a test comparing the order has to clear
    // it first. Entries are object names, not class names.
    static QStringList &closeOrder()
    {
        static QStringList order;
        return order;
    }

    // Covers labels, line edits and buttons, check boxes included. An unknown name, or a control
    // of another kind such as a combo box, gives an empty string.
    QString textOf(const QString &control) const
    {
        QWidget *w = findChild<QWidget *>(control);
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text();
        return QString();
    }

    // Returns page names rather than labels, so renaming a tab does not alter the result.
    QStringList visibleTabs() const
    {
        QStringList out;
        for (int i = 0; i < m_tabs->count(); ++i) {
            if (m_tabs->isTabVisible(i))
                out << m_tabs->widget(i)->objectName();
        }
        return out;
    }

    // Lists the buttons not hidden, with a star on the checked one: second checked and third
    // hidden gives "Pilihan 1", "Pilihan 2*". isHidden() is used because isVisible() is false for
    // every child of a window not yet on screen. `group` must name an existing group box.
    QStringList choices(const QString &group) const
    {
        QStringList out;
        for (QRadioButton *b : findChild<QGroupBox *>(group)->findChildren<QRadioButton *>()) {
            if (!b->isHidden())
                out << b->text() + (b->isChecked() ? QStringLiteral("*") : QString());
        }
        return out;
    }

    bool runningTextActive() const { return findChild<FakeRunningText *>(QStringLiteral("RunningText1"))->Active; }

protected:
    // Qt sends these two events when a control's own visibility is switched, even if the window
    // itself is not showing. The last change wins, and a control never switched has no entry.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            shownOrHidden[watched->objectName()] = event->type() == QEvent::ShowToParent;
        return QDialog::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose) {
            event->ignore();
            return;
        }
        closeOrder() << objectName();
        QDialog::closeEvent(event);
    }

private:
    // Only controls passed through here are watched. The tab widget and the single radio buttons
    // are not, which is why visibleTabs() and choices() query them directly.
    void add(QWidget *w, const char *name, QVBoxLayout *layout)
    {
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        w->installEventFilter(this);
    }

    QTabWidget *m_tabs;
};

// What a window looked like when its opener showed it modally.
struct ShownWindow {
    QString className;
    QString objectName;
    QString title;
    QVariantMap fields;
    QMap<QString, QString> texts;
    QMap<QString, bool> shownOrHidden;
    QStringList tabs;
    QStringList rg2;
    bool runningText = false;
    QWidget *parent = nullptr;
    // Becomes null once the window is deleted; the other values are copies and outlive it, while
    // `parent` is a plain pointer.
    QPointer<QWidget> window;

    // For a window that is not a FakeWindow only the class name, object name, title and parent are
    // filled; the rest keeps its defaults.
    static ShownWindow of(QWidget *w)
    {
        ShownWindow s;
        s.window = w;
        s.parent = w->parentWidget();
        s.objectName = w->objectName();
        s.title = w->windowTitle();
        if (auto *f = qobject_cast<FakeWindow *>(w)) {
            s.className = f->className;
            for (const char *p : {"ListMode", "Mode", "FormMode", "SaleMode", "PostingMode", "BalanceMode", "GlSuffix",
                                  "EntryKind", "WarnaFromCashier"})
                s.fields.insert(QString::fromLatin1(p), f->property(p));
            for (const char *c : {"lblMaster", "lbl1", "lbl2", "lbl4", "lbl32", "lbl33", "edtShowFor", "chk1", "chk2"})
                s.texts.insert(QString::fromLatin1(c), f->textOf(QString::fromLatin1(c)));
            s.shownOrHidden = f->shownOrHidden;
            s.tabs = f->visibleTabs();
            s.rg2 = f->choices(QStringLiteral("rg2"));
            s.runningText = f->runningTextActive();
        } else {
            s.className = QString::fromLatin1(w->metaObject()->className());
        }
        return s;
    }
};

// Answers modal windows as a user would: a login dialog gets the next user name and
// password typed and Login pressed (no credentials left: the user cancels); any other window
// is recorded and closed.
struct ModalScript {
    // Used up from the front, one pair per login dialog run, so a second dialog needs a second
    // login() call.
    QList<std::pair<QString, QString>> credentials;
    QList<ShownWindow> shown;

    // The runner holds `this`, so the object must stay where it is until its destructor removes
    // the runner.
    void install()
    {
        openers::setModalRunner([this](QWidget *w) { return run(w); });
    }
    ~ModalScript() { openers::setModalRunner({}); }

    void login(const QString &user, const QString &password) { credentials << std::pair{user, password}; }

    int run(QWidget *w)
    {
        if (auto *dialog = qobject_cast<TfrmLogin *>(w)) {
            if (credentials.isEmpty())
                return QDialog::Rejected;
            const auto [user, password] = credentials.takeFirst();
            // The dialog has to be on screen for the simulated typing and click to reach its
            // controls. It is hidden again below even if the click did not close it.
            dialog->show();
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtNama")), user);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtPwd")), password);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
            const int result = dialog->result();
            dialog->hide();
            return result;
        }
        // The snapshot is taken without showing the window, so it holds what the opener set up.
        // The opener then continues as after a cancel.
        shown << ShownWindow::of(w);
        return QDialog::Rejected;
    }
};

// Registers a stand-in for every window the main menu opens.
inline void registerFakeWindows()
{
    for (const mainmenu::Row &row : mainmenu::table()) {
        // A class registered beforehand keeps its factory, so a test wanting a real window must
        // register it before calling this.
        if (row.className.isEmpty() || windows::isRegistered(row.className))
            continue;
        // Copied because the factory runs later, when `row` is gone.
        const QString cls = row.className;
        windows::registerWindow(cls, [cls](QWidget *parent) -> QWidget * { return new FakeWindow(cls, parent); });
    }
}

// The list window of the main window named `name`, or nullptr.
inline FakeWindow *openList(TfrmInventory &main, const QString &name)
{
    // Also nullptr when the window found is a real one and not a FakeWindow.
    return qobject_cast<FakeWindow *>(openers::findChildWindow(main.mdiArea(), name));
}
