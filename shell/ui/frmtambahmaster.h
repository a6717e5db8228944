#pragma once
// The base of every add/edit dialog: a coloured header, the input area `pnl3` where the
// descendant places its inputs, "&Simpan" and "&Batal", the mode ("Tambah" or "Edit", set by
// the opener), the showing of a save's result, clearing of the inputs, the keys (Esc
// closes, Enter moves to the next control) and the information notice.
//
// What a descendant does in its btnSimpanClick(): read its inputs into a value, call the
// core save of that value (one transaction: its checks, its rows, its audit row) and hand
// the SaveResult to showSaved(). showSaved() tells whether the data were stored: after a
// refusal or a failure nothing is stored, the refusal or the failure text has been shown and
// the dialog stays open with its inputs in either mode, except an "Edit" dialog whose record
// another workstation deleted meanwhile ("Data sudah tidak ada"), which closes (rejected). After a successful save an "Edit"
// dialog closes (accepted); a "Tambah" dialog stays open for the next entry. The opener learns what happened from exec() (Accepted: an edit was
// saved) and savedCount() (saves of a "Tambah" dialog).

#include "shell/core/saveresult.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QVariantList>

class QFrame;
class QPushButton;
class TGradientPanel;

class TfrmTambahMaster : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Mode MEMBER Mode)
public:
    explicit TfrmTambahMaster(QWidget *parent = nullptr);

    QString Mode;
    QString CurrentSql;
    QVariantList CurrentValues;
    // "execsql" or "Open" for ExecOrOpenQuery().
    QString QueryKind;
    // The door of the rights table its statements pass; empty: the dialog's own class.
    QString Door;
    QString RecordId;
    QString OldCode;
    QString MessageText;
    // Colours of the settings file (design colours where it has none or a bad one).
    QColor ColorFrom, ColorTo, ColorPanel3, ColorPanel2, ColorSelect;
    int Cabang = 1;

    QFrame *pnl1;
    TGradientPanel *GradientPanel1;
    QFrame *pnl3;
    QFrame *pnl2;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;

    bool isEditMode() const { return Mode == QLatin1String("Edit"); }
    // Successful saves since the dialog was created.
    int savedCount() const { return m_saved; }
    // The rows of the last select run by ExecOrOpenQuery().
    const QList<QSqlRecord> &qry1Rows() const { return m_rows; }

    // Colour of the lookup and combo boxes of an "Edit" dialog (light yellow).
    static QColor lookupColor() { return QColor(248, 232, 182); }

    // A failed check: the notice with `message`, then `field` takes the focus, its tab
    // brought forward first (ui::focusField()).
    void refuseWithInfo(const QString &message, QWidget *field);

public Q_SLOTS:
    virtual void btnSimpanClick();
    virtual void btnBatalClick();

Q_SIGNALS:
    // After every committed save.
    void saved();

protected:
    // Shows the result of a core save (ui::showSave()); see the class comment. True when
    // saved.
    bool showSaved(const SaveResult &result);
    // CurrentSql with CurrentValues in one transaction; a failure is shown. False on failure.
    bool ExecSaveQuery();
    // Door, or the dialog's own class.
    QString door() const;
    // As ExecSaveQuery(), executing for QueryKind "execsql", selecting into qry1Rows() for
    // "Open", running nothing for any other kind.
    bool ExecOrOpenQuery();
    // Empties every edit, sets every money edit to 0 and every combo box to no choice.
    void ClearInputs();
    void HighlightLookups();
    // Notice "Pesan" with MessageText on the input area's colour.
    void ShowInfo();
    // Once per showing: an "Edit" dialog colours its lookups and captions "&Batal" "&Tutup".
    virtual void FormShow();
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_saved = 0;
    QList<QSqlRecord> m_rows;
};
