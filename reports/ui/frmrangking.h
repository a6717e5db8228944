#pragma once
// The ranking grids of one kind of document (sales, their returns, purchases, their returns,
// cancelled sales): per item, category, customer, operator, main supplier and tax flag, each
// re-sorted by a click on a column title (descending first, then alternating).

#include "reports/core/rankings.h"
#include "reports/ui/analysisform.h"

#include <QHash>

class QButtonGroup;
class QGroupBox;
class QSqlQueryModel;
class QTableView;

class TfrmRangking : public TAnalysisForm {
    Q_OBJECT
public:
    TfrmRangking(analysis::RankingKind kind, QWidget *parent = nullptr);

    analysis::RankingKind rankingKind() const { return m_kind; }
    QGroupBox *rg1;   // "Semua", "Tunai", "Kredit", "Konsinyasi"
    QTableView *gridOf(analysis::RankingKey key) const { return m_grids.value(key); }
    QSqlQueryModel *queryOf(analysis::RankingKey key) const { return m_queries.value(key); }
    analysis::PaymentType paymentType() const;
    // The field a grid was last sorted by by a title click and whether descending.
    std::pair<QString, bool> sortOf(analysis::RankingKey key) const { return m_sort.value(key); }

public Q_SLOTS:
    void mniE1Click() override;
    void titleClick(analysis::RankingKey key, int column);

private:
    // Runs one grid's statement; the engine's message on failure.
    QString run(analysis::RankingKey key, const QString &orderField = QString(), bool descending = true);

    analysis::RankingKind m_kind;
    QButtonGroup *m_types;
    QHash<analysis::RankingKey, QTableView *> m_grids;
    QHash<analysis::RankingKey, QSqlQueryModel *> m_queries;
    // Per grid: the field it was last sorted by and whether descending.
    QHash<analysis::RankingKey, std::pair<QString, bool>> m_sort;
};

void registerRankingWindows();
