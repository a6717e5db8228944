// The windows of received transfers, offscreen: the receipt reached from the transfer list's
// menu, its work grid (prices per piece, a repeated code, a negative quantity) and its save;
// the apply window's buttons; the delivery history's lines and its deletion with its question.

#include "tests/masters/onlinefixtures.h"
#include "tests/pos/salefixtures.h"

#include "pos/core/transferapply.h"
#include "pos/core/transferreceipt.h"
#include "pos/ui/frmdaftarmutasi.h"
#include "pos/ui/frmgridmutasizedizo.h"
#include "pos/ui/frmlapgridrekap2.h"
#include "pos/ui/frmstokg.h"
#include "pos/ui/frmterimamutasi.h"
#include "shell/core/helpers.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace salefixtures;

namespace {

const QString RemoteName = QStringLiteral("inv_transfer_windows");
const QString RemoteConnection = QStringLiteral("windows-remote");

// A missing item reads as an empty string, and so does a row outside the grid. A check against
// text therefore fails cleanly instead of crashing, but a check against an empty string cannot
// tell a blank cell from a missing one.
QString cell(const QTableWidget *t, int row, int column) { return t->item(row, column) ? t->item(row, column)->text() : QString(); }

// Writes through the item, so the grid reports a change just as after a user's edit. The item must
// already exist, as it is used without a check. The event loop then runs, so that work the window
// has queued is done before the caller looks at the result.
void type(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->item(row, column)->setText(text);
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

} // namespace

// Tests that write rows through `remote` need the server and start with REQUIRE_MARIADB; the
// others work on env->dm() alone and also run without it.
class TestTransferWindows : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestTransferWindows() : OnlineTest(RemoteName, RemoteConnection) {}

private Q_SLOTS:
    void initTestCase() { registerTransferList(); }
    // Qt Test calls this before each test function and again for each data row, so a test may
    // change settings, lines or messages only for itself.
    void init()
    {
        // The result is kept for the end of this method: the registration id is written only when
        // the online part has started.
        const bool online = startOnline();
        // The windows' default dates follow this clock. Rows dated 2024-03-06 fall in the period
        // they open with, while the February rows need a change of period first.
        env->clock.set(QDateTime(QDate(2024, 3, 6), QTime(14, 0, 0)));
        TDMInventory &dm = env->dm();
        // Inserted only when absent, so the warehouse is never there twice. The tests pick it by
        // id 2, and the apply window is expected to open with it chosen.
        if (!dm.exec(QStringLiteral("SELECT 1 FROM G6_gudang WHERE idgudang = 2")).next())
            dm.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang, defaultbeli, defaultjual) VALUES (2, 'TOKO', 0, 1)"));
        dm.MyOn = 9;
        // The same 12 stands in id_pendaftar of the server rows that the tests insert.
        if (online)
            WRITTEN(env->settings().write(keys::IdPendaftar, QStringLiteral("12")));
    }
    void cleanup()
    {
        // The runner set in receiptFromTheList() holds a reference to a local string of that test.
        // It must be gone before another window opens, or it would write to a dead variable.
        openers::setModalRunner({});
        stopOnline();
    }
    void cleanupTestCase() { dropOnline(); }

    // The list's menu opens the receipt window.
    void receiptFromTheList()
    {
        TfrmDaftarJual_Mutasi list;
        QString opened;
        // Stands in for the modal loop: it notes which window was asked for and returns at once,
        // so the click below does not wait for a user.
        openers::setModalRunner([&](QWidget *w) {
            opened = w->objectName();
            return 0;
        });
        // Checked first, so that a disabled entry fails here and not as an empty window name
        // below.
        QVERIFY(list.mniPenerimaanMutasi1->isEnabled());
        list.mniPenerimaanMutasi1->click();
        QCOMPARE(opened, QStringLiteral("frmTmbBrgKlrProduksi_G"));
    }

    // A transfer loaded from the server shows its prices per piece; the save stores the lines
    // and the number is then refused.
    void loadAndSave()
    {
        REQUIRE_MARIADB();
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi (no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, "
                                            "id_toko, id_toko_tujuan, id_pendaftar, no_urut) VALUES "
                                            "('M1', '2024-03-06 09:00:00', 100000, 120000, 7, 9, 12, 1)"));
        // The line holds 2 units of 4 pieces, so 8 pieces, and its prices are for the whole line.
        // Per piece the grid must show 100000 / 8 = 12.500 and 120000 / 8 = 15.000, the dot being
        // the thousands separator.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi_detail (no_mutasi, kode_produk, produk, satuan, harga_beli, "
                                            "harga_jual, qty_mutasi, qty_isi_mutasi, jumlah_produk_mutasi, qty_diterima, id_toko, "
                                            "id_toko_tujuan, id_mutasi, id_produk) VALUES ('M1', 'BRG101', 'Sabun Mandi', 'Dus', "
                                            "100000, 120000, 2, 4, 8, 0, 7, 9, 1, 501)"));
        TfrmTmbBrgKlrProduksi_G w;
        w.show();
        // The order matters: the first action fills the server list, and only then can the second
        // take a transfer from it into the number box and the work grid.
        w.Refresh->trigger();
        QCOMPARE(w.grdServer->rowCount(), 1);
        QCOMPARE(cell(w.grdServer, 0, 1), QStringLiteral("M1"));
        w.TampilkanDataMutasi->trigger();
        QCOMPARE(w.edtNota->text(), QStringLiteral("M1"));
        QCOMPARE(cell(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColQty), QStringLiteral("8"));
        QCOMPARE(cell(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColBeli), QStringLiteral("12.500"));
        QCOMPARE(cell(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColJual), QStringLiteral("15.000"));
        w.btnSimpan->click();
        QVERIFY(env->messages.texts().contains(transferreceipt::SavedText));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang WHERE notabeli = 'M1'")), 1);
        // The save also marks the transfer on the server: tgl_diterima was left out of the insert
        // and must be filled now.
        QVERIFY(!schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi")).isNull());
        // The number stays in its box: saving again at once is refused.
        w.TampilkanDataMutasi->trigger();
        w.btnSimpan->click();
        QVERIFY(env->messages.texts().contains(transferreceipt::NumberUsedText));
        // Counted without the number, so a line stored under any other number would show up as
        // well.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 1);
    }

    // Typed codes: a second scan of a code adds one; a negative quantity is refused with the
    // panel and "Simpan" off until a valid one; an empty first row is refused.
    void typedLines()
    {
        addGoods();
        TfrmTmbBrgKlrProduksi_G w;
        w.show();
        // Chosen before the first code is typed, because the box is locked as soon as the grid
        // holds a line.
        w.cbGudang->setCurrentIndex(w.cbGudang->findData(2));
        w.btnSimpan->click();
        QVERIFY(env->messages.texts().contains(transferreceipt::EmptyText));
        type(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColKode, QStringLiteral("BRG101"));
        QCOMPARE(w.lines().size(), 1);
        QCOMPARE(cell(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColNama), QStringLiteral("Sabun Mandi"));
        QCOMPARE(cell(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColStok), QStringLiteral("1.000"));
        QVERIFY(!w.cbGudang->isEnabled());
        // The code goes into the second row but is counted on the first line. A new line starts at
        // quantity 0, so the repeat makes it 0 + 1 = 1 and the number of lines stays 1.
        type(w.grid, 1, TfrmTmbBrgKlrProduksi_G::ColKode, QStringLiteral("BRG101"));
        QCOMPARE(w.lines().size(), 1);
        QCOMPARE(w.lines()[0].quantity, 1.0);
        type(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColQty, QStringLiteral("-1"));
        QVERIFY(w.pnlMerah->isVisibleTo(&w));
        QVERIFY(!w.btnSimpan->isEnabled());
        // The panel and the button are checked at once, but the message is waited for, as it may
        // only come from a later turn of the event loop. The line keeps its 1 throughout.
        QTRY_VERIFY(env->messages.texts().contains(transferreceipt::NegativeText));
        QCOMPARE(w.lines()[0].quantity, 1.0);
        // Zero counts as valid here: it is enough to hide the panel and give "Simpan" back.
        type(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColQty, QStringLiteral("0"));
        QVERIFY(!w.pnlMerah->isVisibleTo(&w));
        QVERIFY(w.btnSimpan->isEnabled());
        // Cancelling empties the lines, and with no line left the warehouse may be changed again.
        w.btnBatal->click();
        QCOMPARE(w.lines().size(), 0);
        QVERIFY(w.cbGudang->isEnabled());
    }

    // A typed quantity beyond what a quantity holds, or no number at all, keeps the one before
    // and says why; nothing of it reaches the stored lines.
    void typedQuantityOutsideTheType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Two refusals are told apart. Exponent notation and letters are no number at all,
        // whatever their value; plain digits are read as a number and then fail on range.
        // 100000000000 lies just above the largest accepted value, 99999999999,9999.
        QTest::newRow("1e20") << QStringLiteral("1e20") << notANumberRefusal(QStringLiteral("1e20"));
        QTest::newRow("1e308") << QStringLiteral("1e308") << notANumberRefusal(QStringLiteral("1e308"));
        QTest::newRow("25 digits") << QStringLiteral("1234567890123456789012345") << quantityRangeRefusal();
        QTest::newRow("past the largest") << QStringLiteral("100000000000") << quantityRangeRefusal();
        QTest::newRow("letters") << QStringLiteral("abc") << notANumberRefusal(QStringLiteral("abc"));
    }
    void typedQuantityOutsideTheType()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        addGoods();
        TfrmTmbBrgKlrProduksi_G w;
        w.show();
        w.cbGudang->setCurrentIndex(w.cbGudang->findData(2));
        type(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColKode, QStringLiteral("BRG101"));
        type(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColQty, typed);
        // Compares the whole list, so a second message for the same entry would fail the test too.
        QTRY_COMPARE(env->messages.texts(), QStringList{message});
        // The code was just typed, so the quantity before the refused entry is 0, and both the
        // line and its cell must return to it.
        QCOMPARE(w.lines()[0].quantity, 0.0);
        QCOMPARE(cell(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColQty), QStringLiteral("0"));
        // The largest quantity, typed with a decimal comma, is still taken. It also shows that the
        // refusal has left the cell usable.
        type(w.grid, 0, TfrmTmbBrgKlrProduksi_G::ColQty, QStringLiteral("99999999999,9999"));
        QCOMPARE(w.lines()[0].quantity, 99999999999.9999);
    }

    // The apply window: "Proses" enables only "Simpan Data Baru" while codes are new; then stock.
    void applyButtons()
    {
        TDMInventory &dm = env->dm();
        const QString sql = QStringLiteral("INSERT INTO G15_kirimbarang (notabeli, tglkirim, tglinput, jam, kodebarang, namabarang, "
                                           "nett, hargakg, totalharga) VALUES ('R1', '2024-03-06', '2024-03-06', '10:00:00', "
                                           "'BARU1', 'Kopi Bubuk', ?, 100, 125)");
        // Two receipt lines of one unknown code, 3 and 4. They make one row in the new list, since
        // a code is created once, but two rows in the list of known goods, and 3 + 4 = 7 in stock.
        dm.exec(sql, {3.0});
        dm.exec(sql, {4.0});
        Tfrmstok_G w;
        w.show();
        QCOMPARE(w.cbGudang->currentData().toInt(), 2);
        w.btnProses->click();
        QCOMPARE(w.grdBaru->rowCount(), 1);
        QVERIFY(w.btnSimpanBaru->isEnabled());
        QVERIFY(!w.btnSimpanStok->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("barang baru :: 1 barang baru lama :: 0"));
        // No second "Proses" is needed: saving the new code moves its lines to the other list and
        // turns the stock button on.
        w.btnSimpanBaru->click();
        QCOMPARE(w.grdLama->rowCount(), 2);
        QVERIFY(w.btnSimpanStok->isEnabled());
        // Applied lines leave the list, which keeps the same receipt from being added to stock
        // again from here.
        w.btnSimpanStok->click();
        QCOMPARE(w.grdLama->rowCount(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2")).toDouble(), 7.0);
        // With nothing found by the check, the button that would save the opening stock stays off
        // and the title counts 0.
        w.btnCekStokAwal->click();
        QVERIFY(!w.btnSaldoAwal->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral(" Jumlah :: 0"));
    }

    // "Simpan Data Baru" with a received name another item holds: the other code is made and
    // the user is told which code was not, by code and name; it stays in the new list.
    void applySkipsTakenName()
    {
        TDMInventory &dm = env->dm();
        // The clash is in the name only: LAMA1 already holds "Kopi Bubuk", while the code BARU1 is
        // free.
        dm.exec(QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES ('LAMA1', 'Kopi Bubuk')"));
        const QString sql = QStringLiteral("INSERT INTO G15_kirimbarang (notabeli, tglkirim, tglinput, jam, kodebarang, namabarang, "
                                           "nett, hargakg, totalharga) VALUES ('R1', '2024-03-06', '2024-03-06', '10:00:00', "
                                           "?, ?, 2, 100, 125)");
        dm.exec(sql, {QStringLiteral("BARU1"), QStringLiteral("Kopi Bubuk")});
        dm.exec(sql, {QStringLiteral("BARU2"), QStringLiteral("Teh Celup")});
        Tfrmstok_G w;
        w.show();
        w.btnProses->click();
        QCOMPARE(w.grdBaru->rowCount(), 2);
        w.btnSimpanBaru->click();
        // Both messages are expected from one click: the success text for BARU2 and the refusal
        // for BARU1. One refused code does not undo the other.
        const QStringList texts = env->messages.texts();
        QVERIFY(texts.contains(transferapply::SavedText));
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                             [](const QString &t) { return t.contains(QStringLiteral("BARU1 - Kopi Bubuk : Nama Barang sudah ada")); }),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE kode = 'BARU2'")), 1);
        QCOMPARE(w.grdBaru->rowCount(), 1);
        QCOMPARE(cell(w.grdBaru, 0, 2), QStringLiteral("BARU1"));
        // One code still new is enough to keep the stock save off, although BARU2 is an item by
        // now.
        QVERIFY(!w.btnSimpanStok->isEnabled());
    }

    // The list's server page: this store's transfers of the range, the sums per destination
    // (whole numbers), the lines, and a leap February from the period tree.
    void serverPage()
    {
        REQUIRE_MARIADB();
        schema::exec(remote, QStringLiteral("INSERT INTO tb_toko (id_toko, nama_toko) VALUES (9, 'CABANG SATU')"));
        // X1 is sent by store 8 and must be left out by the store, M2 is dated 29 February and
        // must be left out by the period. Only M1 remains for the first reading.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi (no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, "
                                            "id_toko, id_toko_tujuan, id_pendaftar, no_urut) VALUES "
                                            "('M1', '2024-03-06 09:00:00', 1234.6, 2000, 7, 9, 12, 1), "
                                            "('X1', '2024-03-06 09:00:00', 5, 5, 8, 9, 12, 1), "
                                            "('M2', '2024-02-29 09:00:00', 10, 20, 7, 9, 12, 1)"));
        // 2.5 units of 4 make 10 pieces. The half is there for the rounding check: the lines show
        // 2.5 as 3.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi_detail (no_mutasi, kode_produk, produk, satuan, harga_beli, harga_jual, "
                                            "qty_mutasi, qty_isi_mutasi, jumlah_produk_mutasi, qty_diterima, id_toko, id_toko_tujuan, "
                                            "id_mutasi, id_produk) VALUES ('M1', 'BRG101', 'Sabun', 'Dus', 1234.6, 2000, 2.5, 4, 10, 0, "
                                            "7, 9, 1, 0)"));
        // The first and last year of the period tree, hence the two top nodes expected below.
        env->dm().exec(QStringLiteral("UPDATE G1_X SET awaltahun = 2023, tahun = 2024"));
        TfrmDaftarJual_Mutasi list;
        list.show();
        // The page is found by its title, so the test does not depend on the order of tabs.
        // Greater than 0 rejects both a title not found (-1) and the first page.
        int page = -1;
        for (int i = 0; i < list.PageControl1->count(); ++i)
            if (list.PageControl1->tabText(i) == QStringLiteral("Riwayat Mutasi - Server Site"))
                page = i;
        QVERIFY(page > 0 && list.PageControl1->isTabEnabled(page));
        list.PageControl1->setCurrentIndex(page);
        // Looked up by object name among the list's descendants, so the page's window has to keep
        // both its name and its parent.
        auto *w = list.findChild<TfrmGridMutasiZedizo *>(QStringLiteral("frmGridMutasiZedizo"));
        QVERIFY(w);
        QCOMPARE(w->tv1->topLevelItemCount(), 2);
        w->mniE1->trigger();
        QCOMPARE(w->MDBGrid3->rowCount(), 1);
        QCOMPARE(cell(w->MDBGrid3, 0, 1), QStringLiteral("M1"));
        QCOMPARE(cell(w->MDBGrid3, 0, 3), QString());
        QCOMPARE(cell(w->MDBGrid1, 0, 0), QStringLiteral("CABANG SATU"));
        // The sum 1234.6 is rounded to 1235 and shown with a thousands dot.
        QCOMPARE(cell(w->MDBGrid1, 0, 1), QStringLiteral("1.235"));
        w->mniD1->trigger();
        QCOMPARE(cell(w->MDBGrid2, 0, 3), QStringLiteral("3"));
        // Children count from 0, so child 1 of the second year is February 2024. Here choosing a
        // period also reads the list again, unlike in the history window, where the tree only sets
        // the dates.
        w->tv1->setCurrentItem(w->tv1->topLevelItem(1)->child(1));
        QCOMPARE(w->dtpTanggal2->date(), QDate(2024, 2, 29));
        QCOMPARE(cell(w->MDBGrid3, 0, 1), QStringLiteral("M2"));
    }

    // The history lists the receipts and their lines; "Hapus" asks first.
    void historyDelete()
    {
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("INSERT INTO G15_kirimbarang (notabeli, tglkirim, tglinput, jam, truck, sopir, kodebarang, namabarang, "
                               "nett) VALUES ('R1', '2024-03-06', '2024-03-06', '10:00:00', 'B 1 A', 'Budi', 'K1', 'Kopi', 2)"));
        TfrmLapGridRekap2 w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Muatan Truck"));
        w.btnPreviewClick();
        QCOMPARE(w.grdNota->rowCount(), 1);
        QCOMPARE(cell(w.grdSopir, 0, 0), QStringLiteral("Budi"));
        w.DetailBarang->trigger();
        QCOMPARE(cell(w.grdDetail, 0, 1), QStringLiteral("Kopi"));
        // The answer is set before the action, as the question is asked and answered inside
        // trigger(). Answer 1 declines and leaves the receipt, answer 0 confirms.
        env->messages.answer(1);
        w.Hapus->trigger();
        QCOMPARE(env->messages.shown.last().text,
                 QStringLiteral("dan yakin ingin menghapus data R1\r\npenerimaan barang ??\r\nTekan Ya Untuk Melanjutkan"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 1);
        env->messages.answer(0);
        w.Hapus->trigger();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 0);
        // The grid must follow the deletion without another preview.
        QCOMPARE(w.grdNota->rowCount(), 0);
    }

    // The history's period tree sets the pickers (a leap February, a whole year) and reads
    // nothing; a title click reads the grid's list of the period in that column's order,
    // descending first, and the receipts' full list also after "No Muatan".
    void historyPeriodAndSorting()
    {
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("UPDATE G1_X SET awaltahun = 2023, tahun = 2024"));
        const QString sql = QStringLiteral("INSERT INTO G15_kirimbarang (notabeli, tglkirim, tglinput, jam, truck, sopir, kodebarang, "
                                           "namabarang, nett) VALUES (?, ?, ?, '10:00:00', ?, ?, 'K1', 'Kopi', ?)");
        // One day serves as both sending and input date, so a receipt falls in the same period by
        // either.
        const auto receipt = [&](const char *nota, const QDate &day, const char *truck, const char *driver, double quantity) {
            dm.exec(sql, {QString::fromLatin1(nota), day, day, QString::fromLatin1(truck), QString::fromLatin1(driver), quantity});
        };
        // The values are chosen so that orders differ: by number R1 comes before R2, by driver
        // Andi (R2) before Budi (R1). R3 lies in March and must not appear in any February list.
        receipt("R1", QDate(2024, 2, 10), "B 1 A", "Budi", 2);
        receipt("R2", QDate(2024, 2, 29), "B 2 B", "Andi", 5);
        receipt("R3", QDate(2024, 3, 6), "B 3 C", "Citra", 1);
        TfrmLapGridRekap2 w;
        w.show();
        QCOMPARE(w.tv1->topLevelItemCount(), 2);
        QVERIFY(w.tv1->topLevelItem(1)->font(0).bold());
        QCOMPARE(w.tv1->topLevelItem(1)->childCount(), 12);
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 3, 6));

        w.tv1->setCurrentItem(w.tv1->topLevelItem(0));
        QCOMPARE(w.dtpTanggal1->date(), QDate(2023, 1, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2023, 12, 31));
        w.tv1->setCurrentItem(w.tv1->topLevelItem(1)->child(1));
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2024, 2, 29));
        // Still empty after two choices in the tree: only the preview button or a title click
        // reads.
        QCOMPARE(w.grdNota->rowCount(), 0);
        w.btnPreview->click();
        // Gives the whole column from top to bottom, so one comparison covers both the order and
        // the number of rows.
        const auto column = [](const QTableWidget *t, int c) {
            QStringList out;
            for (int r = 0; r < t->rowCount(); ++r)
                out << cell(t, r, c);
            return out;
        };
        QCOMPARE(column(w.grdNota, 0), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));

        // Emits the header's signal directly, without a mouse position. The signal alone does not
        // move the sort arrow, so the indicator check below proves that the window sets it itself.
        const auto clickTitle = [](QTableWidget *t, int c) { emit t->horizontalHeader()->sectionClicked(c); };
        clickTitle(w.grdNota, 0);
        QCOMPARE(column(w.grdNota, 0), (QStringList{QStringLiteral("R2"), QStringLiteral("R1")}));
        QCOMPARE(w.grdNota->horizontalHeader()->sortIndicatorSection(), 0);
        clickTitle(w.grdNota, 0);
        QCOMPARE(column(w.grdNota, 0), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
        // Andi's 5 comes before Budi's 2. Descending by name would give the opposite order, so the
        // clicked column really decides. Each grid starts with descending on its own first click.
        clickTitle(w.grdSopir, 1);
        QCOMPARE(column(w.grdSopir, 0), (QStringList{QStringLiteral("Andi"), QStringLiteral("Budi")}));
        clickTitle(w.grdTruck, 0);
        QCOMPARE(column(w.grdTruck, 0), (QStringList{QStringLiteral("B 2 B"), QStringLiteral("B 1 A")}));

        // After the sort above, row 1 is Budi, so the receipts are narrowed to R1 alone.
        w.grdSopir->selectRow(1);
        w.NoMuatanSopir->trigger();
        QCOMPARE(column(w.grdNota, 0), QStringList{QStringLiteral("R1")});
        // The title click drops that narrowing: both February receipts are back, by driver in
        // descending order.
        clickTitle(w.grdNota, 4);
        QCOMPARE(column(w.grdNota, 4), (QStringList{QStringLiteral("Budi"), QStringLiteral("Andi")}));
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(TestTransferWindows)
#include "tst_transferwindows.moc"
