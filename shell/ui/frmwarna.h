#pragma once
// "Pilih Warna": the colour chooser. A click on one of the eight swatches writes that theme
// (in the variant kept in the settings file) and recolours at once the windows it was given;
// the spin edit sets how many empty rows the cashier's basket grid shows.
//
// The windows it recolours are handed over by whoever opens it: the main window gives its
// child windows, the cashier gives itself (with WarnaFromCashier set and its row count in
// rxGrid1). A window takes a theme through its activation handler, the slot FormActivate,
// which rereads the colours of the settings file; applyStoredTheme() is that one step, for
// the chooser and for a window being opened alike.

#include <QDialog>
#include <QList>
#include <QPointer>

class QGroupBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

namespace ui {
// Runs the activation handler (slot FormActivate) of `window`, so that it takes the colours
// of the settings file as they are now. A window without one keeps its own colours.
void applyStoredTheme(QWidget *window);
} // namespace ui

class Tfrmwarna : public QDialog {
    Q_OBJECT
    // Set by the opener: true when the cashier opened the chooser.
    Q_PROPERTY(bool WarnaFromCashier MEMBER WarnaFromCashier)
public:
    explicit Tfrmwarna(QWidget *parent = nullptr);

    bool WarnaFromCashier = false;
    // Variant 0 to 2 the themes are written in: [Setting] style2 as read on showing.
    int WarnaVariant = 0;

    QPushButton *pnl1;
    QPushButton *pnl2;
    QPushButton *pnl3;
    QPushButton *pnl4;
    QPushButton *pnl5;
    QPushButton *pnl6;
    QPushButton *pnl7;
    QPushButton *pnl8;
    QLabel *lblGrid;
    QSpinBox *rxGrid1;
    // Kept for the openers that name them; the main menu hides both.
    QFrame *pnltempo;
    QGroupBox *rg1;

    // The open windows a chosen theme recolours, in the order they were last activated (the
    // active one last, so that whatever its activation marks as current stays current).
    void setTargets(const QList<QWidget *> &windows);
    QList<QWidget *> targets() const;
    // The opener's number of empty cashier rows, shown without being written back.
    void setBlankRows(int rows);

    // The swatch of theme `n` (1 to 8).
    QPushButton *swatch(int n) const;

public Q_SLOTS:
    void FormShow();
    // Closing: the cashier that opened the chooser takes the number of empty rows (its
    // property BlankRowCount).
    void FormClose();
    // Recolours the windows given, as a theme choice does after writing.
    void FormClick();
    void rxGrid1Change(int value);
    void pnl1Click();
    void pnl2Click();
    void pnl3Click();
    void pnl4Click();
    void pnl5Click();
    void pnl6Click();
    void pnl7Click();
    void pnl8Click();

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void chooseTheme(int swatch);

    QList<QPointer<QWidget>> m_targets;
    bool m_shown = false;
};
