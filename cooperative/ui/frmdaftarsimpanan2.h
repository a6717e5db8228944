#pragma once
// "Daftar Simpanan": the savings ledger rows of one savings type over a period, with the
// memo and operator of the current row and the range's totals. The popup corrects an
// unposted deposit or withdrawal in its entry form, deletes an unposted row, unposts the
// newest row of an account and prints a row's slip; each change is one core transaction
// (coop::savingslist). Two further pages host the savings recap and the savings monitor,
// found by name or made by class name; a page stays empty while its window is not there.

#include "shell/ui/frmmaster.h"

class QComboBox;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmDaftarSimpanan2 : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmDaftarSimpanan2(QWidget *parent = nullptr);

    QLabel *lblJenis;
    QComboBox *dblkcbb1;        // the savings type
    QTreeWidget *tv1;
    QPlainTextEdit *mmo1;       // memo and operator of the current row
    QLabel *lblFooter;          // the range's count and sums
    QWidget *tsRekap;           // "Riwayat Rekap Simpanan"
    QWidget *tsSaldo;           // "Saldo Simpanan Per Anggota"
    QAction *UnPosting;
    QAction *PrintSLIP1;

    // The class names and instance names of the hosted windows.
    static QString recapClass() { return QStringLiteral("TfrmDaftarSimpRekap"); }
    static QString monitorClass() { return QStringLiteral("TfrmBeliTempoSimp"); }

    qint64 currentKey() const;
    QVariant currentValue(const QString &field) const;

public Q_SLOTS:
    void FormActivate() override;
    void RefreshClick() override;
    void rb1Click() override;
    void rb2Click() override;
    void EditClick() override;
    void btnHapusClick() override;
    void UnPostingClick();
    void PrintSLIP1Click();
    void pm1Popup();
    void tv1Change(QTreeWidgetItem *node);
    void dblkcbb1Click();
    void PageControl1Change(int index);

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;

private:
    int type() const;
    // Reopens the list of the chosen type over the two dates in the list's order.
    void openList();
    void currentChanged();
    void showNotice(const QStringList &lines);
    void dock(QWidget *page, const QString &className, const QString &name);
};
