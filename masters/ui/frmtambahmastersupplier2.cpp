/*
 * Lists supplier promotions with their items, and edits the terms of a promotion for one supplier.
 * The two halves work apart. For the save, setSupplier() fills hidden boxes and the terms, and
 * btnSimpanClick() writes a promotion from them, so setSupplier() has to come first. For the
 * lists, RefreshClick() loads the promotions and the current row of grdPromo decides, through
 * qryPromoAfterScroll(), whose items and totals are shown. The supplier of the selected row can
 * thus differ from the one in RecordId.
 */
#include "masters/ui/frmtambahmastersupplier2.h"

#include "shell/ui/formwidgets.h"
#include "masters/core/promologic.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include "schema/tablenames.h"
#include "shell/ui/windowcontext.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A box of the promotion row, as long as its column.
TSadrimoEdit *promoBox(const char *name, const char *column, QWidget *parent)
{
    auto *e = new TSadrimoEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    ui::limitToColumn(e, schema::tableNames().Tbl_G3_supplier_promo, QString::fromLatin1(column));
    return e;
}

// Carries a supplier text from setSupplier() to the save without showing it.
TSadrimoEdit *hiddenBox(const char *name, const char *column, QWidget *parent)
{
    TSadrimoEdit *e = promoBox(name, column, parent);
    e->setVisible(false);
    return e;
}

} // namespace

TfrmTambahMasterSupplier2::TfrmTambahMasterSupplier2(QWidget *parent) : MasterDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSupplier2"));
    setWindowTitle(QStringLiteral("Promo Supplier"));
    auto *area = new QVBoxLayout(pnl3);
    // These boxes are children of the panel but go into no layout, so they take no room.
    edtKode = hiddenBox("edtKode", "kode", pnl3);
    edtNama = hiddenBox("edtNama", "nama", pnl3);
    edtAlamat = hiddenBox("edtAlamat", "alamat1", pnl3);
    edtKota = hiddenBox("edtKota", "kota", pnl3);
    edtKodePos = hiddenBox("edtKodePos", "kodepos", pnl3);
    edtTelephone = hiddenBox("edtTelephone", "telpon", pnl3);
    edtFax = hiddenBox("edtFax", "fax", pnl3);

    PageControl1 = new QTabWidget(pnl3);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area->addWidget(PageControl1);

    // The promotions and the items of the current one's supplier.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Promo Supplier"));
    auto *lists = new QVBoxLayout(TabSheet2);
    // Both models are created before the grids that take them, and live as long as the dialog.
    // Later loads refill the same objects.
    qryPromo = new QSqlQueryModel(this);
    qryPromo->setObjectName(QStringLiteral("qryPromo"));
    qryBarang = new QSqlQueryModel(this);
    qryBarang->setObjectName(QStringLiteral("qryBarang"));
    grdPromo = ui::rowGrid(TabSheet2, "grdPromo", qryPromo);
    grdBarang = ui::rowGrid(TabSheet2, "grdBarang", qryBarang);
    lists->addWidget(grdPromo, 1);
    lists->addWidget(grdBarang, 1);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(new QLabel(QStringLiteral("Harga Jual"), TabSheet2));
    lblTotalHjual = new QLabel(TabSheet2);
    lblTotalHjual->setObjectName(QStringLiteral("lblTotalHjual"));
    footer->addWidget(lblTotalHjual);
    footer->addWidget(new QLabel(QStringLiteral("Laba"), TabSheet2));
    lblTotalLaba = new QLabel(TabSheet2);
    lblTotalLaba->setObjectName(QStringLiteral("lblTotalLaba"));
    footer->addWidget(lblTotalLaba);
    lists->addLayout(footer);

    pmPromo = new QMenu(this);
    pmPromo->setObjectName(QStringLiteral("pmPromo"));
    SettingPromoBarang = ui::menuItem(pmPromo, "SettingPromoBarang", QStringLiteral("Setting Promo Barang "));
    HapusPromo = ui::menuItem(pmPromo, "HapusPromo", QStringLiteral("Hapus Promo"));
    pmPromo->addSeparator();
    Refresh = ui::menuItem(pmPromo, "Refresh", QStringLiteral("Refresh"));
    connect(SettingPromoBarang, &QAction::triggered, this, &TfrmTambahMasterSupplier2::SettingPromoBarangClick);
    connect(HapusPromo, &QAction::triggered, this, &TfrmTambahMasterSupplier2::HapusPromoClick);
    connect(Refresh, &QAction::triggered, this, &TfrmTambahMasterSupplier2::RefreshClick);
    // Both grids open the same menu, and its entries act on the current promotion even when it is
    // opened over the items. Each connection keeps its own v, so the position is mapped through
    // the grid that was clicked.
    for (QTableView *v : {grdPromo, grdBarang}) {
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint &pos) { pmPromo->popup(v->viewport()->mapToGlobal(pos)); });
    }
    // The selection model belongs to the model set on the grid. Giving grdPromo another model
    // would replace it and cut this connection, and the items would no longer follow the selected
    // row.
    connect(grdPromo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmTambahMasterSupplier2::qryPromoAfterScroll);
    // The grids' views, not the grids: a view has its new size when told of it.
    grdPromo->viewport()->installEventFilter(this);
    grdBarang->viewport()->installEventFilter(this);

    // The terms of the promotion the save writes; a new promotion starts with the usual ones.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Utama"));
    auto *terms = new QFormLayout(TabSheet1);
    cBelanjaMin = new TSadrimoCurrencyEdit(TabSheet1);
    cBelanjaMin->setObjectName(QStringLiteral("cBelanjaMin"));
    // The starting terms stay only if setSupplier() finds no earlier promotion.
    cBelanjaMin->setValue(Money::fromRupiah(promo::DefaultMinimumRupiah));
    cNilaiHadiah = new TSadrimoCurrencyEdit(TabSheet1);
    cNilaiHadiah->setObjectName(QStringLiteral("cNilaiHadiah"));
    cNilaiHadiah->setValue(Money::fromRupiah(promo::DefaultGiftRupiah));
    edtKetHadiah = promoBox("edtKetHadiah", "ket_hadiah", TabSheet1);
    edtKetHadiah->setText(promo::defaultGiftText());
    terms->addRow(QStringLiteral("Minimal Belanja"), cBelanjaMin);
    terms->addRow(QStringLiteral("Nilai Hadiah"), cNilaiHadiah);
    terms->addRow(QStringLiteral("Keterangan Hadiah"), edtKetHadiah);
    PageControl1->setCurrentWidget(TabSheet2);
    // Room for the code, the name and the first amount of both lists side by side.
    resize(760, 560);
}

// The name columns are looked up in the current result, so this must run again after a query.
// Before the first one the record is empty and indexOf() gives -1.
void TfrmTambahMasterSupplier2::fitGridColumns()
{
    ui::fitColumns(grdPromo, qryPromo->record().indexOf(QStringLiteral("nama")));
    ui::fitColumns(grdBarang, qryBarang->record().indexOf(QStringLiteral("namabarang")));
}

// Only watches: the event is passed on to the base, so the grids still handle their own resize.
// Both grids are used on either one's event, which is why the filters are installed after both
// exist.
bool TfrmTambahMasterSupplier2::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == grdPromo->viewport() || watched == grdBarang->viewport()) && event->type() == QEvent::Resize)
        fitGridColumns();
    return MasterDialog::eventFilter(watched, event);
}

void TfrmTambahMasterSupplier2::setSupplier(const QSqlRecord &supplier)
{
    // Read by name, unlike in the other master dialogs, so the column order of the supplier record
    // does not matter.
    RecordId = QString::number(supplier.value(QStringLiteral("idsupplier")).toLongLong());
    OldCode = supplier.value(QStringLiteral("kode")).toString();
    const QList<QPair<TSadrimoEdit *, const char *>> boxes{
        {edtKode, "kode"}, {edtNama, "nama"}, {edtAlamat, "alamat1"}, {edtKota, "kota"},
        {edtKodePos, "kodepos"}, {edtTelephone, "telpon"}, {edtFax, "fax"}};
    for (const auto &[edit, column] : boxes)
        edit->setText(supplier.value(QString::fromLatin1(column)).toString());

    // An earlier promotion of the supplier: its terms are the ones to change.
    TDMInventory *dm = TDMInventory::instance();
    // The supplier's texts are already in the boxes here; without the data module only the earlier
    // terms are not looked up.
    if (!dm)
        return;
    // When there is no earlier promotion, or the query fails, the term boxes keep what they hold.
    try {
        if (const std::optional<promo::Terms> terms = promo::latestTerms(dm->db(), RecordId.toLongLong())) {
            cBelanjaMin->setValue(terms->belanjaMin);
            cNilaiHadiah->setValue(terms->nilaiHadiah);
            edtKetHadiah->setText(terms->ketHadiah);
        }
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

// The lists are loaded on showing, not in the constructor, so the opener can set its properties
// first.
void TfrmTambahMasterSupplier2::FormShow()
{
    MasterDialog::FormShow();
    RefreshClick();
}

void TfrmTambahMasterSupplier2::RefreshClick()
{
    ui::openModel(qryPromo, promo::promotions());
    ui::showColumns(grdPromo, qryPromo,
                    {{QStringLiteral("kode"), QStringLiteral("Kode Promo")},
                     {QStringLiteral("nama"), QStringLiteral("Nama Promo")},
                     {QStringLiteral("belanja_min"), QStringLiteral("Belanja Minimal")},
                     {QStringLiteral("nilai_hadiah"), QStringLiteral("Nilai Hadiah")},
                     {QStringLiteral("ket_hadiah"), QStringLiteral("Keterangan Hadiah")}});
    // Puts the selection on the first promotion, so a refresh does not return to the row chosen
    // before.
    if (qryPromo->rowCount() > 0)
        grdPromo->setCurrentIndex(qryPromo->index(0, 1));
    // Called directly because an empty list makes no row current and may send no signal, and the
    // items of an earlier promotion would stay on screen. With rows present the signal may already
    // have loaded them; the second run repeats the same queries.
    qryPromoAfterScroll();
}

// Gives a copy of the selected row, or an empty record when none is selected; the callers test
// isEmpty() before they use a key.
QSqlRecord TfrmTambahMasterSupplier2::currentPromo() const
{
    const QModelIndex i = grdPromo->currentIndex();
    return i.isValid() ? qryPromo->record(i.row()) : QSqlRecord();
}

void TfrmTambahMasterSupplier2::qryPromoAfterScroll()
{
    const QSqlRecord current = currentPromo();
    // Without a current promotion the query still runs, with supplier 0, so that the former items
    // are replaced and not left standing.
    const qint64 supplier = current.isEmpty() ? 0 : current.value(QStringLiteral("idsupplier")).toLongLong();
    ui::openModel(qryBarang, promo::promoItems(supplier));
    ui::showColumns(grdBarang, qryBarang,
                    {{QStringLiteral("kode"), QStringLiteral("Kode")},
                     {QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                     {QStringLiteral("hbeli"), QStringLiteral("Harga Beli")},
                     {QStringLiteral("hjual"), QStringLiteral("Harga Jual")},
                     {QStringLiteral("laba"), QStringLiteral("Laba")}});
    // The totals come from a query of their own, not from adding up the grid. If it fails, or
    // there is no data module, the footers are written from the default totals and do not keep
    // those of the promotion selected before.
    promo::ItemTotals totals;
    if (TDMInventory *dm = TDMInventory::instance()) {
        try {
            totals = promo::promoItemTotals(dm->db(), supplier);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    // Has to follow the query, because the columns to fit are found in its result.
    fitGridColumns();
    lblTotalHjual->setText(promo::footerText(totals.hjual));
    lblTotalLaba->setText(promo::footerText(totals.laba));
}

void TfrmTambahMasterSupplier2::SettingPromoBarangClick()
{
    const QSqlRecord current = currentPromo();
    if (current.isEmpty())
        return;
    // The purchase promotion entry of the cashier services, for the promotion's supplier.
    const QString entry = QStringLiteral("TfrmTmbBrgKlrProduksiPromo");
    // The window is known only by its registered name, so this dialog does not depend on its
    // class. If it is not registered, the message names the menu entry the user chose.
    if (!windows::isRegistered(entry)) {
        seams::error(openers::notAvailableText(SettingPromoBarang->text()));
        return;
    }
    // Created without a parent, so nothing else would free it: it is deleted below whether it was
    // run or not.
    QWidget *window = windows::create(entry, nullptr);
    const QVariant supplier = current.value(QStringLiteral("idsupplier"));
    // The window runs only if applyOrShowFault() returns true, so it never opens without the
    // promotion's supplier.
    if (openers::applyOrShowFault(window, {openers::property(QStringLiteral("Mode"), QStringLiteral("Baru")),
                                           openers::property(QStringLiteral("Jenis"), 2),
                                           openers::property(QStringLiteral("IdSupplier"), supplier),
                                           openers::property(QStringLiteral("Cabang"), Cabang)}))
        openers::runModal(window);
    delete window;
    // Only the items and totals are loaded again. The promotion list is left alone, which keeps
    // the selected row.
    qryPromoAfterScroll();
}

void TfrmTambahMasterSupplier2::HapusPromoClick()
{
    // A copy of the row, so the keys deleted after the question are those of the promotion whose
    // code the question named.
    const QSqlRecord current = currentPromo();
    TDMInventory *dm = TDMInventory::instance();
    if (current.isEmpty() || !dm)
        return;
    if (!askYesNo(promo::deleteQuestion(current.value(QStringLiteral("kode")).toString()), QStringLiteral("Peringatan"),
                  MsgIcon::Error))
        return;
    const SaveResult r = promo::deletePromo(*dm, ui::contextOf(this).session,
                                            current.value(QStringLiteral("idsuppromo")).toLongLong(),
                                            current.value(QStringLiteral("idsupplier")).toLongLong());
    // Asked before ok(), so a refusal shows its own reason and the general text is left for the
    // other failures.
    if (r.refused()) {
        seams::error(r.message);
        return;
    }
    if (!r.ok()) {
        seams::error(QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi"));
        return;
    }
    seams::messages().show(QStringLiteral("Data Berhasil Dihapus"), QStringLiteral("Informasi"), MsgIcon::Information);
    // Reloads the list without the deleted promotion; the first remaining one becomes current and
    // its items are shown.
    RefreshClick();
}

void TfrmTambahMasterSupplier2::btnSimpanClick()
{
    promo::SupplierPromo p;
    // The supplier comes from setSupplier(), not from the row selected in grdPromo.
    p.idsupplier = RecordId.toLongLong();
    p.kode = edtKode->text();
    p.nama = edtNama->text();
    p.alamat1 = edtAlamat->text();
    p.kota = edtKota->text();
    p.kodepos = edtKodePos->text();
    p.telpon = edtTelephone->text();
    p.fax = edtFax->text();
    p.belanjaMin = cBelanjaMin->value();
    p.nilaiHadiah = cNilaiHadiah->value();
    p.ketHadiah = edtKetHadiah->text();
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // The lists are reloaded only while the dialog is still on screen; if it has been closed by
    // then, FormShow() loads them at the next opening.
    if (showSaved(promo::saveSupplierPromo(*dm, ui::contextOf(this).session, p)) && isVisible())
        RefreshClick();
}
