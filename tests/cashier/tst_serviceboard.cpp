// The service order boards' core: orders entered and added to, lines moved through their
// stages with the order counters, the header counters and row colours, deleting an order,
// technicians on lines, places per board, the items of a board and the open-order lookup.

#include "tests/cashier/boardfixtures.h"

#include <QSqlQuery>
#include <QTest>

using namespace boardfixtures;
using salefixtures::Goods;
using salefixtures::addGoods;
using salefixtures::cashier;

// Drives the service board functions on a test database and checks both what they return and what
// they leave in the tables. A test that needs data opens its own TestEnv or session, enters orders
// or places, changes them and reads the rows back. Sorting clicks, quantity sums, grouping by
// orderer and mode names are checked on values built in memory. A slot ending in _data supplies
// the rows for the slot of the same name, which runs once per row. Mode and SumBy are declared as
// metatypes because those rows carry them in QTest columns.
Q_DECLARE_METATYPE(serviceboard::Mode)
Q_DECLARE_METATYPE(serviceboard::SumBy)

class TestServiceBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A workshop order from entry to every line finished, its counters and colours on the way.
    void workshopLifecycle_data() { BackendFixture::addBackendColumn(); }
    void workshopLifecycle()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fx = sessionOn(mariadb);
        // dm is a reference into the environment held by fx, so fx has to stay in scope for as
        // long as dm is used.
        TDMInventory &dm = fx->env().dm();
        const Goods g = addGoods();
        const ModePolicy &p = policy(Mode::Workshop);

        // Only the first line gets a note. The second leaves it out, so the checks below can show
        // that a missing note is stored as "-".
        OrderEntry e = newOrder(Mode::Workshop, QStringLiteral("B 1234 XY"),
                                {work(g.jasa, 7000, p.kindValues[0], QStringLiteral("rem bunyi")), work(g.sabun, 5000, p.kindValues[1])},
                                QStringLiteral("ANDI"));
        const int order = saved(dm, e);
        QVERIFY(order > 0);
        QCOMPARE(orderValue(order, QStringLiteral("qty_order")).toInt(), 2);
        // 7000 + 5000 gives 12000, the total before anything is added to the order.
        QCOMPARE(Money::fromVariant(orderValue(order, QStringLiteral("totaljual2"))), rp(12000));
        QCOMPARE(orderValue(order, QStringLiteral("sudah_bayar")).toInt(), 0);
        QCOMPARE(orderValue(order, QStringLiteral("cabe_salon")).toInt(), 2);
        QList<int> lines = lineIds(dm, order);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lineValue(lines[0], QStringLiteral("keterangan")).toString(), QStringLiteral("rem bunyi"));
        QCOMPARE(lineValue(lines[1], QStringLiteral("keterangan")).toString(), QStringLiteral("-"));
        QCOMPARE(lineValue(lines[1], QStringLiteral("lokasi_bungkus")).toString(), QStringLiteral("Ganti Sparepart"));
        QCOMPARE(lineValue(lines[0], QStringLiteral("mejapesan")).toString(), QStringLiteral("ANDI"));

        // Adding a service raises the totals and the number of lines.
        OrderEntry more = newOrder(Mode::Workshop, e.name, {work(g.jasa, 7000, p.kindValues[0])}, QStringLiteral("BUDI"));
        // Both fields are needed to extend an order: adding selects that path and targetOrderId
        // names the order. The save then has to return the same id instead of a new one.
        more.adding = true;
        more.targetOrderId = order;
        QCOMPARE(saved(dm, more), order);
        // The added 7000 goes on top of the stored 12000, so both total columns read 19000 and the
        // line count goes from 2 to 3.
        QCOMPARE(Money::fromVariant(orderValue(order, QStringLiteral("totaljual"))), rp(19000));
        QCOMPARE(Money::fromVariant(orderValue(order, QStringLiteral("totaljual2"))), rp(19000));
        QCOMPARE(orderValue(order, QStringLiteral("qty_order")).toInt(), 3);
        // The ids are read again because the added line has one too; the finishing loop below has
        // to reach all three lines.
        lines = lineIds(dm, order);

        // Index 4 is the workshop's waiting-items text. None of the three lines has been started,
        // so all three are counted and the order's row stays white.
        QCOMPARE(counterTexts(Mode::Workshop, counters(dm, Mode::Workshop, OrderDay)).at(4), QStringLiteral("ANTRIAN ITEM :: 3"));
        QCOMPARE(rowColours(Mode::Workshop, openOrders(dm, Mode::Workshop).first()).background, QColor(Qt::white));

        // Start, finish and undo the finish of the first line; start the second one twice.
        QVERIFY(moveLine(dm, cashier(), lines[0], LineCommand::Start, at(QStringLiteral("11:00:00"))).ok());
        QVERIFY(moveLine(dm, cashier(), lines[0], LineCommand::Finish, at(QStringLiteral("11:30:00"))).ok());
        QVERIFY(moveLine(dm, cashier(), lines[0], LineCommand::UndoFinish, at(QStringLiteral("11:40:00"))).ok());
        QVERIFY(moveLine(dm, cashier(), lines[1], LineCommand::Start, at(QStringLiteral("12:00:00"))).ok());
        QVERIFY(moveLine(dm, cashier(), lines[1], LineCommand::Start, at(QStringLiteral("12:05:00"))).ok());
        QCOMPARE(lineValue(lines[0], QStringLiteral("proses")).toInt(), 1);
        // Undoing the finish puts the line back to stage 1 with its start time, 11:00, not the
        // 11:30 of the finish or the 11:40 of the undo.
        QCOMPARE(lineValue(lines[0], QStringLiteral("jamselesai")).toTime(), QTime(11, 0));
        // The second Start at 12:05 is accepted but changes nothing: the time stays 12:00, and the
        // order counter below counts this line once.
        QCOMPARE(lineValue(lines[1], QStringLiteral("jamselesai")).toTime(), QTime(12, 0));
        // Two lines are started, so qty_saji is 2. The one finish was undone, so qty_saji2 is back
        // to 0; a counter that only ever went up would show 1 here.
        QCOMPARE(orderValue(order, QStringLiteral("qty_saji")).toInt(), 2);
        QCOMPARE(orderValue(order, QStringLiteral("qty_saji2")).toInt(), 0);
        QCOMPARE(orderValue(order, QStringLiteral("proses")).toInt(), 1);
        QCOMPARE(orderLines(dm, order, 1).size(), 2);

        // Every line finished: the order is drawn red on pale green.
        for (int line : lines) {
            // Only the third line still needs this Start before it can be finished. The first two
            // are in process already, and a repeated Start leaves them as they are, so the result
            // is not checked.
            moveLine(dm, cashier(), line, LineCommand::Start, at(QStringLiteral("13:00:00")));
            QVERIFY(moveLine(dm, cashier(), line, LineCommand::Finish, at(QStringLiteral("13:10:00"))).ok());
        }
        const QList<OrderRow> open = openOrders(dm, Mode::Workshop);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().queue(), 0);
        QCOMPARE(open.first().qtySaji2, 3);
        const RowColours c = rowColours(Mode::Workshop, open.first());
        QCOMPARE(c.text, QColor(Qt::red));
        QCOMPARE(c.background, QColor(0xE7, 0xF8, 0xF5));
        // Only the first five texts are compared. Three lines finished out of three give 0 in
        // process, 3 done and 0 waiting, while the fourth text counts the single order, not its
        // lines.
        const QStringList texts = counterTexts(Mode::Workshop, counters(dm, Mode::Workshop, OrderDay));
        QCOMPARE(texts.mid(0, 5), (QStringList{QStringLiteral("PROSES SERVIS :: 0 "), QStringLiteral("SELESAI:: 3 "),
                                                QStringLiteral("TOTAL Hari Ini :: 3 "), QStringLiteral("TOTAL :: 1 "),
                                                QStringLiteral("ANTRIAN ITEM :: 0")}));
        // The other boards see nothing of it.
        QVERIFY(openOrders(dm, Mode::Salon).isEmpty());
        QCOMPARE(counters(dm, Mode::Salon, OrderDay).stage2, 0);
    }

    // Each row names the one message expected. The blank restaurant name comes with a line, so
    // only the name can be refused there; the salon row has neither name nor lines and must still
    // report the missing lines.
    void refusedOrders_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<int>("target");   // 0: a new order; 1: adding, no order chosen; -1: adding to a paid order
        QTest::addColumn<QString>("message");
        QTest::newRow("restaurant, name of blanks") << Mode::Restaurant << QStringLiteral("   ") << true << 0 << NameMissing;
        QTest::newRow("workshop, nothing entered") << Mode::Workshop << QStringLiteral("B 1") << false << 0 << NothingOrdered;
        QTest::newRow("salon, nothing entered") << Mode::Salon << QString() << false << 0 << NothingOrdered;
        QTest::newRow("adding, no order chosen") << Mode::Workshop << QStringLiteral("B 1") << true << 1 << NoOrderToAdd;
        QTest::newRow("adding to a paid order") << Mode::Workshop << QStringLiteral("B 1") << true << -1 << OrderGone;
    }
    void refusedOrders()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, name);
        QFETCH(bool, withLines);
        QFETCH(int, target);
        QFETCH(QString, message);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        int paidOrder = 0;
        // The order to add to is first saved as an open one and only then marked paid. The update
        // has no condition, which is enough here because this is the only order in the database.
        if (target < 0) {
            paidOrder = saved(dm, newOrder(mode, QStringLiteral("LAMA"), {work(g.jasa, 7000, QStringLiteral("Perbaikan"))}));
            dm.exec(QStringLiteral("UPDATE G8_jual_Resto SET sudah_bayar = 1"));
        }
        OrderEntry e = newOrder(mode, name, withLines ? QList<WorkLine>{work(g.jasa, 7000, QStringLiteral("Perbaikan"))} : QList<WorkLine>{});
        e.adding = target != 0;
        // A target of 1 leaves the id at 0 although adding is set, which is the "no order chosen"
        // case; only -1 passes the id of a real order, the paid one.
        e.targetOrderId = target < 0 ? paidOrder : 0;
        // Counted after the setup, so the paid order's own line is included (1 in that row, 0 in
        // the others). An equal count afterwards shows that a refused save wrote no lines.
        const int before = salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_RestoDtl"));
        const SaveResult r = saveOrder(dm, cashier(), e);
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_RestoDtl")), before);
    }

    // The restaurant counts what waits in the kitchen, what was served, eat-in and take-away.
    void restaurantCountersAndColours()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        // Three dishes, two eaten in and one taken away, for 5000 + 8000 + 12350 = 25350. The
        // party of 4 and the down payment of 10000 are set separately below.
        OrderEntry e = newOrder(Mode::Restaurant, QStringLiteral("MEJA RAMAI"),
                                {work(g.sabun, 5000, QStringLiteral("Makan dilokasi")), work(g.sampo, 8000, QStringLiteral("Makan dilokasi")),
                                 work(g.susu, 12350, QStringLiteral("Bungkus"))},
                                QStringLiteral("M1"));
        e.persons = 4;
        e.downPayment = rp(10000);
        const int order = saved(dm, e);
        QCOMPARE(Money::fromVariant(orderValue(order, QStringLiteral("uangmuka"))), rp(10000));
        const QList<int> lines = lineIds(dm, order);
        // In the restaurant a single Start already makes a dish count as served; no Finish is
        // needed, unlike in the workshop test. One of three is served, so the texts below show 2
        // in the kitchen and 1 served.
        QVERIFY(moveLine(dm, cashier(), lines[2], LineCommand::Start, at(QStringLiteral("10:30:00"))).ok());
        QCOMPARE(counterTexts(Mode::Restaurant, counters(dm, Mode::Restaurant, OrderDay)),
                 (QStringList{QStringLiteral("PROSES DAPUR :: 2 "), QStringLiteral("SUDAH DISAJIKAN:: 1 "),
                              QStringLiteral("TOTAL ORDER :: 3 "), QStringLiteral("PENGUNJUNG :: 4 "),
                              QStringLiteral("MAKAN DILOKASI :: 2"), QStringLiteral("BUNGKUS :: 1 ")}));
        QCOMPARE(rowColours(Mode::Restaurant, openOrders(dm, Mode::Restaurant).first()).text, QColor(Qt::red));
        // The first two dishes follow the third, so nothing waits in the kitchen any more and the
        // row changes from red text to the yellow background.
        for (int line : lines.mid(0, 2))
            moveLine(dm, cashier(), line, LineCommand::Start, at(QStringLiteral("10:40:00")));
        QCOMPARE(rowColours(Mode::Restaurant, openOrders(dm, Mode::Restaurant).first()).background, QColor(0xF9, 0xFC, 0x69));
        // Back to the kitchen.
        QVERIFY(moveLine(dm, cashier(), lines[0], LineCommand::UndoStart, at(QStringLiteral("10:50:00"))).ok());
        // Taking one dish back leaves 1 line at stage 0 and 2 at stage 1, so the undo moved that
        // line alone.
        QCOMPARE(openLines(dm, Mode::Restaurant, 0).size(), 1);
        QCOMPARE(openLines(dm, Mode::Restaurant, 1).size(), 2);
        const Counters c = counters(dm, Mode::Restaurant, OrderDay);
        // The day's sum is the full 25350; the down payment of 10000 is not taken off it, nor off
        // the unpaid sum checked below.
        QCOMPARE(c.today, rp(25350));
        // Asked for the next day, the same order adds nothing, so this sum goes by the day passed
        // in.
        QCOMPARE(counters(dm, Mode::Restaurant, OrderDay.addDays(1)).today, Money());
        QCOMPARE(c.unpaid, rp(25350));
    }

    // An order with a down payment is deleted only by an operator with the right, after a
    // question naming the amount; its picks leave the merged list with it.
    void deleteOrder_data()
    {
        // The right matters only when money was paid in advance: without a down payment the order
        // goes even if the operator lacks it.
        QTest::addColumn<qint64>("downPayment");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no down payment, no right") << qint64(0) << false << true;
        QTest::newRow("down payment, no right") << qint64(20000) << false << false;
        QTest::newRow("down payment, with right") << qint64(20000) << true << true;
    }
    void deleteOrder()
    {
        QFETCH(qint64, downPayment);
        QFETCH(bool, right);
        QFETCH(bool, deleted);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        // The row's right is stored in JualHapusData of this operator, and the refusal or
        // permission below depends on it.
        dm.exec(QStringLiteral("INSERT INTO G1_Op (Nama, Username, JualHapusData) VALUES ('Kasir', 'KASIR1', ?)"), {right});
        OrderEntry e = newOrder(Mode::Restaurant, QStringLiteral("ANI"), {work(g.sabun, 5000, QStringLiteral("Bungkus"))});
        e.downPayment = rp(downPayment);
        const int order = saved(dm, e);
        // The order is put on the merged list first, so that a successful deletion has a pick to
        // remove and a refused one has a pick to keep.
        QVERIFY(changeList(dm, cashier(), ownList(Mode::Restaurant), ListChange::PickOrder, order).ok());
        // The amount appears with a dot between the thousands, 20000 as "20.000", and only if
        // there is a down payment. The fixed opening of the question is the same either way.
        QCOMPARE(deleteQuestion(downPaymentOf(dm, order)).contains(QStringLiteral("20.000")), downPayment > 0);
        QVERIFY(deleteQuestion(downPaymentOf(dm, order)).startsWith(DeleteQuestion));
        // The namespace is spelled out because this test slot has the same name and would
        // otherwise hide the function being tested.
        const SaveResult r = serviceboard::deleteOrder(dm, cashier(), order);
        QCOMPARE(r.ok(), deleted);
        if (!deleted)
            QCOMPARE(r.message, DeleteDenied);
        // The order has one line and one pick, so each of the three counts is 0 after a deletion
        // and 1 after a refusal. Any mix would mean that only part of the order was removed.
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_Resto")), deleted ? 0 : 1);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_RestoDtl")), deleted ? 0 : 1);
        QCOMPARE(picks(), deleted ? 0 : 1);
    }

    // The technicians assigned to a line are its note: the boards, prints and lists read them
    // there. One line, or every line of the order.
    void technicians()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        const int order = saved(dm, newOrder(Mode::Workshop, QStringLiteral("B 9"),
                                             {work(g.jasa, 7000, QStringLiteral("Perbaikan"), QStringLiteral("oli bocor")),
                                              work(g.jasa, 7000, QStringLiteral("Perbaikan"))}));
        const QList<int> lines = lineIds(dm, order);
        // A text of blanks counts as empty, so the first name gets no comma in front. Names are
        // appended without a check for repeats, which is why adding A again gives "A,B,A".
        QString names = addName(QStringLiteral("  "), QStringLiteral("A"));
        names = addName(addName(names, QStringLiteral("B")), QStringLiteral("A"));
        QCOMPARE(names, QStringLiteral("A,B,A"));
        // With false only the given line changes: its note "oli bocor" is replaced by the names,
        // and the other line keeps its "-".
        QVERIFY(assignStaff(dm, cashier(), order, lines[0], false, QStringLiteral("A,B")).ok());
        QCOMPARE(lineValue(lines[0], QStringLiteral("keterangan")).toString(), QStringLiteral("A,B"));
        QCOMPARE(lineValue(lines[1], QStringLiteral("keterangan")).toString(), QStringLiteral("-"));
        // The board's line lists show them.
        const QList<LineRow> shown = orderLines(dm, order, 0);
        QCOMPARE(std::count_if(shown.cbegin(), shown.cend(), [](const LineRow &l) { return l.keterangan == QStringLiteral("A,B"); }),
                 qsizetype(1));
        // With true the line id no longer limits the change: lines[0] is passed, yet both lines
        // end up with "C", which also replaces the earlier "A,B".
        QVERIFY(assignStaff(dm, cashier(), order, lines[0], true, QStringLiteral("C")).ok());
        for (int line : lines)
            QCOMPARE(lineValue(line, QStringLiteral("keterangan")).toString(), QStringLiteral("C"));
        // The names go into keterangan alone; the teknisi column stays null, so code that needs
        // the technicians must read the note.
        QVERIFY(lineValue(lines[0], QStringLiteral("teknisi")).isNull());
    }

    // A name is unique over all boards: a technician's name is no table's, nor a care worker's.
    void places_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("message");
        QTest::newRow("table named like a technician") << Mode::Restaurant << QStringLiteral("A1") << QStringLiteral("Lesehan") << false << PlaceTaken;
        QTest::newRow("care worker named like a technician") << Mode::Salon << QStringLiteral("A1") << QStringLiteral("kapster") << false << PlaceTaken;
        QTest::newRow("table of a name of its own") << Mode::Restaurant << QStringLiteral("M1") << QStringLiteral("Lesehan") << false << QString();
        QTest::newRow("second technician A1") << Mode::Workshop << QStringLiteral("A1") << QStringLiteral("Teknisi") << false << PlaceTaken;
        // Blanks around a name are part of it: " A1 " is not the taken "A1" and is stored and
        // found again with its blanks. Only a name made of nothing but blanks is refused, as the
        // "blank name" row shows.
        QTest::newRow("with blanks around") << Mode::Workshop << QStringLiteral(" A1 ") << QStringLiteral("Teknisi") << false << QString();
        QTest::newRow("with a quote") << Mode::Workshop << QStringLiteral("D'Ari") << QStringLiteral("Teknisi") << false << QString();
        QTest::newRow("blank name") << Mode::Workshop << QStringLiteral("   ") << QStringLiteral("Teknisi") << false << PlaceNameMissing;
        QTest::newRow("blank note") << Mode::Workshop << QStringLiteral("Z") << QStringLiteral(" ") << false << PlaceNoteMissing;
        // Renaming onto a taken name is refused with a message of its own, different from the one
        // for a new place.
        QTest::newRow("B renamed to A1") << Mode::Workshop << QStringLiteral("A1") << QStringLiteral("Teknisi") << true << PlaceTakenOnEdit;
        // An edited place must not collide with itself: B keeps its name while its note changes
        // from "Teknisi" to "Kepala".
        QTest::newRow("B kept as B") << Mode::Workshop << QStringLiteral("B") << QStringLiteral("Kepala") << true << QString();
    }
    void places()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(bool, edit);
        QFETCH(QString, message);
        TestEnv env;
        TDMInventory &dm = env.dm();
        QVERIFY(savePlace(dm, cashier(), {Mode::Workshop, 0, QStringLiteral("A1"), QStringLiteral("Teknisi")}).ok());
        const SaveResult b = savePlace(dm, cashier(), {Mode::Workshop, 0, QStringLiteral("B"), QStringLiteral("Teknisi")});
        // An id of 0 saves a new place, while B's id edits the existing one. A1 and B are both
        // technicians in place before this call, so every row meets the same taken names.
        const SaveResult r = savePlace(dm, cashier(), {mode, edit ? b.id.toInt() : 0, name, note});
        QCOMPARE(r.message, message);
        QCOMPARE(r.ok(), message.isEmpty());
        if (!r.ok())
            return;
        const QList<PlaceRow> rows = serviceboard::places(dm, mode);
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const PlaceRow &p) { return p.meja == name; });
        QVERIFY(it != rows.end());
        QCOMPARE(it->keterangan, note);
        // No number of seats is passed in, so the 4 read back is what the save gives a place by
        // default.
        QCOMPARE(it->seats, 4);
    }

    void deletePlaceAndQuestion()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const SaveResult a = savePlace(dm, cashier(), {Mode::Salon, 0, QStringLiteral("RINA"), QStringLiteral("kapster")});
        QCOMPARE(placeDeleteQuestion(QStringLiteral("RINA")),
                 QStringLiteral("dan yakin ingin menghapus data RINA\r\npada tabel Meja ??\r\nTekan Ya Untuk Melanjutkan"));
        QVERIFY(deletePlace(dm, cashier(), a.id.toInt()).ok());
        QVERIFY(serviceboard::places(dm, Mode::Salon).isEmpty());
        // The blank inside "A 1" is counted, which makes 3 characters. An empty text gets the bare
        // label, without a count of 0.
        QCOMPARE(charLabel(QStringLiteral("Meja"), QStringLiteral("A 1")), QStringLiteral("Meja :: 3 Char"));
        QCOMPARE(charLabel(QStringLiteral("Meja"), QString()), QStringLiteral("Meja"));
    }

    // The board's items by their flag, the name search, and the flag taken off again.
    void boardItemsAndFlag()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        QVERIFY(setOnBoard(dm, cashier(), Mode::Workshop, g.jasa, true).ok());
        QVERIFY(setOnBoard(dm, cashier(), Mode::Restaurant, g.susu, true).ok());
        // Suspending this item keeps it out of the name search below.
        dm.exec(QStringLiteral("UPDATE G5_barang SET suspend = 1 WHERE idbarang = ?"), {g.sampo});
        QCOMPARE(boardItems(dm, Mode::Workshop).size(), 1);
        QCOMPARE(boardItems(dm, Mode::Workshop).first().id, g.jasa);
        QVERIFY(boardItems(dm, Mode::Salon).isEmpty());
        QStringList found;
        // The search matches anywhere in the name and ignores case: "Televisi" is found by its
        // small s. The results are expected in alphabetical order.
        for (const ItemRow &i : findItems(dm, QStringLiteral("S")))
            found << i.namabarang;
        QCOMPARE(found, (QStringList{QStringLiteral("Ongkos Pasang"), QStringLiteral("Sabun Mandi"), QStringLiteral("Susu Bubuk"),
                                     QStringLiteral("Televisi")}));
        QVERIFY(setOnBoard(dm, cashier(), Mode::Workshop, g.jasa, false).ok());
        QVERIFY(boardItems(dm, Mode::Workshop).isEmpty());
        // Taking the flag off must only remove the item from the board; the item itself stays in
        // the goods table.
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ?"), {g.jasa}), 1);
    }

    // The lookup lists the board's open orders by their typed name, not customers.
    void openOrderLookup()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        const int a = saved(dm, newOrder(Mode::Workshop, QStringLiteral("B 1 AA"), {work(g.jasa, 7000, QStringLiteral("Perbaikan"))}));
        const int b = saved(dm, newOrder(Mode::Workshop, QStringLiteral("B 2 BB"), {work(g.jasa, 7000, QStringLiteral("Perbaikan"))}));
        saved(dm, newOrder(Mode::Salon, QStringLiteral("B 3 AA"), {work(g.jasa, 7000, QStringLiteral("Perawatan"))}));
        // Order b is marked paid, which leaves a as the workshop's only open order although two
        // were entered there.
        dm.exec(QStringLiteral("UPDATE G8_jual_Resto SET sudah_bayar = 1 WHERE idpenjualan = ?"), {b});
        const QList<OpenOrder> all = findOpenOrders(dm, Mode::Workshop);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().orderId, a);
        QCOMPARE(all.first().name, QStringLiteral("B 1 AA"));
        // No customer was chosen for the order, and the lookup then reports customer id 1.
        QCOMPARE(all.first().customerId, 1);
        // Part of a name is enough to find an order. "B 1 AA" contains the text as well but
        // belongs to the workshop, so a single hit also shows that the boards are kept apart.
        QCOMPARE(findOpenOrders(dm, Mode::Salon, QStringLiteral("AA")).size(), 1);
        QVERIFY(findOpenOrders(dm, Mode::Workshop, QStringLiteral("ZZ")).isEmpty());
    }

    // The monitoring list sorted by a column's field, ties kept in order of entry.
    void monitoringSort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("opened: by id") << -1 << true << QStringList{"A", "C", "B"};
        QTest::newRow("No descending") << 0 << true << QStringList{"B", "C", "A"};
        QTest::newRow("name descending") << 1 << true << QStringList{"C", "B", "A"};
        QTest::newRow("name ascending") << 1 << false << QStringList{"A", "B", "C"};
        QTest::newRow("total descending") << 4 << true << QStringList{"B", "A", "C"};
        QTest::newRow("queue descending") << 5 << true << QStringList{"A", "B", "C"};
        QTest::newRow("queue ascending") << 5 << false << QStringList{"C", "A", "B"};
        QTest::newRow("in process descending") << 6 << true << QStringList{"B", "A", "C"};
        // A column outside the list behaves like -1: the orders stay as entered, A, C, B, and the
        // descending flag has no effect.
        QTest::newRow("column beyond the list") << 12 << true << QStringList{"A", "C", "B"};
    }
    void monitoringSort()
    {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, names);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        // Entered as A, C, B so that entry order differs from name order. The totals are 12000,
        // 7000 and 21000 for 2, 1 and 3 lines.
        saved(dm, newOrder(Mode::Workshop, QStringLiteral("A"), {work(g.jasa, 7000, QStringLiteral("Perbaikan")), work(g.sabun, 5000, QStringLiteral("Perbaikan"))}));
        saved(dm, newOrder(Mode::Workshop, QStringLiteral("C"), {work(g.jasa, 7000, QStringLiteral("Perbaikan"))}));
        const int b = saved(dm, newOrder(Mode::Workshop, QStringLiteral("B"), QList<WorkLine>(3, work(g.jasa, 7000, QStringLiteral("Perbaikan")))));
        // Starting one of B's three lines leaves 2 waiting, the same as A, while C has 1. This is
        // the tie the queue rows test: A comes before B in both directions. In process, B has 1
        // and the other two tie at 0.
        QVERIFY(moveLine(dm, cashier(), lineIds(dm, b).first(), LineCommand::Start, at(QStringLiteral("11:00:00"))).ok());

        QStringList shown;
        for (const OrderRow &o : monitoredOrders(dm, Mode::Workshop, {column, descending}))
            shown << o.name;
        QCOMPARE(shown, names);
    }

    // A new column starts descending; the same column again turns the direction round.
    void sortClicks()
    {
        OrderSort s;
        // Each pair is a clicked column and the sort expected after it, with the state carried
        // from click to click. The last click returns to column 4 after column 1 was left
        // ascending and must start descending again.
        const QList<QPair<int, OrderSort>> clicks{{4, {4, true}}, {4, {4, false}}, {4, {4, true}}, {1, {1, true}}, {1, {1, false}}, {4, {4, true}}};
        for (const auto &[column, expected] : clicks) {
            s = nextSort(s, column);
            QVERIFY2(s == expected, qPrintable(QStringLiteral("column %1").arg(column)));
        }
    }

    // The small sum grids: one row per grouped value, blanks grouped too, in the value's order.
    void lineSums_data()
    {
        QTest::addColumn<SumBy>("by");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<double>>("sums");
        QTest::newRow("per item") << SumBy::Item << QStringList{"Cuci", "Servis"} << QList<double>{2.5, 4};
        QTest::newRow("per place") << SumBy::Place << QStringList{"", "ANDI", "BUDI"} << QList<double>{1, 3, 2.5};
        QTest::newRow("per kind") << SumBy::Kind << QStringList{"Bungkus", "Makan"} << QList<double>{1, 5.5};
    }
    void lineSums()
    {
        QFETCH(SumBy, by);
        QFETCH(QStringList, keys);
        QFETCH(QList<double>, sums);
        // Builds a line with just the four fields the sums use; the others keep their defaults.
        auto line = [](const char *item, double jml, const char *place, const char *kind) {
            LineRow l;
            l.namabarang = QString::fromLatin1(item);
            l.jml = jml;
            l.mejapesan = QString::fromLatin1(place);
            l.lokasi = QString::fromLatin1(kind);
            return l;
        };
        // Per item, Servis adds up 2 + 1 + 1 = 4. Per place, ANDI has 2 + 1 = 3 and the line
        // without a place forms a group of its own with 1. Per kind, Makan has 2 + 2.5 + 1 = 5.5.
        const QList<LineRow> lines{line("Servis", 2, "ANDI", "Makan"), line("Cuci", 2.5, "BUDI", "Makan"),
                                   line("Servis", 1, "", "Bungkus"), line("Servis", 1, "ANDI", "Makan")};
        QList<QtySum> expected;
        for (int i = 0; i < keys.size(); ++i)
            expected << QtySum{keys[i], sums[i]};
        QCOMPARE(sumLines(lines, by), expected);
        QVERIFY(sumLines({}, by).isEmpty());
    }

    // "Grouping": groups by orderer's name, each group's lines by item code, equal codes as read.
    void linesGroupedByOrderer()
    {
        auto line = [](int id, const char *orderer, const char *kode) {
            LineRow l;
            l.idjualp = id;
            l.pemesan = QString::fromLatin1(orderer);
            l.kode = QString::fromLatin1(kode);
            return l;
        };
        const QList<LineGroup> groups = linesByOrderer({line(1, "SITI", "BRG105"), line(2, "ANI", "BRG200"), line(3, "SITI", "BRG101"),
                                                        line(4, "ANI", "BRG100"), line(5, "SITI", "BRG105")});
        QCOMPARE(groups.size(), 2);
        QList<QPair<QString, QList<int>>> shown;
        for (const LineGroup &g : groups) {
            QList<int> ids;
            for (const LineRow &l : g.lines)
                ids << l.idjualp;
            shown << qMakePair(g.orderer, ids);
        }
        QCOMPARE(shown, (QList<QPair<QString, QList<int>>>{{QStringLiteral("ANI"), {4, 2}}, {QStringLiteral("SITI"), {3, 1, 5}}}));
        QVERIFY(linesByOrderer({}).isEmpty());
    }

    void modesByText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("Cafe Resto") << QStringLiteral("Cafe Resto") << Mode::Restaurant;
        QTest::newRow("Bengkel") << QStringLiteral("Bengkel") << Mode::Workshop;
        // In a Qt menu text a doubled ampersand shows as a single one, so the same board can
        // arrive in either spelling, and both must give the same mode.
        QTest::newRow("menu text") << QStringLiteral("Barbershop && Salon") << Mode::Salon;
        QTest::newRow("shown text") << QStringLiteral("Barbershop & Salon") << Mode::Salon;
        QTest::newRow("class") << QStringLiteral("TfrmCariPaketSalon") << Mode::Salon;
    }
    void modesByText()
    {
        QFETCH(QString, text);
        QFETCH(Mode, mode);
        QCOMPARE(modeOfText(text), mode);
    }
};

// The test class with its Q_OBJECT is defined in this source file, not in a header, so the moc
// output has to be included below for the test to link.
QTEST_MAIN(TestServiceBoard)
#include "tst_serviceboard.moc"
