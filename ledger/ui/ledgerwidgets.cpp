/*
 * Builds the pieces the ledger windows are put together from: item models filled with accounts or
 * journal lines, the table views that show them, and small named controls. fillAccounts() and
 * fillLines() empty the model and write it anew, with the account id kept on the first cell of
 * each row under IdRole. linesGrid() relies on the column order that fillLines() writes, so the
 * two have to change together.
 */
#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>

namespace ledgerui {

core::DbContext dbOf(const QObject *window)
{
    // The window's context must already hold a data module, because ctx.dm is dereferenced here
    // without a test.
    const AppContext ctx = ui::contextOf(window);
    return core::DbContext(*ctx.dm).withSession(ctx.session);
}

QString amountText(Money amount) { return amount.toDisplay(2); }

namespace {

QStandardItem *cell(const QString &text, bool amount = false)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

void fillAccounts(QStandardItemModel *model, const QList<ledger::Account> &accounts)
{
    // clear() takes the header labels away with the rows, so they are set again on each fill.
    model->clear();
    model->setHorizontalHeaderLabels({QStringLiteral("Kode Perkiraan"), QStringLiteral("Nama Perkiraan"),
                                      QStringLiteral("Keterangan")});
    for (const ledger::Account &a : accounts) {
        QList<QStandardItem *> row{cell(a.code), cell(a.name), cell(a.keterangan)};
        row.first()->setData(a.id, IdRole);
        model->appendRow(row);
    }
}

void fillLines(QStandardItemModel *model, const QList<ledger::LineView> &lines, const QStringList &titles)
{
    model->clear();
    model->setHorizontalHeaderLabels(titles);
    for (const ledger::LineView &l : lines) {
        QList<QStandardItem *> row{cell(l.code), cell(l.name), cell(amountText(l.debit), true),
                                   cell(amountText(l.credit), true)};
        row.first()->setData(l.account, IdRole);
        model->appendRow(row);
    }
}

QTableView *rowGrid(QWidget *parent, const char *name, QStandardItemModel *model)
{
    QTableView *grid = ui::rowGrid(parent, name, model);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableView *linesGrid(QWidget *parent, const char *name, QStandardItemModel *model)
{
    QTableView *grid = ui::rowGrid(parent, name, model);
    QHeaderView *header = grid->horizontalHeader();
    // A stretched last column would take only what the others leave and cut its amounts.
    const auto nameTakesTheRest = [header] {
        if (header->count() > 1)
            header->setSectionResizeMode(1, QHeaderView::Stretch);
    };
    // clear() in fillLines() takes the columns away and the new labels bring them back; the
    // changed section count then sets the stretch on section 1 anew. The count is tested because
    // section 1 is absent in between.
    QObject::connect(header, &QHeaderView::sectionCountChanged, grid, nameTakesTheRest);
    nameTakesTheRest();
    // Columns 2 and 3 are the debit and credit as fillLines() orders them.
    ui::keepAmountsWhole(grid, {2, 3});
    return grid;
}

QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QAction *namedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void showNotice(const QStringList &lines)
{
    seams::messages().show(lines.join(QLatin1Char('\n')), QStringLiteral("Pesan"), MsgIcon::Warning);
}

} // namespace ledgerui
