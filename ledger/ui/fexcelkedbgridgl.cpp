/*
 * Builds the Accounting window and opens the other ledger windows from it. One table of entries
 * describes the header buttons and the menu tree; the constructor turns each row into a button, a
 * submenu or an action, and a click goes by name through run to openEntry, which creates the
 * window by class name, applies the row's steps and runs it modally. A second table describes the
 * tab pages, whose windows are created only when their page is first selected and then stay docked
 * there. Both tables and the widgets are tied together by object names, so a name must be spelled
 * the same wherever it is used.
 */
#include "ledger/ui/fexcelkedbgridgl.h"

#include "shell/ui/dateedits.h"
#include "shell/ui/tabpages.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace openers;
using Entry = TFExcelKeDBGridGL::Entry;

// Serves both as the object name of the header frame and as the parent of the button rows; the
// constructor tells buttons from menu items by it.
const QString Header = QStringLiteral("pnlHeader");

Step addMode() { return property(QStringLiteral("Mode"), QStringLiteral("Tambah")); }

// The ledger setting of the forms that also write the cash book.
QList<Step> ledgerModes(const QString &postingMode)
{
    // A null postingMode leaves the PostingMode step out, which the admin cash journals use; an
    // empty but non-null string would still set it. When present, it is put first and so precedes
    // BalanceMode and GlSuffix.
    QList<Step> s{property(QStringLiteral("BalanceMode"), QStringLiteral("MYGL")),
                  property(QStringLiteral("GlSuffix"), QStringLiteral("_GL"))};
    if (!postingMode.isNull())
        s.prepend(property(QStringLiteral("PostingMode"), postingMode));
    return s;
}

Entry entry(const QString &parent, const QString &name, const QString &caption, const QString &className = QString(),
            const QList<Step> &steps = {})
{
    // Filled by position, so the values must follow the field order of Entry. Rows start out
    // visible, and a row without a class name is either a submenu or handled by name in run.
    return {parent, name, caption, className, steps, true};
}

// Works on a copy and keeps the row in the table: the action is still created under its name, only
// not shown, and run would still open it.
Entry hidden(Entry e)
{
    e.visible = false;
    return e;
}

// Window title shared by several cash forms, whose menu captions differ.
const QString Other = QStringLiteral("Tambah Pendapatan & Biaya lain");

// These menu items open the same window class and differ in title, posting mode and tab. The
// cashier deposit, for example, passes TRIMKASIR and ts7. The tab is chosen last, after the modes
// have been set.
Entry cashForm(const QString &parent, const QString &name, const QString &caption, const QString &windowCaption,
               const QString &postingMode, const QString &tab)
{
    return entry(parent, name, caption, QStringLiteral("TfrmTambahMasterKas2022"),
                 QList<Step>{title(windowCaption), addMode()} + ledgerModes(postingMode) + QList<Step>{onlyTab(tab)});
}

// The admin cash-book journal and the credit journal.
Entry recordJournal(const QString &parent, const QString &name, const QString &caption, const QString &className,
                    const QString &windowCaption, const QString &direction, const QString &flag, int kind,
                    const QList<Step> &more = {})
{
    // The steps in more come after the common ones. The flag is passed as the text True or False,
    // not as a boolean, whereas the journal kind is a number.
    return entry(parent, name, caption, className,
                 QList<Step>{addMode(), title(windowCaption), property(QStringLiteral("Direction"), direction),
                             property(QStringLiteral("FlagFilter"), flag), property(QStringLiteral("JournalKind"), kind)}
                     + more);
}

Entry report(const QString &name, const QString &caption, const QString &className, const QString &heading = QString())
{
    // A null heading adds no step, so lbl1 stays as the window sets it. Some classes serve several
    // reports: TfrmPrintLabaGL is used for the monthly profit and loss, the changes in equity and
    // the balance sheet. Apart from the caption, the heading is all that differs between those
    // rows, so its text should not be changed lightly.
    QList<Step> steps;
    if (!heading.isNull())
        steps << text(QStringLiteral("lbl1"), heading);
    return entry(QStringLiteral("mniLaporan"), name, caption, className, steps);
}

// Returns the rows in display order, and that order is also a rule: a submenu must come before its
// own items, because the constructor looks the parent up while it walks the list. Names must be
// unique, since run stops at the first match.
QList<Entry> build()
{
    QList<Entry> t;
    // Header buttons.
    t << entry(Header, QStringLiteral("btnJurnalUmum"), QStringLiteral("JURNAL UMUM"), QStringLiteral("TfrmTambahMasterJV"),
               {addMode()})
      << entry(Header, QStringLiteral("btnJurnalKasMasuk"), QStringLiteral("JURNAL KAS MASUK"),
               QStringLiteral("TfrmTambahMasterJVmasuk"), {addMode()})
      << entry(Header, QStringLiteral("btnJurnalKasKeluar"), QStringLiteral("JURNAL KAS KELUAR"),
               QStringLiteral("TfrmTambahMasterJVkeluar"), {addMode()})
      << entry(Header, QStringLiteral("btnMenuJurnal"), QStringLiteral("MENU JURNAL"), QStringLiteral("TfrmMenuJurnal"),
               {property(QStringLiteral("MenuMode"), 2)})
      << entry(Header, QStringLiteral("btnHeaderPerkiraan"), QStringLiteral("HEADER PERKIRAAN"),
               QStringLiteral("TfrmTambahMasterSubGL"), {addMode()})
      << entry(Header, QStringLiteral("btnPerkiraan"), QStringLiteral("PERKIRAAN"), QStringLiteral("TfrmTambahMasterPerkiraanGL"),
               {title(QStringLiteral("Detail Perkiraan")), addMode()})
      << entry(Header, QStringLiteral("btnSetting"), QStringLiteral("SETTING"), QStringLiteral("TfrmTambahMasterSettingAkun"),
               {addMode()})
      << entry(Header, QStringLiteral("btnSaldoAwal"), QStringLiteral("SALDO AWAL"), QStringLiteral("TfrmTambahSaldoAwalGL"),
               {addMode()});

    // Transaksi Jurnal.
    const QString tj = QStringLiteral("mniTransaksiJurnal");
    // Each of these names is used twice, as the name of a submenu row and as the parent of the
    // items below it. Sharing the constant keeps the two from drifting apart.
    const QString in = QStringLiteral("mniKasMasuk");
    const QString out = QStringLiteral("mniKasKeluar");
    const QString stock = QStringLiteral("mniPersediaan");
    const QString credit = QStringLiteral("mniHutangPiutang");
    // An empty parent puts a row on the menu bar itself. Captions write an ampersand as "&&"
    // because menus take a single one as a shortcut mark; the window titles passed along as steps
    // write it once.
    t << entry(QString(), tj, QStringLiteral("Transaksi Jurnal "))
      << entry(tj, in, QStringLiteral("Kas/Bank Masuk"))
      << cashForm(in, QStringLiteral("mniSetoranKasir"), QStringLiteral("Penjualan - Setoran Kasir"), Other,
                  QStringLiteral("TRIMKASIR"), QStringLiteral("ts7"))
      << cashForm(in, QStringLiteral("mniUangReturBeli"), QStringLiteral("Uang Retur Pembelian"), Other, QStringLiteral("RB"),
                  QStringLiteral("ts2"))
      << entry(in, QStringLiteral("mniPelunasanPiutang"), QStringLiteral("Pelunasan Piutang Pelanggan"),
               QStringLiteral("Tfrm2022"), QList<Step>{title(QStringLiteral("Pelunasan Piutang"))} + ledgerModes(QStringLiteral("KASGL")))
      << entry(in, QStringLiteral("mniAngsuranPenjualan"), QStringLiteral("Angsuran Penjualan"), QStringLiteral("TfrmTambahAngsuran"),
               QList<Step>{addMode()} + ledgerModes(QStringLiteral("GL_ANGSUR")))
      << entry(in, QStringLiteral("mniPendaftaranSimpanan"), QStringLiteral("Pendaftaran Simpanan"),
               QStringLiteral("TfrmTambahPerdana"), QList<Step>{addMode()} + ledgerModes(QStringLiteral("GL_SIMPANAN")))
      << entry(in, QStringLiteral("mniSetoranSimpanan"), QStringLiteral("Setoran Simpanan"), QStringLiteral("TfrmTambahSetoran"),
               QList<Step>{addMode()} + ledgerModes(QStringLiteral("GL_SIMPANAN")))
      << recordJournal(in, QStringLiteral("mniAdminKasMasuk"), QStringLiteral("Admin Toko - Kas Kecil"),
                       QStringLiteral("TfrmTambahJVADM"), QStringLiteral("Kas/Bank Masuk"), QStringLiteral("Masuk"),
                       QStringLiteral("False"), 1, ledgerModes(QString()))
      << entry(tj, out, QStringLiteral("Kas/Bank Keluar"))
      << cashForm(out, QStringLiteral("mniPembelian"), QStringLiteral("Pembelian"), QStringLiteral("Pembelian"),
                  QStringLiteral("GL_BELI"), QStringLiteral("ts4"))
      << cashForm(out, QStringLiteral("mniUangReturJual"), QStringLiteral("Uang Retur Penjualan"), Other, QStringLiteral("RJ"),
                  QStringLiteral("ts3"))
      << entry(out, QStringLiteral("mniPembayaranHutang"), QStringLiteral("Pembayaran Hutang Supplier"),
               QStringLiteral("Tfrm2021"), QList<Step>{title(QStringLiteral("Pembayaran Hutang"))} + ledgerModes(QStringLiteral("KASGL")))
      << entry(out, QStringLiteral("mniPengambilanSimpanan"), QStringLiteral("Pengambilan Simpanan"),
               QStringLiteral("TfrmTambahPengambilan"), QList<Step>{addMode()} + ledgerModes(QStringLiteral("GL_SIMPANAN")))
      << entry(out, QStringLiteral("mniPinjaman"), QStringLiteral("Penjualan Angsuran && Pinjaman"),
               QStringLiteral("TfrmTambahPinjaman"), QList<Step>{addMode()} + ledgerModes(QStringLiteral("GL_PINJAM")))
      << hidden(entry(out, QStringLiteral("mniModalKasir"), QStringLiteral("Pemberian Modal Kasir"),
                      QStringLiteral("TfrmTambahMasterKas2022"),
                      {title(Other), addMode(), property(QStringLiteral("EntryKind"), QStringLiteral("Master")),
                       onlyTab(QStringLiteral("ts1"))}))
      << entry(out, QStringLiteral("mniGaji"), QStringLiteral("Gaji Karyawan"), QStringLiteral("TfrmJurnalGaji"),
               ledgerModes(QStringLiteral("GL_GAJI")))
      << recordJournal(out, QStringLiteral("mniAdminKasKeluar"), QStringLiteral(" Admin Toko - Kas Kecil"),
                       QStringLiteral("TfrmTambahJVADM"), QStringLiteral("Kas/Bank Keluar"), QStringLiteral("Keluar"),
                       QStringLiteral("False"), 10, ledgerModes(QString()))
      << entry(tj, stock, QStringLiteral("Persediaan Barang"))
      << entry(stock, QStringLiteral("mniReturSupplier"), QStringLiteral("Retur Barang Supplier"), QStringLiteral("TfrmTambahJVRB"),
               {addMode(), title(QStringLiteral("Retur Barang Supplier"))})
      << entry(stock, QStringLiteral("mniReturPelanggan"), QStringLiteral("Retur Barang Pelanggan"), QStringLiteral("TfrmTambahJVRJ"),
               {addMode(), title(QStringLiteral("Retur Barang Pelanggan"))})
      << entry(stock, QStringLiteral("mniBarangRusak"), QStringLiteral("Barang Rusak"), QStringLiteral("TfrmTambahJVBR"),
               {addMode(), title(QStringLiteral("Barang Rusak"))})
      << entry(stock, QStringLiteral("mniStokFisik"), QStringLiteral("Penyesuian Stok Fisik"), QStringLiteral("TfrmTambahJVSO"),
               {addMode(), title(QStringLiteral("Penyesuian Stok"))})
      // The bonus and replacement goods are journaled from the journal menu.
      << hidden(entry(stock, QStringLiteral("mniGantiReturSupplier"), QStringLiteral("Barang Pengganti Retur Supplier"),
                      QStringLiteral("TfrmTambahJVGRB"), {addMode(), title(QStringLiteral("Ganti Barang Retur Beli"))}))
      << hidden(entry(stock, QStringLiteral("mniGantiReturPelanggan"), QStringLiteral("Barang Pengganti Retur Pelanggan"),
                      QStringLiteral("TfrmTambahJVGRJ"), {addMode(), title(QStringLiteral("Ganti Barang Retur Jual"))}))
      << hidden(entry(stock, QStringLiteral("mniHadiahSupplier"), QStringLiteral("Tambah Stok Barang Hadiah"),
                      QStringLiteral("TfrmTambahJVHS"), {addMode(), title(QStringLiteral("Barang Hadiah Supplier"))}))
      << hidden(entry(stock, QStringLiteral("mniHadiahPelanggan"), QStringLiteral("Barang Hadiah Untuk Pelanggan"),
                      QStringLiteral("TfrmTambahJVHP"), {addMode(), title(QStringLiteral("Barang Hadiah Pelanggan"))}))
      << recordJournal(stock, QStringLiteral("mniHPP"), QStringLiteral("Harga Pokok Penjualan"), QStringLiteral("TfrmTambahJVADM"),
                       QStringLiteral("Umum"), QStringLiteral("Masuk"), QStringLiteral("True"), 9)
      << entry(tj, credit, QStringLiteral("Hutang && Piutang"))
      << recordJournal(credit, QStringLiteral("mniHutangSupplier"), QStringLiteral("Pembelian Kredit && Konsinyasi >>> Hutang Supplier"),
                       QStringLiteral("TfrmTambahJVCR"), QStringLiteral("Pembelian Kredit & Konsinyasi"),
                       QStringLiteral("Keluar"), QStringLiteral("True"), 23,
                       {property(QStringLiteral("JournalGroup"), QStringLiteral("Umum"))})
      << recordJournal(credit, QStringLiteral("mniPiutangPelanggan"), QStringLiteral("Penjualan Kredit && Konsinyasi >> Piutang Pelanggan"),
                       QStringLiteral("TfrmTambahJVCR"), QStringLiteral("Penjualan Kredit & Konsinyasi"),
                       QStringLiteral("Masuk"), QStringLiteral("True"), 5,
                       {property(QStringLiteral("JournalGroup"), QStringLiteral("Umum"))})
      << entry(tj, QStringLiteral("mniMenuSemuaJurnal"), QStringLiteral("Menu Semua Jurnal"), QStringLiteral("TfrmMenuJurnal"),
               {property(QStringLiteral("MenuMode"), 2)});

    // Laporan.
    t << entry(QString(), QStringLiteral("mniLaporan"), QStringLiteral("Laporan"))
      << report(QStringLiteral("mniDaftarPerkiraan"), QStringLiteral("Daftar Perkiraan"), QStringLiteral("TfrmPrintJurnal"),
                QStringLiteral("Daftar Perkiraan"))
      << report(QStringLiteral("mniTransaksiJurnalLap"), QStringLiteral("Transaksi Jurnal"), QStringLiteral("TfrmPrintJurnal"),
                QStringLiteral("Transaksi Jurnal"))
      << report(QStringLiteral("mniBukuBesar"), QStringLiteral("Buku Besar (General Ledger)"), QStringLiteral("TfrmPrintGLBesar"))
      << report(QStringLiteral("mniNeracaSaldo"), QStringLiteral("Neraca Saldo (Trial Balance)"),
                QStringLiteral("TfrmNeracaPercobaan"))
      << report(QStringLiteral("mniLabaRugiBulan"), QStringLiteral("Laba Rugi per Bulan (Income Statement)"),
                QStringLiteral("TfrmPrintLabaGL"), QStringLiteral("Laba Rugi Per Bulan"))
      << report(QStringLiteral("mniLabaRugiTahun"), QStringLiteral("Laba Rugi per Tahun (Income Statement)"),
                QStringLiteral("TfrmPrintLabaGLThn"), QStringLiteral("Laba Rugi Per Tahun"))
      << report(QStringLiteral("mniPerubahanModal"), QStringLiteral("Perubahan Modal"), QStringLiteral("TfrmPrintLabaGL"),
                QStringLiteral("Perubahan Modal"))
      << report(QStringLiteral("mniNeraca"), QStringLiteral("Neraca (Balance)"), QStringLiteral("TfrmPrintLabaGL"),
                QStringLiteral("Neraca"))
      << report(QStringLiteral("mniCashflow"), QStringLiteral("Cashflow (Kas Masuk && Keluar)"), QStringLiteral("TfrmPrintJualGL"),
                QStringLiteral("Cashflow"));

    // Tools and About.
    const QString tools = QStringLiteral("mniTools");
    // The year-end item has no class name although it is not a submenu; run recognises it by its
    // name. About needs a child item, because only a row with children becomes a menu.
    t << entry(QString(), tools, QStringLiteral("Tools"))
      << entry(tools, QStringLiteral("mniTutupTahun"), QStringLiteral("Tutup Tahun"))
      << entry(tools, QStringLiteral("mniJasaSimpanan"), QStringLiteral("Pemberian Jasa Simpanan"), QStringLiteral("TfrmTambahBeriBunga"),
               {addMode()})
      << entry(tools, QStringLiteral("mniPersentaseModal"), QStringLiteral("Persentase Modal"),
               QStringLiteral("TfrmTambahMasterAlokasi"), {addMode()})
      << entry(QString(), QStringLiteral("mniAbout"), QStringLiteral("About"))
      << entry(QStringLiteral("mniAbout"), QStringLiteral("mniAboutItem"), QStringLiteral("About"), QStringLiteral("TfrmAbout"));
    return t;
}

// Tab pages: objectName, caption, the window docked there (empty: none) and its name.
struct Page {
    // Also the object name of the page widget, by which dock finds the row again.
    const char *name;
    const char *caption;
    const char *className;
};
// The order here is the order of the tabs. Pages with an empty class name get no window from dock;
// of these, tsUtama is given a calendar by the constructor.
constexpr Page Pages[] = {
    {"tsUtama", "Utama", ""},
    {"tsDaftarJurnal", "Daftar Jurnal", "TfrmDaftarJV2"},
    {"tsHutang", "Monitorig Hutang", "TfrmBeliTempo"},
    {"tsPiutang", "Monitoring Piutang", "TfrmJualTempo"},
    {"tsSimpanan", "Monitoring Simpanan", "TfrmBeliTempoSimp"},
    {"tsAngsuran", "Monitoring Angsuran Penjualan", ""},
    {"tsCashflow", "Monitoring Cashflow Admin Toko", ""},
    {"tsPersediaan", "Monitoring Nilai Persediaan", ""},
    {"tsLaporan", "Laporan", "TfrmLaporan2"},
};

} // namespace

const QList<Entry> &TFExcelKeDBGridGL::entries()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid and the constructor and run see the same list.
    static const QList<Entry> t = build();
    return t;
}

// Sets up the menu bar, the header with its buttons, the tab pages and the clock. No ledger window
// is created here; that waits for a click or a change of tab.
TFExcelKeDBGridGL::TFExcelKeDBGridGL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FExcelKeDBGridGL"));
    setWindowTitle(QStringLiteral("Accounting"));
    // Gives the dialog the frame of an ordinary window, with buttons to minimise and maximise it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    main->setMenuBar(MainMenu1);

    auto *header = new QFrame(this);
    header->setObjectName(Header);
    auto *headerBox = new QVBoxLayout(header);
    auto *titles = new QHBoxLayout;
    lblJudul = new QLabel(QStringLiteral("Accounting"), header);
    lblJudul->setObjectName(QStringLiteral("lblJudul"));
    QFont big = lblJudul->font();
    // Relative to the default font, so 9 points become 17.
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    lblJudul->setFont(big);
    lblSubJudul = new QLabel(QStringLiteral("Software Akuntansi"), header);
    lblSubJudul->setObjectName(QStringLiteral("lblSubJudul"));
    DigitalClock1 = new QLabel(header);
    DigitalClock1->setObjectName(QStringLiteral("DigitalClock1"));
    titles->addWidget(lblJudul);
    titles->addWidget(lblSubJudul);
    titles->addStretch(1);
    titles->addWidget(DigitalClock1);
    headerBox->addLayout(titles);
    auto *buttons = new QHBoxLayout;
    headerBox->addLayout(buttons);
    main->addWidget(header);

    // Collects the names that other rows give as their parent. A row found in this set becomes a
    // submenu and the rest become actions: mniKasMasuk has items below it, mniTutupTahun has none.
    QSet<QString> parents;
    for (const Entry &e : entries())
        parents.insert(e.parent);
    // Filled while the loop runs. An item listed before its submenu would get a null menu from the
    // lookup and crash on it.
    QHash<QString, QMenu *> menus;
    for (const Entry &e : entries()) {
        if (e.parent == Header) {
            auto *b = new QPushButton(e.caption, header);
            b->setObjectName(e.name);
            // Push buttons in a QDialog are auto-default, so without this the Enter key could
            // press one of them and open a journal form.
            b->setAutoDefault(false);
            buttons->addWidget(b);
            // The handler keeps a copy of the name and looks the row up again when clicked.
            connect(b, &QPushButton::clicked, this, [this, name = e.name] { run(name); });
            continue;
        }
        // A menu caption shows "&&" as one ampersand, as the captions are written.
        const QString &shown = e.caption;
        if (parents.contains(e.name)) {
            QMenu *menu = e.parent.isEmpty() ? MainMenu1->addMenu(shown) : menus.value(e.parent)->addMenu(shown);
            menu->setObjectName(e.name);
            // A menu and the action that stands for it are separate objects; both carry the name
            // so that either can be found by it.
            menu->menuAction()->setObjectName(e.name);
            menus.insert(e.name, menu);
            continue;
        }
        QAction *a = menus.value(e.parent)->addAction(shown);
        a->setObjectName(e.name);
        // The visible flag is read only here, so hiding a header button or a whole submenu through
        // the table would have no effect.
        a->setVisible(e.visible);
        connect(a, &QAction::triggered, this, [this, name = e.name] { run(name); });
    }
    buttons->addStretch(1);

    PageControl1 = ui::tabWidget(this, "PageControl1");
    for (const Page &p : Pages) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(QString::fromLatin1(p.name));
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        if (QLatin1String(p.name) == QLatin1String("tsUtama")) {
            auto *calendar = new QCalendarWidget(page);
            calendar->setObjectName(QStringLiteral("MonthCalendar1"));
            ui::indonesianDates(calendar);
            // Takes today from the same clock seam as the time label, not from the system
            // directly, so a replaced clock governs both.
            calendar->setSelectedDate(seams::clock().today());
            box->addWidget(calendar, 0, Qt::AlignCenter);
        }
        PageControl1->addTab(page, QString::fromLatin1(p.caption));
    }
    main->addWidget(PageControl1, 1);
    // Connected after the pages are in, because adding the first tab already emits currentChanged.
    // Nothing is missed while the first page has no window to dock; a page with a window put in
    // first place would stay empty until the user left it and came back.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFExcelKeDBGridGL::PageControl1Change);

    auto *clock = new QTimer(this);
    const auto showTime = [this] { DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("hh:mm:ss"))); };
    connect(clock, &QTimer::timeout, this, showTime);
    // Shows the time at once; otherwise the label would stay blank until the first tick a second
    // later.
    showTime();
    clock->start(1000);
}

// Show events come again whenever the window is hidden and shown. The m_placed flag limits the
// maximising to the first one, so a size the user chose later is kept.
void TFExcelKeDBGridGL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Maximised once it stands on the screen it is shown on.
    if (!m_placed) {
        m_placed = true;
        // Adds the maximised flag to the current state instead of replacing it.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// Finds the row by its name and acts on it; an unknown name does nothing.
void TFExcelKeDBGridGL::run(const QString &name)
{
    for (const Entry &e : entries()) {
        if (e.name != name)
            continue;
        // Checked before the class name, because this row has none and would otherwise end without
        // any effect.
        if (name == QLatin1String("mniTutupTahun")) {
            // The year-end close itself is opened from the main window.
            reject();
            return;
        }
        if (!e.className.isEmpty())
            openEntry(e);
        return;
    }
}

// Creates the window, applies the steps in table order before it is shown, and returns only when
// the user has closed it. Both a failed creation and a failed step end without opening anything.
void TFExcelKeDBGridGL::openEntry(const Entry &e)
{
    const QString feature = openers::plainText(e.caption);
    QWidget *window = nullptr;
    try {
        // Lives only inside the try block, so the normal cursor is back before the error message
        // appears or the modal window starts.
        const ui::WaitCursor wait;
        window = openers::create(e.className, this, feature);
    } catch (const std::exception &error) {
        seams::messages().show(QString::fromStdString(error.what()), QStringLiteral("Informasi"), MsgIcon::Information);
        // There is nothing to delete here, since window was never assigned.
        return;
    }
    if (openers::applyOrShowFault(window, e.steps))
        openers::runModal(window);
    // Reached whether the steps succeeded or not. The window is a child of this dialog, so without
    // the delete each opened form would stay in memory until the dialog itself goes.
    delete window;
}

// Returns what dock has placed on the named page, which may be a window or the note that it is not
// available, and null for an empty or unknown page.
QWidget *TFExcelKeDBGridGL::docked(const QString &page) const
{
    // The search has to go deeper than direct children, because QTabWidget keeps its pages in an
    // inner stacked widget.
    const QWidget *p = PageControl1->findChild<QWidget *>(page);
    if (!p)
        return nullptr;
    // Only direct children are looked at, and only the dockedWindow mark counts, so the calendar
    // or a widget inside a docked form is not taken for one. A missing property reads as false.
    for (QWidget *w : p->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->property("dockedWindow").toBool())
            return w;
    }
    return nullptr;
}

// With no current tab the index is -1 and widget returns null, which dock accepts.
void TFExcelKeDBGridGL::PageControl1Change(int index) { dock(PageControl1->widget(index)); }

// Fills a page the first time it is selected. A page that already holds something marked as docked
// is left alone, so the window keeps its state while the user moves between tabs.
void TFExcelKeDBGridGL::dock(QWidget *page)
{
    if (!page || docked(page->objectName()))
        return;
    for (const Page &p : Pages) {
        // Skips rows for other pages and a matching row without a class, in which case the loop
        // ends with nothing done.
        if (page->objectName() != QLatin1String(p.name) || !*p.className)
            continue;
        const QString className = QString::fromLatin1(p.className);
        const QString feature = PageControl1->tabText(PageControl1->indexOf(page));
        // Asked before create, so that an unregistered class gives a lasting note on the page and
        // not a message box at each visit.
        if (!windows::isRegistered(className)) {
            // A monitor this program does not have yet: the page says so.
            auto *note = new QLabel(openers::notAvailableText(feature), page);
            note->setObjectName(QStringLiteral("lblTidakAda"));
            // The note carries the same mark as a real window; without it, each return to the tab
            // would add another label.
            note->setProperty("dockedWindow", true);
            note->setAlignment(Qt::AlignCenter);
            page->layout()->addWidget(note);
            return;
        }
        QWidget *window = nullptr;
        try {
            const ui::WaitCursor wait;
            window = openers::create(className, page, feature);
        } catch (const std::exception &error) {
            seams::messages().show(QString::fromStdString(error.what()), QStringLiteral("Informasi"), MsgIcon::Information);
            // Nothing has been marked on the page, so selecting the tab again makes a new attempt.
            return;
        }
        // Only the journal list and the report window need a start setting; for the other classes
        // the list stays empty.
        QList<openers::Step> steps;
        if (className == QLatin1String("TfrmDaftarJV2"))
            steps << openers::property(QStringLiteral("ListMode"), QStringLiteral("Tanggal"));
        if (className == QLatin1String("TfrmLaporan2"))
            steps << openers::property(QStringLiteral("ReportGroup"), QStringLiteral("jurnal"));
        if (!openers::applyOrShowFault(window, steps)) {
            // Deleted at once, or the unfinished form would remain as an unmarked child of the
            // page. The next visit to the tab starts afresh.
            delete window;
            return;
        }
        // Drops the top-level flag, so that a form written as a dialog sits inside the page and
        // does not float as a window of its own. Changing the flags also hides the widget, which
        // is why show has to come afterwards.
        window->setWindowFlags(Qt::Widget);
        window->setProperty("dockedWindow", true);
        // The layout exists because the constructor gives each page a box without margins, so the
        // docked window fills the page.
        page->layout()->addWidget(window);
        window->show();
        return;
    }
}
