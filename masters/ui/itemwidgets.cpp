#include "masters/ui/itemwidgets.h"

#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace itemwidgets {

TSadrimoEdit *textEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TSadrimoEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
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

QComboBox *choiceBox(QWidget *parent, const char *name, const QStringList &choices, bool editable,
                     const QString &current)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(choices);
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

void kindChoice(QFormLayout *form, QWidget *parent, QRadioButton *&barang, QRadioButton *&jasa)
{
    auto *kind = new QWidget(parent);
    kind->setObjectName(QStringLiteral("rg1"));
    auto *row = new QHBoxLayout(kind);
    row->setContentsMargins(0, 0, 0, 0);
    barang = new QRadioButton(QStringLiteral("Barang"), kind);
    barang->setObjectName(QStringLiteral("rbBarang"));
    jasa = new QRadioButton(QStringLiteral("Jasa"), kind);
    jasa->setObjectName(QStringLiteral("rbJasa"));
    barang->setChecked(true);
    row->addWidget(barang);
    row->addWidget(jasa);
    form->addRow(QStringLiteral("Jenis"), kind);
}

void countedRow(QFormLayout *form, QWidget *label, TSadrimoEdit *edit, QLabel *&counter, const char *counterName,
                const QString &suffix)
{
    counter = new QLabel(edit->parentWidget());
    counter->setObjectName(QString::fromLatin1(counterName));
    lengthCounter(edit, counter, suffix);
    // Beside the input, with room for the longest count: a row less on a small screen.
    counter->setMinimumWidth(counter->fontMetrics().horizontalAdvance(QStringLiteral("99") + suffix));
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
    ui::focusField(dialog->findChild<QWidget *>(field));
}

} // namespace itemwidgets
