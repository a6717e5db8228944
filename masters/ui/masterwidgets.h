#pragma once
// Small controls of the master windows: the radio group chosen by index and the label that
// counts the characters of its box.

#include "shell/core/seams.h"

#include <QColor>
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QLineEdit;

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
