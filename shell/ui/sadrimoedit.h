#pragma once
// The single-line edit of the entry forms: it takes its own focus colour while it has the
// focus and, when asked, treats Enter as a move to the next control (Shift+Enter: previous).

#include <QColor>
#include <QLineEdit>

class TSadrimoEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor WarnaOnEnter READ warnaOnEnter WRITE setWarnaOnEnter)
    Q_PROPERTY(bool TabOnEnter READ tabOnEnter WRITE setTabOnEnter)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
public:
    explicit TSadrimoEdit(QWidget *parent = nullptr);

    // Background while the edit has the focus; at first the edit's own colour.
    QColor warnaOnEnter() const { return m_warnaOnEnter; }
    void setWarnaOnEnter(const QColor &c) { m_warnaOnEnter = c; }
    bool tabOnEnter() const { return m_tabOnEnter; }
    void setTabOnEnter(bool on) { m_tabOnEnter = on; }

    // The background colour the edit shows now.
    QColor color() const;
    void setColor(const QColor &c);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_warnaOnEnter;
    QColor m_restore;
    bool m_tabOnEnter = false;
    bool m_focusColoured = false;
};
