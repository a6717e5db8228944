// The windows that work on the online server while the user waits: the receipt's server list
// and its save, the delivery history's delete, the three operations of the online product
// transfer and the category upload. Against a server that hangs, one that is stopped and one whose connections were
// dropped (a restart), each keeps its event loop running and repainting while it waits, tells
// of a failure in one message with its reason and writes nothing, and works at the first try
// once the server answers again.

#include "tests/masters/onlinefixtures.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/serverproxy.h"

#include "masters/core/categoryupload.h"
#include "masters/ui/frmcarikat.h"
#include "pos/core/deliveryhistory.h"
#include "pos/core/transferlist.h"
#include "pos/core/transferreceipt.h"
#include "pos/ui/frmdaftarmutasi.h"
#include "pos/ui/frmlapgridrekap2.h"
#include "pos/ui/frmterimamutasi.h"
#include "shell/core/appcontext.h"
#include "shell/core/windowregistry.h"
#include "stock/ui/frmgroupingstokgrosir.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace fixtures;

namespace {

const QString RemoteName = QStringLiteral("inv_online_windows");
const QString RemoteConnection = QStringLiteral("online-windows-remote");
const QDate Day(2024, 3, 6);
constexpr int ThisStore = 9;   // the receiving store's online id (myon)

// How the window's own thread fared while an action ran: how often a timer of its event loop
// fired while the relay held a connection of the program unanswered (the program waiting for a
// server that hangs), and how often the window painted. A window that waits for the server on
// its own thread runs no event meanwhile: at most the one tick that comes after its wait, before
// the relay has seen the client give up.
class LoopWatch : public QObject {
public:
    LoopWatch(QWidget *window, const ServerProxy &proxy) : m_window(window), m_proxy(proxy)
    {
        window->installEventFilter(this);
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_proxy.heldUnanswered() > 0)
                ++ticksWhileWaiting;
            m_window->update();
        });
    }
    void run(const std::function<void()> &action)
    {
        ticksWhileWaiting = 0;
        paints = 0;
        m_timer.start();
        action();
        m_timer.stop();
    }
    int ticksWhileWaiting = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *m_window;
    const ServerProxy &m_proxy;
    QTimer m_timer;
};

// Ticks of the watch while the program waited that show its event loop ran through the wait.
constexpr int TicksOfALiveLoop = 3;

// One window's online action: made ready while the server answers, run, and whether its
// work is done (on both sides).
struct Scene {
    std::unique_ptr<QWidget> window;
    std::function<void()> act;
    std::function<bool()> done;
    // The window asks before it reaches the server.
    bool asksFirst = false;
};

} // namespace

class TestOnlineWindows : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestOnlineWindows() : OnlineTest(RemoteName, RemoteConnection) {}

private:
    qint64 m_transfer = 0;

    bool received()
    {
        return !schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi WHERE id_mutasi = ?"), {m_transfer})
                    .isNull();
    }
    int remoteCount(const QString &table) { return schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    int receiptLines() { return count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang WHERE notabeli = 'M1'")); }
    bool shows(const QString &text) const { return env->messages.texts().contains(text); }

    Scene receiptList()
    {
        auto *w = new TfrmTmbBrgKlrProduksi_G;
        w->show();
        return {std::unique_ptr<QWidget>(w), [w] { w->Refresh->trigger(); }, [w] { return w->grdServer->rowCount() == 1; }};
    }

    Scene receiptSave()
    {
        auto *w = new TfrmTmbBrgKlrProduksi_G;
        w->show();
        w->Refresh->trigger();
        w->TampilkanDataMutasi->trigger();
        [&] { QCOMPARE(w->lines().size(), 1); }();
        return {std::unique_ptr<QWidget>(w), [w] { w->btnSimpan->click(); },
                [this] { return shows(transferreceipt::SavedText) && received() && receiptLines() == 1; }};
    }

    Scene historyDelete()
    {
        TDMInventory &dm = env->dm();
        transferreceipt::Receipt r;
        r.number = QStringLiteral("M1");
        r.warehouse = 2;
        r.lines = transferreceipt::loadLines(remote, r.number);
        r.transfer = m_transfer;
        const SaveResult saved = transferreceipt::save(dm, dm.ZConnection1, r);
        [&] { QVERIFY2(saved.ok(), qPrintable(saved.message)); }();
        auto *w = new TfrmLapGridRekap2;
        w->show();
        w->btnPreviewClick();
        return {std::unique_ptr<QWidget>(w),
                [this, w] {
                    env->messages.answer(0);
                    w->Hapus->trigger();
                },
                [this] { return receiptLines() == 0 && !received(); }, true};
    }

    Scene productTransfer(const QString &operation)
    {
        auto *w = new TfrmGroupingStokGrosir;
        w->show();
        w->mniRefresh->trigger();
        QAction *a = operation == QLatin1String("items") ? w->mniTransferData
                     : operation == QLatin1String("ids") ? w->mniSinkronisasi
                                                        : w->mniTransferHarga;
        std::function<bool()> done;
        if (operation == QLatin1String("items")) {
            done = [this] { return remoteCount(QStringLiteral("tb_produk")) == 2; };
        } else if (operation == QLatin1String("ids")) {
            schema::exec(remote, QStringLiteral("INSERT INTO tb_produk (kode_produk, produk, id_toko) VALUES "
                                                "('BRG001', 'Sabun Mandi', 7), ('BRG002', 'Kopi Bubuk', 7)"));
            done = [] { return count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE id_online <> 0")) == 2; };
        } else {
            env->dm().exec(QStringLiteral("UPDATE G5_barang SET id_online = idbarang + 100"));
            done = [this] { return remoteCount(QStringLiteral("tb_produk_harga")) == 3; };
        }
        const QString success = operation == QLatin1String("ids") ? QStringLiteral("Data Berhasil Disimpan Lihat (ID_Online<>0)")
                                                                  : QStringLiteral("Data Berhasil Disimpan");
        return {std::unique_ptr<QWidget>(w),
                [this, a] {
                    // Answered only when the question comes: a server out of reach is told before it.
                    env->messages.answer(0);
                    a->trigger();
                },
                [this, done, success] { return done() && !env->messages.shown.isEmpty() && env->messages.shown.last().text == success; }};
    }

    Scene categoryUpload()
    {
        addCategory(QStringLiteral("Roti"), QStringLiteral("RT"));
        auto *w = new TfrmCariKat;
        w->show();
        return {std::unique_ptr<QWidget>(w),
                [this, w] {
                    env->messages.answer(0);
                    w->TransferOnline->trigger();
                },
                [this] {
                    return remoteCount(category::CategoryUpload::remoteTable()) == count(QStringLiteral("SELECT COUNT(*) FROM G5_kategori"))
                           && env->messages.shown.size() == 1;
                }};
    }

    Scene scene(const QString &window)
    {
        if (window == QLatin1String("receipt list"))
            return receiptList();
        if (window == QLatin1String("receipt save"))
            return receiptSave();
        if (window == QLatin1String("history delete"))
            return historyDelete();
        if (window == QLatin1String("category upload"))
            return categoryUpload();
        return productTransfer(window.section(QLatin1Char(' '), 1));
    }

private Q_SLOTS:
    void init()
    {
        if (!startOnline())
            return;
        env->clock.set(QDateTime(Day, QTime(14, 0, 0)));
        TDMInventory &dm = env->dm();
        if (!dm.exec(QStringLiteral("SELECT 1 FROM G6_gudang WHERE idgudang = 2")).next())
            dm.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang, defaultbeli, defaultjual) VALUES (2, 'TOKO', 0, 1)"));
        dm.MyOn = ThisStore;
        WRITTEN(env->settings().write(keys::IdPendaftar, QStringLiteral("12")));
        windows::setContext(AppContext{&dm, operatorSession(5), QString()});
        addItem(QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}});
        addItem(QStringLiteral("BRG002"), QStringLiteral("Kopi Bubuk"), {{3000, 10}});
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi (no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, "
                                            "id_toko, id_toko_tujuan, id_pendaftar, no_urut) VALUES "
                                            "('M1', '2024-03-06 09:00:00', 100000, 120000, 7, ?, 12, 1)"),
                     {ThisStore});
        m_transfer = schema::scalar(remote, QStringLiteral("SELECT MAX(id_mutasi) FROM tb_mutasi")).toLongLong();
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi_detail (no_mutasi, kode_produk, produk, satuan, harga_beli, "
                                            "harga_jual, qty_mutasi, qty_isi_mutasi, jumlah_produk_mutasi, qty_diterima, id_toko, "
                                            "id_toko_tujuan, id_mutasi, id_produk) VALUES ('M1', 'BRG101', 'Sabun Mandi', 'Dus', "
                                            "100000, 120000, 2, 4, 8, 0, 7, ?, 1, 501)"),
                     {ThisStore});
    }
    void cleanup()
    {
        windows::setContext(AppContext{});
        stopOnline();
    }
    void cleanupTestCase() { dropOnline(); }

    void troubledServer_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("trouble");
        const char *windows[] = {"receipt list",   "receipt save", "history delete", "transfer items",
                                 "transfer ids",   "transfer tiers", "category upload"};
        // hangs: the server takes the connection and never answers; stopped: it closes each
        // one at once; restarted: it dropped the connections an earlier window had open.
        for (const char *window : windows)
            for (const char *trouble : {"hangs", "stopped", "restarted"})
                QTest::addRow("%s, server %s", window, trouble) << QString::fromLatin1(window) << QString::fromLatin1(trouble);
    }
    void troubledServer()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, window);
        QFETCH(QString, trouble);
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        WRITTEN(env->settings().write(keys::OnlineTimeout, 1));
        Scene s = scene(window);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!s.done());
        LoopWatch watch(s.window.get(), proxy);
        const auto act = [&] {
            env->messages.clear();
            watch.run(s.act);
        };

        if (trouble == QLatin1String("restarted")) {
            // A window before left the connection open.
            QVERIFY(env->dm().ZConnection1.open());
            proxy.cut();
        } else {
            proxy.setSilent(trouble == QLatin1String("hangs"));
            proxy.setDown(trouble == QLatin1String("stopped"));
            proxy.cut();
            act();
            if (trouble == QLatin1String("hangs")) {
                QVERIFY2(watch.ticksWhileWaiting >= TicksOfALiveLoop, qPrintable(QString::number(watch.ticksWhileWaiting)));
                QVERIFY(watch.paints > 0);
            }
            // One message, with the reason; nothing written on either side.
            QCOMPARE(env->messages.shown.size(), s.asksFirst ? 2 : 1);
            const QString told = env->messages.shown.last().text;
            QVERIFY2(told.contains(QStringLiteral("Unable to connect")), qPrintable(told));
            QVERIFY(!s.done());
            proxy.setSilent(false);
            proxy.setDown(false);
            proxy.cut();
        }
        // The server answers again: the first try works.
        act();
        QVERIFY2(s.done(), qPrintable(env->messages.texts().join(QLatin1Char('|'))));
    }

    // The transfer list's "Reconect" probes the server without a word: its window keeps
    // repainting while the server hangs, nothing is told when the server is out of reach, and
    // the probe answers at the first try once the server does (also after a restart dropped
    // a connection left open).
    void reconnectProbesSilently_data()
    {
        QTest::addColumn<QString>("trouble");
        for (const char *trouble : {"hangs", "stopped", "restarted"})
            QTest::newRow(trouble) << QString::fromLatin1(trouble);
    }
    void reconnectProbesSilently()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, trouble);
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        WRITTEN(env->settings().write(keys::OnlineTimeout, 1));
        const OnlineConnection &online = env->dm().ZConnection1;
        if (trouble == QLatin1String("restarted"))
            QVERIFY(env->dm().ZConnection1.open());
        proxy.setSilent(trouble == QLatin1String("hangs"));
        proxy.setDown(trouble == QLatin1String("stopped"));
        proxy.cut();
        TfrmDaftarJual_Mutasi w;
        w.show();
        LoopWatch watch(&w, proxy);
        env->messages.clear();
        watch.run([&] { w.R2->trigger(); });
        if (trouble == QLatin1String("hangs")) {
            QVERIFY2(watch.ticksWhileWaiting >= TicksOfALiveLoop, qPrintable(QString::number(watch.ticksWhileWaiting)));
            QVERIFY(watch.paints > 0);
        }
        QVERIFY2(env->messages.shown.isEmpty(), qPrintable(env->messages.texts().join(QLatin1Char('|'))));
        const QString failed = transferlist::probe(online);
        QVERIFY2(failed.isEmpty() == (trouble == QLatin1String("restarted")), qPrintable(failed));

        proxy.setSilent(false);
        proxy.setDown(false);
        proxy.cut();
        QCOMPARE(transferlist::probe(online), QString());
    }
};

QTEST_MAIN(TestOnlineWindows)
#include "tst_onlinewindows.moc"
