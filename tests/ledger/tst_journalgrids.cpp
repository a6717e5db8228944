// The journal lines' grid keeps every amount whole: its debit and credit columns are as wide as
// the largest amount they can hold, in a grid as narrow as a 1024 screen leaves it, and again
// after the grid is filled anew with another journal.

#include "ledger/ui/ledgerwidgets.h"
#include "shell/ui/widgethelpers.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <memory>

class TestJournalGrids : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountsStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1366 screen") << 830;
        QTest::newRow("1024 screen") << 490;
    }
    void amountsStayWhole()
    {
        QFETCH(int, width);
        QStandardItemModel model;
        std::unique_ptr<QTableView> grid(ledgerui::linesGrid(nullptr, "grdDetail", &model));
        grid->resize(width, 200);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        const QStringList titles{QStringLiteral("Kode Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Debet"),
                                 QStringLiteral("Kredit")};
        const Money largest = Money::fromUnits(Money::max().units() - Money::max().units() % 100);
        for (const Money amount : {Money::fromRupiah(7300009000), largest}) {
            ledgerui::fillLines(&model,
                                {{1, QStringLiteral("1-1101"), QStringLiteral("Kas Modal Kasir"), amount, Money(), {}},
                                 {2, QStringLiteral("5-2501"), QStringLiteral("Biaya Jasa Simpanan"), Money(), amount, {}}},
                                titles);
            QCoreApplication::processEvents();
            const QFontMetrics metrics = grid->fontMetrics();
            for (const int c : {2, 3}) {
                const int needed = metrics.horizontalAdvance(ledgerui::amountText(amount));
                QVERIFY2(grid->horizontalHeader()->sectionSize(c) > needed,
                         qPrintable(QStringLiteral("column %1: %2 for %3").arg(c).arg(grid->horizontalHeader()->sectionSize(c)).arg(needed)));
                QVERIFY(grid->horizontalHeader()->sectionSize(c) >= ui::amountColumnWidth(grid.get()));
            }
        }
    }
};

QTEST_MAIN(TestJournalGrids)
#include "tst_journalgrids.moc"
