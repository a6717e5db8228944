#pragma once
// "Hadiah": the notice after a sale that reached a supplier's promotion. Its rows are taken
// from the document when the notice is made, so the next sale, already begun while the
// notice is on screen, does not change them.

#include "pos/core/giftquery.h"

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTableView;
class SalesDocument;

class TfrmHadiah : public QDialog {
    Q_OBJECT
public:
    TfrmHadiah(const SalesDocument &document, QWidget *parent = nullptr);

    // The notice for `document`, shown without waiting and without taking the keyboard, when
    // the basket reached a promotion; nullptr when it reached none. Enter or Esc close it once
    // clicked; it frees itself when closed.
    static TfrmHadiah *showFor(const SalesDocument &document, QWidget *parent);
    // One notice at a time: the notices of `parent`'s earlier sales closed, when the next sale
    // is saved (its own notice, if any, takes their place).
    static void closeFor(QWidget *parent);

    const QList<GiftRow> &rows() const { return m_rows; }

    QLabel *lbl1;
    QLabel *lbl2;
    QTableView *grdHadiah;
    QStandardItemModel *qryHadiah;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ShowOnActivation;
    void present();

    QList<GiftRow> m_rows;
};
