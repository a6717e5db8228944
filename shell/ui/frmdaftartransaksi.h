#pragma once
// The one window of the transaction lists: a list kind (shell/core/listkind.h) shown on the
// base list window. It lists one page of the headers of a date range with their party, the
// lines of the current header, the footer total of the range (by an aggregate query), a
// period tree with monthly and daily summaries, a search over the kind's fields, and the
// popup commands that the current row's state enables; posting, unposting and deleting run
// the kind's handlers, each one transaction, after the question.
//
// A list of another kind is registered as this window over its descriptor; a subclass adds
// only what the kind has of its own (buttons on the date panel, the edit, the prints).

#include "shell/core/listkind.h"
#include "shell/core/listsort.h"
#include "shell/ui/frmmaster.h"

class QButtonGroup;
class QPushButton;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class TfrmDaftarTransaksi : public TfrmMaster {
    Q_OBJECT
public:
    TfrmDaftarTransaksi(const lists::ListKind &kind, QWidget *parent = nullptr);

    const lists::ListKind &kind() const { return m_kind; }
    // The range and search the list shows now.
    lists::Filter filter() const;
    // The current header's key, or 0.
    qint64 currentKey() const;
    // The current header's column `field`.
    QVariant currentValue(const QString &field) const;
    // The kind's tables and the dates, times and flags of its columns.
    XlsxColumns exportColumns() const override;

    QTreeWidget *tv1;
    QTableView *MDBGrid2;     // the summary of the chosen period
    QSqlQueryModel *qryTgl;
    QTableView *MDBGrid1;     // the lines of the current header
    QSqlQueryModel *qryDetail;
    QLabel *lblFooter;        // the total of the range under the total column
    QLabel *lblJumlah;        // how many documents the range holds, and how many are shown
    QWidget *rg1;
    QList<QRadioButton *> searchChoices;
    QLineEdit *edtCari;
    QAction *Posting;
    QAction *PostingSemua;
    QAction *unPosting;
    QMenu *p1;
    QAction *mniNotaKecil;
    QAction *mniNotaBesar;
    QAction *mniDesainKecil;
    QAction *mniDesainBesar;
    QString mmoDisplay;       // the amount in words of the current document
    int SearchActive = 0;

public Q_SLOTS:
    void RefreshClick() override;
    void rb1Click() override;
    void rb2Click() override;
    void grd1TitleClick(int column) override;
    void btnHapusClick() override;
    void PostingClick();
    void PostingSemuaClick();
    void unPostingClick();
    void edtCariSearch();
    void tv1Change();
    void MDBGrid2Changed();
    // Sorts the summary of the chosen period by the clicked column.
    void MDBGrid2TitleClick(int column);
    void pm1Popup();
    virtual void mniNotaKecilClick() {}
    virtual void mniNotaBesarClick() {}
    void mniDesainClick();

protected:
    // The row of the search above the list, where a kind's own buttons go.
    QHBoxLayout *searchBar;
    // A kind's own button, named for its handlers and tests.
    QPushButton *namedButton(const QString &name, const QString &text);
    // Runs an item of the main window's menu (the lists' buttons that open other lists).
    static void runMainMenuItem(const QString &name);

    void FormShow() override;
    void FormActivate() override;
    void qryMasterAfterOpen() override;
    // The list as the window shows it, in `order` (the kind's own order when empty): the
    // period, or document `only` alone (an unposting shows the one it unposted, until the
    // list is opened again).
    void openPage(const QString &order = QString(), qint64 only = 0);
    void currentChanged();
    // A further page shown: its hosted window is made the first time, and the date range
    // is shown on the first page only.
    void pageShown(int index);

private:
    // Asks `question` about the current row and runs `action` on it; tells `savedText` (when
    // not empty) or the failure.
    void runOnRow(const lists::RowAction &action, const QString &question, const QString &savedText,
                  const QString &failureHead, bool withEngineMessage, bool showRowAlone = false);
    void showResult(const SaveResult &r, const QString &failureHead, bool tellSaved);
    QString titleOf(const QString &field) const;
    // The summary of the period the pickers show, in m_summaryOrder.
    void openSummary();

    const lists::ListKind &m_kind;
    QString m_order;
    qint64 m_only = 0;
    ListSort m_summarySort;
    lists::SummaryOrder m_summaryOrder;
    int m_bookYear = 0;
};
