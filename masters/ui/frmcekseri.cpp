/*
 * Checks a list of serials against the stock of one item, stores the serials not found as new
 * units, and lists serials that several units share. Serials go from Memo1 into the list cekseri,
 * from there through the check into three result boxes, and the box of missing serials feeds the
 * save. The caller must fill ItemId and the other item fields before the user checks or saves,
 * since both read them.
 */
#include "masters/ui/frmcekseri.h"

#include "masters/core/serialunits.h"
#include "masters/ui/frmnoseridouble.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Hands the widget back with its own type, so that it can be named in the same expression that
// creates it.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = named(new QPlainTextEdit(parent), name);
    m->setToolTip(QStringLiteral("Masukan atau scan noseri-imei per barang "));
    return m;
}

// Adds below what the box already holds; btnBersihkanClick is what empties the result boxes.
void append(QPlainTextEdit *memo, const QStringList &lines)
{
    for (const QString &l : lines)
        memo->appendPlainText(l);
}

} // namespace

// The order of the addTab calls matters: btnCekClick jumps to the result page by its index, 1.
Tfrmcekseri::Tfrmcekseri(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcekseri"));
    setWindowTitle(QStringLiteral("CEK IMEI"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    (new QVBoxLayout(this))->addWidget(PageControl1);

    auto *checkPage = named(new QWidget, "TabCek");
    auto *check = new QGridLayout(checkPage);
    Memo1 = memo(checkPage, "Memo1");
    Memo1->setPlainText(QStringLiteral("masukan noseri-imei"));
    btnTambah = named(new QPushButton(QStringLiteral("Tambah >>"), checkPage), "btnTambah");
    btnHapus = named(new QPushButton(QStringLiteral("<< Hapus"), checkPage), "btnHapus");
    btnBersihkan = named(new QPushButton(QStringLiteral("Bersihkan "), checkPage), "btnBersihkan");
    btnCek = named(new QPushButton(QStringLiteral("CEK >>"), checkPage), "btnCek");
    cekseri = named(new QListWidget(checkPage), "cekseri");
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnTambah, btnHapus, btnBersihkan, btnCek})
        buttons->addWidget(b);
    buttons->addStretch();
    check->addWidget(Memo1, 0, 0);
    check->addLayout(buttons, 0, 1);
    check->addWidget(cekseri, 0, 2);
    // In tab and button texts a double ampersand shows as a single one; a lone one would mark a
    // shortcut key.
    PageControl1->addTab(checkPage, QStringLiteral("CEK NO.SERI && IMEI"));

    auto *resultPage = named(new QWidget, "TabHasil");
    auto *result = new QGridLayout(resultPage);
    mmoDitemukan = memo(resultPage, "mmoDitemukan");
    mmoTidakDitemukan = memo(resultPage, "mmoTidakDitemukan");
    mmoBelumDicek = memo(resultPage, "mmoBelumDicek");
    result->addWidget(new QLabel(QStringLiteral("No Seri - Imei yang ditemukan"), resultPage), 0, 0);
    result->addWidget(new QLabel(QStringLiteral("No Seri - Imei yang tidak ditemukan"), resultPage), 0, 1);
    result->addWidget(new QLabel(QStringLiteral("No Seri - Imei yang belum di cek "), resultPage), 0, 2);
    result->addWidget(mmoDitemukan, 1, 0);
    result->addWidget(mmoTidakDitemukan, 1, 1);
    result->addWidget(mmoBelumDicek, 1, 2);
    btnSimpan = named(new QPushButton(QStringLiteral("No Seri - Imei yang tidak ditemukan ? -> Simpan"), resultPage), "btnSimpan");
    result->addWidget(btnSimpan, 2, 1);
    PageControl1->addTab(resultPage, QStringLiteral("HASIL CEK NO.SERI && IMEI"));

    auto *doublePage = named(new QWidget, "TabGanda");
    qryGanda = named(new QSqlQueryModel(this), "qryGanda");
    grdGanda = ui::rowGrid(doublePage, "grdGanda", qryGanda);
    (new QVBoxLayout(doublePage))->addWidget(grdGanda);
    auto *menu = ui::popupMenu(this, grdGanda, "pmGanda");
    HapusSalahSatu = ui::menuItem(menu, "HapusSalahSatu", QStringLiteral("Hapus Salah Satu Imei - No.Seri"));
    PageControl1->addTab(doublePage, QStringLiteral("NO SERI GANDA"));

    connect(btnTambah, &QPushButton::clicked, this, &Tfrmcekseri::btnTambahClick);
    connect(btnHapus, &QPushButton::clicked, this, &Tfrmcekseri::btnHapusClick);
    connect(btnBersihkan, &QPushButton::clicked, this, &Tfrmcekseri::btnBersihkanClick);
    connect(btnCek, &QPushButton::clicked, this, &Tfrmcekseri::btnCekClick);
    connect(btnSimpan, &QPushButton::clicked, this, &Tfrmcekseri::btnSimpanClick);
    connect(HapusSalahSatu, &QAction::triggered, this, &Tfrmcekseri::HapusSalahSatuClick);
    // The duplicates are queried each time their tab is shown, not when the window opens, so the
    // list is current and opening stays quick. The page is captured by value because it is a local
    // of the constructor.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, doublePage](int i) {
        if (PageControl1->widget(i) == doublePage)
            RefreshGanda();
    });
    resize(820, 480);
}

void Tfrmcekseri::btnTambahClick()
{
    // Each line becomes one entry, trimmed, and blank lines are dropped: the lines "A1", an empty
    // one and " B2 " add A1 and B2. A serial entered twice is listed twice.
    for (const QString &line : Memo1->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            cekseri->addItem(line.trimmed());
}

// Deleting an item takes it out of its list widget. With no current item the pointer is null and
// the delete does nothing.
void Tfrmcekseri::btnHapusClick() { delete cekseri->currentItem(); }

void Tfrmcekseri::btnBersihkanClick()
{
    // Empties the list to check and all three result boxes; the text in Memo1 stays.
    cekseri->clear();
    for (QPlainTextEdit *m : {mmoDitemukan, mmoTidakDitemukan, mmoBelumDicek})
        m->clear();
}

void Tfrmcekseri::btnCekClick()
{
    // The result page comes up before the check runs, so it is also shown when the check ends in
    // an error.
    PageControl1->setCurrentIndex(1);
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    QStringList serials;
    for (int i = 0; i < cekseri->count(); ++i)
        serials << cekseri->item(i)->text();
    const ui::WaitCursor wait;
    try {
        // The three lists are filled only after the check has returned, so an error leaves the
        // result boxes as they were.
        const serial::ItemCheck c = serial::checkItem(*dm, ItemId, serials);
        append(mmoDitemukan, c.found);
        append(mmoTidakDitemukan, c.notFound);
        append(mmoBelumDicek, c.unchecked);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void Tfrmcekseri::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // The values are given by position: id, code, name, buying price, selling price. The new units
    // take these prices.
    const serial::ItemInfo item{ItemId, ItemCode, ItemName, BuyPrice, SellPrice};
    // The serials are read from the box, not from the last check, so what the user changed there
    // counts for the save.
    const SaveResult r = serial::storeNewUnits(*dm, ui::contextOf(this).session, item,
                                               serial::serialsOf(mmoTidakDitemukan->toPlainText()));
    if (ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        seams::info(QStringLiteral("Berhasil Disimpan"), QStringLiteral("Informasi"));
}

void Tfrmcekseri::RefreshGanda()
{
    // Reopening the query moves the grid back to a fresh state, without a current row to rely on.
    ui::openModel(qryGanda, serial::duplicateSerials());
    ui::showColumns(grdGanda, qryGanda,
                    {{QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                     {QStringLiteral("imeinoseri"), QStringLiteral("Imei - noseri")},
                     {QStringLiteral("jml"), QStringLiteral("Jml")}});
}

void Tfrmcekseri::HapusSalahSatuClick()
{
    const QModelIndex i = grdGanda->currentIndex();
    if (!i.isValid())
        return;
    // Column 1 of the query must be the serial, as it is read by position here. It is copied into
    // the dialog's constructor before RefreshGanda reopens the model.
    auto *dialog = new TfrmNoseriDouble(qryGanda->index(i.row(), 1).data().toString());
    openers::runModal(dialog);
    delete dialog;
    // The list is read again however the dialog ended, so a serial that is no longer double
    // disappears.
    RefreshGanda();
}
