/*
 * Builds the goods or services choice and returns its two buttons through reference parameters, so
 * that the caller's members point to them.
 */
#include "masters/ui/itemwidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace itemwidgets {

void kindChoice(QFormLayout *form, QWidget *parent, QRadioButton *&barang, QRadioButton *&jasa)
{
    // Radio buttons exclude each other among the children of one parent; this widget of their own
    // keeps the pair apart from other radio buttons in the window.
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

} // namespace itemwidgets
