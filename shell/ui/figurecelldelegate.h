#pragma once
// The cell editor of a grid column that holds an amount, a percent or a quantity: the amount
// edit of the forms with that figure's range, so that a cell takes exactly what a box of the
// same figure takes and nothing is read back as another number. The cell shows its figure with
// the delegate's decimals and keeps no more than those; a text the edit cannot read leaves the
// cell as it was, and the edit says why. A cell that holds text gets
// the figure back as the plain text the edit shows for typing ("1234567,5"); a cell that
// holds a number gets the number, one that holds an amount the amount.

#include "shell/ui/sadrimocurrencyedit.h"

#include <QStyledItemDelegate>
#include <optional>

class QTableView;

class FigureCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FigureCellDelegate(TSadrimoCurrencyEdit::Figure figure, int decimals, QObject *parent);
    // A column of prices, rates or counts: its editor takes no "-".
    void setNegativeRefused(bool on) { m_negativeRefused = on; }
    // The largest figure either side of zero the column holds: its type's range at first, less
    // where the column stores less (a whole count).
    void setMaximum(Money maximum);
    // The largest figure the column shows, by the rule of the boxes (ui::largestShown()), as
    // its cells show it.
    QString largestText() const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // A cell that holds a number shows it as the program writes figures, whatever the locale.
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    TSadrimoCurrencyEdit::Figure m_figure;
    int m_decimals;
    bool m_negativeRefused = false;
    std::optional<Money> m_maximum;
};

// Column `column` of `grid` edited by `delegate`, and never narrower than the largest figure
// the delegate shows: now, and whenever the grid's columns are made again.
void setFigureColumn(QTableView *grid, int column, FigureCellDelegate *delegate);
