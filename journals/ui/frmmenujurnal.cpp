/*
 * Builds a menu of journal buttons from one table and opens the entry form behind each. A click
 * passes the button's name to run, which finds its table row, takes the route for the current mode
 * and opens the target: the admin cash form, a main menu item or an entry of the accounting
 * window. setMenuMode decides both which buttons are offered and which route column applies. The
 * captions with their counts are read when the dialog is shown, on Refresh, and after a form has
 * been opened from here.
 */
#include "journals/ui/frmmenujurnal.h"

#include "journals/core/journalmenu.h"

#include "ledger/ui/fexcelkedbgridgl.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/mainmenu.h"
#include "shell/ui/windowopeners.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A button: where it sits, its caption, and what it runs opened from the cash list (a main
// menu item) and from the accounting window (an item of that window). "admin:" runs the admin
// cash entry; an empty route does nothing.
struct Button {
    // Object name of the box the button goes into. It has to be one the constructor creates before
    // its loop, because the box found by this name is used without a check.
    const char *group;
    // Becomes the button's object name, by which clicks, counts and mode changes find it, so it
    // has to be unique in the table.
    const char *name;
    // Button text, in which "&&" is drawn as one ampersand and a single "&" would mark a shortcut
    // key.
    const char *caption;
    // Route taken in mode 1. After "menu:" comes the name of a main menu item; a route without a
    // prefix names an entry of the accounting window.
    const char *cashList;
    // Route taken in the other modes, with the same forms allowed.
    const char *window;
};

// Within a group the buttons appear in the order of these rows, so moving a row moves its button.
constexpr Button Buttons[] = {
    {"grpKasMasuk", "btnKasir", "Penjualan (Uang Kasir)", "menu:Kasmasukuangkasir", "mniSetoranKasir"},
    {"grpKasMasuk", "btnUangReturBeli", "Uang Retur Pembelian", "menu:Kasmasukreturbeli", "mniUangReturBeli"},
    {"grpKasMasuk", "btnPelunasanPiutang", "Pelunasan Piutang Pelanggan", "menu:Kasmasukpiutang", "mniPelunasanPiutang"},
    {"grpKasMasuk", "btnAngsuran", "Angsuran Penjualan", "", ""},
    {"grpKasMasuk", "btnPendaftaranSimpanan", "Pendaftaran Simpanan", "", ""},
    {"grpKasMasuk", "btnSetoranSimpanan", "Setoran Simpanan", "", ""},
    {"grpKasMasuk", "btnAdminKasMasuk", "Admin Toko - Kas Kecil", "mniAdminKasMasuk", "mniAdminKasMasuk"},
    {"grpKasMasuk", "btnKasMasukAdmin", "Kas Masuk Admin Toko", "admin:Masuk", ""},
    {"grpKasKeluar", "btnPembelian", "Pembelian", "menu:mniKaskeluarbeli", "mniPembelian"},
    {"grpKasKeluar", "btnUangReturJual", "Uang Retur Penjualan", "menu:Kaskeluarreturjual", "mniUangReturJual"},
    {"grpKasKeluar", "btnPembayaranHutang", "Pembayaran Hutang Supplier", "menu:Kaskeluarhutang", "mniPembayaranHutang"},
    {"grpKasKeluar", "btnPengambilanSimpanan", "Pengambilan Simpanan", "", ""},
    {"grpKasKeluar", "btnModalKasir", "Pemberian Modal Kasir", "menu:Kaskeluarkasir", "btnJurnalKasKeluar"},
    {"grpKasKeluar", "btnGaji", "Form Gaji Karyawan", "mniGaji", "mniGaji"},
    {"grpKasKeluar", "btnAdminKasKeluar", "Admin Toko - Kas Kecil", "mniAdminKasKeluar", "mniAdminKasKeluar"},
    {"grpKasKeluar", "btnPinjaman", "Penjualan Angsuran && Pinjaman", "mniPinjaman", "mniPinjaman"},
    {"grpKasKeluar", "btnKasKeluarAdmin", "Kas Keluar Admin Toko", "admin:Keluar", ""},
    {"grpPersediaan", "btnReturSupplier", "Admin Toko - Retur Barang Supplier", "mniReturSupplier", "mniReturSupplier"},
    {"grpPersediaan", "btnReturPelanggan", "Admin Toko - Retur Barang Pelanggan", "mniReturPelanggan", "mniReturPelanggan"},
    {"grpPersediaan", "btnGantiReturSupplier", "Barang Pengganti Retur Supplier", "mniGantiReturSupplier", "mniGantiReturSupplier"},
    {"grpPersediaan", "btnGantiReturPelanggan", "Barang Pengganti Retur Pelanggan", "mniGantiReturPelanggan",
     "mniGantiReturPelanggan"},
    {"grpPersediaan", "btnHadiahSupplier", "Tambah Stok Barang Hadiah", "mniHadiahSupplier", "mniHadiahSupplier"},
    {"grpPersediaan", "btnHadiahPelanggan", "Barang Hadiah Untuk Pelanggan", "mniHadiahPelanggan", "mniHadiahPelanggan"},
    {"grpPersediaan", "btnBarangRusak", "Operator - Barang Rusak", "mniBarangRusak", "mniBarangRusak"},
    {"grpPersediaan", "btnStokFisik", "Operator - Penyesuaian Stok Fisik", "mniStokFisik", "mniStokFisik"},
    {"grpPersediaan", "btnHPP", "Kasir - Harga Pokok Penjualan", "mniHPP", "mniHPP"},
    {"pnlBawah", "btnPembelianKredit", "Pembelian Kredit && Konsinyasi", "mniHutangSupplier", "mniHutangSupplier"},
    {"pnlBawah", "btnPenjualanKredit", "Penjualan Kredit && Konsinyasi", "mniPiutangPelanggan", "mniPiutangPelanggan"},
    {"pnlBawah", "btnProvisi", "Administrasi, Provisi dan Risiko Kredit Pinjaman", "", ""},
    {"grpJurnalUmum", "btnJurnalUmum", "Jurnal Umum", "btnJurnalUmum", "btnJurnalUmum"},
    {"grpJurnalUmum", "btnJurnalKasMasuk", "Jurnal Kas/Bank Masuk", "btnJurnalKasMasuk", "btnJurnalKasMasuk"},
    {"grpJurnalUmum", "btnJurnalKasKeluar", "Jurnal Kas/Bank Keluar", "btnJurnalKasKeluar", "btnJurnalKasKeluar"},
};

// Exact, case-sensitive match; gives null for a name the table does not hold.
const Button *buttonNamed(const QString &name)
{
    for (const Button &b : Buttons)
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

// Creates `className` for `feature`, applies the steps and shows it modally.
void openModal(QWidget *parent, const QString &className, const QString &feature, const QList<openers::Step> &steps)
{
    QWidget *window = nullptr;
    // Creation can throw, and the user then gets the error text as a message. The wait cursor ends
    // with the try block, so it does not stay on over the open form.
    try {
        const ui::WaitCursor wait;
        window = openers::create(className, parent, feature);
    } catch (const std::exception &error) {
        seams::messages().show(QString::fromStdString(error.what()), QStringLiteral("Informasi"), MsgIcon::Information);
        return;
    }
    // The steps are applied before the form is shown. If one fails, the form is not run, and the
    // delete below still disposes of it.
    if (openers::applyOrShowFault(window, steps))
        openers::runModal(window);
    delete window;
}

} // namespace

TfrmMenuJurnal::TfrmMenuJurnal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMenuJurnal"));
    setWindowTitle(QStringLiteral("Data Jurnal"));
    auto *main = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(PageControl1);

    auto *menu = new QWidget(PageControl1);
    menu->setObjectName(QStringLiteral("tsMenuJurnal"));
    auto *menuBox = new QVBoxLayout(menu);
    auto *columns = new QHBoxLayout;
    const auto group = [&](const char *name, const QString &title) {
        auto *g = new QGroupBox(title, menu);
        g->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(g);
        return g;
    };
    // The goods journals and the general journals sit in rows below the cash columns, so the
    // counted captions keep their width on a small screen.
    const auto rowGroup = [&](const char *name, const QString &title) {
        auto *g = new QGroupBox(title, menu);
        g->setObjectName(QString::fromLatin1(name));
        new QGridLayout(g);
        return g;
    };
    grpKasMasuk = group("grpKasMasuk", QStringLiteral("Kas/Bank Masuk"));
    grpKasKeluar = group("grpKasKeluar", QStringLiteral("Kas/Bank Keluar"));
    grpPersediaan = rowGroup("grpPersediaan", QStringLiteral("Persediaan Barang Dagang"));
    grpJurnalUmum = rowGroup("grpJurnalUmum", QStringLiteral("Jurnal Umum Kas/Bank"));
    columns->addWidget(grpKasMasuk);
    columns->addWidget(grpKasKeluar);
    menuBox->addLayout(columns, 1);
    menuBox->addWidget(grpPersediaan);
    auto *bottom = new QWidget(menu);
    bottom->setObjectName(QStringLiteral("pnlBawah"));
    new QHBoxLayout(bottom);
    menuBox->addWidget(bottom);
    menuBox->addWidget(grpJurnalUmum);
    // The groups and the bottom panel have to exist by now, since each button looks up its box by
    // name.
    for (const Button &b : Buttons) {
        QWidget *box = menu->findChild<QWidget *>(QString::fromLatin1(b.group));
        auto *button = new QPushButton(QString::fromUtf8(b.caption), box);
        button->setObjectName(QString::fromLatin1(b.name));
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one and open a form.
        button->setAutoDefault(false);
        // The counted captions are long: the columns share the width the screen has.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The Ignored policy lets a button shrink below the width of its text; this keeps it from
        // collapsing, and the tooltip holds the text that may be cut off.
        button->setMinimumWidth(120);
        button->setToolTip(button->text());
        if (auto *cells = qobject_cast<QGridLayout *>(box->layout())) {
            // The count before adding gives the cell, three to a row: the fifth button finds n = 4
            // and goes to row 1, column 1, both counted from 0.
            const int n = cells->count();
            cells->addWidget(button, n / 3, n % 3);
        } else {
            box->layout()->addWidget(button);
        }
        // The name is captured by value, so one handler serves all the buttons and does not depend
        // on the loop variable.
        connect(button, &QPushButton::clicked, this, [this, name = button->objectName()] { run(name); });
    }
    btnRefresh = new QPushButton(QStringLiteral("Refresh"), bottom);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setAutoDefault(false);
    bottom->layout()->addWidget(btnRefresh);
    connect(btnRefresh, &QPushButton::clicked, this, &TfrmMenuJurnal::btnRefreshClick);
    // Added after the buttons, so the free height gathers below them in the two cash columns.
    for (QGroupBox *g : {grpKasMasuk, grpKasKeluar})
        static_cast<QVBoxLayout *>(g->layout())->addStretch(1);
    // As the form was designed: the buttons nothing enables, and those of work still to come.
    button(QStringLiteral("btnModalKasir"))->setEnabled(false);
    button(QStringLiteral("btnReturSupplier"))->setEnabled(false);
    button(QStringLiteral("btnProvisi"))->setVisible(false);
    // Only a starting state for these three: the setMenuMode call at the end of the constructor
    // sets them again by mode.
    for (const char *n : {"btnJurnalUmum", "btnJurnalKasMasuk", "btnJurnalKasKeluar"})
        button(QString::fromLatin1(n))->setEnabled(false);
    PageControl1->addTab(menu, QStringLiteral("Menu Jurnal"));

    auto *reports = new QWidget(PageControl1);
    reports->setObjectName(QStringLiteral("tsLaporan"));
    // The page stays empty until it is first chosen; PageControl1Change then needs this layout to
    // place the report picker.
    new QVBoxLayout(reports);
    PageControl1->addTab(reports, QStringLiteral("Laporan"));

    auto *notes = new QWidget(PageControl1);
    notes->setObjectName(QStringLiteral("tsCatatan"));
    auto *notesBox = new QHBoxLayout(notes);
    const auto noteButton = [&](const char *name, const QString &caption, bool visible) {
        auto *b = new QPushButton(caption, notes);
        b->setObjectName(QString::fromLatin1(name));
        b->setVisible(visible);
        notesBox->addWidget(b);
    };
    noteButton("btnCatatanHutang", QStringLiteral("Catatan Hutang"), true);
    noteButton("btnCatatanPiutang", QStringLiteral("Catatan Piutang"), true);
    noteButton("btnSaldoKasBasic", QStringLiteral("Sesuaikan Saldo Kas Basic"), false);
    noteButton("btnSaldoKasMulti", QStringLiteral("Sesuaikan Saldo Kas  Multi"), false);
    notesBox->addStretch(1);
    PageControl1->addTab(notes, QStringLiteral("Catatan Bantu Hutang && Piutang"));
    // Connected once the tabs are in, so adding them does not call the slot.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmMenuJurnal::PageControl1Change);
    resize(1000, 600);
    // The dialog starts as the accounting window's menu. An opener that wants the cash setting
    // calls setMenuMode(1) before showing it.
    setMenuMode(2);
}

// Searches the whole dialog and gives null for an unknown name. setMenuMode uses the result
// unchecked, so the names it lists have to stay in step with the table.
QPushButton *TfrmMenuJurnal::button(const QString &name) const { return findChild<QPushButton *>(name); }

// Arranges the dialog for its opener and can be called repeatedly, because each state is set for
// both cases. Use 1 or 2: here anything but 2 gives the cash-list look, while run takes the
// cash-list routes only for 1.
void TfrmMenuJurnal::setMenuMode(int mode)
{
    m_mode = mode;
    const bool window = mode == 2;
    // What each opener sets: the accounting window offers the general journals and leaves the
    // admin cash entry to the cash list; the cash list hides the ledger's record journals.
    button(QStringLiteral("btnModalKasir"))
        ->setText(window ? QStringLiteral("Pemberian Modal Admin Toko") : QStringLiteral("Pemberian Modal Kasir"));
    for (const char *n : {"btnJurnalUmum", "btnJurnalKasMasuk", "btnJurnalKasKeluar"})
        button(QString::fromLatin1(n))->setEnabled(window);
    button(QStringLiteral("btnKasMasukAdmin"))->setEnabled(!window);
    button(QStringLiteral("btnKasKeluarAdmin"))->setEnabled(!window);
    grpPersediaan->setVisible(window);
    for (const char *n : {"btnPembelianKredit", "btnPenjualanKredit", "btnAdminKasMasuk", "btnAdminKasKeluar"})
        button(QString::fromLatin1(n))->setVisible(window);
    // The tab is hidden and not removed, so the page and the positions of the other tabs stay as
    // they are.
    PageControl1->setTabVisible(PageControl1->indexOf(PageControl1->findChild<QWidget *>(QStringLiteral("tsLaporan"))), window);
    grpKasMasuk->setTitle(window ? QStringLiteral("Kas/Bank Masuk") : QStringLiteral("Kas Masuk"));
    grpKasKeluar->setTitle(window ? QStringLiteral("Kas/Bank Keluar") : QStringLiteral("Kas Keluar"));
}

void TfrmMenuJurnal::showEvent(QShowEvent *event)
{
    // The counts are read after the base handler on each showing, so a dialog shown again does not
    // keep old figures.
    QDialog::showEvent(event);
    btnRefreshClick();
}

void TfrmMenuJurnal::btnRefreshClick()
{
    TDMInventory *dm = TDMInventory::instance();
    // Without the data module the buttons keep the captions they have.
    if (!dm)
        return;
    const ui::WaitCursor wait;
    for (const journals::MenuCount &c : journals::journalMenuCounts(*dm)) {
        // Counts are matched to buttons by object name, and one without a button here is passed
        // over.
        QPushButton *b = button(c.button);
        if (!b)
            continue;
        b->setText(c.caption);
        // A tooltip does not treat the ampersand as a shortcut mark, so the doubled one is
        // reduced: "Kredit && Konsinyasi" becomes "Kredit & Konsinyasi".
        b->setToolTip(QString(c.caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
        QPalette p = b->palette();
        // Red marks a button with something counted, light blue one with nothing. The palette
        // starts from the button's own, so only the text colour changes.
        p.setColor(QPalette::ButtonText, c.count > 0 ? QColor(Qt::red) : QColor(0x80, 0x80, 0xFF));
        b->setPalette(p);
    }
}

// Fills the report page the first time it is chosen. A child named frmLaporan2 marks the page as
// filled, and later visits end at once.
void TfrmMenuJurnal::PageControl1Change(int index)
{
    QWidget *page = PageControl1->widget(index);
    if (!page || page->objectName() != QLatin1String("tsLaporan") || page->findChild<QWidget *>(QStringLiteral("frmLaporan2")))
        return;
    const QString className = QStringLiteral("TfrmLaporan2");
    // If the picker's class is not registered, a note takes its place. It bears the same object
    // name, so it is not added a second time.
    if (!windows::isRegistered(className)) {
        auto *note = new QLabel(openers::notAvailableText(QStringLiteral("Laporan")), page);
        note->setObjectName(QStringLiteral("frmLaporan2"));
        page->layout()->addWidget(note);
        return;
    }
    QWidget *picker = openers::create(className, page, QStringLiteral("Laporan"));
    // The report group is set before the picker is placed. After a fault the picker is deleted and
    // the page stays unmarked, so the next visit tries again.
    if (!openers::applyOrShowFault(picker, {openers::property(QStringLiteral("ReportGroup"), QStringLiteral("jurnal"))})) {
        delete picker;
        return;
    }
    picker->setObjectName(QStringLiteral("frmLaporan2"));
    // Makes the picker a plain child widget instead of a window, so that it can sit in the page.
    // Changing the flags hides a widget, hence the show() at the end.
    picker->setWindowFlags(Qt::Widget);
    page->layout()->addWidget(picker);
    picker->show();
}

// Follows the button's route. The prefix is tested first, and what has none is looked up among the
// accounting window's entries.
void TfrmMenuJurnal::run(const QString &name)
{
    const Button *b = buttonNamed(name);
    if (!b)
        return;
    // The route may be empty for one opener and set for the other: btnKasMasukAdmin has one only
    // for the cash list.
    const QString route = QString::fromLatin1(m_mode == 1 ? b->cashList : b->window);
    if (route.isEmpty())
        return;
    if (route.startsWith(QLatin1String("admin:"))) {
        // Cuts off the six characters of the prefix, so "admin:Masuk" passes on "Masuk".
        openAdminCash(route.mid(6));
        return;
    }
    if (route.startsWith(QLatin1String("menu:"))) {
        const QString item = route.mid(5);
        // With a main window the item runs there. Without one it is looked up in the menu table
        // and opened from here, provided its row names a class.
        if (TfrmInventory *main = TfrmInventory::instance()) {
            main->runMenuItem(item);
        } else if (const mainmenu::Row *row = mainmenu::find(item); row && !row->className.isEmpty()) {
            // A copy, so that the title can be put in front without changing the menu table. Being
            // first, the title is applied before the row's own steps.
            QList<openers::Step> steps = row->steps;
            if (!row->title.isEmpty())
                steps.prepend(openers::title(row->title));
            openModal(this, row->className, mainmenu::withoutMnemonic(row->caption), steps);
        }
        // Entries made in the form may have changed what waits to be journaled, so the counts are
        // read again.
        btnRefreshClick();
        return;
    }
    for (const TFExcelKeDBGridGL::Entry &e : TFExcelKeDBGridGL::entries()) {
        // Entries without a class cannot be opened and are skipped; the loop ends at the first
        // match that has one.
        if (e.name != route || e.className.isEmpty())
            continue;
        QList<openers::Step> steps = e.steps;
        // The button's name is tested and not the route, because btnModalKasir shares the route
        // btnJurnalKasKeluar with the general cash-out button, and only the former gets this
        // description filled in.
        if (name == QLatin1String("btnModalKasir"))
            steps << openers::text(QStringLiteral("edtKeterangan"), QStringLiteral("Pemberian Modal Admin Toko"));
        openModal(this, e.className, openers::plainText(e.caption), steps);
        break;
    }
    btnRefreshClick();
}

// Opens the one cash form for both directions: "Masuk" gives the cash-in title and TipePos 4, any
// other value the cash-out title and 5. The steps are applied before the form is shown, so it
// opens already set.
void TfrmMenuJurnal::openAdminCash(const QString &direction)
{
    openModal(this, QStringLiteral("TfrmTambahMasterSaldoKas"),
              direction == QLatin1String("Masuk") ? QStringLiteral("Kas Masuk Admin Toko") : QStringLiteral("Kas Keluar Admin Toko"),
              {openers::property(QStringLiteral("Mode"), QStringLiteral("Tambah")),
               openers::property(QStringLiteral("EntryKind"), QStringLiteral("KAS")),
               openers::property(QStringLiteral("BalanceMode"), QStringLiteral("MYKAS")),
               openers::property(QStringLiteral("GlSuffix"), QString()),
               openers::property(QStringLiteral("Direction"), direction),
               openers::property(QStringLiteral("TipePos"), direction == QLatin1String("Masuk") ? 4 : 5)});
    btnRefreshClick();
}
