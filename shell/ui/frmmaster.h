#pragma once
// The base of every list window: a child window of the main window with a header, an
// optional date bar ("Hari ini" / "Bulan ini"), a grid over one query sorted by a click on a
// column title, refresh (F5), export, the guarded delete of the current row, a period tree
// for descendants that place one, and colours from the settings file.
//
// What a descendant does:
// - in FormShow(): set BaseSql (and BaseValues) and, for a period tree, PeriodTreeName and
//   FillPeriodTree(); then call TfrmMaster::FormShow(), which opens the list;
// - in btnHapusClick(): set TableCaption, CheckSql, DeleteSql (":NoUrut" is the first column
//   of the current row) and call TfrmMaster::btnHapusClick(), or hand its own core delete to
//   DeleteCurrentRow();
// - override TambahClick(), EditClick(), DetailClick(), PrintClick() for its own actions;
// - in FormActivate(): call TfrmMaster::FormActivate() first, then colour its own panels;
// - in qryMasterAfterOpen(): set column titles and widths.
// A shown list reopens itself (keeping its statement and, where it is still there, its
// current row) when a committed transaction changed one of its tables: ShownTables, or the
// tables BaseSql reads when that is empty.
// Statements take values only as bound parameters: "?" from BaseValues (CurrentValues),
// ":TGL1" and ":TGL2" from the date pickers in a dated open. Whoever sets CurrentSql sets
// CurrentValues with it: a statement and its values must match, or the open is refused.

#include "shell/core/changenotice.h"
#include "shell/core/listsort.h"
#include "shell/core/saveresult.h"
#include "shell/core/xlsxexport.h"
#include "shell/ui/recordnavigator.h"

#include <QColor>
#include <QSet>
#include <QStringList>
#include <QDate>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSqlQueryModel;
class QSqlRecord;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeWidgetItem;
class TDMInventory;
class TGradientPanel;

class QAbstractButton;

class TfrmMaster : public QWidget {
    Q_OBJECT
    // Set by the opener: "Tanggal" makes a dated list.
    Q_PROPERTY(QString ListMode MEMBER ListMode)
public:
    explicit TfrmMaster(QWidget *parent = nullptr);
    ~TfrmMaster() override;

    // Statements. The list runs CurrentSql next; BaseSql is the list without an order.
    QString BaseSql;
    QVariantList BaseValues;
    QString CurrentSql;
    QVariantList CurrentValues;
    QString ListMode;
    // Delete of the current row.
    QString TableCaption;
    QString DeleteSql;
    QVariantList DeleteValues;
    QString CheckSql;
    QVariantList CheckValues;
    // The door of the rights table the delete passes; empty: the window's own class.
    QString Door;
    QString MessageText;
    // Period tree of the descendant (a QTreeWidget with this objectName) and the chosen period.
    QString PeriodTreeName;
    QString YearText;
    QString MonthName;
    QString MonthNumber;
    int CurYear = 0;
    int CurMonth = 0;
    int CurDay = 0;
    int MonthDays = 0;
    // Detail models of the descendant (QSqlQueryModel children with these objectNames).
    QString DetailDataSetName;
    QString DetailSql;
    QVariantList DetailValues;
    QString DetailDataSetNameByDate;
    // Colours of the settings file as applied at the last activation (design colours where
    // the file has none or a bad one); the last three are for descendants.
    QColor ColorFrom, ColorTo, ColorPanel1, ColorPanel6, ColorFontMaster, ColorFontPanel, ColorGrid, ColorSelect;
    QColor ColorPanelMaster, ColorPanelDetail, ColorPanelBarang;
    int Cabang = 1;
    // The tables the list shows, when BaseSql does not name them all (a view, a join in a
    // statement of its own).
    QStringList ShownTables;

    // Components.
    QFrame *pnl1;
    TGradientPanel *GradientPanel1;
    QLabel *lblMaster;
    QLabel *DigitalClock1;
    QSpinBox *edtPeriode;
    QSpinBox *edtYear;
    QFrame *pnl6;
    QLabel *lblTanggal;
    QDateEdit *dtpTanggal1;
    QLabel *lblTanggal2;
    QDateEdit *dtpTanggal2;
    QRadioButton *rb1;
    QRadioButton *rb2;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *pnl1Master;
    QTableView *grd1;
    QFrame *pnl2;
    QPushButton *btnTambah;
    QPushButton *btnEdit;
    QPushButton *btnHapus;
    TDBNavigator *dbnvgr1;
    QSqlQueryModel *qryMaster;
    QMenu *pm1;
    QAction *Tambah;
    QAction *Edit;
    QAction *Hapus;
    QAction *Detail;
    QAction *Refresh;
    QAction *Export;

    bool isDated() const { return ListMode == QLatin1String("Tanggal"); }
    // ShownTables, else the tables after FROM and JOIN in BaseSql; lower case.
    QSet<QString> shownTables() const;
    // What the list says of its columns for an export: its tables, and the kinds of the
    // columns a descendant formats itself.
    virtual XlsxColumns exportColumns() const;
    const ListSort &sortState() const { return m_sort; }
    // The current row of the grid, or -1.
    int currentRow() const;

public Q_SLOTS:
    // Reads the settings file's colours and applies them; also run by the colour chooser.
    virtual void FormActivate();
    virtual void RefreshClick();
    virtual void btnHapusClick();
    virtual void grd1TitleClick(int column);
    virtual void rb1Click();
    virtual void rb2Click();
    virtual void ExportClick();
    // Actions of the descendants; nothing here.
    virtual void TambahClick() {}
    virtual void EditClick() {}
    virtual void DetailClick() {}
    virtual void PrintClick() {}

public:
    // Opens CurrentSql with CurrentValues. A failure is shown (the application's error box)
    // and leaves the list as it was. False on failure.
    bool OpenMasterQuery();
    // The same with ":TGL1" and ":TGL2" bound to the dates of the two pickers.
    bool OpenMasterQueryByDate();
    // Opens the list the way the window shows it: by date in a dated list, else plainly.
    bool OpenList();
    // OpenList() on the unsorted list: CurrentSql := BaseSql, CurrentValues := BaseValues.
    void OpenBaseList();
    void FillPeriodTree();
    // Sets the range of the pickers from YearText and MonthName.
    void SetPeriodFromMonth();
    // YearText and MonthName from a node of the period tree, then SetPeriodFromMonth.
    void ChoosePeriodNode(const QTreeWidgetItem *node);
    void MarkSortColumn(int column);
    bool OpenDetailQuery();
    bool OpenDetailQueryByDate();
    // Single-button notice "Pesan" with MessageText on the grid colour.
    void ShowWarning();
    // The outcome of a delete: a refusal as a notice, a failure as an error, else the list
    // reopened as its refresh reopens it (a dated list keeps its date range).
    void ShowDeleted(const SaveResult &deleted);
    // The delete of the current row by `remove`, given the row: the question on the row (its
    // second column) in table `tableCaption`, asked before any transaction opens, so that
    // nothing waits for the user with rows locked; then its outcome (ShowDeleted).
    using RowDelete = std::function<SaveResult(TDMInventory &dm, const QSqlRecord &row)>;
    void DeleteCurrentRow(const QString &tableCaption, const RowDelete &remove);

protected:
    // Runs once per showing: CurrentSql := BaseSql and the list opens (dated or plain).
    virtual void FormShow();
    // After every successful open of the list; nothing here.
    virtual void qryMasterAfterOpen() {}

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Closes the window, or its frame in the main window's child area.
    void closeWindow();

private:
    // The shown button whose Alt key `event` is ("&Tambah": Alt+T), if any.
    QAbstractButton *mnemonicButton(const QKeyEvent *event) const;
    bool openModel(QSqlQueryModel *model, const QString &sql, const QVariantList &values, bool byDate);
    bool openMaster(bool byDate);
    // How the list was opened last, so that a refresh after a commit binds what it bound.
    bool m_openedByDate = false;
    void applyColors();
    // The data module's change notices: reopens the list when it shows a changed table.
    void changesCommitted(const core::ChangeNotices &changes);

    ListSort m_sort;
    QTimer *m_clockTimer;
    bool m_shown = false;
    QColor m_designPanel1, m_designPanel6, m_designFontPanel, m_designHeader, m_designSelect;
};
