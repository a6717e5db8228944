#pragma once
// What the ledger's windows share: their connection, accounts and journal lines as grid rows,
// amounts as the ledger shows them, and the multi-line notice of a refused or failed action.

#include "ledger/core/chart.h"
#include "ledger/core/journalbook.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QList>
#include <QStringList>

class QAction;
class QLineEdit;
class QMenu;
class QObject;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace ledgerui {

// The data module of the window's context.
core::DbContext dbOf(const QObject *window);

// Amounts with two decimals in Indonesian form.
QString amountText(Money amount);

// The role under which a row of these grids keeps its account id or journal id.
inline constexpr int IdRole = Qt::UserRole + 1;

// Rows "kodeakun", "namaakun", "keterangan" (the account's type), the id under IdRole.
void fillAccounts(QStandardItemModel *model, const QList<ledger::Account> &accounts);
// Rows code, name, debit, credit under the given four titles.
void fillLines(QStandardItemModel *model, const QList<ledger::LineView> &lines, const QStringList &titles);
// A read-only grid of whole rows over `model`.
QTableView *rowGrid(QWidget *parent, const char *name, QStandardItemModel *model);
// The grid of fillLines(): its debit and credit as wide as the largest amount they can hold,
// the account's name taking the rest of the width.
QTableView *linesGrid(QWidget *parent, const char *name, QStandardItemModel *model);

// A read-only edit the focus passes by, named `name`.
QLineEdit *readOnlyEdit(QWidget *parent, const char *name);
// A pop-up action named `name`.
QAction *namedAction(QMenu *menu, const char *name, const QString &caption);

// The notice of several lines (why an action was refused, what failed).
void showNotice(const QStringList &lines);

} // namespace ledgerui
