#pragma once
// The money edit of the entry forms: the focus colour and Enter-as-Tab of TSadrimoEdit on an
// amount. At rest it shows the amount in Indonesian form ("1.234.567,50"); while it has the
// focus it shows the plain amount ("1234567,5") for typing. Only digits, one "," and a
// leading "-" can be typed; the "." key types the decimal ",".

#include "money.h"
#include "sadrimoedit.h"

class TSadrimoCurrencyEdit : public TSadrimoEdit {
    Q_OBJECT
    Q_PROPERTY(Money Value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int DecimalPlaces READ decimalPlaces WRITE setDecimalPlaces)
public:
    explicit TSadrimoCurrencyEdit(QWidget *parent = nullptr);

    Money value() const { return m_value; }
    void setValue(Money value);
    // Decimals shown at rest (0 to 4); the stored value keeps its own.
    int decimalPlaces() const { return m_decimals; }
    void setDecimalPlaces(int decimals);

Q_SIGNALS:
    void valueChanged(Money value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showValue();
    void takeTypedText(const QString &text);

    Money m_value;
    int m_decimals = 2;
};
