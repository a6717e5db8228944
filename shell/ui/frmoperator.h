#pragma once
// "Operator": the list of the operators with the photo of each one's employee; adds, edits
// (through TfrmSecurity) and deletes them.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;

class TfrmOperator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperator(QWidget *parent = nullptr);

    QTableView *DBGrid1;
    QSqlQueryModel *qrySecurity;
    QLabel *img2;
    QFrame *pnlButton;
    QPushButton *BitBtn1;
    QPushButton *btnEdit;
    QPushButton *BitBtn3;

    // IDOperator of the current row, or 0.
    int currentId() const;
    // Reloads the list and makes the operator `id` current (the first row when absent).
    void refresh(int id = 0);

public Q_SLOTS:
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void BitBtn1Click();
    void btnEditClick();
    void BitBtn3Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openSecurity(int id);
};
