#pragma once
// The member searches ("Pencarian"): TfrmCariAnggota finds members, TfrmCari3 members with
// an open loan ("Angsur") or a savings account ("Simpan"). The caller sets SearchMode, the
// caption of `lbl1` (the searched column) and the text of `edtCari`, shows the dialog and, on
// OK, reads the chosen row (chosen()). Every change of the text searches; Enter searches too.

#include "cooperative/core/membersearch.h"

#include <QDialog>
#include <QSqlRecord>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TRadioGroup;
class TSadrimoEdit;

class CoopMemberSearch : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SearchMode MEMBER SearchMode)
public:
    CoopMemberSearch(const QStringList &fieldItems, const QStringList &fieldCaptions, QWidget *parent);

    QString SearchMode;
    TRadioGroup *rg1;
    QComboBox *cbb1;
    QLabel *lbl1;
    TSadrimoEdit *edtCari;
    QTableView *DBGrid1;
    QPushButton *btnOk;
    QPushButton *BitBtn2;
    QSqlQueryModel *qryCari;

    int rowCount() const;
    // The row chosen with OK; empty before.
    const QSqlRecord &chosen() const { return m_chosen; }

public Q_SLOTS:
    void edtCariChange();
    void edtCariEnter();
    void cbb1Change(int index);
    void btnOkClick();

protected:
    // The kind of savings searched while typing ("Simpan"); 0 elsewhere.
    virtual int savingsKind() const { return 0; }
    virtual void titleColumns() = 0;
    void search(bool enter);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QStringList m_captions;

private:
    QSqlRecord m_chosen;
};

class TfrmCariAnggota : public CoopMemberSearch {
    Q_OBJECT
public:
    explicit TfrmCariAnggota(QWidget *parent = nullptr);

protected:
    void titleColumns() override;
};

class TfrmCari3 : public CoopMemberSearch {
    Q_OBJECT
    // The title of the number column: "No Pinjaman" or "No Simpanan" as the caller sets it.
    Q_PROPERTY(QString CardTitle MEMBER CardTitle)
public:
    explicit TfrmCari3(QWidget *parent = nullptr);

    QString CardTitle = QStringLiteral("No Kartu");

    QFrame *Panel3;
    TRadioGroup *rgPWS;

protected:
    int savingsKind() const override;
    void titleColumns() override;
};
