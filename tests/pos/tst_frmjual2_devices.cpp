// The cashier window's devices and till tools through its widgets: the pole display at the
// moments of a sale (only while it is switched on), its buttons, the drawer kick, a broken
// port that never stops a sale, the paid field checked when it is left, a reprint offered
// after a failed receipt print, the receipt of a sale paid through the payment dialog, the
// internet lamp, the logo, the receipt files, and the held sales orders taken over and sold once.

#include "tests/pos/goldenfiles.h"
#include "tests/pos/kasirwindow.h"
#include "tests/pos/salefixtures.h"

#include "pos/core/heldsales.h"
#include "pos/core/tilldevices.h"
#include "pos/ui/frmcaripaket.h"
#include "pos/ui/frmmember.h"
#include "pos/ui/registerpos.h"
#include "masters/ui/frmambilfoto.h"
#include "shell/core/rawprint.h"
#include "shell/core/saletexts.h"
#include "shell/core/seams.h"
#include "shell/core/textprint.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using kasir::Column;
using kasir::Till;
using fixtures::child;
using posfixtures::rp;

namespace {

const QString Port = QStringLiteral("COM5");
const QString SavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");

// The stocked shop with its pole display on COM5 and a member customer.
void poleShop(TestEnv &env)
{
    kasir::stocked(env);
    env.setSetting(QStringLiteral("Setting"), QStringLiteral("COMDISPLAY"), QStringLiteral("5"));
    env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status) VALUES ('M01', 'Bu Sari', 0)"));
}

// The pole shop whose till prints its receipts in layout 0 without drawer and cutter codes,
// with three payment means and a wallet of 40.600 for its member.
void splitShop(TestEnv &env)
{
    poleShop(env);
    env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("0"));
    env.setSetting(QStringLiteral("Setting"), QStringLiteral("drawer1"), QStringLiteral("9"));
    env.setSetting(QStringLiteral("Setting"), QStringLiteral("cutter"), QStringLiteral("0"));
    env.dm().exec(QStringLiteral("DELETE FROM G6_kartubank"));
    env.dm().exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES ('01', 'BCA DEBIT'), "
                                 "('SLD', 'saldo'), ('TRF', 'TRANSFER BANK')"));
    env.dm().exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) "
                                 "SELECT idpembeli, 40600, 0, 40600 FROM G4_pembeli_1 WHERE kode = 'M01'"));
}

// What the cashier does in the payment dialog, in this order.
struct DialogPayment {
    QString member;                  // member code typed ("": none)
    QString means;                   // payment means search ("": the first means listed)
    bool wallet = false;             // "DOMPET MEMBER"
    std::optional<qint64> nonCash;   // typed into the non-cash field; the cash part follows
    qint64 extraSavings = 0;
    qint64 handedOver = 0;           // "BAYAR CASH"
    bool save = true;                // "SIMPAN PENJUALAN"; false: the dialog is left with Esc
};

template<class T>
void playModal(const std::function<int(T &)> &act)
{
    openers::setModalRunner([act](QWidget *w) {
        auto *dialog = qobject_cast<T *>(w);
        return dialog ? act(*dialog) : int(QDialog::Rejected);
    });
}

struct PoleTill : Till {
    explicit PoleTill(bool poleOn = true, const std::function<void(TestEnv &)> &shop = poleShop) : Till(3, shop)
    {
        if (poleOn)
            w().chk3->click();
    }
    // What went to the pole display's port, one entry per message.
    QList<QByteArray> pole() const
    {
        QList<QByteArray> out;
        for (const RecordingSerialPorts::Sent &s : env.serial.sent)
            if (s.port == Port)
                out << s.bytes;
        return out;
    }
    int sales() { return fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jual_1")); }
    // F3, and in the payment dialog what `d` says.
    void payThroughDialog(const DialogPayment &d)
    {
        playModal<TfrmMember>([d](TfrmMember &m) {
            if (!d.member.isEmpty())
                child<TSadrimoEdit>(&m, QStringLiteral("edtCari"))->setText(d.member);
            if (!d.means.isEmpty())
                child<TSadrimoEdit>(&m, QStringLiteral("edtCari2"))->setText(d.means);
            if (d.wallet)
                child<QPushButton>(&m, QStringLiteral("btn2"))->click();
            if (d.nonCash)
                child<TSadrimoCurrencyEdit>(&m, QStringLiteral("cNonTunai"))->setValue(rp(*d.nonCash));
            child<TSadrimoCurrencyEdit>(&m, QStringLiteral("cSimpanan2"))->setValue(rp(d.extraSavings));
            child<TSadrimoCurrencyEdit>(&m, QStringLiteral("cUangByr"))->setValue(rp(d.handedOver));
            if (d.save)
                child<QPushButton>(&m, QStringLiteral("btnSimpan"))->click();
            return int(QDialog::Rejected);
        });
        key(Qt::Key_F3);
    }
    // The numpad's plus into the paid field, the amount, Enter.
    void pay(qint64 rupiah)
    {
        key(Qt::Key_Plus, Qt::KeypadModifier);
        w().edtBayar->setValue(rp(rupiah));
        key(Qt::Key_Return);
    }
};

QByteArray bytes(std::initializer_list<char> b) { return QByteArray(b.begin(), int(b.size())); }

// A printer that refuses its first job and hands every later one to `inner`.
class FailsOnce final : public RawPrinter {
public:
    explicit FailsOnce(RawPrinter &inner) : m_inner(inner) {}
    QString defaultPrinter() override { return m_inner.defaultPrinter(); }
    std::unique_ptr<RawPrintJob> open(const QString &queue, const QString &jobName, QString *error) override
    {
        if (m_refused)
            return m_inner.open(queue, jobName, error);
        m_refused = true;
        if (error)
            *error = QStringLiteral("Printer tidak siap");
        return nullptr;
    }

private:
    RawPrinter &m_inner;
    bool m_refused = false;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<DialogPayment>)

class TestFrmJual2Devices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        openers::setModalRunner({});
        TfrmJual2::setReceiptPrinter({});
    }

    // --- The pole display ------------------------------------------------------------------------

    // A sale from the first item to the thanks: every moment on the display while it is on,
    // nothing at all while it is off.
    void poleFollowsTheSale_data() { salefixtures::yesNoRows("poleOn", "pole on", "pole off"); }
    void poleFollowsTheSale()
    {
        QFETCH(bool, poleOn);
        PoleTill t(poleOn);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        const QString price = t.w().lblDisplay->text();
        t.pay(50000);
        QCOMPARE(t.focusName(), QStringLiteral("btnSimpan"));
        const QString due = t.w().lblUang->text();
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(t.sales(), 1);
        if (!poleOn) {
            QCOMPARE(t.env.serial.sent.size(), 0);
            return;
        }
        const QList<QByteArray> sent = t.pole();
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent.at(0), QByteArray());   // the port opened by ticking
        QCOMPARE(sent.at(1), QByteArray("Sabun Mandi         ") + price.rightJustified(20).toLatin1());
        QCOMPARE(sent.at(2), tilldevices::labelLine(QStringLiteral("TOTAL"), due) + QByteArray("BELANJA             "));
        QCOMPARE(sent.at(3), tilldevices::labelLine(QStringLiteral("Bayar"), saletexts::currency(rp(50000)))
                                 + tilldevices::labelLine(QStringLiteral("Kembali"), saletexts::currency(rp(45000))));
        QCOMPARE(sent.at(4), bytes({27, 64}) + QByteArray("    TERIMA KASIH     ATAS KUNJUNGANNYA  "));
        for (const QByteArray &line : sent.mid(1, 3))
            QCOMPARE(line.size(), 40);
    }

    void cancelThanks()
    {
        PoleTill t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.key(Qt::Key_F9);
        QCOMPARE(t.pole().last(), bytes({27, 64}) + QByteArray("    TERIMA KASIH     ATAS KUNJUNGANNYA  "));
    }

    // Ticking and unticking both open the display's port again; nothing else is sent.
    void tickingReopensThePort()
    {
        PoleTill t;
        t.w().chk3->click();
        QVERIFY(!t.w().chk3->isChecked());
        QCOMPARE(t.pole(), (QList<QByteArray>{QByteArray(), QByteArray()}));
    }

    void poleButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("TES PD") << QStringLiteral("btnTesPD") << bytes({31, 0});
        QTest::newRow("CLEAR PD") << QStringLiteral("btnClearPD") << bytes({12, 11});
        QTest::newRow("reset") << QStringLiteral("btnResetPD") << bytes({27, 64, 27, 81, 65});
    }
    void poleButtons()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, expected);
        PoleTill t;
        child<QPushButton>(t.window.get(), button)->click();
        QCOMPARE(t.pole().last(), expected);
        QCOMPARE(t.pole().size(), 2);
    }

    // A display that cannot be opened is reported with the application's title each time,
    // and the sale is stored all the same.
    void brokenDisplayNeverStopsTheSale()
    {
        PoleTill t(false);
        t.env.serial.broken << Port;
        t.w().chk3->click();
        QCOMPARE(t.env.messages.shown.size(), 1);
        QCOMPARE(t.env.messages.shown.first().caption, seams::applicationTitle());
        QVERIFY(t.env.messages.shown.first().text.contains(Port));
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.pay(10000);
        t.env.messages.clear();
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.sales(), 1);
        QVERIFY(t.env.messages.texts().contains(SavedText));
        bool reported = false;
        for (const QString &text : t.env.messages.texts())
            reported = reported || text.startsWith(QStringLiteral("Data sudah disimpan, layar pelanggan gagal dihubungi !"));
        QVERIFY(reported);
        QCOMPARE(t.env.serial.sent.size(), 0);
    }

    // --- The drawer ---------------------------------------------------------------------------------

    // F11 sends the one byte 7 to COM22, whatever the receipt's drawer code says.
    void f11KicksTheDrawer()
    {
        registerPosWindows();
        PoleTill t(false);
        t.env.setSetting(QStringLiteral("Setting"), QStringLiteral("drawer1"), QStringLiteral("3"));
        t.grid()->setFocus();
        t.key(Qt::Key_F11);
        QCOMPARE(t.env.serial.sent.size(), 1);
        QCOMPARE(t.env.serial.sent.first().port, QStringLiteral("COM22"));
        QCOMPARE(t.env.serial.sent.first().bytes, bytes({7}));
        QCOMPARE(t.env.messages.texts(), QStringList());

        t.env.serial.broken << QStringLiteral("COM22");
        t.key(Qt::Key_F11);
        QCOMPARE(t.env.messages.shown.size(), 1);
        QCOMPARE(t.env.messages.shown.first().caption, seams::applicationTitle());
    }

    // --- The paid field ----------------------------------------------------------------------------

    // Leaving the paid field by key or mouse checks it as Enter does, with the same message.
    void paidFieldCheckedOnLeaving_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("cash short") << QStringLiteral("Tunai") << qint64(1000)
                                    << QStringLiteral("Jenis penjualan adalah Tunai\rJumlah uang pembayaran lebih kecil dari Total Harga");
        QTest::newRow("cash enough") << QStringLiteral("Tunai") << qint64(5000) << QString();
        QTest::newRow("credit paid in full") << QStringLiteral("Kredit") << qint64(5000)
                                             << QStringLiteral("Jenis penjualan adalah Kredit\rJumlah uang pembayaran lebih besar dari Total Harga");
        QTest::newRow("credit part paid") << QStringLiteral("Kredit") << qint64(1000) << QString();
    }
    void paidFieldCheckedOnLeaving()
    {
        QFETCH(QString, type);
        QFETCH(qint64, paid);
        QFETCH(QString, message);
        PoleTill t(false);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.w().cbbJenisJual->setCurrentText(type);
        t.w().edtBayar->setFocus();
        t.w().edtBayar->setValue(rp(paid));
        t.env.messages.clear();
        t.w().edtDiscount->setFocus(Qt::TabFocusReason);
        t.settle();
        QCOMPARE(t.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(t.focusName(), message.isEmpty() ? QStringLiteral("edtDiscount") : QStringLiteral("edtBayar"));
        QCOMPARE(t.sales(), 0);
    }

    // --- The receipt ----------------------------------------------------------------------------------

    // A receipt that fails at the printer leaves the sale stored and offers to print it again
    // from the stored sale; the cashier may decline. One that failed before the printer was
    // asked (its print file could not be made) would fail again: no reprint is offered.
    void reprintOfferedAfterAFailedPrint_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<int>("answer");
        QTest::newRow("reprint") << true << 0;
        QTest::newRow("declined") << true << 1;
        QTest::newRow("printer not reached") << false << -1;
    }
    void reprintOfferedAfterAFailedPrint()
    {
        QFETCH(bool, reached);
        QFETCH(int, answer);
        PoleTill t(false);
        TfrmJual2::setReceiptPrinter(
            [reached](const salesave::Result &) { return kasir::failedPrint(QStringLiteral("Printer tidak siap"), reached); });
        t.w().chkCetak->setChecked(true);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.pay(10000);
        t.env.messages.clear();
        if (answer >= 0)
            t.env.messages.answer(answer);
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.sales(), 1);
        QStringList texts = t.env.messages.texts();
        QVERIFY(texts.first().startsWith(QStringLiteral("Data sudah disimpan, nota gagal dicetak !")));
        QCOMPARE(texts.last(), SavedText);
        if (!reached) {
            QCOMPARE(texts.size(), 2);
            QCOMPARE(t.env.messages.unanswered, 0);
            return;
        }
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(1), QStringLiteral("Yakin Ingin Print Ulang"));
        QCOMPARE(t.env.printer.jobs.size(), answer == 0 ? 1 : 0);
    }

    // The receipt printed right after a sale of 50.000 paid through the payment dialog tells
    // the payment as the dialog split it: the means' part, the cash part, the cash handed
    // over and its change, each when above 0, and the plain "Bayar"/"Kembali" only when no
    // cash was handed over there; extra savings join "Simpanan". A sale paid in the till's
    // own paid field, also after the dialog was left, prints the plain cash receipt (with the
    // dialog's extra savings, which the paid field leaves).
    void receiptOfTheDialogSplit_data()
    {
        QTest::addColumn<std::optional<DialogPayment>>("dialog");
        QTest::addColumn<qint64>("paidInTill");   // 0: the dialog's save stores the sale
        QTest::addColumn<QString>("golden");
        QTest::newRow("card and cash") << std::optional(DialogPayment{{}, {}, false, 30000, 0, 25000}) << qint64(0)
                                       << QStringLiteral("split-card-cash.txt");
        QTest::newRow("wallet and cash") << std::optional(DialogPayment{QStringLiteral("M01"), {}, true, {}, 0, 20000})
                                         << qint64(0) << QStringLiteral("split-wallet-cash.txt");
        QTest::newRow("transfer, cash handed over exactly")
            << std::optional(DialogPayment{{}, QStringLiteral("TRF"), false, 35000, 0, 15000}) << qint64(0)
            << QStringLiteral("split-transfer-cash.txt");
        QTest::newRow("only card") << std::optional(DialogPayment{}) << qint64(0) << QStringLiteral("split-card.txt");
        QTest::newRow("only cash") << std::optional(DialogPayment{{}, {}, false, 0, 0, 60000}) << qint64(0)
                                   << QStringLiteral("split-cash.txt");
        QTest::newRow("card and cash, extra savings")
            << std::optional(DialogPayment{{}, {}, false, 30000, 1000, 25000}) << qint64(0)
            << QStringLiteral("split-card-cash-savings.txt");
        QTest::newRow("no dialog") << std::optional<DialogPayment>() << qint64(60000) << QStringLiteral("split-none.txt");
        QTest::newRow("dialog left, paid in the till")
            << std::optional(DialogPayment{{}, {}, false, 30000, 0, 25000, false}) << qint64(60000)
            << QStringLiteral("split-none.txt");
        // The paid field undoes the split but not the extra savings typed in the dialog.
        QTest::newRow("dialog left with extra savings, paid in the till")
            << std::optional(DialogPayment{{}, {}, false, 30000, 1000, 25000, false}) << qint64(60000)
            << QStringLiteral("split-none-savings.txt");
    }
    void receiptOfTheDialogSplit()
    {
        QFETCH(std::optional<DialogPayment>, dialog);
        QFETCH(qint64, paidInTill);
        QFETCH(QString, golden);
        registerPosWindows();
        PoleTill t(false, splitShop);
        t.w().chkCetak->setChecked(true);
        t.type(0, Column::KdBarang, QStringLiteral("10*BRG001"));
        if (dialog)
            t.payThroughDialog(*dialog);
        if (paidInTill != 0) {
            QCOMPARE(t.sales(), 0);
            t.pay(paidInTill);
            QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        }
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(t.sales(), 1);
        QCOMPARE(t.env.printer.jobs.size(), 1);
        compareGolden(t.env.printer.jobs.at(0).bytes(), golden);
        // The next sale starts without the split.
        QVERIFY(t.w().document().paymentSplit() == receipt::PaymentSplit());
    }

    // A receipt that failed at the printer and is printed again on the cashier's "Yes" is the
    // receipt the dialog's split gave, not the stored sale's.
    void dialogSplitPrintedAgain()
    {
        registerPosWindows();
        PoleTill t(false, splitShop);
        FailsOnce printer(t.env.printer);
        seams::setRawPrinter(&printer);
        t.w().chkCetak->setChecked(true);
        t.type(0, Column::KdBarang, QStringLiteral("10*BRG001"));
        t.env.messages.answer(0);
        t.payThroughDialog(DialogPayment{{}, {}, false, 30000, 0, 25000});
        seams::setRawPrinter(&t.env.printer);
        const QStringList texts = t.env.messages.texts();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Data sudah disimpan, nota gagal dicetak !")));
        QCOMPARE(texts.mid(1), (QStringList{QStringLiteral("Yakin Ingin Print Ulang"), SavedText}));
        QCOMPARE(t.env.printer.jobs.size(), 1);
        compareGolden(t.env.printer.jobs.at(0).bytes(), QStringLiteral("split-card-cash.txt"));
    }

    // --- Tools ----------------------------------------------------------------------------------------

    void internetLamp_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("online") << true << QStringLiteral("Connect") << QColor(0x00, 0xff, 0x00);
        QTest::newRow("offline") << false << QStringLiteral("DisConnect") << QColor(Qt::red);
    }
    void internetLamp()
    {
        QFETCH(bool, online);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        PoleTill t(false);
        t.env.onlineState.online = online;
        t.w().tmr1Timer();
        QCOMPARE(t.w().lbl34->text(), caption);
        QCOMPARE(t.w().shp1->palette().color(QPalette::Window), colour);
    }

    // "Display Tampil" shows and hides the display panel and says which it does.
    void displayShownOrHidden()
    {
        PoleTill t(false);
        QCheckBox *chk1 = child<QCheckBox>(t.window.get(), QStringLiteral("chk1"));
        QVERIFY(chk1->isChecked());
        QVERIFY(t.w().PanelDisplay->isVisible());
        chk1->click();
        QVERIFY(!t.w().PanelDisplay->isVisible());
        QCOMPARE(chk1->text(), QStringLiteral("Display Tidak Tampil"));
        chk1->click();
        QVERIFY(t.w().PanelDisplay->isVisible());
        QCOMPARE(chk1->text(), QStringLiteral("Display Tampil"));
    }

    void refreshPrintNota_data() { salefixtures::yesNoRows("filesThere", "files there", "no files"); }
    void refreshPrintNota()
    {
        QFETCH(bool, filesThere);
        PoleTill t(false);
        const QDir folder(PrintFolder());
        if (filesThere)
            for (const QString &name : {QStringLiteral("Print.txt"), QStringLiteral("print.bat")}) {
                QFile f(folder.filePath(name));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("x");
            }
        QTest::mouseClick(t.w().btnRefreshPrintNota, Qt::LeftButton);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Print.txt"))));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("print.bat"))));
        QCOMPARE(t.env.messages.shown.size(), 1);
        QCOMPARE(t.env.messages.shown.first().text, QStringLiteral("Berhasil Dihapus"));
        QCOMPARE(t.env.messages.shown.first().caption, QStringLiteral("Informasi"));
    }

    // "Ganti Logo": the picture taken is framed and stored as the logo the till shows.
    void changeLogo()
    {
        PoleTill t(false);
        playModal<TfrmAmbilFoto>([](TfrmAmbilFoto &camera) {
            QImage square(60, 60, QImage::Format_RGB32);
            square.fill(Qt::blue);
            camera.setPicture(square);
            return int(QDialog::Accepted);
        });
        auto *pm1 = t.window->findChild<QMenu *>(QStringLiteral("pm1"));
        QVERIFY(pm1);
        pm1->actions().first()->trigger();
        const QImage stored(t.env.dm().AppFolder + QStringLiteral("logo2.jpg"));
        QCOMPARE(stored.size(), QSize(180, 213));
        QVERIFY(!t.w().img12->pixmap().isNull());
    }

    // --- Held sales orders -------------------------------------------------------------------------

    // Held from the till, taken over into a later sale with its customer and sale type, sold
    // once: the order is gone with the sale. Cancelling the list changes nothing.
    void heldOrderTakenOverAndSold()
    {
        registerPosWindows();
        PoleTill t(false);
        const int member = fixtures::value(QStringLiteral("SELECT idpembeli FROM G4_pembeli_1 WHERE kode = 'M01'")).toInt();
        t.type(0, Column::KdBarang, QStringLiteral("2*BRG001"));
        t.w().dblkcbbPelanggan->setCurrentIndex(t.w().dblkcbbPelanggan->findData(member));
        t.w().dblkcbbPelangganClick();
        t.w().cbbJenisJual->setCurrentText(QStringLiteral("Kredit"));

        playModal<TfrmCariPaket>([](TfrmCariPaket &list) {
            list.edtKode->setText(QStringLiteral("Meja 1"));
            list.btnSimpan->click();
            return int(QDialog::Rejected);
        });
        t.key(Qt::Key_F8);
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Data berhasil disimpan")});
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jualp")), 1);
        QCOMPARE(t.basket().filledLineCount(), 1);   // the basket stays

        t.key(Qt::Key_F9);   // a new sale of the walk-in customer
        QCOMPARE(t.basket().filledLineCount(), 0);
        const int takenBefore = fixtures::count(QStringLiteral("SELECT count(*) FROM NtPiutangGen"));
        playModal<TfrmCariPaket>([](TfrmCariPaket &) { return int(QDialog::Rejected); });
        t.w().mniPending->trigger();
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM NtPiutangGen")), takenBefore);

        playModal<TfrmCariPaket>([](TfrmCariPaket &list) {
            list.GridBarang1->setCurrentCell(0, 0);
            return int(QDialog::Accepted);
        });
        t.w().mniPending->trigger();
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.basket().line(0).Jml, 2.0);
        QCOMPARE(t.w().document().header().idpembeli, member);
        QCOMPARE(t.w().dblkcbbPelanggan->currentData().toInt(), member);
        QCOMPARE(t.w().cbbJenisJual->currentText(), QStringLiteral("Kredit"));
        QVERIFY(t.w().heldOrderId() != 0);

        t.env.messages.clear();
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(t.sales(), 1);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jualp")), 0);
        QCOMPARE(t.w().heldOrderId(), 0);
    }
};

QTEST_MAIN(TestFrmJual2Devices)
#include "tst_frmjual2_devices.moc"
