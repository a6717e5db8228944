/*
 * Keeps the lines of a journal entry in a four-column table where the account comes from a search
 * and the amounts are typed. Each amount cell holds its figure twice, as text for the user and as
 * a Money under HeldRole, and amountAt() reads the latter. A typed text reaches lineChanged()
 * through itemChanged; unless the text is refused, the line rules are applied, setAmount() writes
 * the result back and linesChanged() is emitted. Writes by the code itself run under m_updating,
 * so they do not enter that path again.
 */
#include "ledger/ui/journallinegrid.h"

#include "ledger/ui/ledgerwidgets.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/figurecelldelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The figure an amount cell last held, which a text no amount reads as gives back.
constexpr int HeldRole = ledgerui::IdRole + 1;

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Paints the ellipsis button on the current code cell; a click on it runs `pressed`.
class EllipsisDelegate : public QStyledItemDelegate {
public:
    EllipsisDelegate(QAbstractItemView *view, std::function<void(const QModelIndex &)> pressed)
        : QStyledItemDelegate(view), m_view(view), m_pressed(std::move(pressed))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != JournalLineGrid::ColCode || index != m_view->currentIndex())
            return;
        QStyleOptionButton button;
        button.rect = JournalLineGrid::ellipsisRect(option.rect);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The event type is tested before the cast, since a mouse release is what arrives as a
        // QMouseEvent. Clicks left of the button go on to the base class.
        if (index.column() == JournalLineGrid::ColCode && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && JournalLineGrid::ellipsisRect(option.rect).contains(mouse->position().toPoint())) {
                m_pressed(index);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    QAbstractItemView *m_view;
    std::function<void(const QModelIndex &)> m_pressed;
};

} // namespace

JournalLineGrid::JournalLineGrid(QWidget *parent, const char *name) : QTableWidget(0, 4, parent)
{
    setObjectName(QString::fromLatin1(name));
    setHorizontalHeaderLabels({QStringLiteral("Kode Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Debet"),
                               QStringLiteral("Kredit")});
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setColumnWidth(ColCode, 130);
    setColumnWidth(ColName, 300);
    setColumnWidth(ColDebit, 150);
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegateForColumn(ColCode, new EllipsisDelegate(this, [this](const QModelIndex &at) {
                                 setCurrentCell(at.row(), ColCode);
                                 chooseAccount();
                             }));
    for (const int column : {ColDebit, ColCredit})
        setFigureColumn(this, column, new FigureCellDelegate(TSadrimoCurrencyEdit::Figure::Amount, 2, this));
    // itemChanged also fires when the code itself writes a cell, which is why lineChanged() leaves
    // at once while m_updating is set.
    connect(this, &QTableWidget::itemChanged, this, &JournalLineGrid::lineChanged);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColCode)
            chooseAccount();
    });
    addEmptyLine();
}

QRect JournalLineGrid::ellipsisRect(const QRect &cell)
{
    // The button is as wide as the cell is high, up to 22. QRect::right() is the last pixel
    // inside, hence the + 1: a cell with right() 129 and height 30 gives a button from x 108 to
    // 129.
    const int side = std::min(cell.height(), 22);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

void JournalLineGrid::setAmountColumns(const QList<int> &columns)
{
    // An empty list is ignored, since enterPressed() takes first() of the columns without a test.
    if (!columns.isEmpty())
        m_amountColumns = columns;
}

int JournalLineGrid::accountOf(int row) const
{
    const QTableWidgetItem *code = item(row, ColCode);
    // A cell without an id gives 0 from toInt(), the value that stands for no account throughout
    // the grid.
    return code ? code->data(ledgerui::IdRole).toInt() : 0;
}

Money JournalLineGrid::amountAt(int row, int column) const
{
    // The figure the cell holds (setAmount), not its text read again: a typed text is read
    // once, where it is taken or refused (lineChanged).
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->data(HeldRole).value<Money>() : Money();
}

void JournalLineGrid::setAmount(int row, int column, Money value)
{
    // The old flag is put back, not false, because addEmptyLine() calls this while it still needs
    // the guard on.
    const bool was = m_updating;
    m_updating = true;
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, cell);
    }
    cell->setText(ledgerui::amountText(value));
    // Text and held figure must be written together: amountAt() reads the role, lineChanged() the
    // text.
    cell->setData(HeldRole, QVariant::fromValue(value));
    m_updating = was;
}

void JournalLineGrid::addEmptyLine()
{
    const bool was = m_updating;
    m_updating = true;
    const int row = rowCount();
    insertRow(row);
    for (int c : {ColCode, ColName}) {
        auto *cell = new QTableWidgetItem;
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        setItem(row, c, cell);
    }
    setAmount(row, ColDebit, Money());
    setAmount(row, ColCredit, Money());
    m_updating = was;
}

void JournalLineGrid::clearLines()
{
    setRowCount(0);
    addEmptyLine();
    emit linesChanged();
}

void JournalLineGrid::setAccount(int row, const ledger::Account &account)
{
    const bool was = m_updating;
    m_updating = true;
    item(row, ColCode)->setText(account.code);
    item(row, ColCode)->setData(ledgerui::IdRole, account.id);
    item(row, ColName)->setText(account.name);
    m_updating = was;
}

void JournalLineGrid::appendLine(const ledger::EntryLine &line)
{
    int row = rowCount() - 1;
    if (row < 0 || accountOf(row) != 0 || !amountAt(row, ColDebit).isZero() || !amountAt(row, ColCredit).isZero()) {
        addEmptyLine();
        row = rowCount() - 1;
    }
    ledger::Account a;
    a.id = line.account;
    a.code = line.code;
    a.name = line.name;
    setAccount(row, a);
    setAmount(row, ColDebit, line.debit);
    setAmount(row, ColCredit, line.credit);
    // The guard in setAmount() kept the line rules from running, so they are applied here on one
    // cell, the debit unless it is zero. A line with debit 100 and credit 50 therefore keeps 100
    // and loses the credit; one with a credit of -50 ends with 50. With account id 0 and an amount
    // the line is removed again.
    lineChanged(item(row, line.debit.isZero() ? ColCredit : ColDebit));
}

QList<ledger::EntryLine> JournalLineGrid::lines() const
{
    // Lines without an account at the end are dropped. Account ids 5, 0, 7, 0 give last = 2, so
    // three lines come back, the second with id 0.
    int last = rowCount() - 1;
    while (last >= 0 && accountOf(last) == 0)
        --last;
    QList<ledger::EntryLine> result;
    for (int row = 0; row <= last; ++row) {
        const QTableWidgetItem *code = item(row, ColCode);
        const QTableWidgetItem *name = item(row, ColName);
        result << ledger::EntryLine{accountOf(row), code ? code->text() : QString(), name ? name->text() : QString(),
                                    amountAt(row, ColDebit), amountAt(row, ColCredit)};
    }
    return result;
}

void JournalLineGrid::lineChanged(QTableWidgetItem *changed)
{
    if (m_updating || !changed || (changed->column() != ColDebit && changed->column() != ColCredit))
        return;
    // Row and column are taken now, because removeRow() below deletes the item.
    const int row = changed->row();
    const int column = changed->column();
    const writtenfigure::Reading typed = writtenfigure::read(changed->text());
    // A text no amount reads as keeps the figure the cell had, and says why.
    if (!typed.value) {
        setAmount(row, column, changed->data(HeldRole).value<Money>());
        seams::error(typed.refusal);
        return;
    }
    Money value = *typed.value;
    // A negative amount stands in its own column as a positive one.
    if (value < Money())
        value = -value;
    // An amount on a line without an account takes the line away.
    if (accountOf(row) == 0 && !value.isZero()) {
        removeRow(row);
        if (rowCount() == 0)
            addEmptyLine();
        emit linesChanged();
        return;
    }
    setAmount(row, column, value);
    // A line is either a debit or a credit.
    if (!value.isZero())
        setAmount(row, column == ColDebit ? ColCredit : ColDebit, Money());
    emit linesChanged();
}

void JournalLineGrid::chooseAccount()
{
    if (!m_search)
        return;
    int row = currentRow();
    if (row < 0) {
        if (rowCount() == 0)
            addEmptyLine();
        row = rowCount() - 1;
    }
    const ledger::Account a = m_search();
    // An id of 0 means nothing was chosen. The row is compared with the row count after the
    // search, as setAccount() would otherwise use cells of a line that has gone meanwhile.
    if (a.id == 0 || row >= rowCount())
        return;
    setAccount(row, a);
    emit linesChanged();
}

void JournalLineGrid::insertLine()
{
    const bool was = m_updating;
    m_updating = true;
    const int row = std::max(0, currentRow());
    addEmptyLine();
    // The new line moves to where the current one stood.
    const int last = rowCount() - 1;
    if (last != row) {
        // takeItem() hands the cells over to this list, so removeRow() does not delete them;
        // setItem() gives them back to the table. With three lines and the second current, the new
        // line goes from row 3 to row 1 and the old second line becomes row 2.
        QList<QTableWidgetItem *> cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << takeItem(last, c);
        removeRow(last);
        insertRow(row);
        for (int c = 0; c < columnCount(); ++c)
            setItem(row, c, cells.at(c));
    }
    m_updating = was;
    setCurrentCell(row, ColCode);
}

void JournalLineGrid::removeCurrentLine()
{
    const int row = currentRow();
    if (row < 0)
        return;
    removeRow(row);
    if (rowCount() == 0)
        addEmptyLine();
    emit linesChanged();
}

void JournalLineGrid::enterPressed(int row, int column)
{
    if (accountOf(row) == 0) {
        chooseAccount();
        return;
    }
    // From code or name, or from an amount column that is not walked, indexOf() gives -1 and Enter
    // goes to the first walked column.
    const qsizetype at = m_amountColumns.indexOf(column);
    if (at < 0) {
        setCurrentCell(row, m_amountColumns.first());
        return;
    }
    const bool lineHasAmount = !amountAt(row, ColDebit).isZero() || !amountAt(row, ColCredit).isZero();
    // A zero here leads to the next walked column, so on the general journal a debit of 0 moves to
    // the credit. Otherwise, once the line has an amount, the new line is added at the end of the
    // grid, also when the current one stands in the middle.
    if (amountAt(row, column).isZero() && at + 1 < m_amountColumns.size()) {
        setCurrentCell(row, m_amountColumns.at(at + 1));
    } else if (lineHasAmount) {
        addEmptyLine();
        setCurrentCell(rowCount() - 1, ColCode);
    }
    // Otherwise the line waits for its amount.
}

void JournalLineGrid::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    const int column = currentColumn();
    if (event->key() == Qt::Key_F2 && column == ColCode) {
        chooseAccount();
        return;
    }
    // Up needs at least two lines here, so the grid keeps one. The line above becomes current, row
    // 2 after row 3 is removed; for row 0 it is the line that moves up into its place.
    if (event->key() == Qt::Key_Up && row >= 0 && accountOf(row) == 0 && rowCount() > 1) {
        removeRow(row);
        setCurrentCell(std::max(0, row - 1), std::max(0, column));
        emit linesChanged();
        return;
    }
    if (isEnter(event) && row >= 0) {
        enterPressed(row, column);
        return;
    }
    QTableWidget::keyPressEvent(event);
}
