/*
 * Exercises the supplier windows against a test database: the add and edit dialog, the list with
 * its delete, the promotion terms of a supplier, and the rule for shopping points. A test builds
 * its own TestEnv, adds rows through the helpers, drives a real window by keys or button handlers,
 * and then compares the tables and the messages recorded in env.messages. Replies to questions
 * must be queued there before the action that asks. Several tests use triggers to make a save or
 * delete fail halfway and check that the earlier rows survive.
 */
#include "tests/masters/partytestsupport.h"

#include "masters/ui/frmmastersupplier.h"
#include "masters/ui/frmtambahmastersupplier.h"
#include "masters/ui/frmtambahmastersupplier2.h"
#include "masters/ui/frmtambahmastersupplier3.h"
#include "masters/core/promologic.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "masters/core/partylogic.h"
#include "shell/core/session.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Start of the message after a failed save. The database's own error text follows it, so tests
// compare with startsWith.
const QString SaveFailure = QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n");

// Address and town are fixed, and the promotion test later looks for exactly these two values in
// the stored promotion.
qint64 addSupplier(TestEnv &env, const QString &kode, const QString &nama)
{
    return env.dm().insert(QStringLiteral("INSERT INTO G3_supplier (kode, nama, alamat1, kota) VALUES (?, ?, 'Jl. Pasar', 'Bogor')"),
                           {kode, nama});
}

// The promo_supplier mark is derived from the id: it is set when promoSupplier is not 0. An item
// is thus marked as promoted exactly when it names a promotion supplier, the state a deleted
// promotion has to undo.
qint64 addItem(TestEnv &env, const QString &kode, qint64 mainSupplier, qint64 promoSupplier, int hpokok = 0, int hjual = 0)
{
    return env.dm().insert(QStringLiteral("INSERT INTO G5_barang (kode, namabarang, idsupplierutama, promo_idsup, "
                                          "promo_supplier, hpokok, hjual) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {kode, QStringLiteral("Barang ") + kode, mainSupplier, promoSupplier, promoSupplier != 0,
                            hpokok, hjual});
}

// Returns the whole row as the dialogs receive it from the list, or an empty record when the id
// does not exist.
QSqlRecord supplierRow(TestEnv &env, qint64 id)
{
    QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G3_supplier WHERE idsupplier = ?"), {id});
    return q.next() ? q.record() : QSqlRecord();
}

// Returns the first value of the statement as an int. It is used mostly for COUNT(*), but also to
// read a single column such as promo_idsup.
int count(TestEnv &env, const QString &sql, const QVariantList &values = {})
{
    return env.dm().scalar(sql, values).toInt();
}

// The terms of one stored promotion. The defaulted comparison lets a test compare a whole list of
// them at once, so extra, missing and reordered rows are caught too.
struct PromoRow {
    QString kode;
    Money belanjaMin;
    Money nilaiHadiah;
    QString ketHadiah;
    bool operator==(const PromoRow &) const = default;
};

// Reads the promotions in the order they were stored. More than one row for a supplier means that
// a save added to the earlier rows instead of replacing them.
QList<PromoRow> promotionsOf(TestEnv &env, qint64 supplier)
{
    QList<PromoRow> out;
    QSqlQuery q = env.dm().exec(QStringLiteral("SELECT kode, belanja_min, nilai_hadiah, ket_hadiah FROM G3_supplier_promo "
                                               "WHERE idsupplier = ? ORDER BY idsuppromo"), {supplier});
    while (q.next())
        out.append({q.value(0).toString(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)), q.value(3).toString()});
    return out;
}

// Makes later inserts into the table fail with an SQLite trigger, so a save gets as far as its
// insert and then breaks off. Rows already there stay, and anything the test needs stored must be
// saved before this call. The table name is put into the text because an identifier cannot be
// bound as a value.
void refuseInsertsInto(TestEnv &env, const QString &table)
{
    env.dm().exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'ditolak'); END")
                      .arg(table));
}

} // namespace

class TestSuppliers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveChecks_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<QString>("stored");    // the code as stored

        const QString taken = QStringLiteral("Kode Supplier sudah ada");
        // SUP1 exists already, and the lower-case spelling is refused as the same code.
        QTest::newRow("code in another case") << false << "sup1" << "Toko" << taken << "";
        // A single space counts as empty, for the code here and for the name in the next row.
        QTest::newRow("empty code") << false << " " << "Toko" << "Kode Supplier belum diisi" << "";
        QTest::newRow("empty name") << false << "S9" << " " << "Nama Supplier belum diisi" << "";
        // Nine letters are typed and seven are kept, so ABCDEFG is what must be found in the
        // table.
        QTest::newRow("new code, seven characters at most") << false << "ABCDEFGHI" << "Toko" << "" << "ABCDEFG";
        QTest::newRow("edit keeps its own code") << true << "SUP1" << "Toko Baru" << "" << "SUP1";
        // The duplicate check leaves out the supplier being edited. Its own code may change case,
        // and it is stored as typed.
        QTest::newRow("edit own code in another case") << true << "Sup1" << "Toko Baru" << "" << "Sup1";
        QTest::newRow("edit to another supplier's code") << true << "SUP2" << "Toko" << taken << "";
    }

    // Starts from SUP1 and SUP2, fills the dialog, saves, and then follows one of two paths: an
    // empty message means the save must have gone through without any message, otherwise the table
    // must be unchanged.
    void saveChecks()
    {
        QFETCH(bool, edit);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TestEnv env;
        withoutGeneralGroups(env.dm());
        const qint64 sup1 = addSupplier(env, QStringLiteral("SUP1"), QStringLiteral("Toko Satu"));
        addSupplier(env, QStringLiteral("SUP2"), QStringLiteral("Toko Dua"));

        TfrmTambahMasterSupplier d;
        d.Mode = edit ? QStringLiteral("Edit") : QStringLiteral("Tambah");
        // In edit mode the dialog must be given its row first, as this is how it knows which
        // supplier it changes. In add mode it starts blank.
        if (edit)
            d.fillFrom(supplierRow(env, sup1));
        d.show();
        d.box(QStringLiteral("edtKode"))->clear();
        // The code is typed key by key, as at the till, so the length limit of the box applies
        // while typing.
        QTest::keyClicks(d.box(QStringLiteral("edtKode")), kode);
        d.box(QStringLiteral("edtNama"))->setText(nama);
        // F2 sent to the dialog itself saves, without the button being used.
        QTest::keyClick(&d, Qt::Key_F2);

        const int suppliers = count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier"));
        if (message.isEmpty()) {
            QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
            // Two suppliers existed before: an add makes three, an edit must leave two.
            QCOMPARE(suppliers, edit ? 2 : 3);
            QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier WHERE kode = ?"), {stored}), 1);
            // A successful save also writes one row with this text to G1_myvandupesan. The text
            // ends in a space, which is part of the comparison.
            QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan WHERE keterangan = ?"),
                           {QStringLiteral("Simpan Data Supplier ")}), 1);
        } else {
            QCOMPARE(env.messages.texts(), QStringList{message});
            QCOMPARE(suppliers, 2);
            // For a refused edit this shows that SUP1 kept its code, and the dialog stays open so
            // the entry can be corrected.
            QCOMPARE(supplierRow(env, sup1).value(QStringLiteral("kode")).toString(), QStringLiteral("SUP1"));
            QVERIFY(d.isVisible());
        }
    }

    void labelsCountTheCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        // The expected labels are compared character by character, and the spacing really differs:
        // the code label has a space before the number, the name label has none.
        QTest::newRow("kode") << "edtKode" << "S01" << "Kode :: 3 Char";
        QTest::newRow("nama") << "edtNama" << "Toko" << "Nama ::4 Char";
        QTest::newRow("telp") << "edtTelephone" << "08" << "Telp HP::2 Char";
        QTest::newRow("npwp") << "edtnpwp" << "1" << "NPWP::1 Char";
        // At zero characters the label goes back to its plain caption without a count.
        QTest::newRow("empty") << "edtKota" << "" << "Kabupaten / Kota";
    }

    void labelsCountTheCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, label);
        TestEnv env;
        TfrmTambahMasterSupplier d;
        // Setting the text is enough to change the label; the dialog is not shown and no key is
        // pressed.
        d.box(box)->setText(text);
        QCOMPARE(d.boxLabel(box)->text(), label);
        QCOMPARE(d.PageControl1->tabText(1), QStringLiteral("Lain - Lain"));
    }

    // Every box of tab "Utama" holds what it takes (up to 20 digits in view) and the dialog
    // with its buttons fits the till screens.
    void boxesAreUsablyWide_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("1366 x 768") << tillscreens::Wide;
        QTest::newRow("1024 x 768") << tillscreens::Narrow;
    }
    void boxesAreUsablyWide()
    {
        QFETCH(QString, screen);
        // The lookup gives null when the platform in use does not have the screen, and the row is
        // then skipped instead of failing.
        QScreen *target = tillscreens::screen(screen);
        if (!target)
            QSKIP("the till screens come with the offscreen platform");
        TestEnv env;
        // The dialog gets a parent on the wanted screen so that it opens there, which the screen
        // check below confirms. The host is declared before the dialog because the dialog is its
        // child: it must be destroyed first, or the host would delete an object that lives on the
        // stack.
        const std::unique_ptr<QWidget> host = tillscreens::hostOn(target);
        QVERIFY(host);
        TfrmTambahMasterSupplier d(host.get());
        d.Mode = QStringLiteral("Tambah");
        d.show();
        // Sizes are measured after the window is exposed, since the layout may not have its final
        // widths before that.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.screen(), target);
        for (const char *button : {"btnSimpan", "btnBatal"})
            QVERIFY2(tillscreens::fitsOn(&d, d.findChild<QPushButton *>(QString::fromLatin1(button)), target), button);
        // The boxes come from the supplier definition and not from a list in the test, so a box
        // added there is measured as well. The check for an empty list keeps the loop from passing
        // with nothing tested.
        const QList<party::Box> boxes = party::definition(party::Kind::Supplier).boxes;
        QVERIFY(!boxes.isEmpty());
        for (const party::Box &b : boxes) {
            TSadrimoEdit *box = d.box(b.name);
            QVERIFY(box->isVisible());
            // Fills the box with zeros up to its own limit but no more than 20. The code box,
            // which holds seven characters, gets seven zeros, and a box that takes 50 would get
            // 20.
            box->setText(QString(std::min(box->maxLength(), 20), QLatin1Char('0')));
            QVERIFY2(tillscreens::showsWhole(box), qPrintable(QStringLiteral("%1: %2 pixels").arg(b.name).arg(box->width())));
        }
    }

    // A failed check puts the focus on its box with tab "Utama" in front.
    void refusedSaveShowsTheMainTab()
    {
        TestEnv env;
        TfrmTambahMasterSupplier d;
        d.Mode = QStringLiteral("Tambah");
        d.show();
        // The application reports a focus widget for the active window only, so the test waits for
        // that before it looks at the focus.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The other tab is put in front on purpose, otherwise the switch back to the main tab
        // could not be seen.
        d.PageControl1->setCurrentWidget(d.TabSheet2);
        // The code is filled in and the name left empty, so the code check passes and the name
        // check is the one that refuses.
        d.box(QStringLiteral("edtKode"))->setText(QStringLiteral("S9"));
        QTest::keyClick(&d, Qt::Key_F2);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Nama Supplier belum diisi")});
        QCOMPARE(d.PageControl1->currentWidget(), d.TabSheet1);
        QCOMPARE(QApplication::focusWidget(), d.box(QStringLiteral("edtNama")));
    }

    void addStampsTheInputAndEditDoesNot()
    {
        TestEnv env;
        TfrmTambahMasterSupplier d;
        d.Mode = QStringLiteral("Tambah");
        d.show();
        for (const auto &[box, text] : QList<QPair<QString, QString>>{{"edtKode", "S7"}, {"edtNama", "Sumber"},
                                                                      {"edtDesa", "Desa"}, {"edtkec", "Kec"},
                                                                      {"edtKota", "Kota"}, {"edtKodePos", "16111"}})
            d.box(box)->setText(text);
        d.btnSimpanClick();
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G3_supplier WHERE kode = 'S7'"));
        QVERIFY(q.next());
        QCOMPARE(q.value("desa").toString(), QStringLiteral("Desa"));
        QCOMPARE(q.value("kecamatan").toString(), QStringLiteral("Kec"));
        QCOMPARE(q.value("kota").toString(), QStringLiteral("Kota"));
        QCOMPARE(q.value("kodepos").toString(), QStringLiteral("16111"));
        // The stamp is the test clock's time at the moment of the add.
        QCOMPARE(q.value("tglinput").toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(q.value("jaminput").toString(), QStringLiteral("10:15:00"));

        TfrmTambahMasterSupplier e;
        e.Mode = QStringLiteral("Edit");
        // The query still stands on the row just checked, so its record serves as the list's
        // current row for the edit.
        e.fillFrom(q.record());
        e.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Sumber Baru"));
        // The clock is moved on before the edit is saved. If the edit wrote the input date again,
        // the row would show 1 May instead of 5 March.
        env.clock.set(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        e.btnSimpanClick();
        QSqlQuery after = env.dm().exec(QStringLiteral("SELECT nama, tglinput FROM G3_supplier WHERE kode = 'S7'"));
        QVERIFY(after.next());
        QCOMPARE(after.value(0).toString(), QStringLiteral("Sumber Baru"));
        QCOMPARE(after.value(1).toString(), QStringLiteral("2024-03-05"));
    }

    // Two suppliers are added, one of them named by an item as its main supplier. The first delete
    // must be refused and the second must go through.
    void mainSupplierOfAnItemIsNotDeleted()
    {
        TestEnv env;
        const qint64 used = addSupplier(env, QStringLiteral("U1"), QStringLiteral("Dipakai"));
        const qint64 free = addSupplier(env, QStringLiteral("F1"), QStringLiteral("Bebas"));
        addItem(env, QStringLiteral("B1"), used, 0);
        TfrmMasterSupplier list;
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Supplier"));

        QVERIFY(selectRow(*list.grd1, *list.qryMaster, QStringLiteral("kode"), QStringLiteral("U1")));
        // The reply is queued because the question comes before the refusal: even a supplier in
        // use is asked about first.
        env.messages.answer(QStringLiteral("Ya"));
        list.btnHapus->click();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data ini tidak boleh dihapus"));
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier WHERE idsupplier = ?"), {used}), 1);

        // Delete in the search box deletes the current supplier, after the question.
        env.messages.clear();
        QVERIFY(selectRow(*list.grd1, *list.qryMaster, QStringLiteral("kode"), QStringLiteral("F1")));
        env.messages.answer(QStringLiteral("Ya"));
        QTest::keyClick(list.edtCari, Qt::Key_Delete);
        // A successful delete shows the question and nothing after it, so one message is the whole
        // exchange.
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("F1\r\npada tabel supplier ??")));
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier WHERE idsupplier = ?"), {free}), 0);
    }

    // A supplier of an open credit purchase that is no item's main supplier: the list's
    // delete is refused with the book that names it, and the purchase keeps its supplier.
    void supplierOfAPurchaseIsNotDeleted()
    {
        TestEnv env;
        const qint64 used = addSupplier(env, QStringLiteral("K1"), QStringLiteral("Kredit"));
        // The purchase is written directly and is unpaid. No item names this supplier, so the item
        // check alone would let it go.
        env.dm().exec(QStringLiteral("INSERT INTO G7_beli (nobeli, jenisbeli, idsupplier, lunas) VALUES ('B-1', 'Kredit', ?, 0)"), {used});
        TfrmMasterSupplier list;
        list.show();
        QVERIFY(selectRow(*list.grd1, *list.qryMaster, QStringLiteral("kode"), QStringLiteral("K1")));
        env.messages.answer(QStringLiteral("Ya"));
        list.btnHapus->click();
        // Two messages: the question, answered with Ya, and then the refusal that names the
        // purchases.
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data ini tidak boleh dihapus\r\nmasih dipakai pada pembelian"));
        QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Pesan"));
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier WHERE idsupplier = ?"), {used}), 1);
    }

    void promotionSaveStoresTheTypedTermsAndReplacesEarlierRows()
    {
        TestEnv env;
        const qint64 sup = addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        const qint64 other = addSupplier(env, QStringLiteral("P2"), QStringLiteral("Lain"));
        // A second supplier gets a promotion of its own, to show later that a save replaces rows
        // of its own supplier and no others.
        QVERIFY(promo::saveSupplierPromo(env.dm(), Session(), {other, "P2", "Lain", "", "", "", "", "", Money::fromRupiah(1), Money::fromRupiah(2), "X"}).ok());
        // Two older rows for one supplier are inserted directly. The save has to clear both, not
        // just the latest.
        env.dm().exec(QStringLiteral("INSERT INTO G3_supplier_promo (idsupplier, kode) VALUES (?, 'LAMA1'), (?, 'LAMA2')"), {sup, sup});

        TfrmTambahMasterSupplier2 w;
        w.Mode = QStringLiteral("Edit");
        w.setSupplier(supplierRow(env, sup));
        w.show();
        w.cBelanjaMin->setValue(Money::fromRupiah(250000));
        w.cNilaiHadiah->setValue(Money::fromRupiah(12500));
        w.edtKetHadiah->setText(QStringLiteral("Payung cantik"));
        QTest::keyClick(&w, Qt::Key_F2);

        QVERIFY(env.messages.shown.isEmpty());
        // Exactly one row with the typed terms remains, and LAMA1 and LAMA2 are gone.
        QCOMPARE(promotionsOf(env, sup),
                 (QList<PromoRow>{{"P1", Money::fromRupiah(250000), Money::fromRupiah(12500), "Payung cantik"}}));
        QCOMPARE(promotionsOf(env, other).size(), 1);
        // Name, address and town were not typed in this window. They are copied into the promotion
        // from the supplier row handed to setSupplier.
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT nama, alamat1, kota FROM G3_supplier_promo WHERE idsupplier = ?"), {sup});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Promo"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Jl. Pasar"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Bogor"));
        QVERIFY(!w.isVisible());   // an edit closes after the save

        // Opened again, the window shows the stored terms.
        TfrmTambahMasterSupplier2 again;
        again.setSupplier(supplierRow(env, sup));
        QCOMPARE(again.cBelanjaMin->value(), Money::fromRupiah(250000));
        QCOMPARE(again.edtKetHadiah->text(), QStringLiteral("Payung cantik"));
    }

    void promotionWindowStartsWithTheUsualTerms()
    {
        TestEnv env;
        const qint64 sup = addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        TfrmTambahMasterSupplier2 w;
        w.Mode = QStringLiteral("Edit");
        // The supplier has no stored promotion, so setSupplier leaves the usual terms in place.
        // With a stored one the window shows those terms, as the test before this one checks.
        w.setSupplier(supplierRow(env, sup));
        QCOMPARE(w.windowTitle(), QStringLiteral("Promo Supplier"));
        QCOMPARE(w.cBelanjaMin->value(), Money::fromRupiah(150000));
        QCOMPARE(w.cNilaiHadiah->value(), Money::fromRupiah(5000));
        QCOMPARE(w.edtKetHadiah->text(), QStringLiteral("Voucher 5000"));
        QCOMPARE(w.edtKetHadiah->maxLength(), 25);
        // Saved without any typing, so the terms shown must also be the terms stored.
        w.btnSimpanClick();
        QCOMPARE(promotionsOf(env, sup),
                 (QList<PromoRow>{{"P1", Money::fromRupiah(150000), Money::fromRupiah(5000), "Voucher 5000"}}));
    }

    void refusedPromotionSaveKeepsTheEarlierPromotion()
    {
        TestEnv env;
        const qint64 sup = addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        QVERIFY(promo::saveSupplierPromo(env.dm(), Session(), {sup, "P1", "Promo", "", "", "", "", "", Money::fromRupiah(100), Money::fromRupiah(10), "Lama"}).ok());
        // Comes after the first save, which the trigger would otherwise refuse as well.
        refuseInsertsInto(env, QStringLiteral("G3_supplier_promo"));
        TfrmTambahMasterSupplier2 w;
        w.Mode = QStringLiteral("Edit");
        w.setSupplier(supplierRow(env, sup));
        w.show();
        w.cBelanjaMin->setValue(Money::fromRupiah(999));
        w.btnSimpanClick();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.startsWith(SaveFailure));
        // Replacing means deleting the old rows and inserting the new one. The insert fails here,
        // so finding the old terms of 100 and 10 again shows that the delete was undone with it.
        QCOMPARE(promotionsOf(env, sup),
                 (QList<PromoRow>{{"P1", Money::fromRupiah(100), Money::fromRupiah(10), "Lama"}}));
        QVERIFY(w.isVisible());
        // The failed save must have ended its transaction, or later work on the same connection
        // would run inside it.
        QVERIFY(!env.dm().inTransaction());
    }

    // Without setSupplier the window has no supplier code. The save stops at that check, even
    // though the usual terms are filled in, and nothing is written.
    void promotionWithoutSupplierIsRefused()
    {
        TestEnv env;
        TfrmTambahMasterSupplier2 w;   // as the item list opens it
        w.btnSimpanClick();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Kode Supplier belum diisi")});
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")), 0);
    }

    void promotionItemsAndTheirFooters()
    {
        TestEnv env;
        const qint64 sup = addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        const qint64 none = addSupplier(env, QStringLiteral("P0"), QStringLiteral("Tanpa Barang"));
        addItem(env, QStringLiteral("A"), 0, sup, 1000, 1500);
        addItem(env, QStringLiteral("B"), 0, sup, 2000, 3250);
        // C belongs to no promotion, and its prices would change both footers if it were counted.
        addItem(env, QStringLiteral("C"), 0, 0, 10, 20);
        QVERIFY(promo::saveSupplierPromo(env.dm(), Session(), {sup, "P1", "Promo", "", "", "", "", "", Money(), Money(), ""}).ok());
        QVERIFY(promo::saveSupplierPromo(env.dm(), Session(), {none, "P0", "Tanpa Barang", "", "", "", "", "", Money(), Money(), ""}).ok());
        TfrmTambahMasterSupplier2 w;
        w.show();
        QCOMPARE(w.qryPromo->rowCount(), 2);
        // Making a promotion current is what loads its items and works out the footers.
        QVERIFY(selectRow(*w.grdPromo, *w.qryPromo, QStringLiteral("kode"), QStringLiteral("P1")));
        QCOMPARE(columnValues(*w.qryBarang, QStringLiteral("kode")), (QStringList{"A", "B"}));
        // The selling prices add up to 1500 + 3250 = 4750. The cost is 1000 + 2000 = 3000, which
        // leaves a profit of 1750. The two spaces at the end belong to the label text.
        QCOMPARE(w.lblTotalHjual->text(), QStringLiteral("4.750,00  "));
        QCOMPARE(w.lblTotalLaba->text(), QStringLiteral("1.750,00  "));
        QVERIFY(selectRow(*w.grdPromo, *w.qryPromo, QStringLiteral("kode"), QStringLiteral("P0")));
        // A promotion without items shows an empty list, and both footers return to zero instead
        // of keeping the figures of P1.
        QCOMPARE(w.qryBarang->rowCount(), 0);
        QCOMPARE(w.lblTotalHjual->text(), QStringLiteral("0,00  "));
        QCOMPARE(w.lblTotalLaba->text(), QStringLiteral("0,00  "));
    }

    void deletingAPromotionClearsTheMarksOfItsItems()
    {
        TestEnv env;
        const qint64 sup = addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        const qint64 other = addSupplier(env, QStringLiteral("P2"), QStringLiteral("Lain"));
        // One item for each of two suppliers. Removing the promotion of the first must leave the
        // mark on the second one's item alone.
        addItem(env, QStringLiteral("A"), 0, sup);
        addItem(env, QStringLiteral("B"), 0, other);
        QVERIFY(promo::saveSupplierPromo(env.dm(), Session(), {sup, "P1", "Promo", "", "", "", "", "", Money(), Money(), ""}).ok());
        TfrmTambahMasterSupplier2 w;
        w.show();
        QVERIFY(selectRow(*w.grdPromo, *w.qryPromo, QStringLiteral("kode"), QStringLiteral("P1")));

        env.messages.answer(1);   // No
        w.HapusPromo->trigger();
        QCOMPARE(env.messages.shown.first().text, QStringLiteral("Anda yakin ingin menghapus\r\nPromo Supplier P1 ??"));
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        // After No the promotion is still stored.
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")), 1);

        env.messages.clear();
        env.messages.answer(0);   // Yes
        w.HapusPromo->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data Berhasil Dihapus"));
        QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Informasi"));
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")), 0);
        // Counts items that still name the deleted supplier or still carry the mark. The one left
        // is B, which belongs to the other supplier, so A has lost both its id and its mark.
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE promo_idsup = ? OR promo_supplier = 1"), {sup}), 1);
        QCOMPARE(count(env, QStringLiteral("SELECT promo_idsup FROM G5_barang WHERE kode = 'B'")), int(other));
        // The window's own list was read again after the delete and no longer shows the promotion.
        QCOMPARE(w.qryPromo->rowCount(), 0);
    }

    void failedPromotionDeleteChangesNothing()
    {
        TestEnv env;
        const qint64 sup = addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        addItem(env, QStringLiteral("A"), 0, sup);
        QVERIFY(promo::saveSupplierPromo(env.dm(), Session(), {sup, "P1", "Promo", "", "", "", "", "", Money(), Money(), ""}).ok());
        // Here the update of the items is refused, not the promotion's delete. The promotion may
        // go only together with the marks of its items, so this failure has to keep both.
        env.dm().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON G5_barang BEGIN SELECT RAISE(ABORT, 'x'); END"));
        // Called first without the window, to see the failed result itself; the window then goes
        // through the same failure and turns it into a message.
        QVERIFY(promo::deletePromo(env.dm(), Session(), 1, sup).failed());
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")), 1);

        TfrmTambahMasterSupplier2 w;
        w.show();
        env.messages.answer(0);
        // No row is selected by the test: the single promotion is already current once the window
        // is shown.
        w.HapusPromo->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi"));
        QCOMPARE(env.messages.shown.last().caption, seams::applicationTitle());
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")), 1);
        // There is one item in the table, so this reads its promo_idsup, which must still name the
        // supplier.
        QCOMPARE(count(env, QStringLiteral("SELECT promo_idsup FROM G5_barang")), int(sup));
    }

    void supplierListOpensThePromotionOfTheCurrentSupplier()
    {
        TestEnv env;
        addSupplier(env, QStringLiteral("P1"), QStringLiteral("Promo"));
        TfrmMasterSupplier list;
        list.show();
        QVERIFY(selectRow(*list.grd1, *list.qryMaster, QStringLiteral("kode"), QStringLiteral("P1")));
        // The script runs on the window that the menu entry opens modally, so it has to exist
        // before the entry is triggered. It checks what the list handed over, then saves the usual
        // terms.
        ModalScript script([](QWidget *w) {
            auto *p = qobject_cast<TfrmTambahMasterSupplier2 *>(w);
            QVERIFY(p);
            QCOMPARE(p->Mode, QStringLiteral("Edit"));
            QCOMPARE(p->OldCode, QStringLiteral("P1"));
            QCOMPARE(p->edtNama->text(), QStringLiteral("Promo"));
            p->btnSimpanClick();
        });
        list.SettingPromosi->trigger();
        // The count proves that the window was opened. Without it the checks inside the script
        // could be skipped unnoticed.
        QCOMPARE(script.opened, 1);
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo WHERE kode = 'P1'")), 1);
    }

    void pointsRuleSavedTwiceStoresTheValuesBothTimes()
    {
        TestEnv env;
        TfrmTambahMasterSupplier3 d;
        d.Mode = QStringLiteral("Tambah");
        // The spy is connected before the first save so that it counts both.
        QSignalSpy changed(&d, &TfrmTambahMasterSupplier3::rulesChanged);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Poin Belanja"));
        QCOMPARE(d.cHargaJual1->value(), Money::fromRupiah(70000));
        QCOMPARE(d.cHargaJual2->value(), Money::fromRupiah(100));
        QVERIFY(d.cIsi->isReadOnly());
        d.cHargaJual1->setValue(Money::fromRupiah(50000));
        // The first save goes through F2 and the second through the button handler, with the
        // window still open and the same values in it.
        QTest::keyClick(&d, Qt::Key_F2);
        d.btnSimpanClick();
        QVERIFY(env.messages.shown.isEmpty());
        // The second save replaced the rule: one row stays, and it holds the typed 50000 with the
        // untouched 100 per point.
        QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM G8_belanja_poin")), 1);
        const std::optional<promo::PointsRule> rule = promo::pointsRule(env.db());
        QVERIFY(rule);
        QCOMPARE(rule->minimalBelanja, Money::fromRupiah(50000));
        QCOMPARE(rule->nilaiPoint, Money::fromRupiah(100));
        QCOMPARE(rule->poin, 1);
        // One signal for each save, even though the second changed no value.
        QCOMPARE(changed.size(), 2);
        QVERIFY(d.isVisible());
    }

    // An amount typed beyond the range stops at the last digit the field holds; a figure beyond
    // it is refused with its own message and never stored.
    void pointsRuleRefusesAnAmountTooLarge()
    {
        TestEnv env;
        QVERIFY(promo::savePointsRule(env.dm(), Session(), {Money::fromRupiah(80000), Money::fromRupiah(200), 1}).ok());
        TfrmTambahMasterSupplier3 d;
        QSignalSpy changed(&d, &TfrmTambahMasterSupplier3::rulesChanged);
        // Everything is selected first, so the typed digits replace the amount shown instead of
        // being added to it.
        d.cHargaJual1->selectAll();
        QTest::keyClicks(d.cHargaJual1, QStringLiteral("9999999999999999"));
        QVERIFY(!d.cHargaJual1->isTooLarge());
        // Sixteen nines are typed and fourteen stay. A fifteenth would give 999.999.999.999.999,
        // above the largest amount of 922.337.203.685.477,58.
        QCOMPARE(d.cHargaJual1->value(), Money::fromRupiah(99999999999999));
        // Typing cannot bring the field beyond its range, as just shown, so the test puts it into
        // that state directly.
        d.cHargaJual1->showTooLarge();
        d.btnSimpanClick();
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Nilai terlalu besar: Minimal Belanja\r(paling besar 922.337.203.685.477,58)")});
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Error);
        // Focus goes back to the refused amount. The dialog's own focusWidget is asked, which also
        // works for a window that was not shown.
        QCOMPARE(d.focusWidget(), d.cHargaJual1);
        const std::optional<promo::PointsRule> rule = promo::pointsRule(env.db());
        QVERIFY(rule);
        QCOMPARE(rule->minimalBelanja, Money::fromRupiah(80000));
        QCOMPARE(changed.size(), 1);   // after every attempt, as after a failed save
    }

    void refusedPointsRuleKeepsTheEarlierRule()
    {
        TestEnv env;
        QVERIFY(promo::savePointsRule(env.dm(), Session(), {Money::fromRupiah(80000), Money::fromRupiah(200), 1}).ok());
        // The earlier rule is stored before the trigger is set, so the save in the window is the
        // first to be refused.
        refuseInsertsInto(env, QStringLiteral("G8_belanja_poin"));
        TfrmTambahMasterSupplier3 d;
        QSignalSpy changed(&d, &TfrmTambahMasterSupplier3::rulesChanged);
        d.btnSimpanClick();
        QVERIFY(env.messages.shown.first().text.startsWith(SaveFailure));
        const std::optional<promo::PointsRule> rule = promo::pointsRule(env.db());
        // Both amounts of the earlier rule are read back, so the failed save neither removed the
        // rule nor changed part of it.
        QVERIFY(rule);
        QCOMPARE(rule->minimalBelanja, Money::fromRupiah(80000));
        QCOMPARE(rule->nilaiPoint, Money::fromRupiah(200));
        QCOMPARE(changed.size(), 1);   // the points view reloads after a failure too
    }
};

// This main takes the place of QTEST_MAIN because boxesAreUsablyWide looks up its screens by name
// and skips its rows when they are not there.
QTEST_MAIN_TILL_SCREENS(TestSuppliers)
#include "tst_suppliers.moc"
