// The cashier's pay-and-save through its widgets: a sale paid at the till or in the payment
// dialog is stored with its lines and stock and a new sale follows; a refused payment stores
// nothing; cancelling and deleting lines keep what was abandoned; the colour chooser opened
// from the till recolours it and hands back its blank rows.

#include "tests/pos/kasirwindow.h"
#include "tests/support/asnobody.h"
#include "tests/support/readonlyfile.h"

#include "pos/core/salesave.h"
#include "pos/ui/frmmember.h"
#include "shell/core/settings.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionButton>

using kasir::Column;
using kasir::Till;
using fixtures::child;
using posfixtures::rp;

namespace {

const QString SavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");
const QString VoidedText = QStringLiteral("Data berhasil dibatalkan\rTekan Enter untuk melanjutkan transaksi berikutnya");

TDMInventory &dm() { return *TDMInventory::instance(); }
QVariant value(const QString &sql, const QVariantList &params = {}) { return fixtures::value(sql, params); }
int count(const QString &sql, const QVariantList &params = {}) { return fixtures::count(sql, params); }
int counter() { return value(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(); }

using kasir::saleWarehouse;

double stockOf(int idbarang)
{
    return value(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = ? AND idbarang = ?"), {saleWarehouse(), idbarang})
        .toDouble();
}

// The shop posts sales at once, keeps 100 of every item and takes one debit card.
void stocked(TestEnv &env)
{
    kasir::stocked(env);
    env.dm().exec(QStringLiteral("DELETE FROM G6_kartubank"));
    env.dm().exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES ('01', 'BCA DEBIT')"));
}

// A till with one soap (5000) and two shampoos (8000 each) in its basket.
struct TwoItems : Till {
    TwoItems() : Till(3, stocked)
    {
        type(0, Column::KdBarang, QStringLiteral("BRG001"));
        type(1, Column::KdBarang, QStringLiteral("2*BRG002"));
        number = w().edtNoFaktur->text();
    }
    QString number;
};

// The modal windows the till opens are played by `act` on the window of class T.
template<class T>
void playModal(const std::function<void(T &)> &act)
{
    openers::setModalRunner([act](QWidget *w) {
        auto *dialog = qobject_cast<T *>(w);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("%s not active", w->metaObject()->className());
        act(*dialog);
        dialog->reject();
        return dialog->result();
    });
}

} // namespace

class TestFrmJual2Save : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { openers::setModalRunner({}); }

    // Paid in cash at the till: header, lines and stock stored, then a new sale.
    void cashSaleStoredAndNewSaleStarts()
    {
        TwoItems t;
        QCOMPARE(t.w().edtTotal->value(), rp(21000));
        const int before = counter();
        t.w().edtBayar->setValue(rp(50000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);

        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QSqlQuery h = dm().exec(QStringLiteral("SELECT idpenjualan, jenisjual, totaljual, uangbayar, lunas, idgudang "
                                               "FROM G8_jual_1 WHERE nojual = ?"),
                                {t.number});
        QVERIFY(h.next());
        QCOMPARE(h.value(1).toString(), QStringLiteral("Tunai"));
        QCOMPARE(Money::fromVariant(h.value(2)), rp(21000));
        QCOMPARE(Money::fromVariant(h.value(3)), rp(50000));
        QVERIFY(h.value(4).toBool());
        QCOMPARE(h.value(5).toInt(), saleWarehouse());
        QSqlQuery l = dm().exec(QStringLiteral("SELECT kode_var, jml FROM G8_jualdtl_1 WHERE idJual = ? ORDER BY no_urut"),
                                {h.value(0)});
        QStringList lines;
        while (l.next())
            lines << l.value(0).toString() + QLatin1Char(' ') + QString::number(l.value(1).toDouble());
        QCOMPARE(lines, (QStringList{QStringLiteral("BRG001 1"), QStringLiteral("BRG002 2")}));
        QCOMPARE(stockOf(t.items.sabun), 99.0);
        QCOMPARE(stockOf(t.items.sampo), 98.0);
        QCOMPARE(counter(), before + 1);

        // The next sale: an empty basket under the next number.
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(t.basket().rowCount(), 3);
        QCOMPARE(t.w().edtTotal->value(), Money());
        QCOMPARE(t.w().edtBayar->value(), Money());
        QVERIFY(t.w().edtNoFaktur->text() != t.number);
        QCOMPARE(t.focusName(), QStringLiteral("GridJual"));
    }

    // A tax of a percent is the whole rupiah its box shows, and the sale stores what the boxes
    // show: 11,25 % of 21.000 is 2.362 (2.362,5 to the even rupiah), the grand total 23.362,
    // the amount due 23.400 with savings of 38.
    void taxStoredAsShown()
    {
        TwoItems t;
        t.w().edtPpnPct->setFigureValue(11.25);
        t.w().edtBayar->setValue(rp(30000));
        const struct {
            const char *column;
            TSadrimoCurrencyEdit *box;
            const char *shown;
        } boxes[] = {
            {"ppnrp", t.w().edtPpnRp, "2.362"},
            {"totaljual2", t.w().edtGrandTotal, "23.362"},
            {"simpanan_belanja", t.w().edtsos1, "38"},
        };
        for (const auto &b : boxes)
            QVERIFY2(b.box->text() == QLatin1String(b.shown), qPrintable(b.box->text()));
        QCOMPARE(t.w().edtsos->text(), QStringLiteral("23.400"));
        const QList<Money> held{t.w().edtPpnRp->value(), t.w().edtGrandTotal->value(), t.w().edtsos1->value()};
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        for (qsizetype i = 0; i < held.size(); ++i) {
            const Money stored = Money::fromVariant(value(QStringLiteral("SELECT %1 FROM G8_jual_1 WHERE nojual = ?")
                                                              .arg(QLatin1String(boxes[i].column)),
                                                          {t.number}));
            QVERIFY2(stored == held.at(i) && stored.toDisplay(0) == QLatin1String(boxes[i].shown), boxes[i].column);
        }
    }

    // A credit sale: the down payment and the debt, not paid in full.
    void creditSale()
    {
        TwoItems t;
        t.w().cbbJenisJual->setCurrentIndex(t.w().cbbJenisJual->findText(QStringLiteral("Kredit")));
        QVERIFY(t.w().dtpTempo->isVisibleTo(&t.w()));
        t.w().edtBayar->setValue(rp(5000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);

        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QSqlQuery h = dm().exec(QStringLiteral("SELECT jenisjual, uangmuka, sisa, lunas FROM G8_jual_1 WHERE nojual = ?"),
                                {t.number});
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("Kredit"));
        QCOMPARE(Money::fromVariant(h.value(1)), rp(5000));
        QCOMPARE(Money::fromVariant(h.value(2)), rp(16000));
        QVERIFY(!h.value(3).toBool());
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(t.w().cbbJenisJual->currentText(), QStringLiteral("Tunai"));
    }

    // Enter in the paid field: an unpaid cash sale is paid the amount due; a paid amount that
    // does not suit the sale type is refused and keeps the focus, one that does leads on to
    // the save button.
    void enterInThePaidField_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString btn = QStringLiteral("btnSimpan");
        const QString paidField = QStringLiteral("edtBayar");
        QTest::newRow("cash, nothing typed") << QStringLiteral("Tunai") << qint64(0) << qint64(21000) << QString() << btn;
        QTest::newRow("cash, too little")
            << QStringLiteral("Tunai") << qint64(20000) << qint64(20000)
            << QStringLiteral("Jenis penjualan adalah Tunai\rJumlah uang pembayaran lebih kecil dari Total Harga") << paidField;
        QTest::newRow("credit, all paid")
            << QStringLiteral("Kredit") << qint64(21000) << qint64(21000)
            << QStringLiteral("Jenis penjualan adalah Kredit\rJumlah uang pembayaran lebih besar dari Total Harga") << paidField;
        QTest::newRow("credit, a rupiah less") << QStringLiteral("Kredit") << qint64(20999) << qint64(20999) << QString() << btn;
    }
    void enterInThePaidField()
    {
        QFETCH(QString, type);
        QFETCH(qint64, typed);
        QFETCH(qint64, paid);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TwoItems t;
        t.w().cbbJenisJual->setCurrentIndex(t.w().cbbJenisJual->findText(type));
        t.w().edtBayar->setValue(rp(typed));
        t.w().edtBayar->setFocus();
        t.key(Qt::Key_Return);
        QCOMPARE(t.w().edtBayar->value(), rp(paid));
        QCOMPARE(t.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(t.env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(t.focusName(), focus);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
    }

    // Enter in the paid field leads to "SIMPAN", which shows that it has the focus, and Enter
    // there saves the sale as a click would.
    void enterOnTheSaveButtonSaves()
    {
        TwoItems t;
        t.w().edtBayar->setFocus();
        t.key(Qt::Key_Return);
        QCOMPARE(t.focusName(), QStringLiteral("btnSimpan"));
        QStyleOptionButton option;
        option.initFrom(t.w().btnSimpan);
        QVERIFY(option.state & QStyle::State_HasFocus);
        QVERIFY(option.state & QStyle::State_KeyboardFocusChange);

        t.key(Qt::Key_Return);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(Money::fromVariant(value(QStringLiteral("SELECT totaljual FROM G8_jual_1 WHERE nojual = ?"), {t.number})),
                 rp(21000));
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(t.focusName(), QStringLiteral("GridJual"));
    }

    // A stored sale opened again is saved over its stored version under its own number, and
    // the window closes without asking.
    void editedSaleReplacesTheStoredOne()
    {
        TwoItems t;
        t.w().edtBayar->setValue(rp(21000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        const int id = value(QStringLiteral("SELECT idpenjualan FROM G8_jual_1 WHERE nojual = ?"), {t.number}).toInt();
        QVERIFY(id > 0);
        const int before = counter();
        t.env.messages.clear();

        t.w().setProperty("SaleMode", 1);
        t.w().document().setStored(id, t.number);
        t.type(0, Column::KdBarang, QStringLiteral("3*BRG001"));
        t.w().edtBayar->setValue(rp(15000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);

        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QVERIFY(!t.w().isVisible());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 1);
        QCOMPARE(Money::fromVariant(value(QStringLiteral("SELECT totaljual FROM G8_jual_1 WHERE nojual = ?"), {t.number})),
                 rp(15000));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 1);
        QCOMPARE(counter(), before);
        // The stored version's stock came back before the new one was taken.
        QCOMPARE(stockOf(t.items.sabun), 97.0);
        QCOMPARE(stockOf(t.items.sampo), 100.0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
    }

    // What the save refuses: the notice, the focus on the field, nothing stored, the sale kept.
    void refusedSaveStoresNothing_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<qint64>("discount");
        QTest::newRow("cash short") << true << qint64(20000) << QStringLiteral("Uang Pembayaran belum benar")
                                    << QStringLiteral("edtBayar") << qint64(0);
        QTest::newRow("empty basket") << false << qint64(0) << QStringLiteral("Belum ada transaksi")
                                      << QStringLiteral("edtTotal") << qint64(0);
        // The grand total 23.750 paid, not its "Total Bayar" of 23.800.
        QTest::newRow("rounding to savings not paid")
            << true << qint64(23750) << QStringLiteral("Jenis penjualan adalah Tunai\rJumlah uang pembayaran lebih kecil dari Total Harga")
            << QStringLiteral("edtBayar") << qint64(1250);
    }
    void refusedSaveStoresNothing()
    {
        QFETCH(bool, withItems);
        QFETCH(qint64, paid);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(qint64, discount);
        Till t(3, stocked);
        if (withItems)
            t.type(0, Column::KdBarang, QStringLiteral("5*BRG001"));
        t.w().EdtDisctRp->setValue(rp(discount));
        const int filled = t.basket().filledLineCount();
        const QString number = t.w().edtNoFaktur->text();
        const int before = counter();
        t.w().edtBayar->setValue(rp(paid));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);

        QCOMPARE(t.env.messages.texts(), QStringList{message});
        QCOMPARE(t.focusName(), focus);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 0);
        QCOMPARE(stockOf(t.items.sabun), 100.0);
        QCOMPARE(counter(), before);
        QCOMPARE(t.basket().filledLineCount(), filled);
        QCOMPARE(t.w().edtNoFaktur->text(), number);
    }

    // F3 opens the payment dialog on the open sale; its save stores the sale paid by card
    // and the till starts anew.
    void paymentDialogSaves()
    {
        TwoItems t;
        QString means;
        bool opened = false;
        playModal<TfrmMember>([&](TfrmMember &d) {
            opened = true;
            QCOMPARE(d.windowTitle(), QStringLiteral("SISTEM PEMBAYARAN"));
            QCOMPARE(child<TSadrimoCurrencyEdit>(&d, QStringLiteral("cGrandTotal"))->value(), rp(21000));
            means = d.paymentMeans();
            QTest::mouseClick(child<QPushButton>(&d, QStringLiteral("btnSimpan")), Qt::LeftButton);
        });
        t.key(Qt::Key_F3);
        QVERIFY(opened);
        QCOMPARE(means, QStringLiteral("BCA DEBIT"));
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QSqlQuery h = dm().exec(QStringLiteral("SELECT nonkas, alatbayar, totaljual2 FROM G8_jual_1 WHERE nojual = ?"),
                                {t.number});
        QVERIFY(h.next());
        QCOMPARE(Money::fromVariant(h.value(0)), Money::fromVariant(h.value(2)));
        QCOMPARE(h.value(1).toString(), QStringLiteral("BCA DEBIT"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 2);
        QCOMPARE(t.basket().filledLineCount(), 0);
        QVERIFY(t.w().edtNoFaktur->text() != t.number);
    }

    // The number on the till was stored by another workstation meanwhile: the save is refused
    // and nothing of this sale is stored; the till shows the next number.
    void takenNumberShowsTheNext_data()
    {
        QTest::addColumn<bool>("throughDialog");
        QTest::newRow("at the till") << false;
        QTest::newRow("payment dialog") << true;
    }
    void takenNumberShowsTheNext()
    {
        QFETCH(bool, throughDialog);
        TwoItems t;
        dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual) VALUES (?, '2024-03-04')"), {t.number});
        if (throughDialog) {
            playModal<TfrmMember>([&](TfrmMember &d) {
                QTest::mouseClick(child<QPushButton>(&d, QStringLiteral("btnSimpan")), Qt::LeftButton);
            });
            t.key(Qt::Key_F3);
        } else {
            t.w().edtBayar->setValue(rp(50000));
            QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        }
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Nomor Nota sudah pernah dipakai")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 0);
        QCOMPARE(stockOf(t.items.sampo), 100.0);
        QCOMPARE(t.basket().filledLineCount(), 2);
        QVERIFY(!t.w().edtNoFaktur->text().isEmpty());
        QVERIFY(t.w().edtNoFaktur->text() != t.number);
        QCOMPARE(t.w().edtNoFaktur->text(), t.w().document().header().nojual);
    }

    // A payment the dialog refuses stores nothing and leaves the sale on the till.
    void paymentDialogRefusalStoresNothing()
    {
        TwoItems t;
        playModal<TfrmMember>([&](TfrmMember &d) {
            child<TSadrimoCurrencyEdit>(&d, QStringLiteral("edtBayar1"))->setFocus();
            child<TSadrimoCurrencyEdit>(&d, QStringLiteral("edtBayar1"))->setValue(rp(21000));
            child<TSadrimoCurrencyEdit>(&d, QStringLiteral("cUangByr"))->setValue(rp(10000));
            QTest::mouseClick(child<QPushButton>(&d, QStringLiteral("btnSimpan")), Qt::LeftButton);
        });
        QTest::mouseClick(t.w().Button1, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Bayar Cash\rlebih kecil dari Jumlah Cash")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QCOMPARE(stockOf(t.items.sampo), 100.0);
        QCOMPARE(t.basket().filledLineCount(), 2);
        QCOMPARE(t.w().edtNoFaktur->text(), t.number);
    }

    // A receipt printer that fails after the commit is reported and a reprint offered (here
    // escaped); the sale stays stored and the next one starts.
    void failingPrinterKeepsTheSale()
    {
        TwoItems t;
        QStringList printed;
        TfrmJual2::setReceiptPrinter([&](const salesave::Result &sale) {
            printed << sale.nojual;
            return kasir::failedPrint(QStringLiteral("printer mati"));
        });
        t.w().chkCetak->setChecked(true);
        t.w().edtBayar->setValue(rp(21000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        TfrmJual2::setReceiptPrinter({});

        QCOMPARE(printed, QStringList{t.number});
        QCOMPARE(t.env.messages.shown.size(), 3);
        QVERIFY(t.env.messages.texts().first().contains(QStringLiteral("printer mati")));
        QCOMPARE(t.env.messages.texts().at(1), QStringLiteral("Yakin Ingin Print Ulang"));
        QCOMPARE(t.env.printer.jobs.size(), 0);
        QCOMPARE(t.env.messages.texts().last(), SavedText);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ?"), {t.number}), 1);
        QCOMPARE(t.basket().filledLineCount(), 0);
    }

    // A deleted line is kept under the sale's number; cancelling the rest adds the remaining
    // line under the same header, moves the counter and starts a new sale.
    void cancelAfterLineDeleteRecordsTheVoid()
    {
        TwoItems t;
        const int before = counter();
        t.grid()->setFocus();
        t.grid()->goTo(1, Column::KdBarang);
        t.env.messages.answer(0);
        t.key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.w().edtTotal->value(), rp(5000));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b WHERE nojual = ?"), {t.number}), 1);
        QCOMPARE(value(QStringLiteral("SELECT kode_var FROM G8_jualdtl_b")).toString(), QStringLiteral("BRG002"));
        QCOMPARE(counter(), before);
        // The one message was the question before the delete.
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Yakin Ingin Menghapus Data")});
        t.env.messages.clear();

        t.key(Qt::Key_F9);
        QCOMPARE(t.env.messages.texts(), QStringList{VoidedText});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b WHERE nojual = ?"), {t.number}), 1);
        QSqlQuery l = dm().exec(QStringLiteral("SELECT kode_var FROM G8_jualdtl_b ORDER BY kode_var"));
        QStringList codes;
        while (l.next())
            codes << l.value(0).toString();
        QCOMPARE(codes, (QStringList{QStringLiteral("BRG001"), QStringLiteral("BRG002")}));
        QCOMPARE(counter(), before + 1);
        // Nothing of a sale was stored and the stock did not move.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QCOMPARE(stockOf(t.items.sabun), 100.0);
        QCOMPARE(t.basket().filledLineCount(), 0);
        QVERIFY(t.w().edtNoFaktur->text() != t.number);
    }

    // "Diskon %" 500 makes the grand total negative: F9 is refused with the save's reason, the
    // sale stays as it was (no record, no new number), and closing the till stays open too.
    // Once the discount is mended, F9 records the sale.
    void voidRefusedForTheSaveFigures()
    {
        TwoItems t;
        const int before = counter();
        t.w().edtPct->setFocus();
        t.w().edtPct->selectAll();
        QTest::keyClicks(t.w().edtPct, QStringLiteral("500"));
        QTest::keyClick(t.w().edtPct, Qt::Key_Tab);
        t.settle();
        QVERIFY(t.w().edtGrandTotal->value() < Money());
        t.env.messages.clear();
        t.key(Qt::Key_F9);
        QCOMPARE(t.env.messages.texts(), QStringList{salesave::NegativeTotal});
        QCOMPARE(t.basket().filledLineCount(), 2);
        QCOMPARE(t.w().edtNoFaktur->text(), t.number);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(counter(), before);
        t.env.messages.clear();
        t.env.messages.answer(QStringLiteral("Ya"));
        t.w().close();
        QVERIFY(t.w().isVisible());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);

        t.w().edtPct->setFocus();
        t.w().edtPct->selectAll();
        QTest::keyClicks(t.w().edtPct, QStringLiteral("0"));
        QTest::keyClick(t.w().edtPct, Qt::Key_Tab);
        t.settle();
        t.env.messages.clear();
        t.key(Qt::Key_F9);
        QCOMPARE(t.env.messages.texts(), QStringList{VoidedText});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b WHERE nojual = ? AND totaljual2 > 0"), {t.number}), 1);
        QCOMPARE(t.basket().filledLineCount(), 0);
    }

    // Closing with "Ya" keeps the open sale as voided; an empty till records nothing.
    void closingKeepsTheOpenSale_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<int>("headers");
        QTest::newRow("open sale") << true << 1;
        QTest::newRow("empty") << false << 0;
    }
    void closingKeepsTheOpenSale()
    {
        QFETCH(bool, withItems);
        QFETCH(int, headers);
        Till t(3, stocked);
        if (withItems)
            t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.env.messages.answer(QStringLiteral("Ya"));
        t.w().close();
        QVERIFY(!t.w().isVisible());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), headers);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), headers);
    }

    // "Warna Display Kasir": the chooser gets the till's rows, recolours the open till at
    // once and hands the rows back on closing.
    void colourChooserRecoloursTheTill()
    {
        Till t(3, stocked);
        const QColor before = t.w().PanelDisplay->palette().color(QPalette::Window);
        int shownRows = -1;
        bool fromCashier = false;
        QColor during;
        playModal<Tfrmwarna>([&](Tfrmwarna &chooser) {
            fromCashier = chooser.WarnaFromCashier;
            shownRows = chooser.rxGrid1->value();
            QTest::mouseClick(chooser.swatch(3), Qt::LeftButton);
            during = t.w().PanelDisplay->palette().color(QPalette::Window);
            chooser.rxGrid1->setValue(6);
        });
        t.w().mniWarna->trigger();
        QVERIFY(fromCashier);
        QCOMPARE(shownRows, 3);
        const QColor stored = Settings().color(keys::PanelKasir1, QColor());
        QVERIFY(stored.isValid());
        QVERIFY(stored != before);
        QCOMPARE(during, stored);
        QCOMPARE(t.w().property("BlankRowCount").toInt(), 6);
        QCOMPARE(Settings().integer(keys::Style), 6);
        t.key(Qt::Key_F9);
        QCOMPARE(t.basket().rowCount(), 6);
    }

    // A row count the settings file cannot take is told once, and the till goes on with the
    // count the file holds.
    void refusedRowCountIsTold()
    {
        if (asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        Till t(3, stocked);
        const QString path = Settings().file().path();
        const ReadOnlyFile readOnly(path, ReadOnlyFile::Part::File);
        QVERIFY(readOnly.isSet());
        int shownAfter = -1;
        playModal<Tfrmwarna>([&](Tfrmwarna &chooser) {
            chooser.rxGrid1->setValue(6);
            shownAfter = chooser.rxGrid1->value();
        });
        t.w().mniWarna->trigger();
        QCOMPARE(t.env.messages.texts(),
                 QStringList{QStringLiteral("Jumlah baris grid tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.")
                                 .arg(path)});
        QCOMPARE(shownAfter, 3);
        QCOMPARE(t.w().property("BlankRowCount").toInt(), 3);
        QCOMPARE(Settings().integer(keys::Style), 3);

        // Handed a count the file will not take, the till tells it and goes on with the
        // count the file holds, not the one it was handed.
        t.env.messages.clear();
        QVERIFY(t.w().setProperty("BlankRowCount", 6));
        QCOMPARE(t.env.messages.texts(),
                 QStringList{QStringLiteral("Jumlah baris grid tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.")
                                 .arg(path)});
        QCOMPARE(t.w().property("BlankRowCount").toInt(), 3);
        t.key(Qt::Key_F9);
        QCOMPARE(t.basket().rowCount(), 3);
    }
};

QTEST_MAIN(TestFrmJual2Save)
#include "tst_frmjual2_save.moc"
