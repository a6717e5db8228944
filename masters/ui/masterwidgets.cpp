/*
 * Provides a group box of numbered radio buttons and small helpers for edits with a length limit
 * and for yes or no questions. In the group, the id of a button is its position in the item list,
 * and -1 stands for no choice.
 */
#include "masters/ui/masterwidgets.h"

#include "shell/ui/widgethelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

TRadioGroup::TRadioGroup(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    m_buttons = new QButtonGroup(this);
    new QGridLayout(this);
    setAutoFillBackground(true);
    // A change of choice toggles two buttons, the old one off and the new one on. Only the second
    // is passed on, so listeners get one signal.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

// Replaces the buttons and keeps the choice by position, not by text: with item 1 chosen, the new
// item 1 is chosen afterwards, if there is one.
void TRadioGroup::setItems(const QStringList &items)
{
    const int chosen = itemIndex();
    for (QAbstractButton *b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    m_items = items;
    auto *grid = static_cast<QGridLayout *>(layout());
    // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows. The grid fills downwards, so
    // item 3 lands in row 0 of column 1. The max() calls prevent a division by zero for no columns
    // or no items.
    const int rows = (int(items.size()) + m_columns - 1) / std::max(1, m_columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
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
        // An exclusive group does not let its checked button be unchecked.
        m_buttons->setExclusive(false);
        b->setChecked(false);
        m_buttons->setExclusive(true);
        // Sent by hand, since the toggle handler passes on only checked buttons.
        Q_EMIT itemIndexChanged(-1);
    }
}

// Colours the group while the focus is on one of its children. `now` is null when the application
// loses the focus, which restores the normal colour.
void TRadioGroup::focusMoved(QWidget *now)
{
    const bool inside = now && isAncestorOf(now);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, inside ? focusColor() : QApplication::palette().color(QPalette::Button));
    setPalette(pal);
}

namespace {

QString countedText(const QString &plain, const QString &countedHead, int length)
{
    // An empty edit shows the plain label; with the head "Nama " and 5 characters it reads "Nama 5
    // Char".
    if (length == 0 || countedHead.isEmpty())
        return plain;
    return countedHead + QString::number(length) + QStringLiteral(" Char");
}

} // namespace

void widenForLength(QLineEdit *edit)
{
    // A limit of 5 gives room for 8 characters, 20 for 20 and 100 for 30.
    const int characters = std::clamp(edit->maxLength(), 8, 30);
    edit->setMinimumWidth(ui::lineEditWidth(edit, edit->fontMetrics().averageCharWidth() * characters));
}

void attachLengthCounter(QLabel *label, QLineEdit *edit, const QString &plain, const QString &countedHead)
{
    // The limit is read once, so set maxLength before this call.
    edit->setToolTip(QStringLiteral("Maks %1 Char").arg(edit->maxLength()));
    const auto update = [label, plain, countedHead](const QString &text) {
        label->setText(countedText(plain, countedHead, int(text.size())));
    };
    QObject::connect(edit, &QLineEdit::textChanged, label, update);
    // Shows the count for text that is already in the edit.
    update(edit->text());
}

bool askYesNo(const QString &text, const QString &caption, MsgIcon icon)
{
    // The answer is the index of the button, so 0 is "&Yes" and any other value counts as no.
    return seams::messages().ask(text, caption, icon, {QStringLiteral("&Yes"), QStringLiteral("&No")}) == 0;
}
