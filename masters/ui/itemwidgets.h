#pragma once
// Small pieces the item windows share: named inputs, a switch whose caption follows its
// state, a length counter under a text input, and showing a refused entry.

#include "shell/core/seams.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

namespace itemwidgets {

TSadrimoEdit *textEdit(QWidget *parent, const char *name, int maxLength);
TSadrimoCurrencyEdit *amountEdit(QWidget *parent, const char *name, int decimals = 0);
QComboBox *choiceBox(QWidget *parent, const char *name, const QStringList &choices, bool editable,
                     const QString &current);
QCheckBox *switchBox(QWidget *parent, const char *name, const QString &on, const QString &off, bool checked = false);
// The choice "Barang" / "Jasa" (widget "rg1", "Barang" chosen) as a row "Jenis" of `form`.
void kindChoice(QFormLayout *form, QWidget *parent, QRadioButton *&barang, QRadioButton *&jasa);
// A text input with its length counter beside it, as a row of `form`.
void countedRow(QFormLayout *form, QWidget *label, TSadrimoEdit *edit, QLabel *&counter, const char *counterName,
                const QString &suffix);
// A lookup box with a button beside it, as a row of `form`.
void lookupRow(QFormLayout *form, QWidget *parent, const QString &label, const char *boxName, const char *buttonName,
               const QString &buttonText, QComboBox *&box, QPushButton *&button);

// The counter text: the number of characters followed by `suffix`; empty for an empty text.
QString lengthText(const QString &text, const QString &suffix);
// `label` shows the number of characters of `edit` followed by `suffix`; empty when empty.
void lengthCounter(QLineEdit *edit, QLabel *label, const QString &suffix);
// Shows `message` in a box and puts the focus on the child `field` of `dialog` (its tab
// brought forward first).
void refuse(QWidget *dialog, const QString &message, const QString &caption, MsgIcon icon, const QString &field);

} // namespace itemwidgets
