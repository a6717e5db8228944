/*
 * Creates ready-configured Qt controls as children of the given parent, so Qt's parent ownership
 * deletes them with the panel. Most builders pass the new control through named(), then set the
 * few properties its kind needs, and return the concrete pointer for further setup or for a layout
 * made with laid(). captioned() instead wraps controls that exist already, and choiceGroup() hands
 * back a second object, the button group, through a reference.
 */
#pragma once
// The small builders the cashier window's panels make their controls with: every control
// gets its objectName, captions sit over their fields.

#include "shell/ui/dateedits.h"
#include "shell/ui/sadrimocurrencyedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace jual2widgets {

// Returns the pointer with its own type, so a control can be constructed, named and kept in one
// expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A layout on `owner` (nullptr: one to nest) with its margin all round and its spacing.
template <typename L>
L *laid(QWidget *owner, int margin, int spacing)
{
    L *l = owner ? new L(owner) : new L;
    // A negative margin or spacing skips the setter and leaves the layout's default; 0 is a real
    // value and removes the gap.
    if (margin >= 0)
        l->setContentsMargins(margin, margin, margin, margin);
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}

inline QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    return named(new QLabel(text, parent), name);
}

inline TSadrimoCurrencyEdit *amount(QWidget *parent, const char *name, int decimals = 0)
{
    auto *e = named(new TSadrimoCurrencyEdit(parent), name);
    e->setDecimalPlaces(decimals);
    return e;
}

// A lookup list that keeps its width whatever names it holds.
inline QComboBox *lookup(QWidget *parent, const char *name, int minimumLength)
{
    auto *c = named(new QComboBox(parent), name);
    c->setMinimumContentsLength(minimumLength);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

inline QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = named(new ui::DateBox(parent), name);
    d->setCalendarPopup(true);
    ui::indonesianDates(d, QStringLiteral("dd/MM/yyyy"));
    return d;
}

inline QSpinBox *spin(QWidget *parent, const char *name, int max = 9999)
{
    auto *s = named(new QSpinBox(parent), name);
    s->setRange(0, max);
    return s;
}

inline QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    return f;
}

// A caption over its field, the way the amount row shows them.
inline QWidget *captioned(QWidget *parent, const QString &caption, QWidget *field, QWidget *second = nullptr)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(1, 0, 1, 0);
    v->setSpacing(0);
    auto *l = new QLabel(caption, box);
    // An & shortcut in the caption moves the focus to its buddy, which is the first widget when
    // there are two.
    l->setBuddy(field);
    v->addWidget(l);
    if (second) {
        auto *h = new QHBoxLayout;
        h->setSpacing(1);
        // The stretch factors share the row 1 to 2, so the second widget gets about twice the
        // width of the first.
        h->addWidget(field, 1);
        h->addWidget(second, 2);
        v->addLayout(h);
    } else {
        v->addWidget(field);
    }
    return box;
}

inline QGroupBox *choiceGroup(QWidget *parent, const char *name, const QString &title, const QStringList &choices,
                       QButtonGroup *&buttons)
{
    auto *g = named(new QGroupBox(title, parent), name);
    auto *h = new QHBoxLayout(g);
    h->setContentsMargins(2, 0, 2, 0);
    buttons = new QButtonGroup(g);
    for (int i = 0; i < choices.size(); ++i) {
        auto *b = new QRadioButton(choices.at(i), g);
        b->setObjectName(QString::fromLatin1(name) + QStringLiteral("_") + QString::number(i));
        // The button's id is its index in `choices`, so checkedId() on the group gives the chosen
        // position directly.
        buttons->addButton(b, i);
        h->addWidget(b);
    }
    // Needs at least one entry in `choices`, because button 0 is looked up and checked without a
    // test.
    buttons->button(0)->setChecked(true);
    return g;
}

} // namespace jual2widgets
