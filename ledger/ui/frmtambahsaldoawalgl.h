#pragma once
// "Saldo Awal Perkiraan": the opening balances of the fiscal year. The tab "Saldo Awal" lists
// the chart (headings and sub-types read-only, every account with a debit and a credit) and
// saves the amounts once debits equal credits; the tab "Neraca Awal" shows the stored opening
// balances as a balance sheet, for reading and copying.

#include "ledger/core/openingbalances.h"

#include "shell/ui/frmtambahmaster.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

class TfrmTambahSaldoAwalGL : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahSaldoAwalGL(QWidget *parent = nullptr);

    enum EntryColumn { ColText, ColDebit, ColCredit };

    QLabel *lblHint;
    QPushButton *btnTampilkan;
    QTabWidget *PageControl1;
    QWidget *tsSaldoAwal;
    QWidget *tsNeracaAwal;
    QTableWidget *grdSaldo;
    QLineEdit *edtTotalDebet;
    QLineEdit *edtTotalKredit;
    QTableWidget *grdNeraca;
    QLineEdit *edtTotalAktiva;
    QLineEdit *edtTotalPasiva;
    QMenu *pmNeraca;
    QAction *PilihSemua;
    QAction *CopyToClipboard;

    int fiscalYear() const { return m_year; }
    // The entry listing as the grid holds it.
    QList<ledger::OpeningRow> rows() const { return m_rows; }
    // Types `text` into the amount cell of `row` as a user would.
    void typeAmount(int row, EntryColumn column, const QString &text);
    // The clipboard text of the selected balance-sheet rows.
    QString selectionText() const;

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void btnTampilkanClick();
    void PilihSemuaClick();
    void CopyToClipboardClick();

protected:
    void FormShow() override;

private:
    void pageChanged(int index);
    void showEntry();
    void showSheet();
    void cellEdited(QTableWidgetItem *item);
    void putAmounts(int row);
    void recomputeTotals();

    QList<ledger::OpeningRow> m_rows;
    int m_year = 0;
    bool m_updating = false;
};
