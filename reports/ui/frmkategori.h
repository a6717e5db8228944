#pragma once
// The lines of the documents of a period grouped by category (sales, purchases and their
// returns), and the serial-number units bought, sold and returned with their count and price
// footers. Both load nothing until refreshed.

#include "reports/core/linegrids.h"
#include "reports/ui/analysisform.h"

class QLabel;
class QSqlQueryModel;
class QTableView;
class QTreeWidget;

class TfrmKategori : public TAnalysisForm {
    Q_OBJECT
public:
    TfrmKategori(analysis::LineKind kind, QWidget *parent = nullptr);

    QTreeWidget *cxGrid1;   // a node per category, its lines under it

public Q_SLOTS:
    void mniE1Click() override;

private:
    analysis::LineKind m_kind;
};

class TfrmKategoriSeri : public TAnalysisForm {
    Q_OBJECT
public:
    TfrmKategoriSeri(analysis::SerialKind kind, QWidget *parent = nullptr);

    QTableView *cxGrid1;
    QSqlQueryModel *qryMaster;
    QLabel *lblJumlah;   // the number of units
    QLabel *lblTotal;    // the total of their prices
    analysis::SerialFooter footer() const { return m_footer; }

public Q_SLOTS:
    void mniE1Click() override;

private:
    analysis::SerialKind m_kind;
    analysis::SerialFooter m_footer;
};

void registerLineGridWindows();
