/*
 * Builds three kinds of small widget and gives each its object name and its Qt parent, which then
 * owns it.
 */
#include "cashier/ui/cashierwidgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cashierwidgets {

QPushButton *button(QWidget *parent, QBoxLayout *row, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // QDialog presses an autoDefault button on Enter; with this off, Enter typed in a field does
    // not click the button.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

QLineEdit *readOnlyField(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

QLabel *headerLine(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblHeader"));
    l->setStyleSheet(QStringLiteral("background: #808080; color: white; font-weight: bold; padding: 4px;"));
    return l;
}

} // namespace cashierwidgets
