#pragma once
// Opening windows the way the main menu does: a window is created by class name through the
// window registry, prepared by a list of steps (the fields and controls its opener sets) and
// shown, list windows as child windows of the frame found again by name, others modally.
// The accounting window opens the same targets with its own steps.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QMdiArea;
class QWidget;

// Thrown by a window that cannot start because its printer is not installed; the cashier
// openers then tell the user to install the printer driver.
class PrinterDriverMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace openers {

// One thing an opener sets on a window before showing it.
struct Step {
    enum Kind {
        Property, // Q_PROPERTY `target` := value
        Title,    // window caption := value
        Text,     // caption or text of the control `target`
        Show,     // control `target` visible, and its text := value when given
        Hide,     // control `target` hidden
        ShowTab,  // tab page `target` visible
        HideTab,  // tab page `target` hidden
        OnlyTab,  // tab page `target` the only visible page of its tab widget
        Items,    // choices of the radio group `target` := value (a list), the first chosen
        ChildProperty, // property `value`[0] of the child object `target` := `value`[1]
    };
    Kind kind;
    QString target;
    QVariant value;
};

Step property(const QString &name, const QVariant &value);
Step title(const QString &caption);
Step text(const QString &control, const QString &value);
Step show(const QString &control, const QString &value = QString());
Step hide(const QString &control);
Step showTab(const QString &page);
Step hideTab(const QString &page);
Step onlyTab(const QString &page);
Step items(const QString &control, const QStringList &choices);
Step childProperty(const QString &child, const char *name, const QVariant &value);

// A step names a property, control or tab page its window does not have: the opener and the
// window disagree, and a window opened in a mode it never got must not be shown. One line per
// fault in `faults`; what() tells the user the window cannot be opened.
class StepFault : public std::runtime_error {
public:
    StepFault(const QString &window, const QStringList &faults);
    QStringList faults;
};

// Applies the steps in order; after the last one, throws StepFault when any of them named
// something the window lacks. The caller then discards the window.
void apply(QWidget *window, const QList<Step> &steps);

// Texts written in the menu's form ("Barang && Jasa") as a label or caption shows them.
QString plainText(const QString &caption);

// The name an open instance of `className` is found by: "frm" + the class name without "Tfrm".
QString instanceName(const QString &className);

// What the user reads when a window is not part of this version of the program. `feature` is
// the menu text or caption the user chose it by ("Setting Promo Barang"): a class name means
// nothing to a user.
QString notAvailableText(const QString &feature);

// Creates a registered window for the user's choice `feature` (its menu text or caption).
// Throws std::runtime_error with notAvailableText() when the class is not registered, and
// rights::Refused naming `feature` when the logged-in operator may not open that window (the
// window registry's check, which every other path passes as well).
QWidget *create(const QString &className, QWidget *parent, const QString &feature);

// The window `className` that a button of the window `parent` opens, for the operator that
// window works for (ui::contextOf), through the same door as from a menu; nullptr after
// showing the refusal (caption "Peringatan") when he may not open it, or when the class is
// not registered. `feature` is the button's caption.
QWidget *createFrom(QWidget *parent, const QString &className, const QString &feature);
// createFrom(), shown modally (runModal) and deleted; false when it was not made.
bool runFrom(QWidget *parent, const QString &className, const QString &feature);

// The shown child window of `area` named `name`, or nullptr.
QWidget *findChildWindow(const QMdiArea *area, const QString &name);

// Shows `window` modally and returns its result (QDialog::result(); 0 for other windows).
int runModal(QWidget *window);
// apply() for a window a button opens: a StepFault is shown as an error and false returned;
// the caller then discards the window instead of showing it.
bool applyOrShowFault(QWidget *window, const QList<Step> &steps);
using ModalRunner = std::function<int(QWidget *window)>;
// Tests run modal windows through their own runner; an empty runner restores the real one.
void setModalRunner(ModalRunner runner);

} // namespace openers
