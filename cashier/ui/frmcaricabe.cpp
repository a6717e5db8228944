/*
 * Searches the open orders of a board, or the customers, by name and lets the user pick one row.
 * search() fills m_rows and the grid together; choose() closes the dialog with Accepted when a row
 * is current, and the caller then reads the record through picked(). Enter in the box searches,
 * Enter in the grid chooses.
 */
#include "cashier/ui/frmcaricabe.h"

#include "cashier/ui/boardgrid.h"

#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimoedit.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TfrmCariCabe::TfrmCariCabe(QWidget *parent, serviceboard::Mode mode, bool customers)
    : QDialog(parent), m_mode(mode), m_customers(customers)
{
    setObjectName(QStringLiteral("frmCariCabe"));
    setWindowTitle(QStringLiteral("Pencarian"));
    auto *l = new QVBoxLayout(this);
    edtCari = formwidgets::textEdit(this, "edtCari", 50);
    l->addWidget(edtCari);
    DBGrid1 = boardgrid::make(this, "DBGrid1", {QStringLiteral("Nama")});
    l->addWidget(DBGrid1, 1);
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmCariCabe::search);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmCariCabe::choose);
    // Run once with the empty box, so the first list does not wait for typing.
    search();
    edtCari->setFocus();
}

void TfrmCariCabe::search()
{
    TDMInventory &dm = *TDMInventory::instance();
    m_rows = m_customers ? serviceboard::findCustomers(dm, edtCari->text())
                         : serviceboard::findOpenOrders(dm, m_mode, edtCari->text());
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (int i = 0; i < m_rows.size(); ++i) {
        rows << QStringList{m_rows[i].name};
        // The key is the index into m_rows. Since 0 is a valid index, picked() and choose() ask
        // key() for -1 when no row is current.
        keys << i;
    }
    boardgrid::fill(DBGrid1, rows, keys);
    if (!edtCari->text().isEmpty())
        setWindowTitle(QStringLiteral("Hasil Pencarian %1").arg(m_rows.size()));
}

serviceboard::OpenOrder TfrmCariCabe::picked() const
{
    const int i = boardgrid::key(DBGrid1, -1).toInt();
    return i >= 0 && i < m_rows.size() ? m_rows[i] : serviceboard::OpenOrder{};
}

void TfrmCariCabe::choose()
{
    if (!m_rows.isEmpty() && boardgrid::key(DBGrid1, -1).toInt() >= 0)
        accept();
}

void TfrmCariCabe::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && !DBGrid1->hasFocus()) {
        DBGrid1->setFocus();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && DBGrid1->hasFocus()) {
        choose();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;   // the search box handles its own Enter
    QDialog::keyPressEvent(event);
}
