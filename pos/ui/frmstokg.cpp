/*
 * Applies received transfer lines to the store's stock through a dialog with three lists. The
 * grids are for display only: the save slots hand transferapply the warehouse chosen in the box,
 * not the rows on screen. A run of Proses decides which of the two save buttons is open, so that
 * new codes become items before stock is applied. The check for items without stock opens the
 * zero-balance button in the same way. Each save is followed by reading its list again, which also
 * sets the buttons anew.
 */
#include "pos/ui/frmstokg.h"

#include "pos/core/transferapply.h"
#include "pos/ui/readonlygrid.h"
#include "stock/ui/warehousebox.h"

#include "shell/core/dminventory.h"
#include "shell/core/saveresult.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Returns the same pointer it was given, so that creating, naming and storing a widget fit in one
// expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The row count before the insert is the index of the new row: with 3 rows present, the texts go
// into row 3. They are placed by position, so a caller must pass them in the order of the grid's
// column titles. The table owns the items.
void addRow(QTableWidget *t, const QStringList &texts)
{
    const int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < texts.size(); ++c)
        t->setItem(r, c, new QTableWidgetItem(texts[c]));
}

// Writes a figure with the Indonesian separators and no padding zeros: 1234.5 becomes "1.234,5"
// and 2.0 becomes "2".
QString number(double q) { return QLocale(QLocale::Indonesian).toString(q, 'f', QLocale::FloatingPointShortest); }

} // namespace

Tfrmstok_G::Tfrmstok_G(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmstok_G"));
    setWindowTitle(QStringLiteral("Sinkroninasi Barang Gudang ke Toko Cabang"));
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Gudang"), this));
    cbGudang = named(new QComboBox(this), "cbGudang");
    top->addWidget(cbGudang);
    top->addStretch();
    main->addLayout(top);

    pgc = named(new QTabWidget(this), "pgc");
    // The order of these titles is the contract with btnProsesClick, which passes its texts by
    // position; moving a column here means moving its text there too.
    grdBaru = ui::actionsGrid(pgc, "grdBaru", {QStringLiteral("kode_lokal"), QStringLiteral("namabarang_lokal"), QStringLiteral("kode_kirim"),
                                     QStringLiteral("namabarang_kirim"), QStringLiteral("jml_kirim"), QStringLiteral("hbeli_baru"),
                                     QStringLiteral("hjual_baru")});
    grdLama = ui::actionsGrid(pgc, "grdLama", {QStringLiteral("idkirim"), QStringLiteral("idbarang"), QStringLiteral("kode_lokal"),
                                     QStringLiteral("namabarang_lokal"), QStringLiteral("stok"), QStringLiteral("namabarang_kirim"),
                                     QStringLiteral("jml_kirim"), QStringLiteral("hbeli_baru"), QStringLiteral("hjual_baru")});
    grdStokAwal = ui::actionsGrid(pgc, "grdStokAwal", {QStringLiteral("idbarang"), QStringLiteral("kode"), QStringLiteral("namabarang"),
                                             QStringLiteral("jumlah")});
    pgc->addTab(grdBaru, QStringLiteral("Barang Baru"));
    pgc->addTab(grdLama, QStringLiteral("Barang Lama"));
    pgc->addTab(grdStokAwal, QStringLiteral("Barang Belum Ada Stok Awal"));
    main->addWidget(pgc, 1);

    auto *buttons = new QHBoxLayout;
    btnProses = named(new QPushButton(QStringLiteral("Proses"), this), "btnProses");
    btnSimpanBaru = named(new QPushButton(QStringLiteral("Simpan Data Baru"), this), "btnSimpanBaru");
    btnSimpanStok = named(new QPushButton(QStringLiteral("Simpan Stok"), this), "btnSimpanStok");
    btnCekStokAwal = named(new QPushButton(QStringLiteral("Cek Barang Belum Ada Stok Awal"), this), "btnCekStokAwal");
    btnSaldoAwal = named(new QPushButton(QStringLiteral("Simpan Saldo Awal = 0"), this), "btnSaldoAwal");
    for (QPushButton *b : {btnProses, btnSimpanBaru, btnSimpanStok, btnCekStokAwal, btnSaldoAwal}) {
        // Push buttons in a QDialog are auto-default, so Enter in the dialog could press one of
        // them and start a save.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The three saves stay closed until a read has shown what there is to save: btnProsesClick
    // opens the first two, btnCekStokAwalClick the last.
    btnSimpanBaru->setEnabled(false);
    btnSimpanStok->setEnabled(false);
    btnSaldoAwal->setEnabled(false);
    main->addLayout(buttons);
    connect(btnProses, &QPushButton::clicked, this, &Tfrmstok_G::btnProsesClick);
    connect(btnSimpanBaru, &QPushButton::clicked, this, &Tfrmstok_G::btnSimpanBaruClick);
    connect(btnSimpanStok, &QPushButton::clicked, this, &Tfrmstok_G::btnSimpanStokClick);
    connect(btnCekStokAwal, &QPushButton::clicked, this, &Tfrmstok_G::btnCekStokAwalClick);
    connect(btnSaldoAwal, &QPushButton::clicked, this, &Tfrmstok_G::btnSaldoAwalClick);

    ui::fillWarehouseBox(cbGudang, [] { return transferapply::sellingWarehouses(*TDMInventory::instance()); });
    // The ids come from the box itself, so the starting warehouse is picked from what the box
    // really offers. Should findData not find the pick, it gives -1 and the box shows no choice.
    QList<int> ids;
    for (int i = 0; i < cbGudang->count(); ++i)
        ids << cbGudang->itemData(i).toInt();
    cbGudang->setCurrentIndex(cbGudang->findData(transferapply::startWarehouse(ids)));
    resize(1000, 600);
}

int Tfrmstok_G::warehouse() const { return ui::chosenWarehouse(cbGudang); }

// The slots here ignore the returned value: they read their lists again whether or not the save
// went through.
bool Tfrmstok_G::told(const SaveResult &r)
{
    if (r.ok())
        seams::info(transferapply::SavedText, seams::applicationTitle());
    else
        seams::error(r.message);
    return r.ok();
}

void Tfrmstok_G::btnProsesClick()
{
    const ui::WaitCursor wait;
    // Both grids are emptied before the read, so a failed read leaves no rows of an earlier run on
    // screen.
    grdBaru->setRowCount(0);
    grdLama->setRowCount(0);
    transferapply::Lists lists;
    try {
        lists = transferapply::read(*TDMInventory::instance(), warehouse());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    // A new code has no local item yet, so the kode_lokal and namabarang_lokal columns stay empty
    // and the code goes under kode_kirim.
    for (const transferapply::NewCode &c : lists.fresh)
        addRow(grdBaru, {QString(), QString(), c.code, c.name, number(c.quantity), c.buy.toDisplay(), c.sell.toDisplay()});
    for (const transferapply::KnownLine &l : lists.known)
        addRow(grdLama, {QString::number(l.line), QString::number(l.item), l.code, l.localName, number(l.stock), l.receivedName,
                         number(l.quantity), l.buy.toDisplay(), l.sell.toDisplay()});
    // The two saves exclude each other. With 3 new codes and 10 known lines only Simpan Data Baru
    // is open; once the codes are made items and the new list comes back empty, Simpan Stok opens
    // instead. It also opens when both lists are empty.
    btnSimpanBaru->setEnabled(!lists.fresh.isEmpty());
    btnSimpanStok->setEnabled(lists.fresh.isEmpty());
    setWindowTitle(transferapply::processCaption(int(lists.fresh.size()), int(lists.known.size())));
}

void Tfrmstok_G::btnSimpanBaruClick()
{
    const transferapply::NewItems r = transferapply::createNewItems(*TDMInventory::instance(), warehouse());
    // The result is kept back in one case: the save went well, codes were skipped and the id is
    // not above 0. With 2 codes skipped and id 0 only the warning appears; with 2 skipped and id 5
    // both messages do. A failed save is told in either case.
    if (!r.save.ok() || r.skipped.isEmpty() || r.save.id.toInt() > 0)
        told(r.save);
    if (!r.skipped.isEmpty())
        seams::warning(transferapply::skippedText(r.skipped), seams::applicationTitle());
    btnProsesClick();
}

void Tfrmstok_G::btnSimpanStokClick()
{
    told(transferapply::applyStock(*TDMInventory::instance(), warehouse()));
    btnProsesClick();
}

// The check takes no warehouse, so its list doesn't depend on the box; only the zero rows written
// by btnSaldoAwalClick do.
void Tfrmstok_G::btnCekStokAwalClick()
{
    const ui::WaitCursor wait;
    grdStokAwal->setRowCount(0);
    QList<transferapply::ItemWithoutStock> items;
    try {
        items = transferapply::itemsWithoutStock(*TDMInventory::instance());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    // The jumlah column stays blank because these items have no stock figure to show.
    for (const transferapply::ItemWithoutStock &i : items)
        addRow(grdStokAwal, {QString::number(i.item), i.code, i.name, QString()});
    btnSaldoAwal->setEnabled(!items.isEmpty());
    setWindowTitle(transferapply::withoutStockCaption(int(items.size())));
}

// Checking again after the save drops the items that now have a row, and closes the button once
// none are left.
void Tfrmstok_G::btnSaldoAwalClick()
{
    told(transferapply::zeroOpeningStock(*TDMInventory::instance(), warehouse()));
    btnCekStokAwalClick();
}
