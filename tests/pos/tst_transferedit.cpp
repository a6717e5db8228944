// Editing a stored branch transfer from the transfer list, offscreen: it opens in the transfer
// kind of the cashier window, its save replaces the transfer (what the stored version moved
// taken back first) and leaves a sale under the same key alone; a transfer already sent is
// not opened, and one sent while it was open is not replaced. The list's delivery note in the
// preview, compared with its golden file.

#include "tests/pos/goldenfiles.h"
#include "tests/pos/salefixtures.h"

#include "pos/core/documentposting.h"
#include "pos/core/transfersave.h"
#include "pos/ui/frmdaftarmutasi.h"
#include "pos/ui/frmjual2.h"
#include "pos/ui/registerpos.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using namespace salefixtures;

namespace {

const QString Party = QStringLiteral("G1_mytoko");

salesave::Result saveTransfer(TDMInventory &dm, double soap, double shampoo)
{
    Sale t(dm, SalesKind::Transfer);
    t.add(QStringLiteral("BRG101"), soap).add(QStringLiteral("BRG102"), shampoo).pay(100000);
    return transfersave::saveTransfer(dm, cashier(), *t.doc);
}

qint64 storedTransfer(TDMInventory &dm)
{
    const salesave::Result saved = saveTransfer(dm, 3, 2);
    if (!saved.ok())
        qFatal("transfer not saved: %s", qPrintable(saved.save.message));
    return saved.save.id.toLongLong();
}

// Every stored row of a document's header and lines, as text.
QStringList documentRows(TDMInventory &dm, const QString &header, const QString &lines, qint64 id)
{
    QStringList out = fixtures::rowTexts(dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idpenjualan = ?").arg(header), {id}));
    out << fixtures::rowTexts(dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idJual = ? ORDER BY no_urut").arg(lines), {id}));
    return out;
}

void select(TfrmDaftarTransaksi &w, qint64 id)
{
    const int col = w.qryMaster->record().indexOf(QStringLiteral("idpenjualan"));
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        if (w.qryMaster->index(r, col).data().toLongLong() == id)
            w.grd1->setCurrentIndex(w.qryMaster->index(r, col));
}

} // namespace

class TestTransferEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private Q_SLOTS:
    void initTestCase() { registerPosWindows(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        setSwitches(env->dm(), {.directPosting = false});
        addGoods();
        env->dm().exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama, idpembeli_on) VALUES (1, 'C1', 'CABANG SATU', 9)"));
    }
    void cleanup()
    {
        openers::setModalRunner({});
        env.reset();
    }

    // The edited transfer moves exactly what a fresh transfer of the new version moves; the
    // sale stored under the same key keeps its rows.
    void editReplacesTheTransfer()
    {
        TDMInventory &dm = env->dm();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), 2).pay(100000);
        const salesave::Result soldSale = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY(soldSale.ok());
        const qint64 saleId = soldSale.save.id.toLongLong();
        const QMap<QString, double> before = movedState(dm, Party);
        const salesave::Result saved = saveTransfer(dm, 3, 2);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        const qint64 id = saved.save.id.toLongLong();
        QCOMPARE(id, saleId);
        const QStringList saleRows = documentRows(dm, QStringLiteral("G8_jual_1"), QStringLiteral("G8_jualdtl_1"), saleId);

        TfrmDaftarJual_Mutasi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, id);
        w.pm1Popup();
        QVERIFY(w.Edit->isVisible());
        QVERIFY(w.Edit->isEnabled());
        SalesKind opened = SalesKind::Sale;
        QString loaded;
        int lines = 0;
        openers::setModalRunner([&](QWidget *window) {
            auto *c = qobject_cast<TfrmJual2 *>(window);
            if (!c)
                return 0;
            c->show();
            opened = c->document().kind().kind;
            loaded = c->edtNoFaktur->text();
            lines = c->document().basket().filledLineCount();
            if (lines != 2 || c->document().basket().line(0).KdBarang != QStringLiteral("BRG101"))
                return 0;
            c->document().basket().setQuantity(0, 5);
            QTest::mouseClick(c->btnSimpan, Qt::LeftButton);
            return 0;
        });
        w.Edit->trigger();
        QCOMPARE(opened, SalesKind::Transfer);
        QCOMPARE(loaded, saved.nojual);
        QCOMPARE(lines, 2);
        // One transfer of that number, the new version, under a new key.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_m WHERE nojual = ?"), {saved.nojual}), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_m WHERE idpenjualan = ?"), {id}), 0);
        QCOMPARE(stored(QStringLiteral("SELECT totaljual2 FROM G8_jual_m")).toDouble(), 41000.0);
        QCOMPARE(stored(QStringLiteral("SELECT upload FROM G8_jual_m")).toInt(), 0);
        QCOMPARE(fixtures::rowTexts(dm.exec(QStringLiteral("SELECT kode_var, jumlahtotal FROM G8_jualdtl_m ORDER BY kode_var"))),
                 (QStringList{QStringLiteral("BRG101|5"), QStringLiteral("BRG102|2")}));
        QCOMPARE(w.currentKey(), stored(QStringLiteral("SELECT idpenjualan FROM G8_jual_m")).toLongLong());
        // The sale sharing the old key is as it was.
        QCOMPARE(documentRows(dm, QStringLiteral("G8_jual_1"), QStringLiteral("G8_jualdtl_1"), saleId), saleRows);
        const QMap<QString, double> edited = difference(movedState(dm, Party), before);

        const QMap<QString, double> beforeFresh = movedState(dm, Party);
        QVERIFY(saveTransfer(dm, 5, 2).ok());
        const QMap<QString, double> fresh = difference(movedState(dm, Party), beforeFresh);
        QVERIFY(!fresh.isEmpty());
        QCOMPARE(edited, fresh);
    }

    // A sent transfer is not opened: the list says why.
    void sentTransferIsNotOpened()
    {
        TDMInventory &dm = env->dm();
        const qint64 id = storedTransfer(dm);
        dm.exec(QStringLiteral("UPDATE G8_jual_m SET upload = ?"), {true});
        TfrmDaftarJual_Mutasi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, id);
        bool opened = false;
        openers::setModalRunner([&](QWidget *) {
            opened = true;
            return 0;
        });
        w.pm1Popup();
        QVERIFY(w.Edit->isEnabled());
        w.Edit->trigger();
        QVERIFY(!opened);
        QVERIFY(env->messages.texts().contains(transfersave::SentNotEditableText));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_m WHERE idpenjualan = ?"), {id}), 1);
    }

    // Sent (or posted) while it was open: its save is refused and the stored transfer stays.
    void storedVersionChangedWhileOpen_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << "upload" << transfersave::SentNotEditableText;
        QTest::newRow("posted") << "posted" << posting::AlreadyPosted;
    }
    void storedVersionChangedWhileOpen()
    {
        QFETCH(QString, column);
        QFETCH(QString, message);
        TDMInventory &dm = env->dm();
        const qint64 id = storedTransfer(dm);
        const QStringList rows = documentRows(dm, QStringLiteral("G8_jual_m"), QStringLiteral("G8_jualdtl_m"), id);
        const QMap<QString, double> state = movedState(dm, Party);
        Sale edit(dm, SalesKind::Transfer);
        QVERIFY(edit.doc->loadStored(int(id)));
        edit.doc->basket().setQuantity(0, 7);
        dm.exec(QStringLiteral("UPDATE G8_jual_m SET %1 = ?").arg(column), {true});
        const QStringList marked = documentRows(dm, QStringLiteral("G8_jual_m"), QStringLiteral("G8_jualdtl_m"), id);
        QVERIFY(marked != rows);
        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *edit.doc);
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, message);
        QCOMPARE(documentRows(dm, QStringLiteral("G8_jual_m"), QStringLiteral("G8_jualdtl_m"), id), marked);
        QCOMPARE(movedState(dm, Party), state);
    }

    // "Print Surat Jalan": number, date, the receiving store and the salesman above the lines;
    // a transfer without lines prints its header and signatures.
    void deliveryNote_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("golden");
        QTest::newRow("lines") << true << "surat-jalan.txt";
        QTest::newRow("no lines") << false << "surat-jalan-kosong.txt";
    }
    void deliveryNote()
    {
        QFETCH(bool, withLines);
        QFETCH(QString, golden);
        TDMInventory &dm = env->dm();
        const qint64 id = storedTransfer(dm);
        dm.exec(QStringLiteral("INSERT INTO G2_salesman (idsalesman, kode, nama) VALUES (41, 'S1', 'BUDI SANTOSO')"));
        dm.exec(QStringLiteral("UPDATE G8_jual_m SET idsalesman = 41"));
        if (!withLines)
            dm.exec(QStringLiteral("DELETE FROM G8_jualdtl_m"));
        TfrmDaftarJual_Mutasi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, id);
        QStringList pages;
        openers::setModalRunner([&](QWidget *window) {
            if (auto *preview = qobject_cast<TfrmPreview *>(window))
                for (int p = 0; p < preview->report().pageCount(); ++p)
                    pages << preview->report().pageText(p);
            return 0;
        });
        QVERIFY(w.s1->isEnabled());
        w.s1->trigger();
        QCOMPARE(pages.size(), 1);
        compareGolden(pages.first().toUtf8(), golden);
    }
};

QTEST_MAIN(TestTransferEdit)
#include "tst_transferedit.moc"
