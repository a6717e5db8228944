#pragma once
// The template picker of the journal entry forms ("Default Jurnal"): the templates of one
// journal kind above, the lines of the current one below; OK by a double click or Enter on a
// template, "Hapus" in the popup deletes one. The form reads chosen() after OK.

#include "ledger/core/journalbook.h"

#include <QDialog>
#include <QList>

class QAction;
class QMenu;
class QStandardItemModel;
class QTableView;
class TSadrimoEdit;

class TfrmCari_Jurnal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString TemplateKind MEMBER TemplateKind)
public:
    explicit TfrmCari_Jurnal(const QString &kind, QWidget *parent = nullptr);

    // The journal kind whose templates are listed.
    QString TemplateKind;

    TSadrimoEdit *edtCari;
    QTableView *grdJurnal;
    QStandardItemModel *qryJurnal;
    QTableView *grdDetail;
    QStandardItemModel *qryDetail;
    QMenu *pmJurnal;
    QAction *Hapus;

    struct Template {
        qint64 idjv = 0;
        QString keterangan;
        QList<ledger::LineView> lines;
    };
    // The current template with its lines; idjv 0 when none is listed.
    Template chosen() const;
    int rowCount() const { return int(m_rows.size()); }
    // Lists the templates of TemplateKind again.
    void reload();

public Q_SLOTS:
    void grdJurnalDblClick();
    void HapusClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLines();

    QList<ledger::TemplateRow> m_rows;
};
