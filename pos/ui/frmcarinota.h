#pragma once
// The receipt finder "Print Ulang (Nota)": the ten latest sales, a search by receipt number
// and the lines of the current sale. Enter or a double-click on a sale ends it with OK, Esc
// with cancel; the chosen sale is then read from chosen().

#include "pos/core/receiptfinder.h"

#include <QDialog>
#include <optional>

class QLabel;
class QTableWidget;
class TDMInventory;
class TSadrimoEdit;

class TfrmCariNota : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariNota(QWidget *parent = nullptr);
    TfrmCariNota(TDMInventory &dm, QWidget *parent = nullptr);

    // The current sale of the list; nullopt when the list is empty.
    std::optional<receiptfinder::Sale> chosen() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void showSales(const QList<receiptfinder::Sale> &sales);
    void showLines();

    TDMInventory &m_dm;
    TSadrimoEdit *m_edtKode = nullptr;
    QTableWidget *m_sales = nullptr;
    QTableWidget *m_lines = nullptr;
    QList<receiptfinder::Sale> m_list;
};
