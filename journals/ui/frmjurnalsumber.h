#pragma once
// The journal form of records that wait to be journaled (journals::listSource and
// saveSourceJournal): the date with period, year, week and Hijri date in the caption, the
// next journal number, the list of the kind's rows with a grouping tab, the total and its
// amount in words, and "&Simpan", which journals exactly the listed rows. The total is the
// sum of the listed rows and cannot be typed.
//
// One frame serves every kind: the eight goods kinds each under its own class name, the admin
// cash-book journal TfrmTambahJVADM (journal kinds 1, 10 and 9, with the cash-account box)
// and the credit journal TfrmTambahJVCR (journal kinds 5 and 23, with "Posting Hutang").

#include "journals/core/sourcejournal.h"

#include "shell/ui/frmtambahmaster.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TSadrimoCurrencyEdit;

class TfrmJurnalSumber : public TfrmTambahMaster {
    Q_OBJECT
    // The journal kind of the admin (1, 10, 9) and credit (5, 23) journals.
    Q_PROPERTY(int JournalKind READ journalKind WRITE setJournalKind)
    // The opener's strings; the kind decides what the form lists and books.
    Q_PROPERTY(QString Direction MEMBER Direction)
    Q_PROPERTY(QString FlagFilter MEMBER FlagFilter)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
    Q_PROPERTY(QString JournalGroup MEMBER JournalGroup)
public:
    TfrmJurnalSumber(journals::SourceKind kind, QWidget *parent);

    QString Direction;
    QString FlagFilter;
    QString BalanceMode;
    QString GlSuffix;
    QString JournalGroup;

    journals::SourceKind kind() const { return m_kind; }
    int journalKind() const;
    void setJournalKind(int kind);

    QDateEdit *dtpTanggal;
    QSpinBox *edtPeriode;
    QSpinBox *edtYear;
    QLineEdit *edtNomerJV;
    QLineEdit *edtNoBukti;
    QLineEdit *edtKeterangan;
    QPlainTextEdit *mmo1;
    QLabel *DigitalClock1;
    QPushButton *btnList;          // btn2, Button1 or btn1 by kind
    QTabWidget *pgcList;
    QTableWidget *grdData;
    QTreeWidget *grdGrouping;
    // The cash-account box of the admin money in and out.
    QWidget *grpAkun;
    QRadioButton *rbKas;
    QRadioButton *rbBank;
    QComboBox *dblkcbb1;
    TSadrimoCurrencyEdit *edtSaldoCashflow;
    TSadrimoCurrencyEdit *edtSaldoNeraca;
    // "Posting Hutang" of the credit purchases.
    QWidget *tsPostingHutang;
    TSadrimoCurrencyEdit *edtHutangKredit;
    TSadrimoCurrencyEdit *edtHutangKonsinyasi;
    TSadrimoCurrencyEdit *edtTotalHutang;
    QPushButton *btn4;
    QPushButton *btn5;
    QTableWidget *grdHutang;
    TSadrimoCurrencyEdit *edtDebet;
    TSadrimoCurrencyEdit *edtTotalJual;
    TSadrimoCurrencyEdit *edtLaba;
    QPlainTextEdit *mmoDisplay;
    QPushButton *dxButton1;

    const journals::SourceListing &listing() const { return m_listing; }

public Q_SLOTS:
    void btnSimpanClick() override;
    void dtpTanggalChange();
    void btnListClick();
    void edtDebetChange();
    void rg1Click();
    void dblkcbb1Click();
    void btn4Click();
    void btn5Click();

protected:
    void FormShow() override;

private:
    void applyKind();
    void readJournalNumber();
    QString prefix() const;

    journals::SourceKind m_kind;
    journals::SourceListing m_listing;
    QList<qint64> m_debtPurchases;
};

// The goods kinds, each under its own class name.
template <journals::SourceKind Kind>
class TfrmTambahJVKind : public TfrmJurnalSumber {
public:
    explicit TfrmTambahJVKind(QWidget *parent = nullptr) : TfrmJurnalSumber(Kind, parent) {}
};
using TfrmTambahJVRB = TfrmTambahJVKind<journals::SourceKind::PurchaseReturn>;
using TfrmTambahJVRJ = TfrmTambahJVKind<journals::SourceKind::SalesReturn>;
using TfrmTambahJVHS = TfrmTambahJVKind<journals::SourceKind::SupplierBonus>;
using TfrmTambahJVHP = TfrmTambahJVKind<journals::SourceKind::CustomerGift>;
using TfrmTambahJVSO = TfrmTambahJVKind<journals::SourceKind::StockCount>;
using TfrmTambahJVBR = TfrmTambahJVKind<journals::SourceKind::Damaged>;
using TfrmTambahJVGRB = TfrmTambahJVKind<journals::SourceKind::PurchaseReplacement>;
using TfrmTambahJVGRJ = TfrmTambahJVKind<journals::SourceKind::SalesReplacement>;

// The admin cash-book journal: kind 1 until the opener sets another.
class TfrmTambahJVADM : public TfrmJurnalSumber {
public:
    explicit TfrmTambahJVADM(QWidget *parent = nullptr) : TfrmJurnalSumber(journals::SourceKind::AdminCashIn, parent) {}
};

// The credit journal: kind 5 until the opener sets another.
class TfrmTambahJVCR : public TfrmJurnalSumber {
public:
    explicit TfrmTambahJVCR(QWidget *parent = nullptr) : TfrmJurnalSumber(journals::SourceKind::CreditSales, parent) {}
};
