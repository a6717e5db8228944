// The stock card: where each movement lands, the opening balance and the running balance over
// a range, the card read from the stored rows on both backends with two workstations printing
// at once, and the printed text.

#include "stock/core/stockcard.h"
#include "stock/core/stockreports.h"

#include "shell/core/reportregistry.h"
#include "shell/ui/reportrenderer.h"
#include "tests/support/backendfixture.h"

#include <QTest>

using namespace stock;

namespace {

// Builds one movement of item 1. The keterangan is always "Ket " plus the nobukti, so an expected
// line naming "Ket J1" points back to the move with document J1. Left to the defaults, the move
// belongs to CardLocation itself with idatl 0.
CardMove move(int idtrans, const QDate &day, double pc, const QString &nobukti = QString(), int idlokasi = CardLocation,
              int idatl = 0)
{
    CardMove m;
    m.idbarang = 1;
    m.idtrans = idtrans;
    m.idlokasi = idlokasi;
    m.idatl = idatl;
    m.tanggal = day;
    m.pc = pc;
    m.nobukti = nobukti;
    m.keterangan = QStringLiteral("Ket ") + nobukti;
    return m;
}

QDate jan(int day) { return QDate(2024, 1, day); }

// Purchase +10 on 1 January, sale -3 on 5 January, count -1 on 10 January.
QList<CardMove> workedMoves()
{
    // The balance after each of these moves is 10, then 7, then 6. The expected figures in the
    // tests below come from those three numbers, so changing a quantity or a day here changes them
    // too.
    return {move(0, jan(1), 10, QStringLiteral("B1")), move(2, jan(5), -3, QStringLiteral("J1")),
            move(1, jan(10), -1, QStringLiteral("S1"))};
}

// "nama|sa|pn|pg|balance" per line, a missing quantity as "-".
QStringList lines(const StockCard &card)
{
    // Keeps a missing quantity apart from a zero one: an opening row shows 0 in its three columns,
    // while a movement shows "-" in the columns it does not touch.
    const auto q = [](const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    QStringList out;
    for (const CardLine &l : card.lines)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(l.nama, q(l.saQty), q(l.pnQty), q(l.pgQty), QString::number(l.pcPlus));
    return out;
}

// Stores a row with the same keterangan pattern as move(), so cards read from the table can be
// compared with the same kind of expected lines as cards built in memory.
void insertCardRow(const BackendFixture &b, int idbarang, int idtrans, const QDate &day, double pc, const QString &nobukti,
                   int idlokasi = CardLocation, int idatl = 0)
{
    b.exec(QStringLiteral("INSERT INTO G14_katustok (nobukti, tanggal, keterangan, pc, idbarang, idlokasi, idatl, idtrans) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {nobukti, day, QStringLiteral("Ket ") + nobukti, pc, idbarang, idlokasi, idatl, idtrans});
}

} // namespace

// Only readFromTheStoredRows needs a database; the other tests build their cards from lists in
// memory.
class TestStockCard : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the layouts are registered by the time emptyCard and
    // printedCard prepare a report.
    void initTestCase() { registerStockLayouts(); }

    void classification_data()
    {
        QTest::addColumn<int>("idtrans");
        QTest::addColumn<int>("idlokasi");
        QTest::addColumn<int>("idatl");
        QTest::addColumn<double>("pc");
        QTest::addColumn<QString>("expected");   // nama|sa|pn|pg
        QTest::newRow("purchase") << 0 << 3 << 0 << 10.0 << "Ket X|-|10|-";
        // The idtrans picks the column and the sign of pc does not: -2 stays in the same column as
        // a purchase and keeps its minus. The sales return below does the same with 4.
        QTest::newRow("purchase return") << 0 << 3 << 0 << -2.0 << "Ket X|-|-2|-";
        QTest::newRow("stock count") << 1 << 3 << 0 << -1.0 << "Ket X|-1|-|-";
        QTest::newRow("sale") << 2 << 3 << 0 << -3.0 << "Ket X|-|-|-3";
        QTest::newRow("sales return") << 2 << 3 << 0 << 4.0 << "Ket X|-|-|4";
        // A row stored for location 1 with idatl 3 is seen from the other end. The -5 turns into
        // 5, it lands in the pn column although idtrans 2 would otherwise mean pg, and the name
        // stays empty despite the keterangan.
        QTest::newRow("move in from another location") << 2 << 1 << 3 << -5.0 << "|-|5|-";
        // An idtrans outside 0, 1 and 2 fills no column and gives no name, so the 9 must not show
        // up anywhere.
        QTest::newRow("unknown side") << 7 << 3 << 0 << 9.0 << "|-|-|-";
    }
    void classification()
    {
        QFETCH(int, idtrans);
        QFETCH(int, idlokasi);
        QFETCH(int, idatl);
        QFETCH(double, pc);
        QFETCH(QString, expected);
        const CardEntry e = classifyMove(move(idtrans, jan(1), pc, QStringLiteral("X"), idlokasi, idatl));
        const auto q = [](const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(e.nama, q(e.saQty), q(e.pnQty), q(e.pgQty)), expected);
    }

    void ranges_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        // The moves before 6 January sum to 10 - 3 = 7, which becomes the opening row; the count
        // then brings the balance to 7 - 1 = 6.
        QTest::newRow("worked card") << jan(6) << jan(31)
                                     << QStringList{"Saldo Awal|0|0|0|7", "Ket S1|-1|-|-|6"};
        QTest::newRow("whole month, no opening row") << jan(1) << jan(31)
                                                     << QStringList{"Ket B1|-|10|-|10", "Ket J1|-|-|-3|7", "Ket S1|-1|-|-|6"};
        // All three moves lie before 11 January, so the card is the opening row alone, with 10 - 3
        // - 1 = 6.
        QTest::newRow("only earlier rows") << jan(11) << jan(31) << QStringList{"Saldo Awal|0|0|0|6"};
        // The opening balance looks only at the start date. J1 on 5 January is after the end, yet
        // it still counts because it is before 8 January, giving 7; no move can fall inside the
        // reversed range.
        QTest::newRow("start after end") << jan(8) << jan(2) << QStringList{"Saldo Awal|0|0|0|7"};
        // The end day belongs to the range: J1 on 5 January is printed and S1 on 10 January is
        // not.
        QTest::newRow("rows after the end left out") << jan(1) << jan(5)
                                                     << QStringList{"Ket B1|-|10|-|10", "Ket J1|-|-|-3|7"};
    }
    void ranges()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        QCOMPARE(lines(buildStockCard(workedMoves(), from, to)), expected);
    }

    void openingRowKeepsTheLatestEarlierRow()
    {
        const StockCard card = buildStockCard(workedMoves(), jan(6), jan(31));
        QCOMPARE(card.openingBalance, 7.0);
        const CardLine &opening = card.lines.first();
        QVERIFY(opening.opening);
        // The opening row borrows its document and date from J1, the last move before 6 January,
        // not from B1, which came first.
        QCOMPARE(opening.kode, QStringLiteral("J1"));
        QCOMPARE(opening.tanggal, jan(5));
        // The opening row takes number 1, so the first movement after it is number 2.
        QCOMPARE(card.lines.at(1).no, 2);
    }

    void lastBalanceDoesNotDependOnTheStart()
    {
        QList<CardMove> moves = workedMoves();
        // T1 is a move in from location 1, so its -4 adds 4 and the balance goes from 6 to 10. Z
        // has an unknown idtrans, so its 100 must not change the balance.
        moves << move(2, jan(12), -4, QStringLiteral("T1"), 1, CardLocation) << move(9, jan(13), 100, QStringLiteral("Z"));
        // Moving the start from 1 to 14 January shifts moves from the lines into the opening
        // balance one by one. On the 14th nothing is left but the opening row, and the closing
        // balance must still be 10.
        for (int day = 1; day <= 14; ++day)
            QCOMPARE(buildStockCard(moves, jan(day), jan(14)).closingBalance(), 10.0);
    }

    // The opening balance counts every earlier move wherever the list has it, and the running
    // balance starts from it.
    void anEarlierMoveListedLateStillOpens()
    {
        // J1 comes first in the list but B1 is the earlier move. Summing in list order alone would
        // reach J1 before the 10 was known and show -3 where 7 is expected.
        const QList<CardMove> moves{move(2, jan(5), -3, QStringLiteral("J1")), move(0, jan(1), 10, QStringLiteral("B1"))};
        const StockCard card = buildStockCard(moves, jan(3), jan(31));
        QCOMPARE(lines(card), (QStringList{"Saldo Awal|0|0|0|10", "Ket J1|-|-|-3|7"}));
        QCOMPARE(card.lines.first().kode, QStringLiteral("B1"));
        QCOMPARE(card.lines.at(1).no, 2);
    }

    void emptyCard()
    {
        const StockCard card = buildStockCard({}, jan(1), jan(31));
        QVERIFY(card.lines.isEmpty());
        // With no lines there is no last balance to take, so the closing balance has to fall back
        // to 0.
        QCOMPARE(card.closingBalance(), 0.0);
        // An empty card still prints: the heading without rows.
        const reports::PreparedReport printed = reports::prepare(stockCardReport(card, QStringLiteral("Sabun")));
        QVERIFY(printed.pageText(0).contains(QStringLiteral("Sabun")));
    }

    void printedCard()
    {
        reports::Report r = stockCardReport(buildStockCard(workedMoves(), jan(6), jan(31)), QStringLiteral("Sabun Mandi"));
        // The company name is not part of the card: the caller sets it on the report before
        // preparing it.
        r.setVariable(QStringLiteral("NamaPerusahaan"), QStringLiteral("Toko Maju"));
        const QString text = reports::prepare(r).pageText(0);
        QVERIFY2(text.contains(QStringLiteral("Toko Maju")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Sabun Mandi")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Saldo Awal")), qPrintable(text));
        // The opening row prints the date and document of J1, day first, beside its own name, so
        // it reads as "05-01-2024  J1  Saldo Awal".
        QVERIFY2(text.contains(QStringLiteral("05-01-2024  J1  Saldo Awal")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("10-01-2024  S1  Ket S1  -1")), qPrintable(text));
        QCOMPARE(r.variable(QStringLiteral("SOH")).toInt(), 0);
        QCOMPARE(r.variable(QStringLiteral("SEH")).toInt(), 0);
    }

    // The stored rows of one item and location, in date order, on both backends; two
    // workstations building cards at the same time each get their own item's rows.
    void readFromTheStoredRows_data() { BackendFixture::addBackendColumn(); }
    void readFromTheStoredRows()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb, QStringLiteral("stockcard"), {QStringLiteral("G14_katustok")});
        // Written out of date order, as edited documents are.
        insertCardRow(b, 1, 1, jan(10), -1, QStringLiteral("S1"));
        insertCardRow(b, 1, 0, jan(1), 10, QStringLiteral("B1"));
        insertCardRow(b, 1, 2, jan(5), -3, QStringLiteral("J1"));
        // Location 1 with idatl 0 touches the card's location on neither side. Were it read, item
        // 1 would get an extra line on 7 January and close at 4 instead of 6.
        insertCardRow(b, 1, 2, jan(7), -2, QStringLiteral("X1"), 1, 0);   // another location only
        insertCardRow(b, 2, 0, jan(2), 50, QStringLiteral("B2"));
        // Stored for location 1 with CardLocation as idatl, so for item 2 it is 5 coming in: 50 +
        // 5 = 55, on a line without a name.
        insertCardRow(b, 2, 2, jan(3), -5, QStringLiteral("T2"), 1, CardLocation);

        const core::DbContext one = b.context();
        QSqlDatabase second = b.secondConnection();
        const core::DbContext two(second, b.dialect());
        // Both read before either builds: nothing they share is written.
        const QList<CardMove> movesOne = readCardMoves(one, 1, jan(6), jan(31));
        const QList<CardMove> movesTwo = readCardMoves(two, 2, jan(1), jan(31));
        const StockCard cardOne = buildStockCard(movesOne, jan(6), jan(31));
        const StockCard cardTwo = buildStockCard(movesTwo, jan(1), jan(31));
        QCOMPARE(lines(cardOne), (QStringList{"Saldo Awal|0|0|0|7", "Ket S1|-1|-|-|6"}));
        QCOMPARE(lines(cardTwo), (QStringList{"Ket B2|-|50|-|50", "|-|5|-|55"}));
        // The card the window prints, built while the rows are read, is the same card.
        QCOMPARE(lines(loadStockCard(one, 1, jan(6), jan(31))), lines(cardOne));
        QCOMPARE(lines(loadStockCard(two, 2, jan(1), jan(31))), lines(cardTwo));
        QCOMPARE(loadStockCard(one, 1, jan(6), jan(31)).lines.first().kode, QStringLiteral("J1"));
        // Reading and building cards leaves the table as it was: the six rows inserted above and
        // no more.
        QCOMPARE(b.scalar(QStringLiteral("SELECT COUNT(*) FROM G14_katustok")).toInt(), 6);
        // Lets go of this copy of the connection. Qt expects no QSqlDatabase copies to be in use
        // when a connection is removed.
        second = {};
    }
};

QTEST_MAIN(TestStockCard)
#include "tst_stockcard.moc"
