#pragma once
// The savings monitor: the balance of every savings account, the balances per savings type
// with their total, and the movements of the account chosen in the grid; its popup prints
// that account's statement on the receipt printer ("Print Riwayat Simpanan"). It stands on
// its own or docked in a host's page; nothing is read before "Refresh".

#include "cooperative/core/savingsrecap.h"
#include "shell/core/listsort.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

class TfrmBeliTempoSimp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBeliTempoSimp(QWidget *parent = nullptr);

    QTableWidget *dbgrdSaldo;       // the accounts
    QTableWidget *dbgrdJenis;       // per savings type
    QLabel *lblTotalSaldo;          // the per-type grid's footers
    QLabel *lblTotalNomer;
    QTableWidget *dbgrdTransaksi;   // the chosen account's movements
    QMenu *pm1;
    QAction *mniE1;                 // "Refresh"
    QAction *mnip1;                 // "Print Riwayat Simpanan"

    // The account of the current row of the accounts grid; none before "Refresh".
    std::optional<coop::savings::AccountBalance> currentAccount() const;

public Q_SLOTS:
    void mniE1Click();
    void mnip1Click();
    void dbgrdSaldoTitleClick(int column);
    void dbgrdJenisTitleClick(int column);

private:
    // Each returns false after showing the engine's message.
    bool loadAccounts();
    bool loadTypes();
    void showMovements();

    QList<coop::savings::AccountBalance> m_accounts;
    coop::savings::GridOrder m_accountOrder, m_typeOrder;
    ListSort m_accountSort, m_typeSort;
};

namespace savingsgrid {

// An amount as the grids show it: whole rupiah without decimals, else two ("12.500,50").
QString amountText(Money amount);
QString dateText(const QDate &date);
// Puts `rows` into `grid`, the cells of `numeric` columns right-aligned; the current row
// stays where it was when there still is one.
void fill(QTableWidget *grid, const QList<QStringList> &rows, const QList<int> &numeric);
// `menu` as the popup of `grid`.
void popupOn(QTableWidget *grid, QMenu *menu);
// The title marks after a click: the sorted column's title blue with its direction, the
// others plain.
void markTitles(QTableWidget *grid, int marked, bool descending);

} // namespace savingsgrid
