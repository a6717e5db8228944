#pragma once
// "DATA NOSERI YANG DOUBLE": the unsold units that carry one serial; "Hapus" removes the
// current one after a question.

#include <QDialog>

class QSqlQueryModel;
class QTableView;

class TfrmNoseriDouble : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNoseriDouble(const QString &serial, QWidget *parent = nullptr);

    QTableView *grd1;
    QSqlQueryModel *qryUnits;
    QAction *Hapus;

public Q_SLOTS:
    void HapusClick();
    void RefreshUnits();

private:
    QString m_serial;
};
