// The journal writer: numbers, the rows it stores, what it refuses, templates and the
// replacement of an edited journal; and the general journal entry's checks and save.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/testenv.h"

#include "ledger/core/journalentry.h"

#include <QTest>

using namespace ledgerfixtures;
using namespace ledger;

// Drives the journal writer and the general journal entry against a fresh database per test, then
// reads the tables back with SQL. A draft or entry goes in, the writer checks it, takes the next
// id from the counter and stores a header in jv and signed lines in jvdet. Debits are positive and
// credits negative, and the header keeps the debit total. Refusals come back as values with a
// text, so the tests also check that rows and counter stayed as they were. Counter values set
// directly in SQL must come before the write that uses them.
class TestJournalWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number is the prefix followed by the id, padded with zeros to nine digits: prefix 1 and
    // id 123 give 1 and 000000123.
    void numberFormat_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("number");
        QTest::newRow("default prefix, first journal") << QStringLiteral("0") << qint64(1) << QStringLiteral("0000000001");
        QTest::newRow("prefix 1, journal 123") << QStringLiteral("1") << qint64(123) << QStringLiteral("1000000123");
        // Padding sets a least width and cuts nothing: an id of ten digits makes a number of
        // eleven characters.
        QTest::newRow("ten digits kept whole") << QStringLiteral("0") << qint64(1000000000) << QStringLiteral("01000000000");
    }
    void numberFormat()
    {
        QFETCH(QString, prefix);
        QFETCH(qint64, id);
        QFETCH(QString, number);
        QCOMPARE(journalNumber(prefix, id), number);
    }

    void firstJournalWithoutPrefixSetting()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        QCOMPARE(env.dm().AwalanJurnal, QStringLiteral("0"));
        // The preview uses up no number: the journal written next still gets id 1.
        QCOMPARE(nextJournalNumberPreview(db, env.dm().AwalanJurnal), QStringLiteral("0000000001"));
        const qint64 id = write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}), env.dm().AwalanJurnal);
        QCOMPARE(id, qint64(1));
        QCOMPARE(db.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = 1")).toString(), QStringLiteral("0000000001"));
        // Despite its name, NextJVID holds the last id given out, so it reads 1 after the first
        // journal.
        QCOMPARE(db.scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toInt(), 1);
    }

    // The step from nine digits to ten: 999999999 plus 1 is 1000000000, which follows the prefix 0
    // unpadded.
    void counterOfNineNines()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        db.exec(QStringLiteral("UPDATE jvctl SET NextJVID = 999999999"));
        write(db, draft({{ledgerid::Inventory, 1}, {ledgerid::TradePayable, -1}}));
        // No WHERE is needed, as this is the only journal in the fresh database.
        QCOMPARE(db.scalar(QStringLiteral("SELECT nomorjv FROM jv")).toString(), QStringLiteral("01000000000"));
    }

    void storesHeaderAndSignedLines()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The debits 100 and 50 and the credits 120 and 30 both come to 150, so the draft balances
        // with more than one line a side.
        JournalDraft d = draft({{ledgerid::Inventory, 100}, {ledgerid::Equipment, 50}, {ledgerid::TradePayable, -120},
                                {ledgerid::ConsignmentPayable, -30}});
        d.memo = QStringLiteral("catatan");
        const qint64 id = write(db, d, QStringLiteral("1"));
        // The checks below read these columns by position, so a new column belongs at the end of
        // the list.
        QSqlQuery h = db.exec(QStringLiteral("SELECT nomorjv, source, transtype, keterangan, jumlah, tanggal, idtrans, nota, "
                                             "posted, memo, gltahun, glperiode, jv_hari, urut FROM jv WHERE idjv = ?"),
                              {id});
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("1000000001"));
        QCOMPARE(h.value(1).toString(), QStringLiteral("GL"));
        QCOMPARE(h.value(2).toString(), QStringLiteral("Umum"));
        // The header keeps the sum of the debits, 100 + 50; the signed sum of a balanced journal
        // would be 0.
        QCOMPARE(Money::fromVariant(h.value(4)), rp(150));
        QCOMPARE(h.value(5).toDate(), QDate(2024, 3, 5));
        QCOMPARE(h.value(6).toInt(), 0);
        QCOMPARE(h.value(7).toString(), QStringLiteral("BK-1"));
        QCOMPARE(h.value(8).toBool(), false);
        QCOMPARE(h.value(9).toString(), QStringLiteral("catatan"));
        // Ledger year and period follow from the journal's date, 5 March 2024.
        QCOMPARE(h.value(10).toInt(), 2024);
        QCOMPARE(h.value(11).toInt(), 3);
        // Columns this writer does not fill stay empty.
        QVERIFY(h.value(12).isNull());
        QVERIFY(h.value(13).isNull());
        // Ordering by seq gives the lines in the order of the draft, which the comparison of the
        // whole list relies on.
        QSqlQuery l = db.exec(QStringLiteral("SELECT jumlah, keterangan_cs FROM jvdet WHERE idjv = ? ORDER BY seq"), {id});
        QList<Money> amounts;
        while (l.next()) {
            amounts << Money::fromVariant(l.value(0));
            // The draft did not set labelledLines, so the label column stays null instead of
            // holding an empty text.
            QVERIFY(l.value(1).isNull());
        }
        QCOMPARE(amounts, (QList<Money>{rp(100), rp(50), rp(-120), rp(-30)}));
    }

    void extraColumnsOfSourceWriters()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        JournalDraft d = draft({{ledgerid::ShopCash, 600}, {ledgerid::CashSales, -600}}, QDate(2021, 3, 15));
        // This flag has the writer fill the day name, time and week columns, which are null for a
        // plain draft.
        d.dayTimeWeek = true;
        d.jam = QTime(14, 5, 9);
        d.urut = 1;
        // The labels set below are stored because this flag is on.
        d.labelledLines = true;
        d.lines[0].label = QStringLiteral("Penjualan Tunai(Uang Kasir)");
        d.lines[1].label = QStringLiteral("Penjualan Tunai");
        const qint64 id = write(db, d);
        QSqlQuery h = db.exec(QStringLiteral("SELECT jv_hari, jv_jam, jv_minggu, urut FROM jv WHERE idjv = ?"), {id});
        QVERIFY(h.next());
        // 15 March 2021 was a Monday, and the day name is stored in Indonesian.
        QCOMPARE(h.value(0).toString(), QStringLiteral("Senin"));
        QCOMPARE(h.value(1).toString(), QStringLiteral("14:05:09"));
        QCOMPARE(h.value(2).toInt(), 12);
        QCOMPARE(h.value(3).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT keterangan_cs FROM jvdet WHERE idjv = ? AND seq = 1"), {id}).toString(),
                 QStringLiteral("Penjualan Tunai(Uang Kasir)"));

        JournalDraft plain = draft({{ledgerid::Inventory, 5}, {ledgerid::TradePayable, -5}});
        // With plainNumber the stored number is the bare id, with neither prefix nor padding: the
        // second journal here is 2, not 0000000002.
        plain.plainNumber = true;
        const qint64 second = write(db, plain);
        QCOMPARE(db.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = ?"), {second}).toString(), QString::number(second));
    }

    // The week holding 1 January is week 1, however short it is. This is not ISO 8601 numbering,
    // which gives 53, 1, 11 and 52 for these four dates, so QDate::weekNumber() cannot stand in
    // for journalWeek.
    void weekOfTheYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        QTest::newRow("1 January 2021, a Friday") << QDate(2021, 1, 1) << 1;
        QTest::newRow("first Monday") << QDate(2021, 1, 4) << 2;
        // 4 January opens the count at week 2, and 15 March is 70 days or ten weeks later, hence
        // 12.
        QTest::newRow("15 March") << QDate(2021, 3, 15) << 12;
        QTest::newRow("31 December") << QDate(2021, 12, 31) << 53;
    }
    void weekOfTheYear()
    {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QCOMPARE(journalWeek(date), week);
    }

    void refusals_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("refusal");
        // An empty draft balances at 0, so it needs a check of its own that comes before the
        // balance.
        QTest::newRow("no line") << Lines{} << JournalEmptyText;
        QTest::newRow("unbalanced") << Lines{{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -90}}
                                    << JournalUnbalancedText;
        // The amounts balance, which leaves the account as the only reason to refuse.
        QTest::newRow("unknown account") << Lines{{ledgerid::Inventory, 100}, {9999, -100}}
                                         << unknownAccountText(9999);
    }
    void refusals()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, refusal);
        TestEnv env;
        core::DbContext db(env.dm());
        // A refusal does not throw, so this transaction ends normally. That no row and no used
        // number is left is therefore the writer's own doing, not the result of a rollback by an
        // exception.
        db.transaction([&] {
            const WrittenJournal w = writeJournal(db, draft(lines), QStringLiteral("0"));
            QCOMPARE(w.refusal, refusal);
            // A refused journal has id 0, which no stored journal here carries.
            QCOMPARE(w.idjv, qint64(0));
        });
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM jvctl")), 0);
    }

    void templatesHaveTheirOwnCounter()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        JournalEntry e;
        e.tanggal = QDate(2024, 3, 5);
        e.nota = QStringLiteral("BK-7");
        e.keterangan = QStringLiteral("Sewa bulanan");
        // Each line gives its account by id, then a debit or a credit in the last two fields. The
        // code in the second field may stay empty.
        e.lines = {EntryLine{ledgerid::OtherExpenses, {}, {}, rp(100), {}}, EntryLine{ledgerid::Inventory, {}, {}, {}, rp(100)}};
        const EntrySaved t = saveTemplate(db, e, QStringLiteral("0"));
        QVERIFY2(t.save.ok(), qPrintable(t.save.message));
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM JVCtl_temp")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet_temp WHERE idjv = 1")), 2);
        // A journal saved from the same lines takes the journal counter's next number.
        const EntrySaved j = saveJournalEntry(db, e, QStringLiteral("0"));
        QVERIFY2(j.save.ok(), qPrintable(j.save.message));
        // The template took number 1 from its own counter, and the journal still gets 1 from the
        // journal counter.
        QCOMPARE(j.nomorjv, QStringLiteral("0000000001"));
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM jvctl")), 1);
    }

    // The rows follow the order of the checks: each passes the checks of the rows above it and
    // fails the next one. The early rows would fail later checks as well, so they also prove which
    // message comes first.
    void entryChecksInOrder_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("keterangan");
        QTest::addColumn<int>("lines");
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("another year") << 2023 << QString() << QString() << 0 << qint64(0) << qint64(0)
                                      << QStringLiteral("Periode Tahun 2023 tidak sesuai dengan\nTahun Fiskal 2024 yang sedang berjalan")
                                      << FocusDate;
        // A voucher number of blanks counts as not filled in.
        QTest::newRow("no voucher") << 2024 << QStringLiteral("  ") << QString() << 0 << qint64(0) << qint64(0)
                                    << QStringLiteral("No Bukti belum diisi") << FocusNota;
        QTest::newRow("no description") << 2024 << QStringLiteral("B1") << QString() << 0 << qint64(0) << qint64(0)
                                        << QStringLiteral("Keterangan belum diisi") << FocusKeterangan;
        QTest::newRow("no line") << 2024 << QStringLiteral("B1") << QStringLiteral("K") << 0 << qint64(0) << qint64(0)
                                 << QStringLiteral("Belum ada transaksi") << FocusGrid;
        QTest::newRow("unbalanced") << 2024 << QStringLiteral("B1") << QStringLiteral("K") << 2 << qint64(100) << qint64(90)
                                    << QStringLiteral("Transaksi Tidak Balance") << FocusGrid;
        // Debit 0 and credit 0 balance, so this row gets past the balance check and is stopped by
        // the one for amounts.
        QTest::newRow("nothing entered") << 2024 << QStringLiteral("B1") << QStringLiteral("K") << 2 << qint64(0) << qint64(0)
                                         << QStringLiteral("Nilai transaksi belum diisi") << FocusDebit;
    }
    void entryChecksInOrder()
    {
        QFETCH(int, year);
        QFETCH(QString, nota);
        QFETCH(QString, keterangan);
        QFETCH(int, lines);
        QFETCH(qint64, debit);
        QFETCH(qint64, credit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        core::DbContext db(env.dm());
        JournalEntry e;
        e.tanggal = QDate(year, 3, 5);
        e.nota = nota;
        e.keterangan = keterangan;
        // The count only switches between no lines and this pair of one debit and one credit; its
        // value is not used otherwise.
        if (lines)
            e.lines = {EntryLine{ledgerid::Inventory, {}, {}, rp(debit), {}}, EntryLine{ledgerid::TradePayable, {}, {}, {}, rp(credit)}};
        const EntrySaved r = saveJournalEntry(db, e, QStringLiteral("0"));
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, message);
        // The field tells the form where to put the cursor, so it is checked along with the text.
        QCOMPARE(r.save.field, focus);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
    }

    void generalJournalSaveAndEdit()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // With the counter at 6 the entry becomes journal 7, the id used in the queries and edits
        // below.
        db.exec(QStringLiteral("UPDATE jvctl SET NextJVID = 6"));
        JournalEntry e;
        e.tanggal = QDate(2024, 3, 5);
        e.nota = QStringLiteral("B1");
        e.keterangan = QStringLiteral("Pembelian peralatan");
        e.lines = {EntryLine{ledgerid::Equipment, {}, {}, rp(100), {}}, EntryLine{ledgerid::TradePayable, {}, {}, {}, rp(100)},
                   EntryLine{}};
        const EntrySaved r = saveJournalEntry(db, e, QStringLiteral("1"));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        QCOMPARE(r.idjv, qint64(7));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = 7"))), rp(100));
        QSqlQuery l = db.exec(QStringLiteral("SELECT seq, jumlah FROM jvdet WHERE idjv = 7 ORDER BY seq"));
        QVERIFY(l.next());
        QCOMPARE(l.value(0).toInt(), 2);
        QCOMPARE(Money::fromVariant(l.value(1)), rp(100));
        QVERIFY(l.next());
        QCOMPARE(l.value(0).toInt(), 3);
        QCOMPARE(Money::fromVariant(l.value(1)), rp(-100));
        QVERIFY(!l.next());  // the trailing empty line is not stored

        // The edit rewrites journal 7 under its number and leaves the counter alone.
        e.keterangan = QStringLiteral("Pembelian peralatan toko");
        e.lines = {EntryLine{ledgerid::Equipment, {}, {}, rp(250), {}}, EntryLine{ledgerid::TradePayable, {}, {}, {}, rp(250)}};
        // The last argument names the journal to replace; without it the entry is saved as a new
        // one.
        const EntrySaved edited = saveJournalEntry(db, e, QStringLiteral("1"), 7);
        QVERIFY2(edited.save.ok(), qPrintable(edited.save.message));
        // The number is the same as before, since prefix 1 and id 7 have not changed.
        QCOMPARE(edited.nomorjv, QStringLiteral("1000000007"));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 1);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = 7"))), rp(250));
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM jvctl")), 7);

        // An edit that fails leaves the journal as it was.
        e.lines = {EntryLine{ledgerid::Equipment, {}, {}, rp(300), {}}, EntryLine{4242, QStringLiteral("9-9999"), {}, {}, rp(300)}};
        const EntrySaved failed = saveJournalEntry(db, e, QStringLiteral("1"), 7);
        QVERIFY(failed.save.refused());
        QCOMPARE(failed.save.message, unknownAccountText(4242));
        // The amount of 250 and both lines of the first edit must survive, so a refused edit may
        // not leave the old lines deleted.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = 7"))), rp(250));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = 7")), 2);

        // A posted journal is not replaced.
        QVERIFY(postAll(db).save.ok());
        const EntrySaved posted = saveJournalEntry(db, e, QStringLiteral("1"), 7);
        QVERIFY(posted.save.refused());
    }
};

QTEST_MAIN(TestJournalWriter)
#include "tst_journalwriter.moc"
