#pragma once
// What the savings entry dialogs share: the opener strings (properties the menus set), the
// date with its caption, the "Kas"/"Bank" choice with its account box, the slip check box and
// print choice, and the member's receipt after a save. The opening, the deposit and the
// withdrawal build their own inputs around these.

#include "cooperative/core/savingsslip.h"
#include "cooperative/ui/memberpictures.h"

#include "journals/core/postingcontext.h"
#include "shell/ui/frmtambahmaster.h"

#include <QDate>

class CoopMemberSearch;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QSqlRecord;
class QDateEdit;
class TSadrimoCurrencyEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace coopui {

template <class W>
W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// An amount box: the program's amount edit with two decimals, in Indonesian form whatever
// the machine's locale, up to a trillion either side.
TSadrimoCurrencyEdit *amountBox(QWidget *parent, const char *name);
Money moneyOf(const TSadrimoCurrencyEdit *box);
// An amount the form computes: read-only, passed over by the focus.
TSadrimoCurrencyEdit *readOnlyAmount(QWidget *parent, const char *name);
// A percent box held to +/- `maximum` (and to 0 and above where `negativeRefused`), shown
// with `decimals`.
TSadrimoCurrencyEdit *percentBox(QWidget *parent, const char *name, int decimals, double maximum, bool negativeRefused);
// A percent box's figure as the loan and type rules take it.
double percentOf(const TSadrimoCurrencyEdit *box);
// The large amount panel (pnlDisplay) of the loan forms.
QLabel *amountDisplay(QWidget *parent);
// Rows set close together, so that a page of inputs fits the narrowest till screen.
void tightenForms(QWidget *page);

// The member's accounts grid ("Tgl Daftar", "Nama Simpanan", "No Simpanan", "Saldo").
QTableWidget *accountsGrid(QWidget *parent);
void fillAccounts(QTableWidget *grid, const QList<coop::savings::MemberAccount> &accounts);
// An account's rows ("Tanggal", "Sandi", "Setoran", "Pengambilan", "Saldo").
QTableWidget *transactionsGrid(QWidget *parent);
void fillTransactions(QTableWidget *grid, const QList<coop::savings::TxRow> &rows);

} // namespace coopui

class CoopEntryDialog : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(QString PostingMode MEMBER PostingMode)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
public:
    // `captionPrefix` starts the caption the date gives ("Setoran Simpanan :: ").
    CoopEntryDialog(const QString &captionPrefix, QWidget *parent);

    QString PostingMode;
    QString BalanceMode;
    QString GlSuffix;

    QDateEdit *dtpc;
    QComboBox *rg2;        // "Kas" / "Bank"
    QComboBox *dblkcbb2;   // the cash or bank account
    QPlainTextEdit *mmo1;  // "Catatan Jurnal Akuntansi"
    QRadioButton *rb1, *rb2;
    QComboBox *rg1;        // "Print Preview" / "Print 58 Generic Text Only"
    TMemberPictures *pnlFoto;  // the photo and signature of the member worked on

    // The member boxes "No Induk" to "No Pegawai" (edit1, Edit2 ... Edit6, edit7) and their
    // search buttons btn1 ... btn7 ("Cari Kode Anggota" ... "Cari No Pegawai").
    QList<QLineEdit *> memberBoxes;
    QList<QPushButton *> searchButtons;
    QLineEdit *edit1 = nullptr;   // "No Induk"
    QLineEdit *Edit2 = nullptr;   // "Nama"

    journals::PostingContext postingContext() const;
    coop::savings::Fee feeChoice() const;
    static QString searchCaption(int box);

public Q_SLOTS:
    void dtpcChange();
    void rg2Click();
    // The search of member box `box` (0 to 6) with the box's text.
    void findMember(int box);

protected:
    void showEvent(QShowEvent *event) override;
    // The loan forms: the fee and print choices of the savings forms hidden, and the input
    // area filled by PageControl1 with one page per title, named ts1, ts2 ...
    QTabWidget *addPages(const QStringList &titles, QList<QWidget *> &pages);
    // The loan forms' column of journal and memo: the group "Jurnal" with "No.Jurnal"
    // (read-only preview), "No.Bukti", "Periode" and "Tahun" (read-only, from the date) and
    // the cash or bank account, then the memo under `memoCaption` and the slip check box
    // `slipCaption` (checked), which is returned.
    QCheckBox *addJournalColumn(QBoxLayout *column, QWidget *page, const QString &memoCaption, const QString &slipCaption,
                                QLineEdit *&number, QLineEdit *&proof, QLineEdit *&period, QLineEdit *&year);
    // Adds the member boxes with their buttons to `form`. Typing in a box enables its button;
    // `exclusive` disables the others too. Enter in a box with its button enabled searches.
    void addMemberBoxes(QFormLayout *form, bool exclusive);
    // Adds the fee choice, the date and the cash or bank account to `form`.
    void addBookingRows(QFormLayout *form);
    // Fills the boxes from a search's chosen row (kode, nama, alamat1, pekerjaan, sim, ktp,
    // nopegawai).
    void fillMemberBoxes(const QSqlRecord &row);
    // The search dialog of this form, prepared; the caller runs it through findMember().
    virtual CoopMemberSearch *memberSearch() = 0;
    // A member chosen in the search.
    virtual void memberChosen(const QSqlRecord &row) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The last day of the month the dialog was first shown in.
    QDate periodEnd() const;
    // The memo as stored (lines end in CR LF) and as shown.
    QString memo() const;
    void setMemo(const QString &stored, bool red = false);
    // The notice after a stored save, before the form clears or closes.
    void showSavedNotice();
    // Prints the member's receipt of a stored save by the print choice, with the member of
    // the member boxes; a printer that fails is reported, the save stands.
    void printReceipt(coop::savings::Kind kind, const coop::savings::Saved &saved, const QString &typeName, Money amount,
                      Money fee);

private:
    QString m_prefix;
    QDate m_periodEnd;
};
