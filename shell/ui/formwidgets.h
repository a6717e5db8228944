#pragma once
// Small controls and builders of the entry windows: the radio group chosen by index, named
// inputs, a switch whose caption follows its state, rows of a form, the labels that count the
// characters of a box, and showing a refused entry.

#include "shell/core/seams.h"

#include <QColor>
#include <QGroupBox>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

// A titled group of radio buttons, one per item, chosen by index. While one of its buttons
// has the focus the group shows the focus colour (a yellow), else the button face.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
public:
    explicit TRadioGroup(const QString &title, QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);
    // -1 when nothing is chosen.
    int itemIndex() const;
    void setItemIndex(int index);
    void setColumns(int columns) { m_columns = columns; setItems(m_items); }

    static QColor focusColor() { return QColor(0xEA, 0xEA, 0x00); }

Q_SIGNALS:
    void itemIndexChanged(int index);
    // A button was clicked by the user.
    void itemClicked(int index);

private:
    void focusMoved(QWidget *now);

    QStringList m_items;
    QButtonGroup *m_buttons;
    int m_columns = 1;
};

// A box wide enough for the characters it takes (from 8 up to 30; a longer text scrolls
// inside), so that a squeezed form never shrinks it to a sliver.
void widenForLength(QLineEdit *edit);

// Keeps `label` at `plain` while `edit` is empty and at `countedHead` + the number of
// characters + " Char" while it holds text ("Kode :: 4 Char"); a box whose label does not
// count gets only its hint. The hint is "Maks " + the box's maximum length + " Char".
void attachLengthCounter(QLabel *label, QLineEdit *edit, const QString &plain, const QString &countedHead);

// A Yes/No message box; true for Yes.
bool askYesNo(const QString &text, const QString &caption, MsgIcon icon);

namespace formwidgets {

// The light green an entry field of the forms turns while it is being typed in (the design
// colour 9305281, decimal 00BBGGRR).
QColor enterColour();

TSadrimoEdit *textEdit(QWidget *parent, const char *name, int maxLength);
TSadrimoCurrencyEdit *amountEdit(QWidget *parent, const char *name, int decimals = 0);
// The same edit held to the range of a percent or of a quantity.
TSadrimoCurrencyEdit *percentEdit(QWidget *parent, const char *name, int decimals = 2);
TSadrimoCurrencyEdit *quantityEdit(QWidget *parent, const char *name, int decimals);
QComboBox *choiceBox(QWidget *parent, const char *name, const QStringList &choices, bool editable,
                     const QString &current);
QCheckBox *switchBox(QWidget *parent, const char *name, const QString &on, const QString &off, bool checked = false);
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

} // namespace formwidgets
