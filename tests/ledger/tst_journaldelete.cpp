// Deleting a journal from the journal list: the guards that keep it, the release of the
// record it was written from, and the commands the list offers for a row.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/testenv.h"

#include "ledger/core/journalbook.h"

#include <QTest>

using namespace ledgerfixtures;
using namespace ledger;

// Deletes journals and checks both sides of the outcome: the rows of jv and jvdet, and the mark on
// the record the journal came from. The first test is driven by a table of cases: setup statements
// store the source records, a journal of the case's kind is written, and after the deletion one
// statement reads what is left. The other two follow a journal through posting and unposting, and
// the templates, which live in tables apart from the journals. Each test and each case has its own
// TestEnv, so ids start at 1 and can be written into the expected values.
class TestJournalDelete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each check must hold exactly one ?, because the journal's id is bound to it. Statements with
    // no use for the id carry 0 < ?, which is true for id 1 and changes nothing.
    void guardsAndReleases_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("notice");     // empty: deleted
        QTest::addColumn<QString>("check");          // a statement on the source, with ? for the journal
        QTest::addColumn<QString>("expected");

        // Serves two columns: as setup it means no source record is stored, as notice it means the
        // deletion must succeed.
        const QStringList none;
        // Id 5 is the idtrans given to the journal in every case, and the mark starts at 1 so that
        // a release to 0 can be seen.
        const QString sold = QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, postedgl) VALUES (5, 1)");
        const QString bought = QStringLiteral("INSERT INTO G7_beli (idpembelian, postedgl) VALUES (5, 1)");
        // Sale 5 has the same id as the journal's idtrans, but the kind is not a sale, so its mark
        // must stay 1: the id alone must not release a record.
        QTest::newRow("general journal") << QStringLiteral("Umum") << false << QStringList{sold} << none
                                         << QStringLiteral("SELECT postedgl FROM G8_jual_1 WHERE idpenjualan = 5 AND 0 < ?")
                                         << QStringLiteral("1");
        QTest::newRow("sale returned") << QStringLiteral("Penjualan") << false
                                       << QStringList{sold, QStringLiteral("INSERT INTO G10_returnjual (idpenjualan) VALUES (5)")}
                                       << QStringList{QStringLiteral("Hapus tidak dizinkan"), QStringLiteral("untuk penjualan yang sudah pernah"),
                                                      QStringLiteral("diretur")}
                                       << QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?") << QStringLiteral("1");
        // The payment's nobukti is X while the journal's nota is NB-1, so only the sale's id can
        // link the two.
        QTest::newRow("sale settled") << QStringLiteral("Penjualan") << false
                                      << QStringList{sold, QStringLiteral("INSERT INTO G11_bayarpiutang (idjual, nobukti) VALUES (5, 'X')")}
                                      << QStringList{QStringLiteral("Hapus tidak dizinkan"), QStringLiteral("untuk penjualan yang sudah pernah"),
                                                     QStringLiteral("melakukan proses pelunasan piutang")}
                                      << QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?") << QStringLiteral("1");
        // The check joins two facts: "0/1" reads as mark cleared, and jvlama equal to the id of
        // the deleted journal.
        QTest::newRow("sale released") << QStringLiteral("Penjualan") << false << QStringList{sold} << none
                                       << QStringLiteral("SELECT postedgl || '/' || (jvlama = ?) FROM G8_jual_1 WHERE idpenjualan = 5")
                                       << QStringLiteral("0/1");
        // Reads the purchase rather than the journal: a refused deletion must leave the source's
        // mark at 1 as well.
        QTest::newRow("purchase returned") << QStringLiteral("Pembelian") << false
                                           << QStringList{bought, QStringLiteral("INSERT INTO G10_returnbeli (idpembelian) VALUES (5)")}
                                           << QStringList{QStringLiteral("Hapus tidak dizinkan"), QStringLiteral("untuk pembelian yang sudah pernah"),
                                                          QStringLiteral("diretur")}
                                           << QStringLiteral("SELECT postedgl FROM G7_beli WHERE idpembelian = 5 AND 0 < ?") << QStringLiteral("1");
        QTest::newRow("purchase paid") << QStringLiteral("Pembelian") << false
                                       << QStringList{bought, QStringLiteral("INSERT INTO G11_bayarhutang (idbeli, nobukti) VALUES (5, 'X')")}
                                       << QStringList{QStringLiteral("Hapus tidak dizinkan"), QStringLiteral("untuk pembelian yang sudah pernah"),
                                                      QStringLiteral("melakukan proses pembayaran hutang")}
                                       << QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?") << QStringLiteral("1");
        QTest::newRow("purchase released") << QStringLiteral("Pembelian") << false << QStringList{bought} << none
                                           << QStringLiteral("SELECT postedgl || '/' || (jvlama = ?) FROM G7_beli WHERE idpembelian = 5")
                                           << QStringLiteral("0/1");
        // The payment is for sale 8 while the journal's idtrans is 5, so it can be found only by
        // its nobukti, which equals the journal's nota.
        QTest::newRow("receivable payment released")
            << QStringLiteral("Pelunasan Piutang") << false
            << QStringList{QStringLiteral("INSERT INTO G11_bayarpiutang (idjual, nobukti, postedgl) VALUES (8, 'NB-1', 1)")} << none
            << QStringLiteral("SELECT postedgl || '/' || (jvlama = ?) FROM G11_bayarpiutang WHERE nobukti = 'NB-1'") << QStringLiteral("0/1");
        QTest::newRow("debt payment released")
            << QStringLiteral("Pembayaran Hutang") << false
            << QStringList{QStringLiteral("INSERT INTO G11_bayarhutang (idbeli, nobukti, postedgl) VALUES (8, 'NB-1', 1)")} << none
            << QStringLiteral("SELECT postedgl || '/' || (jvlama = ?) FROM G11_bayarhutang WHERE nobukti = 'NB-1'") << QStringLiteral("0/1");
        // These kinds are refused with no source record stored at all, so the kind alone decides.
        // The expected 2 is the draft's two lines, still in jvdet.
        for (const auto &[kind, what] : {std::pair{"Retur Jual", "untuk retur penjualan"}, std::pair{"Retur Beli", "untuk retur pembelian"},
                                         std::pair{"Stock Opname", "untuk Stock Opname"}})
            QTest::newRow(kind) << QString::fromLatin1(kind) << false << none
                                << QStringList{QStringLiteral("Hapus tidak dizinkan"), QString::fromLatin1(what)}
                                << QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?") << QStringLiteral("2");
        // The kind is that of a general journal, so the labelled lines are what tell of a source.
        // The stock count's only link is the journal number, 0000000001 for the first journal.
        // COALESCE turns null into a dash, so "0/-/-" means mark cleared, number and date emptied.
        QTest::newRow("stock count released")
            << QStringLiteral("Umum") << true
            << QStringList{QStringLiteral("INSERT INTO G5_barang_opname (nomor_jv, posted_gl, tgl_posted_gl) VALUES ('0000000001', 1, '2024-03-05')")}
            << none
            << QStringLiteral("SELECT posted_gl || '/' || COALESCE(nomor_jv, '-') || '/' || COALESCE(tgl_posted_gl, '-') FROM G5_barang_opname "
                              "WHERE 0 < ?")
            << QStringLiteral("0/-/-");
        // The space at the end of the kind belongs to the case: without it the journal would have
        // the same kind as in the next one.
        QTest::newRow("admin cash book released")
            << QStringLiteral("Kas/Bank Masuk ") << true
            << QStringList{QStringLiteral("INSERT INTO G9_cashflow (nomer_jv, posted_gl) VALUES ('0000000001', 1)")} << none
            << QStringLiteral("SELECT posted_gl FROM G9_cashflow WHERE 0 < ?") << QStringLiteral("0");
        // The lines are labelled but no source record carries the journal's number, so there is no
        // mark to release and the journal must stay with both its lines.
        QTest::newRow("source mark not found")
            << QStringLiteral("Kas/Bank Masuk") << true << none
            << QStringList{QStringLiteral("Hapus tidak dizinkan"), QStringLiteral("untuk jurnal dari transaksi sumber"),
                           QStringLiteral("yang tandanya tidak dapat dilepas")}
            << QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?") << QStringLiteral("2");
    }
    void guardsAndReleases()
    {
        QFETCH(QString, kind);
        QFETCH(bool, labelled);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, notice);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        TestEnv env;
        core::DbContext db(env.dm());
        // The source records are stored before the journal exists, so those that name it rely on
        // its number being known in advance.
        for (const QString &sql : setup)
            db.exec(sql);
        JournalDraft d = draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}});
        d.transtype = kind;
        d.idtrans = 5;
        d.nota = QStringLiteral("NB-1");
        d.labelledLines = labelled;
        // The same two labels serve every labelled case, whatever its kind.
        if (labelled) {
            d.lines[0].label = QStringLiteral("HPP Stok Opname");
            d.lines[1].label = QStringLiteral("Persediaan Stok Opname");
        }
        const qint64 id = write(db, d);
        // The setups name the journal as 0000000001, which is right only if this is the first one
        // written.
        QCOMPARE(id, qint64(1));
        // The source flag follows the labelled lines, not the kind: a sale without labels reads as
        // false.
        QCOMPARE(readJournal(db, id).fromSource, labelled);

        const DeleteResult r = deleteJournal(db, id);
        QCOMPARE(r.notice, notice);
        if (notice.isEmpty()) {
            QVERIFY2(r.save.ok(), qPrintable(r.save.message));
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet")), 0);
        } else {
            QVERIFY(r.save.refused());
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 1);
        }
        // Runs after the deletion; the id is still a good value to compare, since a released
        // source keeps it in jvlama.
        QCOMPARE(db.scalar(check, {id}).toString(), expected);
    }

    void postedJournalKeptAndCommandsOffered()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 general = write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        JournalDraft labelled = draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}});
        labelled.labelledLines = true;
        labelled.lines[0].label = QStringLiteral("HPP Retur Beli");
        const qint64 fromSource = write(db, labelled);
        JournalDraft sale = draft({{ledgerid::Inventory, 1}, {ledgerid::TradePayable, -1}});
        sale.transtype = QStringLiteral("Penjualan");
        const qint64 otherKind = write(db, sale);

        // Two things are told apart here: the second journal is of the general kind but has a
        // labelled line, the third has no labels but is of another kind. Either is enough to
        // withhold editing.
        QVERIFY(offersEdit(readJournal(db, general)));
        QVERIFY(!offersEdit(readJournal(db, fromSource)));
        QVERIFY(!offersEdit(readJournal(db, otherKind)));

        QVERIFY(postAll(db).save.ok());
        // The same journal offered editing before the posting, so only its posted state can have
        // changed the answer.
        QVERIFY(!offersEdit(readJournal(db, general)));
        const DeleteResult r = deleteJournal(db, general);
        QVERIFY(r.save.refused());
        // Counted by id because the other two journals are in jv as well.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?"), {general}), 1);
        // Once unposted it can be edited again.
        QVERIFY(unpostJournal(db, general).ok());
        QVERIFY(offersEdit(readJournal(db, general)));
    }

    // Writes eleven general templates, one more than the list shows, with ids 1 to 11, then one of
    // another kind that must not appear among them.
    void templatesOfAKind()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        for (int i = 0; i < 11; ++i) {
            JournalDraft d = draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}});
            d.keterangan = QStringLiteral("Templat %1").arg(i);
            // The fixtures' write() cannot choose the book, so the transaction is opened here. A
            // failed QVERIFY inside the lambda leaves only the lambda; Qt Test still records the
            // failure.
            db.transaction([&] { QVERIFY(writeJournal(db, d, QStringLiteral("0"), JournalBook::Templates).ok()); });
        }
        JournalDraft cash = draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}});
        cash.transtype = KindCashIn;
        db.transaction([&] { QVERIFY(writeJournal(db, cash, QStringLiteral("0"), JournalBook::Templates).ok()); });

        QCOMPARE(templates(db, KindGeneral).size(), 10);
        QCOMPARE(templates(db, KindCashIn).size(), 1);
        const QList<LineView> lines = templateLines(db, 1);
        QCOMPARE(lines.size(), 2);
        // Line amounts are stored signed and shown in two columns: 100 appears as a debit of 100,
        // and -100 as a credit of 100 without its sign.
        QCOMPARE(lines.at(0).debit, rp(100));
        QCOMPARE(lines.at(1).credit, rp(100));
        QCOMPARE(lines.at(0).code, QStringLiteral("1-1401"));
        QVERIFY(deleteTemplate(db, 1).ok());
        // The lines are checked apart from the header, as a template deleted from jv_temp alone
        // would leave them behind.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet_temp WHERE idjv = 1")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv_temp WHERE idjv = 1")), 0);
        // The list of at most 10 shows the eleventh now, and no longer the one deleted.
        QList<qint64> shown;
        for (const TemplateRow &t : templates(db, KindGeneral))
            shown << t.idjv;
        // Compares the order too: the list runs by rising id, so the newest template comes last.
        QCOMPARE(shown, (QList<qint64>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        // Twelve templates were written and none of them may count as a journal.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
    }
};

QTEST_MAIN(TestJournalDelete)
#include "tst_journaldelete.moc"
