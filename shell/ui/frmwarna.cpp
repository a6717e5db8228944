/*
 * Lets the user pick a colour theme and a number of empty grid rows, and passes both on to windows
 * that are already open. A swatch click goes through chooseTheme, which writes the theme in the
 * variant FormShow read and then reruns the activation handler of the targets still alive. The row
 * count is stored as the spin edit changes, but the cashier gets it in FormClose, which done runs
 * before the dialog ends. WarnaFromCashier must be set before the dialog is shown, since FormShow
 * decides by it whose row count to display.
 */
#include "shell/ui/frmwarna.h"

#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/themes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

void ui::applyStoredTheme(QWidget *window)
{
    // The slot is looked up by its exact signature first, because invoking a missing one would log
    // a Qt warning. The direct connection runs the handler before this call returns, so a window
    // about to be shown already has its colours.
    if (window && window->metaObject()->indexOfMethod("FormActivate()") >= 0)
        QMetaObject::invokeMethod(window, "FormActivate", Qt::DirectConnection);
}

Tfrmwarna::Tfrmwarna(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pilih Warna Display Kasir"));
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *swatches = new QGridLayout;
    swatches->setSpacing(8);
    QPushButton **buttons[themes::SwatchCount] = {&pnl1, &pnl2, &pnl3, &pnl4, &pnl5, &pnl6, &pnl7, &pnl8};
    void (Tfrmwarna::*clicks[themes::SwatchCount])() = {&Tfrmwarna::pnl1Click, &Tfrmwarna::pnl2Click,
                                                         &Tfrmwarna::pnl3Click, &Tfrmwarna::pnl4Click,
                                                         &Tfrmwarna::pnl5Click, &Tfrmwarna::pnl6Click,
                                                         &Tfrmwarna::pnl7Click, &Tfrmwarna::pnl8Click};
    for (int i = 0; i < themes::SwatchCount; ++i) {
        auto *b = new QPushButton(this);
        const QString name = QStringLiteral("pnl%1").arg(i + 1);
        // The object name does two jobs: the style sheet below selects the button by it, and
        // swatch() finds the button by it.
        b->setObjectName(name);
        b->setAccessibleName(QStringLiteral("Warna %1").arg(i + 1));
        b->setMinimumSize(88, 52);
        // A style sheet, since a style may paint a button's palette colour only faintly.
        b->setStyleSheet(QStringLiteral("QPushButton#%1 { background-color: %2; border: 1px solid #808080; }"
                                        "QPushButton#%1:focus { border: 2px solid #000000; }")
                             .arg(name, themes::swatchColour(i + 1).name()));
        connect(b, &QPushButton::clicked, this, clicks[i]);
        swatches->addWidget(b, i / 4, i % 4);
        *buttons[i] = b;
    }
    layout->addLayout(swatches);

    auto *rows = new QHBoxLayout;
    lblGrid = new QLabel(QStringLiteral("Jumlah tabel kosong pada penjualan (kasir)"), this);
    lblGrid->setObjectName(QStringLiteral("lblGrid"));
    rxGrid1 = new QSpinBox(this);
    rxGrid1->setObjectName(QStringLiteral("rxGrid1"));
    rxGrid1->setRange(themes::MinBlankRows, themes::MaxBlankRows);
    rxGrid1->setValue(1);
    lblGrid->setBuddy(rxGrid1);
    rows->addWidget(lblGrid);
    rows->addWidget(rxGrid1);
    rows->addStretch();
    layout->addLayout(rows);
    // Connected after the starting value is set above; the other way round, building the dialog
    // could write that value to the settings.
    connect(rxGrid1, &QSpinBox::valueChanged, this, &Tfrmwarna::rxGrid1Change);

    pnltempo = new QFrame(this);
    pnltempo->setObjectName(QStringLiteral("pnltempo"));
    pnltempo->hide();
    layout->addWidget(pnltempo);
    // The variant shown, not chosen: no control of the window changes it.
    rg1 = new QGroupBox(this);
    rg1->setObjectName(QStringLiteral("rg1"));
    auto *variants = new QHBoxLayout(rg1);
    for (int v = 0; v < themes::VariantCount; ++v)
        variants->addWidget(new QRadioButton(QString::number(v), rg1));
    rg1->setEnabled(false);
    rg1->hide();
    layout->addWidget(rg1);
}

void Tfrmwarna::setTargets(const QList<QWidget *> &windows)
{
    // Targets are held as guarded pointers, so a window destroyed while the chooser is open turns
    // null here and targets() leaves it out.
    m_targets.clear();
    for (QWidget *w : windows)
        m_targets << QPointer<QWidget>(w);
}

QList<QWidget *> Tfrmwarna::targets() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : m_targets) {
        if (w)
            out << w.data();
    }
    return out;
}

void Tfrmwarna::setBlankRows(int rows)
{
    // Without the blocker the change would reach rxGrid1Change, which writes the value to the
    // settings.
    const QSignalBlocker quiet(rxGrid1);
    rxGrid1->setValue(rows);
}

QPushButton *Tfrmwarna::swatch(int n) const
{
    return n >= 1 && n <= themes::SwatchCount ? findChild<QPushButton *>(QStringLiteral("pnl%1").arg(n)) : nullptr;
}

void Tfrmwarna::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // With m_shown as well, FormShow runs once per dialog, even if it is hidden and shown again.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tfrmwarna::FormShow()
{
    const Settings settings;
    WarnaVariant = themes::storedVariant(settings);
    // The cashier hands over its own row count; opened elsewhere, the spin edit shows what
    // the cashier will use instead of a value that is not stored anywhere.
    if (!WarnaFromCashier)
        setBlankRows(settings.integer(keys::Style));
    // The buttons were created in variant order, so the position in this list is the variant
    // number.
    const QList<QRadioButton *> choices = rg1->findChildren<QRadioButton *>();
    if (WarnaVariant >= 0 && WarnaVariant < choices.size())
        choices.at(WarnaVariant)->setChecked(true);
}

void Tfrmwarna::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void Tfrmwarna::FormClose()
{
    if (!WarnaFromCashier)
        return;
    // The property is checked first because setProperty on an undeclared name would merely attach
    // a dynamic property to the window.
    for (QWidget *w : targets()) {
        if (w->metaObject()->indexOfProperty("BlankRowCount") >= 0)
            w->setProperty("BlankRowCount", rxGrid1->value());
    }
}

void Tfrmwarna::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        FormClick();
}

void Tfrmwarna::FormClick()
{
    for (QWidget *w : targets())
        ui::applyStoredTheme(w);
}

void Tfrmwarna::rxGrid1Change(int value)
{
    // The box shows what the file holds, and what the cashier is handed on closing.
    if (const int held = themes::storeBlankRows(Settings(), value); held != value)
        setBlankRows(held);
}

void Tfrmwarna::chooseTheme(int swatch)
{
    const Settings settings;
    // If the write fails, the windows keep their colours: FormClick would only reread the old
    // theme.
    if (!themes::write(settings, WarnaVariant, swatch)) {
        seams::error(settings.notWrittenText(QStringLiteral("Warna")));
        return;
    }
    FormClick();
}

void Tfrmwarna::pnl1Click() { chooseTheme(1); }
void Tfrmwarna::pnl2Click() { chooseTheme(2); }
void Tfrmwarna::pnl3Click() { chooseTheme(3); }
void Tfrmwarna::pnl4Click() { chooseTheme(4); }
void Tfrmwarna::pnl5Click() { chooseTheme(5); }
void Tfrmwarna::pnl6Click() { chooseTheme(6); }
void Tfrmwarna::pnl7Click() { chooseTheme(7); }
void Tfrmwarna::pnl8Click() { chooseTheme(8); }
