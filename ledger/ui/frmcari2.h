#pragma once
// The account search of the journal entry forms: the caller's first list of accounts, a
// search field that looks by code (digits typed) or by name (letters typed) within the
// caller's pick mode and restriction, and OK by a double click or Enter on a listed row.
// The caller shows it modally and reads chosen() after OK.

#include "ledger/core/chart.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TSadrimoEdit;

class TfrmCari2 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int PickMode READ pickMode)
public:
    // The first list: the accounts `scope` allows within `mode`.
    TfrmCari2(ledger::PickMode mode, ledger::AccountScope scope, QWidget *parent = nullptr);
    // The first list as the caller reads it.
    TfrmCari2(ledger::PickMode mode, ledger::AccountScope scope, const QList<ledger::Account> &firstList,
              QWidget *parent = nullptr);

    QLabel *lblCari;
    TSadrimoEdit *edtCari;
    QTableView *DBGrid1;
    QStandardItemModel *qryCari;
    QPushButton *btnCari;
    QLabel *StatusBar1;

    int pickMode() const { return int(m_mode); }
    ledger::SearchBy searchBy() const { return m_by; }
    int rowCount() const;
    // The account of the current row after OK; id 0 when none was chosen.
    ledger::Account chosen() const;

public Q_SLOTS:
    void edtCariChange();
    void DBGrid1DblClick();
    void btnCariClick() { DBGrid1DblClick(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void list(const QList<ledger::Account> &accounts);

    ledger::PickMode m_mode;
    ledger::AccountScope m_scope;
    ledger::SearchBy m_by = ledger::SearchBy::Code;
    QList<ledger::Account> m_rows;
};
