/*
 * Holds the start menu and the main menu as one flat table of rows, each naming its parent menu,
 * its caption, its action and whatever that action needs. Small builder functions fill the rows,
 * build() lists them menu by menu, and assignMnemonics() then adds the keyboard letters. table()
 * does this once, on first use, and hands out the same list from then on. find() looks rows up by
 * name and backOfficeEntries() refers to them by name, so renaming a row means changing those
 * references too.
 */
#include "shell/ui/mainmenu.h"

#include "shell/ui/frminventory.h"

#include <QHash>
#include <QSet>

namespace mainmenu {

namespace {

using namespace openers;

// A plain item that runs `act`; the other builders start from it.
Row action(const QString &parent, const QString &name, const QString &caption, Act act)
{
    // Fields not set here keep the defaults declared in Row. The chained calls in build(), such as
    // hidden(), key() and log(), change further fields on the row a builder returns.
    Row r;
    r.parent = parent;
    r.name = name;
    r.caption = caption;
    r.act = act;
    return r;
}

// The row holds no list of children. Other rows join the submenu by giving its name as their
// parent, so both strings must match exactly.
Row submenu(const QString &parent, const QString &name, const QString &caption)
{
    return action(parent, name, caption, Act::Submenu);
}

// A separator still needs a name, as backOfficeEntries() lists N3 by it. Its caption is empty and
// assignMnemonics() gives it no letter.
Row separator(const QString &parent, const QString &name) { return action(parent, name, QString(), Act::Separator); }

// Kept as designed; no action.
Row idle(const QString &parent, const QString &name, const QString &caption)
{
    return action(parent, name, caption, Act::None);
}

// A list window; `title` null leaves its title label alone.
Row list(const QString &parent, const QString &name, const QString &caption, const QString &className,
         const QString &title, bool dated, int listCode = 0)
{
    // The title goes into a field of the row here, whereas the modal builders express a window
    // title as a step. Rows that give no list code, such as DaftarSO and MutasiOnline, carry 0.
    Row r = action(parent, name, caption, Act::List);
    r.className = className;
    r.title = title;
    r.dated = dated;
    r.listCode = listCode;
    return r;
}

// Names for the bool argument of list(), so that a row says which kind of list it is instead of
// showing a bare true or false.
constexpr bool Dated = true;
constexpr bool Undated = false;

// Keeps the steps in the order the caller gives them. The builders below rely on this when they
// join several lists into one.
Row modal(const QString &parent, const QString &name, const QString &caption, const QString &className,
          const QList<Step> &steps = {})
{
    Row r = action(parent, name, caption, Act::Modal);
    r.className = className;
    r.steps = steps;
    return r;
}

// Takes the row by value and returns the marked copy, so it can wrap another builder call inside
// the table. Chained calls after the closing bracket then apply to the marked row.
Row reused(Row r)
{
    r.reuse = true;
    return r;
}

// Sets a flag beside the row's own action, so the wrapped row still opens its window.
// Act::CloseAll, used by two rows of the File menu, is an action in itself and names no window.
Row closingAll(Row r)
{
    r.closeAllFirst = true;
    return r;
}

// A report print form: its title label lbl1 and the option controls of this report.
Row report(const QString &parent, const QString &name, const QString &caption, const QString &className,
           const QString &heading, const QList<Step> &options = {})
{
    // The heading step is placed before the options, so a report row has at least this one step
    // even when it passes no options. Several reports share one form class and differ just in this
    // list.
    return modal(parent, name, caption, className, QList<Step>{text(QStringLiteral("lbl1"), heading)} + options);
}

Row cashier(const QString &parent, const QString &name, const QString &caption, const QString &className)
{
    // Cashier windows have an action of their own and carry a class name but no steps, so anything
    // such a window needs at opening cannot be set from this table.
    Row r = action(parent, name, caption, Act::Cashier);
    r.className = className;
    return r;
}

Row web(const QString &parent, const QString &name, const QString &caption, const TextKey &url)
{
    // The row stores the address of the key, not a copy. The key must therefore live as long as
    // the table: pass a key with static lifetime, since a temporary would bind to the parameter
    // and leave a dangling pointer in the row.
    Row r = action(parent, name, caption, Act::Url);
    r.url = &url;
    return r;
}

// The fields every admin cash-book opener sets.
QList<Step> adminCash(const QString &postingMode)
{
    // These two steps are part of the list whatever the posting mode is, so the forms that use
    // this helper get the same balance mode and suffix.
    QList<Step> s{property(QStringLiteral("BalanceMode"), QStringLiteral("MYKAS")),
                  property(QStringLiteral("GlSuffix"), QString(QLatin1String("")))};
    // A null posting mode adds no step for it, leaving that property to the form. Otherwise it is
    // put in front: for KAS_PIU the order is PostingMode, BalanceMode, GlSuffix.
    if (!postingMode.isNull())
        s.prepend(property(QStringLiteral("PostingMode"), postingMode));
    return s;
}

// Shared by the cash and cooperative builders and by a few rows that set it directly, so the mode
// text is written in one place.
Step addMode() { return property(QStringLiteral("Mode"), QStringLiteral("Tambah")); }

// The multi-mode cash form with exactly one tab sheet shown.
Row cashForm(const QString &parent, const QString &name, const QString &caption, const QString &windowCaption,
             const QString &entryKind, const QString &postingMode, const QString &tab)
{
    // The steps come out as Mode, EntryKind, the admin cash fields, the window title and last the
    // single tab. The rows built here open the same class, so entry kind, posting mode and tab are
    // what tell one kind of booking from another.
    return modal(parent, name, caption, QStringLiteral("TfrmTambahMasterKas2022"),
                 QList<Step>{addMode(), property(QStringLiteral("EntryKind"), entryKind)} + adminCash(postingMode)
                     + QList<Step>{title(windowCaption), onlyTab(tab)});
}

// The bulk debt payment and receivable settlement forms.
Row settlement(const QString &parent, const QString &name, const QString &caption, const QString &className,
               const QString &windowCaption, const QString &postingMode)
{
    // Unlike the cash form, this one gets no Mode step and no tab: the window title comes first,
    // then the admin cash fields.
    return modal(parent, name, caption, className, QList<Step>{title(windowCaption)} + adminCash(postingMode));
}

// Cooperative entry forms: add mode on the admin cash book.
Row cooperative(const QString &parent, const QString &name, const QString &caption, const QString &className,
                const QString &postingMode)
{
    // Sets no window title, so the form keeps its own; what differs between these rows is the
    // class and the posting mode.
    return modal(parent, name, caption, className, QList<Step>{addMode()} + adminCash(postingMode));
}

// Lists the rows menu by menu, a submenu row before the rows below it. Names have to be unique
// across both menus, because find() indexes them in one hash where a later row would replace an
// earlier one of the same name. The order of rows within a menu also decides who gets a mnemonic
// letter first.
QList<Row> build()
{
    const QString appTitle = TfrmInventory::AppTitleUpper;
    // S and M are the roots. Rows use them as parents, but no builder call here makes a row for
    // either of them.
    const QString S = StartMenu;
    const QString M = MainMenu;
    QList<Row> t;

    // Start menu.
    t << submenu(S, QStringLiteral("mnuFileAwal"), QStringLiteral("File"));
    {
        // The local p holds the name of the submenu just added, so the rows of this block cannot
        // miss their parent through a typing slip. The later blocks follow the same pattern.
        const QString p = QStringLiteral("mnuFileAwal");
        // Just the submenus d1 and Alamat1 are marked hidden; the rows inside them are not. A
        // row's visible flag thus speaks for that row alone and says nothing about whether its
        // parent is shown. The empty captions of those inner rows offer no letter, so they get no
        // mnemonic.
        t << action(p, QStringLiteral("Login2"), QStringLiteral("Login Admin  ( with Internet ) "), Act::LoginAdmin)
          << action(p, QStringLiteral("mniL1"), QStringLiteral("Login Kasir ( No Internet ) "), Act::LoginKasir)
          << idle(p, QStringLiteral("Logout2"), QStringLiteral("Logout"))
          << action(p, QStringLiteral("Keluar1"), QStringLiteral("Keluar"), Act::Exit)
          << submenu(p, QStringLiteral("d1"), QStringLiteral("Database")).hidden()
          << idle(QStringLiteral("d1"), QStringLiteral("dbacktive"), QString())
          << submenu(p, QStringLiteral("Alamat1"), QStringLiteral("Backup Terakhir")).hidden()
          << idle(QStringLiteral("Alamat1"), QStringLiteral("Alamat"), QString());
    }
    // Both the submenu and its rows are marked hidden here, so showing the submenu again would not
    // bring back its rows; each has to be made visible itself.
    t << submenu(S, QStringLiteral("Panduan1"), QStringLiteral("Panduan")).hidden()
      << idle(QStringLiteral("Panduan1"), QStringLiteral("IsiPanduan1"), QStringLiteral("Isi Panduan")).key("F1").hidden()
      << idle(QStringLiteral("Panduan1"), QStringLiteral("TentangProgram2"), QStringLiteral("Tentang Program")).hidden();

    // Main menu: File.
    t << submenu(M, QStringLiteral("File1"), QStringLiteral("File"));
    {
        const QString p = QStringLiteral("File1");
        // closingAll() wraps the modal row of Backupdata1 and hidden() is applied to the result,
        // so the row carries both marks. The two rows after it use Act::CloseAll and therefore
        // name no class.
        t << idle(p, QStringLiteral("Login1"), QStringLiteral("Login"))
          << action(p, QStringLiteral("Logout1"), QStringLiteral("Logout"), Act::Logout)
          << closingAll(modal(p, QStringLiteral("Backupdata1"), QStringLiteral("Backup data"), QStringLiteral("TfrmBackUp")))
                 .hidden()
          << action(p, QStringLiteral("Membukafilebackup1"), QStringLiteral("Membuka file backup"), Act::CloseAll).hidden()
          << action(p, QStringLiteral("Repair"), QStringLiteral("Perbaiki Data"), Act::CloseAll).hidden()
          << action(p, QStringLiteral("Kelua1"), QStringLiteral("Keluar"), Act::Exit);
    }

    // Setting.
    t << submenu(M, QStringLiteral("Setting"), QStringLiteral("Setting"));
    {
        const QString p = QStringLiteral("Setting");
        // The text given to log() is independent of the row name and the caption, so a changed
        // caption does not change it. A row without log(), like mniU1, keeps the default of that
        // field.
        t << modal(p, QStringLiteral("SettingProgram1"), QStringLiteral("Setting Program"), QStringLiteral("TfrmSettingProgram"),
                   {title(appTitle)})
                 .forRight()
                 .log(QStringLiteral("Setting Program"))
          << modal(p, QStringLiteral("mniU1"), QStringLiteral("Jadwal Shift Kerja"), QStringLiteral("TfrmTambahMasterShift"),
                   {title(QStringLiteral("Jadwal Shift Kerja")), addMode()})
          << modal(p, QStringLiteral("Operator1"), QStringLiteral("Hak Akses User"), QStringLiteral("TfrmOperator"),
                   {title(appTitle)})
                 .log(QStringLiteral("Hak Akses User"))
          << idle(p, QStringLiteral("Loguser1"), QStringLiteral("Lihat Log User")).hidden();
    }

    // Master.
    t << submenu(M, QStringLiteral("Master"), QStringLiteral("Master"));
    {
        const QString p = QStringLiteral("Master");
        // The number at the end of a list row is its list code. Codes are shared between rows, for
        // instance 10 by mniBarangRusak, DaftarPO and DaftarPembelian, so a row cannot be
        // identified by its code. A caption writes "&&" where one ampersand is to be seen, and
        // mnemonicCandidates() depends on that doubling.
        t << list(p, QStringLiteral("Barang"), QStringLiteral("Barang && Jasa"), QStringLiteral("TfrmMasterBarang"),
                  QStringLiteral("Barang && Jasa"), Undated, 6)
                 .log(QStringLiteral("Barang"))
          << list(p, QStringLiteral("Supplier"), QStringLiteral("Supplier"), QStringLiteral("TfrmMasterSupplier"),
                  QStringLiteral("Supplier"), Undated, 3)
                 .log(QStringLiteral("Supplier"))
          << list(p, QStringLiteral("Pelanggan"), QStringLiteral("Pelanggan"), QStringLiteral("TfrmMasterPelanggan"),
                  QStringLiteral("Pelanggan"), Undated, 1)
                 .log(QStringLiteral("Pelanggan"))
          << list(p, QStringLiteral("Sales"), QStringLiteral("Karyawan"), QStringLiteral("TfrmMasterSales"),
                  QStringLiteral("Karyawan"), Undated, 2)
                 .log(QStringLiteral("Karyawan"))
          << list(p, QStringLiteral("mniBarangRusak"), QStringLiteral("Barang Rusak"), QStringLiteral("TfrmDaftarBeli_Rusak"),
                  QStringLiteral("Barang Rusak"), Dated, 10)
                 .hidden()
                 .log(QStringLiteral("DaftarBarangRusak"))
          << reused(modal(p, QStringLiteral("mniT1"), QStringLiteral("tes"), QStringLiteral("TfrmMasterGrosir"),
                          {showTab(QStringLiteral("ts1"))}))
                 .hidden()
                 .log(QStringLiteral("Transfer Barang Grosir"))
          << idle(p, QStringLiteral("Lokasi"), QStringLiteral("Lokasi")).hidden()
          << idle(p, QStringLiteral("Kategori"), QStringLiteral("Divisi :: Departemen :: Kategori :: Sub Kategori")).hidden();
    }

    // Persediaan and Manajemen Stok (hidden).
    t << submenu(M, QStringLiteral("Persediaan"), QStringLiteral("Persediaan")).hidden()
      << idle(QStringLiteral("Persediaan"), QStringLiteral("StokAwal"), QStringLiteral("Stok Awal"))
      << idle(QStringLiteral("Persediaan"), QStringLiteral("MutasiBarang"), QStringLiteral("Mutasi Stok"))
      << idle(QStringLiteral("Persediaan"), QStringLiteral("mniPersediaanBarang"), QStringLiteral("Persediaan Barang Dagang"))
      << submenu(M, QStringLiteral("DaftarStockOpname"), QStringLiteral("Manajemen Stok")).hidden()
      << list(QStringLiteral("DaftarStockOpname"), QStringLiteral("mniInventory"), QStringLiteral("Inventory Quorvin"),
              QStringLiteral("TfrmDaftarSOP"), QStringLiteral("Stok Opname"), Dated)
             .log(QStringLiteral("DaftarStokOpname"));

    // Pembelian.
    t << submenu(M, QStringLiteral("TransPembelian"), QStringLiteral("Pembelian"));
    {
        const QString p = QStringLiteral("TransPembelian");
        // FormMode is passed as the number 0, not as text, to both entry windows. The two monitor
        // lists pass a null title, so the title label of those windows is left alone. Hidden rows
        // stay in the table and find() still returns them.
        t << idle(p, QStringLiteral("PO"), QStringLiteral("Pemesanan Barang (PO) ")).hidden()
          << list(p, QStringLiteral("DaftarPO"), QStringLiteral("Daftar Pemesanan Barang"), QStringLiteral("TfrmDaftarBeli_Order"),
                  QStringLiteral("Pemesanan Barang"), Dated, 10)
                 .hidden()
                 .log(QStringLiteral("DaftarPembelianOrder"))
          << modal(p, QStringLiteral("Pembelian"), QStringLiteral("Pembelian"), QStringLiteral("TfrmBeli1"),
                   {property(QStringLiteral("FormMode"), 0)})
                 .key("F10")
                 .log(QStringLiteral("Pembelian"))
          << list(p, QStringLiteral("DaftarPembelian"), QStringLiteral("Daftar Pembelian"), QStringLiteral("TfrmDaftarBeli"),
                  QStringLiteral("Daftar Pembelian"), Dated, 10)
                 .log(QStringLiteral("DaftarPembelian"))
          << modal(p, QStringLiteral("mniReturBeli"), QStringLiteral("Retur Pembelian"), QStringLiteral("TfrmBeli1_retur"),
                   {property(QStringLiteral("FormMode"), 0)})
                 .log(QStringLiteral("Retur Pembelian"))
          << list(p, QStringLiteral("DaftarReturnPembelian"), QStringLiteral("Daftar Retur Pembelian"),
                  QStringLiteral("TfrmDaftarBeli_Retur"), QStringLiteral("Daftar Retur Pembelian"), Dated, 12)
                 .log(QStringLiteral("DaftarReturPembelian"))
          << idle(p, QStringLiteral("DaftarHutang"), QStringLiteral("Daftar Hutang ")).hidden()
          << idle(p, QStringLiteral("mniTerimaExcel"), QStringLiteral("Penerimaan Barang Dari File Excel")).hidden()
          << list(p, QStringLiteral("mniMonitorBeli"), QStringLiteral("Monitor Beli"), QStringLiteral("TfrmMonitorBeli"),
                  QString(), Undated, 17)
                 .hidden()
          << list(p, QStringLiteral("mniMonitorBeliRetur"), QStringLiteral("Monitor Beli Retur"),
                  QStringLiteral("TfrmMonitorBeli_Retur"), QString(), Undated, 17)
                 .hidden();
    }

    // Penjualan.
    t << submenu(M, QStringLiteral("TransPenjualan"), QStringLiteral("Penjualan"));
    {
        const QString p = QStringLiteral("TransPenjualan");
        // Of the rows of this menu that are visible at start, Penjualan is the one that
        // backOfficeEntries() does not list. The separator N3 is listed there, which is why its
        // name must not change on its own.
        t << idle(p, QStringLiteral("SO"), QStringLiteral("Pesanan Barang (SO)")).hidden()
          << list(p, QStringLiteral("DaftarSO"), QStringLiteral("Daftar Pesanan Barang"), QStringLiteral("TfrmDaftarJual_Order"),
                  QStringLiteral("Daftar Order Penjualan"), Dated)
                 .hidden()
                 .log(QStringLiteral("DaftarOrderPenjualan"))
          << cashier(p, QStringLiteral("Penjualan"), QStringLiteral("Penjualan (Kasir)"), QStringLiteral("TfrmJual2"))
                 .key("F9")
                 .log(QStringLiteral("Penjualan"))
          << separator(p, QStringLiteral("N3"))
          << list(p, QStringLiteral("DaftarPenjualan"), QStringLiteral("Daftar Penjualan"), QStringLiteral("TfrmDaftarJual"),
                  QStringLiteral("Daftar Penjualan"), Dated, 14)
                 .log(QStringLiteral("DaftarPenjualan"))
          << cashier(p, QStringLiteral("mniReturJual"), QStringLiteral("Retur Penjualan"), QStringLiteral("TfrmJual2_retur"))
                 .log(QStringLiteral("Retur Penjualan"))
          << list(p, QStringLiteral("DaftarReturnPenjualan"), QStringLiteral("Daftar Retur Penjualan"),
                  QStringLiteral("TfrmDaftarJual_Retur2"), QStringLiteral("Daftar Retur Penjualan"), Dated, 16)
                 .log(QStringLiteral("DaftarReturPenjualan"))
          << list(p, QStringLiteral("mniBatalPenjualan"), QStringLiteral("Daftar Pengiriman Barang"),
                  QStringLiteral("TfrmDaftarJual_Batal"), QStringLiteral("Daftar Batal Penjualan"), Dated)
                 .hidden()
                 .log(QStringLiteral("DaftarBatalPenjualan"))
          << idle(p, QStringLiteral("DaftarPiutang"), QStringLiteral("Daftar Piutang")).hidden()
          << list(p, QStringLiteral("mniMonitorJual"), QStringLiteral("Monitor Jual"), QStringLiteral("TfrmMonitorJual"),
                  QString(), Undated, 17)
                 .hidden()
          << list(p, QStringLiteral("mniMonitorJualRetur"), QStringLiteral("Monitor Jual Retur"),
                  QStringLiteral("TfrmMonitorJual_Retur"), QString(), Undated, 17)
                 .hidden();
    }

    t << submenu(M, QStringLiteral("mniSimpananPelanggan"), QStringLiteral("Simpanan Pelanggan")).hidden()
      << submenu(M, QStringLiteral("mniSistemKaryawan"), QStringLiteral("Sistem Karyawan")).hidden();

    // Keuangan.
    t << submenu(M, QStringLiteral("mniMyKeuangan"), QStringLiteral("Keuangan"));
    {
        const QString p = QStringLiteral("mniMyKeuangan");
        // These two strings serve as the name of a submenu and as the parent of the rows inside
        // it, so both uses stay equal.
        const QString in = QStringLiteral("KasMasuk");
        const QString out = QStringLiteral("KasKeluar");
        // The window title shared by several cash forms whose menu captions differ.
        const QString other = QStringLiteral("Tambah Pendapatan & Biaya lain");
        // The cash form rows share one class: Kasmasukuangkasir shows ts7 and posts as KAS_KASIR,
        // while Kaskeluarreturjual shows ts3 and posts as KAS_RJ. Tab and posting mode must be
        // changed as a pair, or the form would show the fields of one booking and post another.
        // The caption of DaftarTransKAS contains a line break, which counts as the start of a word
        // when its mnemonic is chosen.
        t << list(p, QStringLiteral("PosKas"), QStringLiteral("Perkiraan Pos Kas"), QStringLiteral("TfrmMasterPerkiraan"),
                  QStringLiteral("Perkiraan Pos Kas"), Undated, 7)
                 .log(QStringLiteral("PosKas"))
          << modal(p, QStringLiteral("mniKasBank"), QStringLiteral("Kas && Bank"), QStringLiteral("TfrmTambahMasterPerkiraanGL2"),
                   {title(QStringLiteral("Detail Perkiraan")), addMode()})
                 .hidden()
          << idle(p, QStringLiteral("mnisettingaruskas"), QStringLiteral("Setting Arus Kas")).hidden()
          << idle(p, QStringLiteral("SaldoKas"), QStringLiteral("Saldo Awal Kas")).hidden()
          << submenu(p, in, QStringLiteral("Kas Masuk"))
          << cashForm(in, QStringLiteral("Kasmasukuangkasir"), QStringLiteral("Penjualan ( Uang Kasir )"), other,
                      QStringLiteral("KAS"), QStringLiteral("KAS_KASIR"), QStringLiteral("ts7"))
                 .log(QStringLiteral("Kasmasukuangkasir"))
          << cashForm(in, QStringLiteral("Kasmasukreturbeli"), QStringLiteral("Ganti Uang Retur Beli"), other,
                      QStringLiteral("KAS"), QStringLiteral("KAS_RB"), QStringLiteral("ts2"))
                 .log(QStringLiteral("Kasmasukreturbeli"))
          << settlement(in, QStringLiteral("Kasmasukpiutang"), QStringLiteral("Pelunasan Piutang Pelanggan"),
                        QStringLiteral("Tfrm2022"), QStringLiteral("Pelunasan Piutang"), QStringLiteral("KAS_PIU"))
                 .log(QStringLiteral("Kasmasukpiutang"))
          << idle(in, QStringLiteral("Kasmasukangsuran"), QStringLiteral("Angsuran Penjualan")).hidden()
          << idle(in, QStringLiteral("Kasmasuksimpanan"), QStringLiteral("Pendaftaran Simpanan")).hidden()
          << idle(in, QStringLiteral("Kasmasuksetoran"), QStringLiteral("Setoran Simpanan")).hidden()
          << submenu(p, out, QStringLiteral("Kas Keluar"))
          << cashForm(out, QStringLiteral("mniKaskeluarbeli"), QStringLiteral("Pembelian"), QStringLiteral("Pembelian"),
                      QStringLiteral("KAS"), QStringLiteral("KAS_BELI"), QStringLiteral("ts4"))
          << cashForm(out, QStringLiteral("Kaskeluarreturjual"), QStringLiteral("Ganti Uang Retur Jual"), other,
                      QStringLiteral("KAS"), QStringLiteral("KAS_RJ"), QStringLiteral("ts3"))
                 .log(QStringLiteral("Kaskeluarretur"))
          << settlement(out, QStringLiteral("Kaskeluarhutang"), QStringLiteral("Pembayaran Hutang"), QStringLiteral("Tfrm2021"),
                        QStringLiteral("Pembayaran Hutang"), QStringLiteral("KAS_HIU"))
                 .log(QStringLiteral("Kaskeluarhutang"))
          << cashForm(out, QStringLiteral("Kaskeluarkasir"), QStringLiteral("Pemberian Modal Kasir"), other,
                      QStringLiteral("Master"), QStringLiteral("MOKASIR"), QStringLiteral("ts1"))
                 .hidden()
                 .log(QStringLiteral("Kaskeluarkasir"))
          << idle(out, QStringLiteral("Kaskeluarsimpanan"), QStringLiteral("Pengambilan Simpanan")).hidden()
          << idle(out, QStringLiteral("Kaskeluargaji"), QStringLiteral("Gaji Karyawan")).hidden()
          << idle(p, QStringLiteral("mniDaftarKasMulti"), QStringLiteral("Daftar Transaksi Multi Kas/Bank")).hidden()
          << idle(p, QStringLiteral("TransKAS"), QStringLiteral("Transaksi Kas")).hidden()
          << list(p, QStringLiteral("DaftarTransKAS"), QStringLiteral("Daftar Transaksi Keuangan\n(Cashflow Admin Toko)"),
                  QStringLiteral("TfrmMasterKas"), QStringLiteral("Daftar Transaksi Keuangan"), Dated, 17);
    }

    // Custom.
    t << submenu(M, QStringLiteral("mniToolPirel"), QStringLiteral("Custom"));
    {
        const QString p = QStringLiteral("mniToolPirel");
        // Names of the two inner submenus, used again as the parent of their rows. The second
        // submenu is hidden, while the rows below it are not marked so themselves.
        const QString savings = QStringLiteral("mniSimpananHariRaya");
        const QString loans = QStringLiteral("mniDataAngsuran");
        // TransMasterOnline and mniuangkasir open the same reused class, and each sets the state
        // of tab ts1 explicitly. Any other setting one of them changes on that window needs a
        // matching step in the other, since a reused window keeps what was done to it. The
        // cooperative rows below savings share the posting mode KAS_SIMPANAN, so the class alone
        // tells deposit from withdrawal.
        t << list(p, QStringLiteral("MutasiOnline"), QStringLiteral("Mutasi Antar Cabang"), QStringLiteral("TfrmDaftarJual_Mutasi"),
                  QStringLiteral("Daftar Mutasi"), Dated)
                 .log(QStringLiteral("Mutasi Barang Antar Toko"))
          // The transfer window is reused: the tab the turnover item hides must come back here.
          << reused(modal(p, QStringLiteral("TransMasterOnline"), QStringLiteral("Transfer Master Data Online"),
                          QStringLiteral("TfrmMasterGrosir"), {showTab(QStringLiteral("ts1"))}))
                 .log(QStringLiteral("Transfer Barang Grosir"))
          << reused(modal(p, QStringLiteral("mniHitungVoucher"), QStringLiteral("Perhitungan Voucher Member"),
                          QStringLiteral("TfrmMasterGrosir_Voucher")))
                 .log(QStringLiteral("Voucer Poin"))
          << reused(modal(p, QStringLiteral("mniuangkasir"), QStringLiteral("Monitoring Omset Penjualan && Laba Online"),
                          QStringLiteral("TfrmMasterGrosir"), {hideTab(QStringLiteral("ts1"))}))
                 .log(QStringLiteral("Omset Jual"))
          << submenu(p, savings, QStringLiteral("Simpanan Hari Raya"))
          << cooperative(savings, QStringLiteral("PendaftaranSimpanan"), QStringLiteral("Pendaftaran Simpanan Hari Raya"),
                         QStringLiteral("TfrmTambahPerdana"), QStringLiteral("KAS_SIMPANAN"))
                 .log(QStringLiteral("PendaftaranSimpanan"))
          << cooperative(savings, QStringLiteral("SetoranSimpanan"), QStringLiteral("Setoran Simpanan Hari Raya"),
                         QStringLiteral("TfrmTambahSetoran"), QStringLiteral("KAS_SIMPANAN"))
                 .log(QStringLiteral("SetoranSimpanan"))
          << cooperative(savings, QStringLiteral("AmbilSimpanan"), QStringLiteral("Pengambilan Simpanan Raya"),
                         QStringLiteral("TfrmTambahPengambilan"), QStringLiteral("KAS_SIMPANAN"))
                 .log(QStringLiteral("AmbilSimpanan"))
          << list(savings, QStringLiteral("DaftarSimpanan"), QStringLiteral("Daftar Simpanan Hari Raya"),
                  QStringLiteral("TfrmDaftarSimpanan2"), QStringLiteral("Daftar Simpanan"), Dated, 8)
                 .log(QStringLiteral("DaftarSimpanan"))
          << submenu(p, loans, QStringLiteral("Data Angsuran  Penjualan")).hidden()
          << cooperative(loans, QStringLiteral("JualSistemAngsuran"), QStringLiteral("Penjualan Sistem Angsuran "),
                         QStringLiteral("TfrmTambahPinjaman"), QStringLiteral("KAS_PINJAM"))
                 .log(QStringLiteral("JualSistemAngsuran"))
          // A payment taken at the till is booked to the admin cash book like the loan it pays.
          << cooperative(loans, QStringLiteral("AngsuranPenjualan"), QStringLiteral("Angsuran Penjualan "),
                         QStringLiteral("TfrmTambahAngsuran"), QStringLiteral("KAS_ANGSUR"))
                 .log(QStringLiteral("AngsuranPenjualan"))
          << list(loans, QStringLiteral("DaftarAngsuran"), QStringLiteral("Daftar Angsuran Penjualan"),
                  QStringLiteral("TfrmDaftarPinjaman"), QStringLiteral("Daftar Angsuran"), Dated, 18)
                 .log(QStringLiteral("DaftarAngsuran"))
          << modal(p, QStringLiteral("GeneralLedger"), QStringLiteral("Akuntansi (General Ledger)"),
                   QStringLiteral("TFExcelKeDBGridGL"))
                 .log(QStringLiteral("GeneralLedger"))
          << idle(p, QStringLiteral("mniBundleproduk"), QStringLiteral("Produk Paket"))
          << idle(p, QStringLiteral("mniSinkronGrouping"), QStringLiteral("Sinkronisasi Grouping Data Barang && Kategori"))
          << idle(p, QStringLiteral("mniBRILink"), QStringLiteral("Catatan BRI Link"))
          << idle(p, QStringLiteral("mniDokumenFolder"), QStringLiteral("Dokumen Folder"))
          << idle(p, QStringLiteral("mniQuorvinFtp"), QStringLiteral("QUORVIN ftp"));
    }

    // Akuntansi and the hidden Tutup Tahun entry.
    t << submenu(M, QStringLiteral("mniMyAkuntansi"), QStringLiteral("Akuntansi"));
    {
        const QString p = QStringLiteral("mniMyAkuntansi");
        // Two rows are visible at start here. mniDaftarJurnal opens the same class as
        // GeneralLedger in the Custom menu, with the same caption and log text, so a change to one
        // usually belongs in both. mniTutupTahun is wrapped in closingAll() and marked for closing
        // the other windows first.
        t << idle(p, QStringLiteral("mniMasterHeader"), QStringLiteral("Master Header Perkiraan")).hidden()
          << idle(p, QStringLiteral("mniMasterPerkiraan"), QStringLiteral("Master Perkiraan")).hidden()
          << idle(p, QStringLiteral("mniSettingPerkiraan"), QStringLiteral("Setting Perkiraan")).hidden()
          << idle(p, QStringLiteral("mniSaldoAwal"), QStringLiteral("Saldo Awal")).hidden()
          << idle(p, QStringLiteral("mniJurnalUmum"), QStringLiteral("Jurnal Umum")).hidden()
          << idle(p, QStringLiteral("mniJurnalKasMasuk"), QStringLiteral("Jurnal Kas Masuk")).hidden()
          << idle(p, QStringLiteral("mniJurnalKasKeluar"), QStringLiteral("Jurnal Kas Keluar")).hidden()
          << idle(p, QStringLiteral("mniJurnalAset"), QStringLiteral("Jurnal Pembelian Aset")).hidden()
          << modal(p, QStringLiteral("mniDaftarJurnal"), QStringLiteral("Akuntansi (General Ledger)"),
                   QStringLiteral("TFExcelKeDBGridGL"))
                 .log(QStringLiteral("GeneralLedger"))
          << closingAll(modal(p, QStringLiteral("mniTutupTahun"), QStringLiteral("Tutup Tahun"),
                              QStringLiteral("TfrmTambahMasterTutupGL")));
    }
    t << submenu(M, QStringLiteral("TutupTahun"), QStringLiteral("Tutup Tahun")).hidden();

    // Laporan: report print forms, nothing recorded.
    t << submenu(M, QStringLiteral("mnilaporan"), QStringLiteral("Laporan"));
    {
        const QString L = QStringLiteral("mnilaporan");
        // The names of the report submenus, each used for the submenu row and as the parent of its
        // reports.
        const QString stock = QStringLiteral("mniLapPersediaan");
        const QString buy = QStringLiteral("mniLapPembelian");
        const QString debt = QStringLiteral("mniLapHutang");
        const QString sell = QStringLiteral("mniLapPenjualan");
        const QString credit = QStringLiteral("mniLapPiutang");
        const QString cash = QStringLiteral("mniLapKeuangan");
        const QString profit = QStringLiteral("mniLapLabaRugi");
        // A form class shared by reports from several submenus. Heading and option steps are what
        // set these reports apart, so two rows with this class must not end up with the same
        // heading.
        const QString gl2 = QStringLiteral("TfrmPrintGL2");
        // Object names of controls on the print forms. The same name can mean different things on
        // different forms: chk2 is captioned "Semua" for LapPersediaanLokasi and "Group Bulan" for
        // LapLabaRugiTotal.
        const QString rg1 = QStringLiteral("rg1");
        const QString rg2 = QStringLiteral("rg2");
        const QString lbl4 = QStringLiteral("lbl4");
        // Three of these reports use TfrmPrintBarang and show different controls on it: a category
        // choice, two radio groups, or one radio group. PersediaanPerSupplier1 shows the supplier
        // controls and hides the category ones, so that a single filter is on view.
        t << submenu(L, stock, QStringLiteral("Persediaan"))
          << idle(stock, QStringLiteral("LapDaftarHargaJual"), QStringLiteral("Daftar Stok && Harga Jual")).hidden()
          << report(stock, QStringLiteral("LapPersediaanLokasi"), QStringLiteral("Persediaan Per Lokasi"),
                    QStringLiteral("TfrmPrintBarang"), QStringLiteral("Persediaan Per Lokasi"),
                    {show(QStringLiteral("lbl2"), QStringLiteral("Kategori")), show(QStringLiteral("dblkcbb2")),
                     show(QStringLiteral("chk2"), QStringLiteral("Semua"))})
          << report(stock, QStringLiteral("PersediaanPerSupplier1"), QStringLiteral("Persediaan Per Supplier"),
                    QStringLiteral("TfrmPrintBarangSup"), QStringLiteral("Stok Barang Per Supplier"),
                    {show(lbl4, QStringLiteral("Supplier")), show(QStringLiteral("dblkcbb1")), show(QStringLiteral("chkSemua")),
                     hide(QStringLiteral("lbl2")), hide(QStringLiteral("dblkcbb2")), hide(QStringLiteral("chk2"))})
          << report(stock, QStringLiteral("LapNilaiAsetBarang"), QStringLiteral("Nilai Persediaan Barang"),
                    QStringLiteral("TfrmPrintBarang"), QStringLiteral("Nilai Aset Barang"),
                    {show(QStringLiteral("RadioGroup1")), show(rg1)})
          << report(stock, QStringLiteral("LapStokDibawahLimit"), QStringLiteral("Stok Di bawah Limit"),
                    QStringLiteral("TfrmPrintBarang"), QStringLiteral("Stok Di bawah Limit"),
                    {show(QStringLiteral("RadioGroup1"))})
          << idle(stock, QStringLiteral("LapBarangTidakLaku"), QStringLiteral("Barang Tidak Laku")).hidden()
          << idle(stock, QStringLiteral("LapMutasi"), QStringLiteral("Mutasi")).hidden()
          << report(stock, QStringLiteral("LapStokOpname"), QStringLiteral("Stok Opname"), gl2, QStringLiteral("Stok Opname"))
          << idle(stock, QStringLiteral("LapKartuStok"), QStringLiteral("Kartu Stok")).hidden()
          << idle(stock, QStringLiteral("LapLabelHarga"), QStringLiteral("Label Harga")).hidden()
          << idle(stock, QStringLiteral("LapSirkulasi"), QStringLiteral("Sirkulasi Barang")).hidden();
        // LapPembelianTotal and LapPembelianDetail share a form; the first shows both groups and
        // the "Prive" box, the second just rg2. The two reports on TfrmPrintBeli hide rg2, and the
        // one per category also relabels lbl4 to say what is being picked.
        t << submenu(L, buy, QStringLiteral("Pembelian"))
          << idle(buy, QStringLiteral("LapPemesananBarang"), QStringLiteral("Pemesanan Barang (PO)  ")).hidden()
          << report(buy, QStringLiteral("LapPembelianTotal"), QStringLiteral("Pembelian Total"), gl2,
                    QStringLiteral("Pembelian Total"), {show(rg2), show(rg1), show(QStringLiteral("chk1"), QStringLiteral("Prive"))})
          << report(buy, QStringLiteral("LapPembelianDetail"), QStringLiteral("Pembelian Detail"), gl2,
                    QStringLiteral("Pembelian Detail"), {show(rg2)})
          << report(buy, QStringLiteral("LapPembelianPerSupplier"), QStringLiteral("Pembelian Per Supplier"),
                    QStringLiteral("TfrmPrintBeli"), QStringLiteral("Pembelian Per Supplier"), {hide(rg2)})
          << report(buy, QStringLiteral("LapPembelianPerKategori"), QStringLiteral("Pembelian Per Kategori"),
                    QStringLiteral("TfrmPrintBeli"), QStringLiteral("Pembelian Per Kategori"),
                    {text(lbl4, QStringLiteral("Kategori")), hide(rg2)})
          << idle(buy, QStringLiteral("LapReturPembelian"), QStringLiteral("Retur Beli")).hidden();
        t << submenu(L, debt, QStringLiteral("Hutang && Konsinyasi")).hidden()
          << idle(debt, QStringLiteral("LapHutangPerSupplier"), QStringLiteral("Hutang Per Supplier"))
          << idle(debt, QStringLiteral("LapPembayaranHutang"), QStringLiteral("Pembayaran Hutang"))
          << idle(debt, QStringLiteral("LapAnalisaUmurHutang"), QStringLiteral("Analisa Umur Hutang"));
        // LapPenjualanTotal replaces the choices of rg2 with its own three, while
        // LapPenjualanDetail and LapPenjualanJasa hide that group on the same form class. The two
        // reports on TfrmPrintJual differ in the text of lbl4, and the one per employee also shows
        // edtPct.
        t << submenu(L, sell, QStringLiteral("Penjualan"))
          << idle(sell, QStringLiteral("LapPesananBarang"), QStringLiteral("Pesanan Barang (SO)")).hidden()
          << report(sell, QStringLiteral("LapPenjualanTotal"), QStringLiteral("Penjualan Total"), gl2,
                    QStringLiteral("Penjualan Total"),
                    {show(rg1), show(rg2),
                     items(rg2, {QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Semua")})})
          << report(sell, QStringLiteral("LapPenjualanDetail"), QStringLiteral("Penjualan Detail"), gl2,
                    QStringLiteral("Penjualan Detail"), {hide(rg2)})
          << report(sell, QStringLiteral("LapPenjualanJasa"), QStringLiteral("Penjualan Jasa"), gl2,
                    QStringLiteral("Penjualan Jasa"), {hide(rg2)})
          << idle(sell, QStringLiteral("LapPenjualanPerPelanggan"), QStringLiteral("Penjualan Per Pelanggan")).hidden()
          << idle(sell, QStringLiteral("LapPenjualanPerKategori"), QStringLiteral("Penjualan Per Kategori")).hidden()
          << report(sell, QStringLiteral("LapPenjualanPerKasir"), QStringLiteral("Penjualan Per Kasir ( Total )"),
                    QStringLiteral("TfrmPrintJual"), QStringLiteral("Penjualan Per Kasir Total"),
                    {text(lbl4, QStringLiteral("Kasir"))})
          << idle(sell, QStringLiteral("LapPenjualanPerKasir1"), QStringLiteral("Penjualan Per Kasir ( Detail )")).hidden()
          << report(sell, QStringLiteral("LapPenjualanPerSales"), QStringLiteral("Penjualan Per  Karyawan"),
                    QStringLiteral("TfrmPrintJual"), QStringLiteral("Penjualan Per Karyawan"),
                    {text(lbl4, QStringLiteral("Karyawan")), show(QStringLiteral("edtPct"))})
          << idle(sell, QStringLiteral("LapPenjualanPerSupplier"), QStringLiteral("Penjualan Per Supplier")).hidden()
          << report(sell, QStringLiteral("LapRangkingJual"), QStringLiteral("Rangking Penjualan"), gl2,
                    QStringLiteral("Rangking Penjualan"))
          << idle(sell, QStringLiteral("LapReturPenjualan"), QStringLiteral("Retur Jual")).hidden();
        // The submenu is hidden and its rows have no action, so making it visible would bring up
        // three entries that open nothing. The cash submenu below is set up in the same way.
        t << submenu(L, credit, QStringLiteral("Piutang")).hidden()
          << idle(credit, QStringLiteral("LapPiutangPerPelanggan"), QStringLiteral("Piutang Per Pelanggan"))
          << idle(credit, QStringLiteral("LapPelunasanPiutang"), QStringLiteral("Pelunasan Piutang"))
          << idle(credit, QStringLiteral("LapAnalisaUmurPiutang"), QStringLiteral("Analisa Umur Piutang"));
        t << submenu(L, cash, QStringLiteral("Keuangan")).hidden()
          << idle(cash, QStringLiteral("LapTransaksiPos"), QStringLiteral("Transaksi Kas (Pendapatan && Biaya)"))
          << idle(cash, QStringLiteral("LapPenerimaanPengeluaran"), QStringLiteral("Arus Kas"))
          << idle(cash, QStringLiteral("LapRekapSaldo"), QStringLiteral("Rekapitulasi Saldo"));
        // The three reports by category, supplier and customer each have a form class of their own
        // and pass no options, so the heading is their single step. LapLabaRugiTotal uses the
        // shared form and turns on chk2 there.
        t << submenu(L, profit, QStringLiteral("Laba Rugi"))
          << report(profit, QStringLiteral("LapLabaRugiTotal"), QStringLiteral("Laba Rugi Total"), gl2,
                    QStringLiteral("Laba Rugi Total"), {show(QStringLiteral("chk2"), QStringLiteral("Group Bulan"))})
          << report(profit, QStringLiteral("LapLabaRugiPerKategori"), QStringLiteral("Laba Rugi Per Kategori"),
                    QStringLiteral("TfrmPrintLabaRugiBarang"), QStringLiteral("Laba Rugi Per Kategori"))
          << report(profit, QStringLiteral("LapLabaRugiperSupplier"), QStringLiteral("Laba Rugi per Supplier"),
                    QStringLiteral("TfrmPrintLabaRugiSupplier"), QStringLiteral("Laba Rugi Per Supplier"))
          << report(profit, QStringLiteral("LapLabaRugiperPelanggan"), QStringLiteral("Laba Per Pelanggan"),
                    QStringLiteral("TfrmPrintGL1"), QStringLiteral("Laba Rugi Per Pelanggan"))
          << idle(profit, QStringLiteral("LapLabaHarian"), QStringLiteral("Laba Harian (Bersih)")).hidden()
          << idle(profit, QStringLiteral("LabaPerThn"), QStringLiteral("Laba Per Tahun ( Bersih )")).hidden()
          << idle(profit, QStringLiteral("LapHPP"), QStringLiteral("Harga Pokok Penjualan")).hidden();
        t << submenu(L, QStringLiteral("mniLapGL"), QStringLiteral("General Ledger")).hidden();
    }

    // Tools.
    t << submenu(M, QStringLiteral("mniTools"), QStringLiteral("Tools"));
    {
        const QString p = QStringLiteral("mniTools");
        // The Warna row sets WarnaFromCashier to false before the chooser is shown. The chooser
        // then displays the stored number of empty rows and hands none to its targets on closing;
        // with true it would do the reverse. Copy Database is wrapped in closingAll() because it
        // is marked for closing the open windows first, as the backup and year-end rows are.
        t << modal(p, QStringLiteral("mniToolBarode"), QStringLiteral("Cetak Label Barcode && Harga"), QStringLiteral("TfrmBarcode"))
                 .log(QStringLiteral("Cetak Label"))
          << modal(p, QStringLiteral("W2"), QStringLiteral("Warna"), QStringLiteral("Tfrmwarna"),
                   {property(QStringLiteral("WarnaFromCashier"), false), hide(QStringLiteral("pnltempo")),
                    hide(QStringLiteral("rg1")), title(QStringLiteral("Pilih Warna"))})
          << closingAll(modal(p, QStringLiteral("mniP1"), QStringLiteral("Copy Database"), QStringLiteral("TfrmPathDBSalin")));
    }

    // Web Tools.
    t << submenu(M, QStringLiteral("mniWebTools"), QStringLiteral("Web Tools"));
    {
        const QString p = QStringLiteral("mniWebTools");
        // These rows name a settings key rather than an address, so a page can be changed without
        // touching the menu. A row without a log text, like mnii1, differs from its neighbours in
        // nothing else.
        t << web(p, QStringLiteral("mniC2"), QStringLiteral("Komunitas Pengguna"), keys::WebKomunitas)
                 .log(QStringLiteral("Help Facebook"))
          << web(p, QStringLiteral("mnii1"), QStringLiteral("IP Public"), keys::WebIpPublic)
          << web(p, QStringLiteral("mniA1"), QStringLiteral("Anti Virus AVG"), keys::WebAntiVirus)
          << web(p, QStringLiteral("mniR2"), QStringLiteral("Remote Desktop"), keys::WebRemoteDesktop)
                 .log(QStringLiteral("Remote Desktop Anydesk"));
    }

    // Help.
    t << submenu(M, QStringLiteral("mniHelp"), QStringLiteral("Help"));
    {
        const QString p = QStringLiteral("mniHelp");
        // F1 is also given to IsiPanduan1 below the start menu. Both rows are hidden at start, so
        // anyone showing one of them should check that the two are not active together.
        t << action(p, QStringLiteral("C1"), QStringLiteral("Label Barcode"), Act::PlayBat).hidden()
          << action(p, QStringLiteral("IsiPanduan2"), QStringLiteral("Panduan"), Act::HelpFile).key("F1").hidden()
          << modal(p, QStringLiteral("TentangProgram1"), QStringLiteral("Info Program"), QStringLiteral("TfrmAbout"))
                 .log(QStringLiteral("About"));
    }
    return t;
}

// The positions in `caption` that may carry the mnemonic: letters and digits, word starts
// first, never the two characters of a shown ampersand "&&".
QList<qsizetype> mnemonicCandidates(const QString &caption)
{
    // For "Barang && Jasa" the word starts are positions 0 and 10, so B is tried first, then J,
    // and then the letters inside the words from left to right.
    QList<qsizetype> starts;
    QList<qsizetype> others;
    bool wordStart = true;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            // The second character of the pair is skipped without being looked at, so this holds
            // just for captions where an ampersand is doubled.
            ++i;   // "&&"
            wordStart = true;
            continue;
        }
        // Limited to ASCII, so that the letter can be typed with Alt on an ordinary keyboard. A
        // caption without such a character yields an empty list.
        if (c.isLetterOrNumber() && c.unicode() < 128)
            (wordStart ? starts : others) << i;
        // Judged without the ASCII limit: a letter outside ASCII is no candidate itself, but the
        // letter after it still counts as being inside the word.
        wordStart = !c.isLetterOrNumber();
    }
    return starts + others;
}

// Gives every row of a menu a mnemonic of its own, the rows shown at start first so that
// they get the letters their captions begin with. A row left without a free letter keeps
// its caption as it is.
void assignMnemonics(QList<Row> &rows)
{
    // Collects row positions per parent, in table order. The hash has no fixed order of its own,
    // which does no harm because menus do not share letters: each gets a fresh set of taken ones.
    QHash<QString, QList<qsizetype>> byMenu;
    for (qsizetype i = 0; i < rows.size(); ++i)
        byMenu[rows.at(i).parent] << i;
    for (const QList<qsizetype> &menu : std::as_const(byMenu)) {
        // Two passes put the visible rows before the hidden ones, each group in table order.
        // Positions are collected instead of rows, so the table itself is not reordered.
        QList<qsizetype> order;
        for (const qsizetype i : menu)
            if (rows.at(i).visible)
                order << i;
        for (const qsizetype i : menu)
            if (!rows.at(i).visible)
                order << i;
        // Letters used in this menu, in upper case. Hidden rows take part as well, so a row that
        // is shown later does not clash with one already visible.
        QSet<QChar> taken;
        for (const qsizetype i : order) {
            Row &r = rows[i];
            // The letter is marked in menuText while caption stays as written. This is set before
            // the separator check, so menuText is filled for rows that get no letter too.
            r.menuText = r.caption;
            if (r.act == Act::Separator)
                continue;
            // In the Pembelian menu P, D and R go to the first three visible rows. "Daftar Retur
            // Pembelian" then finds all its word starts taken and falls back to its second letter,
            // giving "D&aftar Retur Pembelian".
            for (const qsizetype at : mnemonicCandidates(r.caption)) {
                // Compared in upper case because Alt with a letter does not tell case apart.
                const QChar key = r.caption.at(at).toUpper();
                if (taken.contains(key))
                    continue;
                taken.insert(key);
                // The position was found in caption and is still right for menuText, since nothing
                // has been inserted yet. The break keeps it at one mark per row.
                r.menuText.insert(at, QLatin1Char('&'));
                break;
            }
        }
    }
}

} // namespace

// The local static is built on the first call, and C++ makes that safe when threads call at once.
// The list is const and never rebuilt, so references to it and the row pointers from find() stay
// valid while the program runs. Code that needs another text or visibility must keep it outside
// the table.
const QList<Row> &table()
{
    static const QList<Row> rows = [] {
        QList<Row> t = build();
        assignMnemonics(t);
        return t;
    }();
    return rows;
}

// Undoes the mark set by assignMnemonics(): "L&ogout" becomes "Logout", while the doubled
// ampersand in "Barang && Jasa" stays doubled. The result can thus be compared with a row's
// caption, which is written with the same doubling.
QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            out += text.at(i);
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            out += QStringLiteral("&&");
        // Steps to the character after the ampersand. If that is the second of a pair, the pair
        // was already added above; otherwise the character is copied without its mark. The bounds
        // check drops a lone ampersand at the very end.
        ++i;
        if (i < text.size() && text.at(i) != QLatin1Char('&'))
            out += text.at(i);
    }
    return out;
}

// Returns null for a name that is not in the table, so callers have to test the result. The
// pointer refers into the table and must not be deleted.
const Row *find(const QString &name)
{
    // The index is built on the first lookup and stores positions, not copies of rows. Its builder
    // calls table(), which must therefore never call find() while it is being set up, or the two
    // initialisations would wait on each other.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < table().size(); ++i)
            h.insert(table().at(i).name, i);
        return h;
    }();
    const auto it = index.constFind(name);
    return it == index.constEnd() ? nullptr : &table().at(*it);
}

const QStringList &backOfficeEntries()
{
    // Mixes whole menus with single entries. The sales menu TransPenjualan is not named itself;
    // its entries are, apart from Penjualan, so the cashier item can be treated differently from
    // the rest of its menu. File1, mniWebTools and mniHelp are left out as well. The strings must
    // match row names in build(), as nothing here checks them.
    static const QStringList entries{
        QStringLiteral("Setting"),        QStringLiteral("Master"),        QStringLiteral("TransPembelian"),
        QStringLiteral("DaftarPenjualan"), QStringLiteral("DaftarReturnPenjualan"), QStringLiteral("N3"),
        QStringLiteral("mnilaporan"),     QStringLiteral("mniTools"),      QStringLiteral("mniReturJual"),
        QStringLiteral("mniMyKeuangan"),  QStringLiteral("mniToolPirel"),  QStringLiteral("mniMyAkuntansi"),
    };
    return entries;
}

} // namespace mainmenu
