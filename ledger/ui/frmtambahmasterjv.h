#pragma once
// The general journal ("Jurnal Umum"): a header (date, voucher number, description, note) and
// account lines with a debit or a credit each. Saving writes one balanced, unposted journal
// of kind "Umum" (a new one under the next number, or in place of JournalId in "Edit" mode);
// the lines can be kept as a template and loaded again.

#include "ledger/core/chart.h"
#include "ledger/core/journalbook.h"
#include "ledger/core/journalentry.h"
#include "ledger/ui/journallinegrid.h"

#include "shell/ui/frmtambahmaster.h"

class QAction;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TfrmTambahMasterJV : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(qlonglong JournalId MEMBER JournalId)
public:
    explicit TfrmTambahMasterJV(QWidget *parent = nullptr);
    ~TfrmTambahMasterJV() override;

    // The journal an "Edit" replaces.
    qlonglong JournalId = 0;

    // Grid columns.
    enum Column {
        ColCode = JournalLineGrid::ColCode,
        ColName = JournalLineGrid::ColName,
        ColDebit = JournalLineGrid::ColDebit,
        ColCredit = JournalLineGrid::ColCredit
    };

    QLineEdit *edtNoJurnal;
    QDateEdit *dtpTanggal;
    QLineEdit *edtPeriode;
    QLineEdit *edtTahun;
    QLineEdit *edtNoBukti;
    QLineEdit *edtKeterangan;
    QPlainTextEdit *mmoCatatan;
    JournalLineGrid *grdJurnal;
    QLineEdit *edtTotalDebet;
    QLineEdit *edtTotalKredit;
    QLineEdit *edtTerbilang;
    QPushButton *btnSimpanDefault;
    QPushButton *btnCariDefault;
    QMenu *pmJurnal;
    QAction *Baru;
    QAction *Hapus;

    // The stored journal `j` in the form, for its edit (header, JournalId and lines).
    void loadJournal(const ledger::StoredJournal &j);
    // The same for the stored journal `idjv` (what the journal list calls on any entry form).
    Q_INVOKABLE void editJournal(qlonglong idjv);
    // Appends a line with `account` and its amounts, the line rules applied.
    void appendLine(int account, const QString &code, const QString &name, Money debit = {}, Money credit = {});
    // The entry as the form holds it: header and the lines up to the last one with an account.
    ledger::JournalEntry entry() const;
    // Puts `account` on line `row`.
    void setAccount(int row, const ledger::Account &account);

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void btnSimpanDefaultClick();
    void btnCariDefaultClick();
    // The account search for the current line.
    void chooseAccount();
    void BaruClick();
    void HapusClick();

protected:
    void FormShow() override;

private:
    void dateChanged();
    void recomputeTotals();
    void clearEntry();
    void showNumberPreview();
    // A refusal of a check or a failure of the database, told as the form tells them.
    void tell(const SaveResult &r);
};
