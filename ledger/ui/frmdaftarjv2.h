#pragma once
// The journal list ("Daftar Jurnal"): the journals of a date range (from the period tree or
// the date bar), narrowed by a text in their number or description and by their kind, with
// the total of their amounts, the lines and the note of the current one. Its popup edits or
// deletes an unposted journal, unposts a posted one of the fiscal year and posts them all.

#include "ledger/core/journallist.h"

#include "shell/ui/frmmaster.h"

#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
struct SearchPanel;

class TfrmDaftarJV2 : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmDaftarJV2(QWidget *parent = nullptr);
    ~TfrmDaftarJV2() override;

    QTreeWidget *tv1;
    QComboBox *cbb1;          // "No Jurnal" / "Keterangan"
    QLineEdit *edtCari;
    QComboBox *cbbJurnal;     // the kinds
    QTableView *grdDetail;
    QStandardItemModel *qryDetail;
    QPlainTextEdit *mmoMemo;
    QLabel *lblTotal;         // the footer of the amounts
    QAction *UnPosting;
    QAction *PostingJurnal;

    // The journal of the current row; 0 when the list is empty.
    qint64 currentJournal() const;
    // Captions, visibility and enabling of the popup for the current row.
    void updatePopup();

public Q_SLOTS:
    void RefreshClick() override;
    // "Hari ini" and "Bulan ini": the journals of today or of this month, under the text and
    // kind chosen.
    void rb1Click() override;
    void rb2Click() override;
    void EditClick() override;
    void btnHapusClick() override;
    void UnPostingClick();
    void PostingJurnalClick();
    void edtCariEnter();
    void cbbJurnalChange();
    void FormActivate() override;

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;

private:
    void runFiltered(const ledger::JournalFilter &filter);
    void showCurrent();
    SearchPanel *m_search;
    ledger::JournalFilter m_filter;
    QString m_kind;   // the current row's kind
};
