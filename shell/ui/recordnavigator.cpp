/*
 * Builds four arrow buttons from a table and moves the bound grid's current row. Each table entry
 * carries a function that computes the target row from the current row and the row count; a click
 * hands it to move(), which does nothing without a view, a model or rows.
 */
#include "shell/ui/recordnavigator.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

TDBNavigator::TDBNavigator(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    struct Move {
        const char *name;
        Qt::ArrowType arrow;
        int (*target)(int current, int count);
    };
    static const Move moves[] = {
        {"First", Qt::UpArrow, [](int, int) { return 0; }},
        {"Prior", Qt::LeftArrow, [](int cur, int) { return std::max(0, cur - 1); }},
        {"Next", Qt::RightArrow, [](int cur, int count) { return std::min(count - 1, cur + 1); }},
        {"Last", Qt::DownArrow, [](int, int count) { return count - 1; }},
    };
    for (const Move &m : moves) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(m.name));
        b->setArrowType(m.arrow);
        b->setToolTip(QString::fromLatin1(m.name));
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        const auto target = m.target;
        connect(b, &QToolButton::clicked, this, [this, target] { move(target); });
    }
}

void TDBNavigator::move(int (*target)(int current, int count))
{
    if (!m_view || !m_view->model())
        return;
    const QAbstractItemModel *model = m_view->model();
    const QModelIndex root = m_view->rootIndex();
    const int count = model->rowCount(root);
    // "Next" and "Last" would otherwise aim at row -1.
    if (count == 0)
        return;
    const QModelIndex current = m_view->currentIndex();
    // Without a current row the count starts at -1, so "Next" and "Prior" both go to row 0.
    const int row = current.isValid() ? current.row() : -1;
    m_view->setCurrentIndex(model->index(target(row, count), std::max(0, current.column()), root));
}
