#pragma once
// The line grid of the journal entry forms (the general journal and the cash receipt and
// payment journals): "Kode Perkiraan", "Nama Perkiraan", "Debet", "Kredit".
//
// A line takes its account from the account search only: the ellipsis button or a double
// click on the code, F2 on the code, Enter on a line without account. Enter walks from the
// code to the amount columns and, once the line has an amount, to a new line; Up on a line
// without account takes that line away. A line is either a debit or a credit, a negative
// amount stands as a positive one, and an amount typed on a line without account takes the
// line away. Every change is told by linesChanged(), for the form's totals.

#include "ledger/core/chart.h"
#include "ledger/core/journalentry.h"

#include "shell/core/money.h"

#include <QList>
#include <QTableWidget>
#include <functional>

class JournalLineGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Column { ColCode, ColName, ColDebit, ColCredit };
    // Runs the account search for the current line; an account with id 0 when none was chosen.
    using AccountSearch = std::function<ledger::Account()>;

    JournalLineGrid(QWidget *parent, const char *name);

    // The amount columns Enter walks through, in order (both on the general journal; the
    // cash journals show and walk one).
    void setAmountColumns(const QList<int> &columns);
    void setAccountSearch(AccountSearch search) { m_search = std::move(search); }

    int accountOf(int row) const;
    Money amountAt(int row, int column) const;
    // The lines up to the last one with an account; a line without account before it keeps
    // its place.
    QList<ledger::EntryLine> lines() const;
    // Puts a line into the last line while that is still empty, else after it; the line
    // rules apply to its amounts.
    void appendLine(const ledger::EntryLine &line);
    void setAccount(int row, const ledger::Account &account);
    void addEmptyLine();
    // One empty line.
    void clearLines();

    // Where the ellipsis button of a code cell at `cell` sits.
    static QRect ellipsisRect(const QRect &cell);

public Q_SLOTS:
    // The account search for the current line.
    void chooseAccount();
    // A new empty line where the current one stands.
    void insertLine();
    void removeCurrentLine();

Q_SIGNALS:
    void linesChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void lineChanged(QTableWidgetItem *item);
    void setAmount(int row, int column, Money value);
    void enterPressed(int row, int column);

    QList<int> m_amountColumns{ColDebit, ColCredit};
    AccountSearch m_search;
    bool m_updating = false;
};
