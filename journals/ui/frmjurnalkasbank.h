#pragma once
// The cash receipt and payment journals of the ledger ("Jurnal Kas/Bank Masuk", "Jurnal
// Kas/Bank Keluar"): one cash or bank account chosen by the Kas/Bank switch with its balances,
// the lines of the other side typed in the grid, the total in words; the save writes the
// journal with its cash line, the ledger cash-book row and the balance move in one
// transaction. An "Edit" dialog (JournalId set by the journal list) replaces the journal.
// The two forms differ only in their kind.

#include "journals/core/cashjournal.h"

#include "shell/ui/frmtambahmaster.h"

class JournalLineGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CashJournalForm : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(qlonglong JournalId MEMBER JournalId)
    Q_PROPERTY(QString Keterangan READ keterangan WRITE setKeterangan)
public:
    CashJournalForm(journals::CashJournalKind kind, QWidget *parent);

    qlonglong JournalId = 0;
    QString AccountKind = QStringLiteral("Kas");
    QString JournalNumber;

    QDateEdit *dtpTanggal;
    QLineEdit *edtPeriode;
    QLineEdit *edtYear;
    QLineEdit *edtNomerJV;
    QLineEdit *edtNoBukti;
    QLineEdit *edtKeterangan;
    QPlainTextEdit *mmo1;
    QRadioButton *rbKas;
    QRadioButton *rbBank;
    QComboBox *dblkcbb1;
    QLineEdit *edtSaldo;
    QLineEdit *edtSaldoNeraca;
    QPushButton *btn1;
    QPushButton *btn2;
    JournalLineGrid *dbgrd1;
    QLineEdit *edtDebet;
    QLineEdit *edtKredit;
    QPlainTextEdit *mmoDisplay;

    QString keterangan() const;
    void setKeterangan(const QString &text);
    // The entry as the widgets hold it.
    journals::CashJournal journal() const;
    // Appends a grid line for an account (code, name) with its amount.
    void addLine(const ledger::EntryLine &line);

public Q_SLOTS:
    // The journal list's edit: the journal is loaded when the form is shown.
    void editJournal(qlonglong idjv) { JournalId = idjv; }
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void dtpTanggalChange();
    void rg1Click();
    void dblkcbb1Click();
    void btn1Click();
    void btn2Click();

protected:
    void FormShow() override;

private:
    void updateTotals();
    void loadLines(const journals::CashJournal &j);
    // The account search of the grid: the accounts of the lines' type.
    ledger::Account searchAccount();

    journals::CashJournalKind m_kind;
    QString m_caption;
    bool m_filling = false;
};

class TfrmTambahMasterJVmasuk : public CashJournalForm {
    Q_OBJECT
public:
    explicit TfrmTambahMasterJVmasuk(QWidget *parent = nullptr);
};

class TfrmTambahMasterJVkeluar : public CashJournalForm {
    Q_OBJECT
public:
    explicit TfrmTambahMasterJVkeluar(QWidget *parent = nullptr);
};
