/*
 * Creates registered windows by class name, prepares them with lists of Step values and runs them
 * modally. The small builder functions pack a control name and a value into a Step; apply()
 * carries the steps out in order, gathers what did not fit and throws it all as one StepFault.
 * create() lets errors reach its caller, while createFrom() turns a refused right into a warning
 * and a null window. runFrom() joins creation, runModal() and deletion. A runner given to
 * setModalRunner() takes the place of the real modal loop for later runModal() calls.
 */
#include "shell/ui/windowopeners.h"

#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace openers {

// The target holds the property's name, not a control's: apply() sets it on the window itself.
Step property(const QString &name, const QVariant &value) { return {Step::Property, name, value}; }
Step title(const QString &caption) { return {Step::Title, QString(), caption}; }
Step text(const QString &control, const QString &value) { return {Step::Text, control, value}; }
Step show(const QString &control, const QString &value)
{
    // A null string becomes an invalid variant, which apply() reads as "show it and leave its
    // text". An empty string that is not null still counts as a text and clears the control.
    return {Step::Show, control, value.isNull() ? QVariant() : QVariant(value)};
}
Step hide(const QString &control) { return {Step::Hide, control, QVariant()}; }
Step showTab(const QString &page) { return {Step::ShowTab, page, QVariant()}; }
Step hideTab(const QString &page) { return {Step::HideTab, page, QVariant()}; }
Step onlyTab(const QString &page) { return {Step::OnlyTab, page, QVariant()}; }
Step items(const QString &control, const QStringList &choices) { return {Step::Items, control, choices}; }
Step childProperty(const QString &child, const char *name, const QVariant &value)
{
    // A step has one value, so property name and value travel as a list of two; apply() takes them
    // out at positions 0 and 1.
    return {Step::ChildProperty, child, QVariantList{QString::fromLatin1(name), value}};
}

QString plainText(const QString &caption)
{
    QString out = caption;
    // "A && B" becomes "A & B", while a single "&" stays, unlike in featureName().
    return out.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString instanceName(const QString &className)
{
    QString rest = className;
    // The longer prefix is tested first: "TfrmSale" gives "frmSale", where removing just the "T"
    // would give "frmfrmSale". "TSale" and "Sale" give "frmSale" too.
    if (rest.startsWith(QLatin1String("Tfrm")))
        rest.remove(0, 4);
    else if (rest.startsWith(QLatin1Char('T')))
        rest.remove(0, 1);
    return QStringLiteral("frm") + rest;
}

namespace {

// A menu text or button caption as the user reads it: "&&" is an ampersand, a single "&" only
// marks the access key ("&Edit"), blanks around it do not show.
QString featureName(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the "&" and takes the character after it: "&Edit" gives "Edit" and "A && B" gives
        // "A & B". An "&" at the very end has nothing after it and is kept.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out.trimmed();
}

} // namespace

QString notAvailableText(const QString &feature)
{
    return QStringLiteral("Fitur \"%1\" belum tersedia pada versi program ini.").arg(featureName(feature));
}

QWidget *create(const QString &className, QWidget *parent, const QString &feature)
{
    // Tested first so that the user reads the name of the feature they chose instead of a class
    // name.
    if (!windows::isRegistered(className))
        throw std::runtime_error(notAvailableText(feature).toStdString());
    // Uses the registry's current context even when a parent is given; createFrom() takes the
    // parent's.
    return windows::create(className, windows::context(), parent, featureName(feature));
}

QWidget *createFrom(QWidget *parent, const QString &className, const QString &feature)
{
    try {
        // Just a refused right is caught here; other exceptions go on to the caller.
        return windows::create(className, ui::contextOf(parent), parent, featureName(feature));
    } catch (const rights::Refused &e) {
        seams::messages().show(QString::fromUtf8(e.what()), QStringLiteral("Peringatan"), MsgIcon::Warning);
    }
    // Null tells the caller that no window was made and that the user has already been told why.
    return nullptr;
}

bool runFrom(QWidget *parent, const QString &className, const QString &feature)
{
    QWidget *window = createFrom(parent, className, feature);
    if (!window)
        return false;
    // The result of the modal run is dropped: true from this function means the window was shown,
    // not that the user accepted it.
    runModal(window);
    // Deleted here even though it may have a parent; otherwise windows opened again and again
    // would pile up until the parent goes.
    delete window;
    return true;
}

QWidget *findChildWindow(const QMdiArea *area, const QString &name)
{
    // Returns the widget inside the frame, not the frame itself, and the first match when several
    // share the name.
    for (QMdiSubWindow *sub : area->subWindowList()) {
        // A closed child is hidden until its deferred deletion; it is not open any more.
        if (sub->widget() && !sub->isHidden() && sub->widget()->objectName() == name)
            return sub->widget();
    }
    return nullptr;
}

// what() carries the window's name and one fault per line, ready to show; the list itself stays
// available to a handler.
StepFault::StepFault(const QString &window, const QStringList &faults)
    : std::runtime_error(QStringLiteral("Jendela %1 tidak dapat dibuka:\r\n%2")
                             .arg(window, faults.join(QStringLiteral("\r\n")))
                             .toStdString()),
      faults(faults)
{
}

namespace {

// What the steps of one apply() found missing.
using Faults = QStringList;

QWidget *control(QWidget *w, const QString &name, Faults &faults)
{
    auto *c = w->findChild<QWidget *>(name);
    // A missing control is noted and not thrown, so the remaining steps still run and add their
    // own faults.
    if (!c)
        faults << QStringLiteral("tidak ada kontrol %1").arg(name);
    return c;
}

// Sets a declared property. QObject::setProperty would add any other name as a dynamic
// property that nothing reads, so such a name is a fault of the window.
void setDeclared(QObject *target, const QString &name, const QVariant &value, Faults &faults)
{
    const QByteArray n = name.toLatin1();
    if (target->metaObject()->indexOfProperty(n.constData()) < 0)
        faults << QStringLiteral("%1 tanpa properti %2").arg(target->objectName(), name);
    else if (!target->setProperty(n.constData(), value))
        faults << QStringLiteral("%1: properti %2 tidak menerima %3").arg(target->objectName(), name, value.toString());
}

void setControlText(QWidget *c, const QString &value, Faults &faults)
{
    if (auto *label = qobject_cast<QLabel *>(c))
        label->setText(plainText(value));
    else if (auto *button = qobject_cast<QAbstractButton *>(c))
        button->setText(value);
    else if (auto *group = qobject_cast<QGroupBox *>(c))
        group->setTitle(value);
    else if (auto *edit = qobject_cast<QLineEdit *>(c))
        edit->setText(value);
    else if (c->metaObject()->indexOfProperty("text") < 0 || !c->setProperty("text", value))
        faults << QStringLiteral("kontrol %1 tanpa teks").arg(c->objectName());
}

// The tab widget that holds `page`, with the page's index in it.
QTabWidget *tabsOf(QWidget *page, int *index)
{
    // A page sits in the tab widget's stack: page -> QStackedWidget -> QTabWidget.
    QWidget *stack = page->parentWidget();
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    if (tabs)
        *index = tabs->indexOf(page);
    // The index counts only when a tab widget is returned; indexOf() gives -1 for a widget that is
    // not one of its pages.
    return tabs && *index >= 0 ? tabs : nullptr;
}

void setTabShown(QWidget *w, const QString &name, bool shown, bool only, Faults &faults)
{
    QWidget *page = control(w, name, faults);
    if (!page)
        return;
    int index = -1;
    QTabWidget *tabs = tabsOf(page, &index);
    if (!tabs) {
        faults << QStringLiteral("%1 bukan halaman tab").arg(name);
        return;
    }
    if (only) {
        // Shows the wanted page and hides the rest in one pass, whatever was visible before.
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabVisible(i, i == index);
    } else {
        tabs->setTabVisible(index, shown);
    }
    // Comes after the page has been made visible, so the user lands on a tab that can be seen.
    if (shown)
        tabs->setCurrentIndex(index);
}

void setChoices(QWidget *c, const QStringList &choices, Faults &faults)
{
    // A radio group of the system's own offers "Items" and "ItemIndex"; a plain group box
    // of radio buttons gets its buttons re-captioned in order.
    if (c->metaObject()->indexOfProperty("Items") >= 0) {
        c->setProperty("Items", choices);
        // Set after the items, since the index refers to the new list.
        c->setProperty("ItemIndex", 0);
        return;
    }
    const QList<QRadioButton *> buttons = c->findChildren<QRadioButton *>();
    if (buttons.isEmpty()) {
        faults << QStringLiteral("%1 bukan kelompok pilihan").arg(c->objectName());
        return;
    }
    for (int i = 0; i < buttons.size(); ++i) {
        // With four buttons and three choices the first three are captioned and the fourth is
        // hidden. A button hidden by an earlier, shorter list is shown again.
        buttons.at(i)->setVisible(i < choices.size());
        if (i < choices.size())
            buttons.at(i)->setText(choices.at(i));
    }
    // Starts from the first choice, as the "ItemIndex" branch does, so both kinds of group open
    // alike.
    buttons.first()->setChecked(true);
}

} // namespace

bool applyOrShowFault(QWidget *window, const QList<Step> &steps)
{
    try {
        apply(window, steps);
    } catch (const StepFault &e) {
        seams::error(QString::fromStdString(e.what()));
        // The window still exists and keeps the steps that worked; the caller decides what becomes
        // of it.
        return false;
    }
    return true;
}

void apply(QWidget *window, const QList<Step> &steps)
{
    Faults faults;
    for (const Step &s : steps) {
        switch (s.kind) {
        case Step::Property:
            setDeclared(window, s.target, s.value, faults);
            break;
        case Step::Title:
            window->setWindowTitle(plainText(s.value.toString()));
            break;
        case Step::Text:
        case Step::Show:
        case Step::Hide:
            if (QWidget *c = control(window, s.target, faults)) {
                // Hide never touches the text. Text and Show set it when the step has a value,
                // before the visibility changes, so a control does not appear with its old words.
                if (s.kind != Step::Hide && s.value.isValid())
                    setControlText(c, s.value.toString(), faults);
                if (s.kind != Step::Text)
                    c->setVisible(s.kind == Step::Show);
            }
            break;
        case Step::ShowTab:
        case Step::HideTab:
        case Step::OnlyTab:
            // The two flags are shown and only: ShowTab passes true and false, HideTab false and
            // false, OnlyTab true and true.
            setTabShown(window, s.target, s.kind != Step::HideTab, s.kind == Step::OnlyTab, faults);
            break;
        case Step::Items:
            if (QWidget *c = control(window, s.target, faults))
                setChoices(c, s.value.toStringList(), faults);
            break;
        case Step::ChildProperty:
            // Looks for a QObject, not a QWidget, so a step can also reach children that are not
            // widgets, such as actions.
            if (auto *child = window->findChild<QObject *>(s.target)) {
                const QVariantList nameAndValue = s.value.toList();
                setDeclared(child, nameAndValue.value(0).toString(), nameAndValue.value(1), faults);
            } else {
                faults << QStringLiteral("tidak ada %1").arg(s.target);
            }
            break;
        }
    }
    // Thrown after the last step, so one message names all the faults together. Steps that
    // succeeded are not undone.
    if (!faults.isEmpty())
        throw StepFault(QString::fromLatin1(window->metaObject()->className()), faults);
}

namespace {

int realRunModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return dialog->exec();
    // A window that is not a dialog is run in a local loop until it is hidden or destroyed.
    QPointer<QWidget> guard(window);
    // Modality and the window flag both have to be set before show(): modality does not take
    // effect on a window already visible, and a child widget would open inside its parent.
    window->setWindowModality(Qt::ApplicationModal);
    if (!window->isWindow())
        window->setWindowFlag(Qt::Window);
    QEventLoop loop;
    struct HideWatch : QObject {
        QEventLoop *loop;
        explicit HideWatch(QEventLoop *l) : loop(l) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Closing a window hides it, so this one event covers both. Returning false lets the
            // window handle the event as usual.
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watch(&loop);
    window->installEventFilter(&watch);
    // A window destroyed without a hide event reaching the filter would otherwise leave the loop
    // running for good.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec(QEventLoop::DialogExec);
    // Null when the window was destroyed during the loop; there is then nothing to take the filter
    // from.
    if (guard)
        guard->removeEventFilter(&watch);
    // A window that is not a dialog has no result of its own; 0 equals QDialog::Rejected.
    return 0;
}

ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}

} // namespace

int runModal(QWidget *window)
{
    // A set runner replaces the whole run, including the return of the keyboard below, and its
    // result is passed on.
    if (runner())
        return runner()(window);
    // Both are read before the window opens, since showing it moves activation and focus. They are
    // guarded because either widget may be destroyed meanwhile.
    const QPointer<QWidget> previousWindow = QApplication::activeWindow();
    const QPointer<QWidget> previousFocus = QApplication::focusWidget();
    const int result = realRunModal(window);
    // A window that closed with a message over it (an empty sale refused on the way out) can
    // leave no window with the keyboard: it goes back where it was before.
    if (previousWindow && previousWindow->isVisible()
        && (QApplication::activeWindow() != previousWindow || !QApplication::focusWidget())) {
        previousWindow->activateWindow();
        // The old focus widget is used only if it is still visible and still in that window;
        // otherwise the window itself takes the focus.
        QWidget *target = previousFocus && previousFocus->isVisible() && previousFocus->window() == previousWindow
            ? previousFocus.data()
            : previousWindow.data();
        target->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}

// Passing an empty runner brings back the real modal run.
void setModalRunner(ModalRunner r) { runner() = std::move(r); }

} // namespace openers
