#pragma once
// "Pencarian": the open orders of a board to add to, by the name typed on the board; with
// `customers` the customers for a new order instead.

#include "cashier/core/serviceplaces.h"

#include <QDialog>

class QTableWidget;
class TSadrimoEdit;

class TfrmCariCabe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SearchKind MEMBER SearchKind)
public:
    explicit TfrmCariCabe(QWidget *parent = nullptr, serviceboard::Mode mode = serviceboard::Mode::Workshop, bool customers = false);

    QString SearchKind = QStringLiteral("Pembeli");
    TSadrimoEdit *edtCari;
    QTableWidget *DBGrid1;

    // The row picked with OK.
    serviceboard::OpenOrder picked() const;

public Q_SLOTS:
    void search();
    void choose();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    serviceboard::Mode m_mode;
    bool m_customers;
    QList<serviceboard::OpenOrder> m_rows;
};
