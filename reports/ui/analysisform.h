#pragma once
// What the embedded analysis grids share: the period pickers with "Hari ini" / "Bulan ini",
// the period tree in its folding panel at the right edge, the refresh item of the grid's
// popup, and the opening of a grid's statement, whose failure is shown, never swallowed.

#include "reports/core/reportquery.h"
#include "shell/core/liststatement.h"

#include <QWidget>
#include <utility>

class QAbstractScrollArea;
class QAction;
class QDateEdit;
class QMenu;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

class TAnalysisForm : public QWidget {
    Q_OBJECT
public:
    // `refillOnShow`: the tree and the dates are set anew each time the form is shown again
    // (else once, when it is first shown).
    TAnalysisForm(const QString &objectName, const QString &refreshCaption, bool refillOnShow, QWidget *parent);

    QDateEdit *dtpTanggal1;
    QDateEdit *dtpTanggal2;
    QRadioButton *rb1;   // "Hari ini"
    QRadioButton *rb2;   // "Bulan ini"
    QWidget *FoldPanel1;
    QToolButton *btnFold;
    QTreeWidget *tv1;
    QMenu *pm1;
    QAction *mniE1;

    analysis::Period period() const;

public Q_SLOTS:
    void FormShow();
    void rb1Click();
    void rb2Click();
    void tv1Change();
    virtual void mniE1Click() = 0;

protected:
    // The area left of the tree, where the form puts its grids.
    QVBoxLayout *body() const { return m_body; }
    // A row above the grids beside the pickers, for the form's own controls.
    QWidget *topBar() const { return m_top; }
    void showEvent(QShowEvent *event) override;
    // The refresh popup on `grid`.
    void popupOn(QAbstractScrollArea *grid);

private:
    QVBoxLayout *m_body;
    QWidget *m_top;
    bool m_refillOnShow;
    bool m_filled = false;
};

namespace analysisui {

// Runs `statement` into `model`. On failure the model is emptied and the engine's message
// returned; an empty text on success.
QString open(QSqlQueryModel *model, const BoundStatement &statement);
// The shop's form of a grid value: amounts with "." between thousands, dates as dd/MM/yyyy.
QString cellText(const QVariant &value);

} // namespace analysisui

namespace analysisui {

// A read-only grid of whole rows over `model`, drawing values as cellText does.
QTableView *grid(QWidget *parent, const QString &name, QSqlQueryModel *model);
// Titles the result columns named in `columns` ("Band|Title" in two lines), in that order,
// and hides the others.
void showColumns(QTableView *view, const QList<std::pair<QString, QString>> &columns);

} // namespace analysisui
