#include "shell/ui/figurecelldelegate.h"

#include <algorithm>

#include "shell/core/cellformat.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/widgethelpers.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

// A cell holds its figure as a number or as text (an empty cell counts as text).
bool isNumber(const QVariant &v) { return v.isValid() && v.typeId() != QMetaType::QString; }

} // namespace

FigureCellDelegate::FigureCellDelegate(TSadrimoCurrencyEdit::Figure figure, int decimals, QObject *parent)
    : QStyledItemDelegate(parent), m_figure(figure), m_decimals(decimals)
{
}

QWidget *FigureCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new TSadrimoCurrencyEdit(parent);
    edit->setFrame(false);
    edit->setFigure(m_figure);
    edit->setDecimalPlaces(m_decimals);
    edit->setNegativeRefused(m_negativeRefused);
    if (m_maximum)
        edit->setMaximum(*m_maximum);
    return edit;
}

void FigureCellDelegate::setMaximum(Money maximum) { m_maximum = maximum; }

QString FigureCellDelegate::largestText() const
{
    Money top = m_maximum.value_or(Money::max());
    if (!m_maximum && m_figure == TSadrimoCurrencyEdit::Figure::Percent)
        top = Percent::max().toMoney();
    else if (!m_maximum && m_figure == TSadrimoCurrencyEdit::Figure::Quantity)
        top = Quantity::max().toMoney();
    return ui::largestShown(top, m_decimals, m_negativeRefused).toDisplay(m_decimals);
}

void setFigureColumn(QTableView *grid, int column, FigureCellDelegate *delegate)
{
    grid->setItemDelegateForColumn(column, delegate);
    const QPointer<FigureCellDelegate> held(delegate);
    const auto widen = [grid, column, held] {
        QHeaderView *header = grid->horizontalHeader();
        if (!held || column >= header->count())
            return;
        const int width = ui::cellWidth(grid, held->largestText());
        if (header->sectionSize(column) < width)
            header->resizeSection(column, width);
    };
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, delegate, widen);
    widen();
}

void FigureCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(editor);
    if (!edit)
        return;
    const QVariant held = index.data(Qt::EditRole);
    if (held.typeId() == qMetaTypeId<Money>()) {
        edit->setValue(held.value<Money>());
        return;
    }
    // What the cell holds beyond the figure shows as too large, never as another number; a
    // text cell holds what the edit or the window wrote, read as every written figure is.
    if (!isNumber(held)) {
        const QString text = held.toString();
        const writtenfigure::Reading written = writtenfigure::read(text);
        if (written.tooLarge)
            edit->showTooLarge();
        else if (written.value)
            edit->setValue(*written.value);
        else if (text.trimmed().isEmpty())
            edit->setValue(Money());
        else
            // A text that is no figure is shown as it stands, never as 0: left so, the cell
            // keeps it (setModelData), and a figure typed over it is read as any other.
            edit->setText(text);
        return;
    }
    if (const std::optional<Money> value = Money::tryFromDouble(held.toDouble()))
        edit->setValue(*value);
    else
        edit->showTooLarge();
}

void FigureCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(editor);
    if (!edit || edit->isTooLarge())
        return;
    // A text left halfway ("1.2") is no figure: the cell keeps the one it had, and says why.
    if (edit->isUnfinished()) {
        edit->refuse(writtenfigure::read(edit->text()).refusal);
        return;
    }
    const QVariant held = index.data(Qt::EditRole);
    if (held.typeId() == qMetaTypeId<Money>()) {
        model->setData(index, QVariant::fromValue(edit->value()), Qt::EditRole);
        return;
    }
    if (isNumber(held)) {
        model->setData(index, edit->value().toDouble(), Qt::EditRole);
        return;
    }
    model->setData(index, writtenfigure::typingText(edit->value()), Qt::EditRole);
}

QString FigureCellDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // A fraction shows at least the decimals its column types, and every decimal it holds.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        if (const std::optional<Money> m = Money::tryFromDouble(value.toDouble()))
            return m->toDisplay(std::max(m_decimals, writtenfigure::decimalsOf(*m)));
    const QString figure = isNumber(value) ? cellformat::figureText(value) : QString();
    return figure.isNull() ? QStyledItemDelegate::displayText(value, locale) : figure;
}
