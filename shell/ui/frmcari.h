#pragma once
// The search dialogs: a key choice "Pilih Kata Kunci" ("Kode" or "Nama"), the search text
// (Enter lists the rows that contain it, "%" and "_" included as typed), the grid of found
// rows, "&Baru" and "&Edit", and OK by a double click, Enter in the grid or the hidden "Cari"
// button, which is refused while the grid is empty. The opener shows it modally and reads
// currentRecord() after OK.
//
// TfrmCari searches customers (SearchKind "Pembeli") or suppliers ("Supplier") and adds or
// edits them through their dialogs, which it opens by class name (TfrmTambahMasterPelanggan,
// TfrmTambahMasterSupplier) through the window registry. Such a dialog has the properties
// Mode and OpenedFrom, the invokable fillFrom(QSqlRecord) and the signal
// relistRequested(QString code), after which the search shows the rows with that code.

#include "shell/core/liststatement.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSqlRecord>

class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class TSadrimoEdit;

class TfrmCariBase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariBase(QWidget *parent = nullptr);

    QFrame *Panel2;
    QGroupBox *rg1;
    QRadioButton *rbKode;
    QRadioButton *rbNama;
    TSadrimoEdit *edtCari;
    QPushButton *btnTambah;
    QPushButton *btnEdit;
    QPushButton *btnOk;
    QPushButton *BitBtn2;
    QTableView *DBGrid1;
    QSqlQueryModel *qryCari;
    QMenu *pmGrid;
    QAction *Refresh;

    // 0 "Kode", 1 "Nama".
    int keyIndex() const;
    void setKeyIndex(int index);
    int rowCount() const;
    // The grid's current row; empty when the grid has none.
    QSqlRecord currentRecord() const;

public Q_SLOTS:
    void edtCariKeyPress();
    void DBGrid1DblClick();
    void btnOkClick();
    void BitBtn2Click();
    virtual void btnTambahClick() {}
    virtual void btnEditClick() {}
    void RefreshClick();

protected:
    virtual BoundStatement listStatement() const = 0;
    // The rows whose code (key 0) or name (key 1) contains `text` literally (see likepattern.h).
    virtual BoundStatement searchStatement(int keyIndex, const QString &text) const = 0;
    // The grid's columns (field, title); the other fields are hidden.
    virtual QList<QPair<QString, QString>> gridColumns() const = 0;
    // Opens the grid on the statement; a failure is shown. False on failure.
    bool openRows(const BoundStatement &statement);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TfrmCari : public TfrmCariBase {
    Q_OBJECT
    Q_PROPERTY(QString SearchKind MEMBER SearchKind)
public:
    explicit TfrmCari(QWidget *parent = nullptr);

    // "Supplier" or "Pembeli".
    QString SearchKind;

public Q_SLOTS:
    void btnTambahClick() override;
    void btnEditClick() override;
    // After a save in a party dialog: key choice "Kode" and the rows with this code.
    void showCode(const QString &code);

protected:
    BoundStatement listStatement() const override;
    BoundStatement searchStatement(int keyIndex, const QString &text) const override;
    QList<QPair<QString, QString>> gridColumns() const override;

private:
    bool isSupplier() const { return SearchKind == QLatin1String("Supplier"); }
    QString table() const;
    void runEditor(const QString &mode, const QSqlRecord &row);
};
