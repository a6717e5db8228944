#pragma once
// Small widgets the back-office windows of the cashier build alike.

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cashierwidgets {

// A button added to `row` that Enter in a field does not press.
QPushButton *button(QWidget *parent, QBoxLayout *row, const char *name, const QString &text);
// A field that shows a value and takes no typing.
QLineEdit *readOnlyField(QWidget *parent, const char *name);
// A view's bold header line ("Voucher Pelanggan", "Promo").
QLabel *headerLine(QWidget *parent, const QString &text);

} // namespace cashierwidgets
