/*
 * Holds the radio group and the builders that entry forms are put together from. In the group a
 * QButtonGroup keeps the choice: button ids are item positions, so the checked id is the item
 * index. The builders give their inputs object names, by which refuse() finds a field again, and
 * leave deletion to the Qt parents. Hints and widths read a box's maximum length once, so set that
 * length first.
 */
#include "shell/ui/formwidgets.h"

#include "shell/core/colortext.h"

#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"

#include "shell/ui/widgethelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

TRadioGroup::TRadioGroup(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    m_buttons = new QButtonGroup(this);
    new QGridLayout(this);
    setAutoFillBackground(true);
    // A change of choice toggles two buttons, the one let go and the one taken; passing on only
    // the checked one gives a single signal per change.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
    // idClicked comes from clicks only, so a choice made through setItemIndex() raises
    // itemIndexChanged but not itemClicked.
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

void TRadioGroup::setItems(const QStringList &items)
{
    // Read before the buttons go, since the group forgets its checked id with them. The choice is
    // put back below if its position still exists; in a shorter list nothing is chosen.
    const int chosen = itemIndex();
    for (QAbstractButton *b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    m_items = items;
    auto *grid = static_cast<QGridLayout *>(layout());
    // Rounds up, and the grid then fills column by column: 5 items in 2 columns give (5 + 1) / 2 =
    // 3 rows, and item 4 lands in row 1, column 1. The max() calls keep an empty list or a column
    // count of 0 from dividing by zero.
    const int rows = (int(items.size()) + m_columns - 1) / std::max(1, m_columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        // The names are built from the group's own object name as it is now, so name the group
        // before giving it items.
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_buttons->addButton(b, i);
        grid->addWidget(b, i % std::max(1, rows), i / std::max(1, rows));
    }
    if (chosen >= 0 && chosen < items.size())
        setItemIndex(chosen);
}

int TRadioGroup::itemIndex() const { return m_buttons->checkedId(); }

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // No choice: the exclusive group has to let go of its checked button first.
    if (QAbstractButton *b = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        b->setChecked(false);
        m_buttons->setExclusive(true);
        // The unchecking above reaches the idToggled handler with checked = false, which it drops,
        // so the loss of the choice has to be announced here.
        Q_EMIT itemIndexChanged(-1);
    }
}

void TRadioGroup::focusMoved(QWidget *now)
{
    // isAncestorOf() is false for the group itself and for focus outside it, and `now` is null
    // when the application loses the focus; in these cases the button face returns.
    const bool inside = now && isAncestorOf(now);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, inside ? focusColor() : QApplication::palette().color(QPalette::Button));
    setPalette(pal);
}

namespace {

QString countedText(const QString &plain, const QString &countedHead, int length)
{
    if (length == 0 || countedHead.isEmpty())
        return plain;
    return countedHead + QString::number(length) + QStringLiteral(" Char");
}

} // namespace

void widenForLength(QLineEdit *edit)
{
    // A limit of 3 still gets room for 8 characters, and a box without a set limit (Qt's 32767)
    // gets 30.
    const int characters = std::clamp(edit->maxLength(), 8, 30);
    edit->setMinimumWidth(ui::lineEditWidth(edit, edit->fontMetrics().averageCharWidth() * characters));
}

void attachLengthCounter(QLabel *label, QLineEdit *edit, const QString &plain, const QString &countedHead)
{
    edit->setToolTip(QStringLiteral("Maks %1 Char").arg(edit->maxLength()));
    const auto update = [label, plain, countedHead](const QString &text) {
        label->setText(countedText(plain, countedHead, int(text.size())));
    };
    QObject::connect(edit, &QLineEdit::textChanged, label, update);
    // textChanged tells only of later changes, so text already in the box is counted here.
    update(edit->text());
}

bool askYesNo(const QString &text, const QString &caption, MsgIcon icon)
{
    // Only answer 0, the place of "&Yes" in the list, counts as consent; any other result is a no.
    return seams::messages().ask(text, caption, icon, {QStringLiteral("&Yes"), QStringLiteral("&No")}) == 0;
}

namespace formwidgets {

// 9305281 is hex 8DFCC1, so blue 141, green 252, red 193: the fallback is the same colour.
QColor enterColour() { return colorOr(QStringLiteral("9305281"), QColor(193, 252, 141)); }

TSadrimoEdit *textEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TSadrimoEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // With 0 or less the box keeps Qt's own limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

TSadrimoCurrencyEdit *amountEdit(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TSadrimoCurrencyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimalPlaces(decimals);
    return e;
}

TSadrimoCurrencyEdit *percentEdit(QWidget *parent, const char *name, int decimals)
{
    TSadrimoCurrencyEdit *e = amountEdit(parent, name, decimals);
    e->setFigure(TSadrimoCurrencyEdit::Figure::Percent);
    return e;
}

TSadrimoCurrencyEdit *quantityEdit(QWidget *parent, const char *name, int decimals)
{
    TSadrimoCurrencyEdit *e = amountEdit(parent, name, decimals);
    e->setFigure(TSadrimoCurrencyEdit::Figure::Quantity);
    return e;
}

QComboBox *choiceBox(QWidget *parent, const char *name, const QStringList &choices, bool editable,
                     const QString &current)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(choices);
    // addItems() selects the first entry by itself; a `current` that is not in the list gives -1
    // here and leaves nothing chosen, also in an editable box.
    c->setCurrentIndex(int(choices.indexOf(current)));
    return c;
}

QCheckBox *switchBox(QWidget *parent, const char *name, const QString &on, const QString &off, bool checked)
{
    auto *c = new QCheckBox(checked ? on : off, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(checked);
    QObject::connect(c, &QCheckBox::toggled, c, [c, on, off](bool state) { c->setText(state ? on : off); });
    return c;
}

void countedRow(QFormLayout *form, QWidget *label, TSadrimoEdit *edit, QLabel *&counter, const char *counterName,
                const QString &suffix)
{
    counter = new QLabel(edit->parentWidget());
    counter->setObjectName(QString::fromLatin1(counterName));
    // Counts from the next change on, so fill the edit after this call or the counter stays empty
    // until the text changes.
    lengthCounter(edit, counter, suffix);
    // Beside the input, with room for the longest count: a row less on a small screen.
    counter->setMinimumWidth(counter->fontMetrics().horizontalAdvance(QStringLiteral("99") + suffix));
    // The buddy lets a "&" shortcut in the caption jump to the input; a row label of another
    // widget type has none.
    if (auto *l = qobject_cast<QLabel *>(label))
        l->setBuddy(edit);
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(counter);
    form->addRow(label, row);
}

void lookupRow(QFormLayout *form, QWidget *parent, const QString &label, const char *boxName, const char *buttonName,
               const QString &buttonText, QComboBox *&box, QPushButton *&button)
{
    auto *row = new QHBoxLayout;
    box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(boxName));
    button = new QPushButton(buttonText, parent);
    button->setObjectName(QString::fromLatin1(buttonName));
    row->addWidget(box, 1);
    row->addWidget(button);
    form->addRow(label, row);
}

QString lengthText(const QString &text, const QString &suffix)
{
    return text.isEmpty() ? QString() : QString::number(text.size()) + suffix;
}

void lengthCounter(QLineEdit *edit, QLabel *label, const QString &suffix)
{
    QObject::connect(edit, &QLineEdit::textChanged, label,
                     [label, suffix](const QString &text) { label->setText(lengthText(text, suffix)); });
}

void refuse(QWidget *dialog, const QString &message, const QString &caption, MsgIcon icon, const QString &field)
{
    seams::messages().show(message, caption, icon);
    // `field` is an object name, so renaming an input must be matched at the callers: the compiler
    // does not notice a name that finds nothing.
    ui::focusField(dialog->findChild<QWidget *>(field));
}

} // namespace formwidgets
