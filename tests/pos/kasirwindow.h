#pragma once
// The cashier window on a fresh database holding the test items, shown and active, with the
// ways a cashier types into it.

#include "tests/pos/posfixtures.h"

#include "pos/ui/frmjual2.h"
#include "tests/support/documentwindowdriver.h"
#include "shell/ui/documentwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace kasir {

using basket::Column;

// The warehouse the till sells from: the sales default, else the first.
inline int saleWarehouse()
{
    return fixtures::value(QStringLiteral("SELECT idgudang FROM G6_gudang ORDER BY defaultjual DESC, idgudang")).toInt();
}

// The shop posts sales at once and keeps 100 of every item in the sales warehouse.
inline void stocked(TestEnv &env)
{
    env.dm().exec(QStringLiteral("UPDATE G1_X SET lansungpostingjual = ?"), {true});
    env.dm().exec(QStringLiteral("DELETE FROM G6_mbarang_1"));
    env.dm().exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                                 "SELECT ?, idbarang, 100, 100, 0 FROM G5_barang"),
                  {saleWarehouse()});
}

// What a receipt printer that failed reports; `reached`: the printer was asked.
inline receipt::PrintResult failedPrint(const QString &error, bool reached = true)
{
    receipt::PrintResult r;
    r.ok = false;
    r.attempted = reached;
    r.error = error;
    return r;
}

// The settings file without [Setting] Style, as a shop's first start leaves it.
inline constexpr int StyleAbsent = -1;

struct Till : DocumentWindowDriver<TfrmJual2> {
    // `blankRows`: the settings' blank basket rows of a new transaction ([Setting] Style).
    explicit Till(int blankRows = 3, const std::function<void(TestEnv &)> &before = {})
    {
        if (blankRows != StyleAbsent)
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QString::number(blankRows));
        items = posfixtures::addItems();
        if (before)
            before(env);
        open();
    }

    BasketModel &basket() { return window->document().basket(); }
    const BasketLine &line(int row) { return basket().line(row); }

    // Statements that changed rows on the data module's connection so far.
    int changes() { return env.dm().scalar(QStringLiteral("SELECT total_changes()")).toInt(); }

    posfixtures::Items items;
};

} // namespace kasir
