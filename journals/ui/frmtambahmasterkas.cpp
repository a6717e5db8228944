/*
 * Builds a dialog for one cash book expense and hands it to journals::saveCashierExpense. The
 * constructor creates the fields and fills the category list once; the caller then sets the
 * properties, which read and write the widgets directly, and FormShow fixes what depends on add or
 * edit mode. On save, btnSimpanClick copies the fields into a journals::CashierExpense, and the
 * result it gets back decides whether the dialog stays open, closes as accepted or closes as
 * rejected.
 */
#include "journals/ui/frmtambahmasterkas.h"

#include "journals/core/cashform.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

TfrmTambahMasterKas::TfrmTambahMasterKas(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterKas"));
    setWindowTitle(QStringLiteral("Tambah Transaksi Kas"));
    auto *form = new QFormLayout(pnl3);
    dtpTanggal = new ui::DateBox(pnl3);
    dtpTanggal->setObjectName(QStringLiteral("dtpTanggal"));
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    dtpTanggal->setCalendarPopup(true);
    edtBulan = new QSpinBox(pnl3);
    edtBulan->setObjectName(QStringLiteral("edtBulan"));
    edtTahun = new QSpinBox(pnl3);
    edtTahun->setObjectName(QStringLiteral("edtTahun"));
    // A QSpinBox stops at 99 unless told otherwise, so a year such as 2024 would be cut to 99. The
    // month box can keep the default range.
    edtTahun->setRange(0, 9999);
    for (QSpinBox *s : {edtBulan, edtTahun}) {
        s->setReadOnly(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dtpTanggal);
    dateRow->addWidget(new QLabel(QStringLiteral("Bulan"), pnl3));
    dateRow->addWidget(edtBulan);
    dateRow->addWidget(new QLabel(QStringLiteral("Tahun"), pnl3));
    dateRow->addWidget(edtTahun);
    dblkcbbPos = new QComboBox(pnl3);
    dblkcbbPos->setObjectName(QStringLiteral("dblkcbbPos"));
    edtKeterangan = new TSadrimoEdit(pnl3);
    edtKeterangan->setObjectName(QStringLiteral("edtKeterangan"));
    edtKeterangan->setToolTip(QStringLiteral("ketik keterangan transaksi ...."));
    edtKeterangan->setMaxLength(40);
    edtJumlah = new TSadrimoCurrencyEdit(pnl3);
    edtJumlah->setObjectName(QStringLiteral("edtJumlah"));
    pnlJumlah = new QLabel(pnl3);
    pnlJumlah->setObjectName(QStringLiteral("pnlJumlah"));
    lblTipe = new QLabel(pnl3);
    lblTipe->setObjectName(QStringLiteral("lblTipe"));
    // Hidden and left out of the form layout; it only holds the type text that ds1DataChange
    // writes.
    lblTipe->setVisible(false);
    form->addRow(QStringLiteral("Tanggal"), dateRow);
    form->addRow(QStringLiteral("Nama Pos"), dblkcbbPos);
    form->addRow(QStringLiteral("Keterangan"), edtKeterangan);
    form->addRow(QStringLiteral("Jumlah"), edtJumlah);
    form->addRow(QString(), pnlJumlah);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmTambahMasterKas::dtpTanggalChange);
    connect(dblkcbbPos, &QComboBox::currentIndexChanged, this, &TfrmTambahMasterKas::ds1DataChange);
    connect(edtJumlah, &TSadrimoCurrencyEdit::valueChanged, this,
            [this](Money v) { pnlJumlah->setText(QStringLiteral("Rp.") + v.toDisplay() + QLatin1Char(' ')); });
    // Set after the connections, so that dateChanged reaches dtpTanggalChange and fills the month
    // and year boxes.
    dtpTanggal->setDate(seams::clock().today());
    loadCategories();
}

void TfrmTambahMasterKas::loadCategories()
{
    TDMInventory *dm = TDMInventory::instance();
    dblkcbbPos->clear();
    if (dm)
        for (const journals::CategoryChoice &c : journals::visibleCategoriesOf(*dm, 0))
            dblkcbbPos->addItem(c.nama, c.id);
    // Adding the first item to an empty combo box selects it. Without this reset the first
    // category would look chosen and could be booked by mistake.
    dblkcbbPos->setCurrentIndex(-1);
}

void TfrmTambahMasterKas::FormShow()
{
    TfrmTambahMaster::FormShow();
    // The category box is fixed on an edit.
    dblkcbbPos->setEnabled(!isEditMode());
    dtpTanggalChange();
}

// Returns 0 when nothing is selected, and ds1DataChange treats 0 as no category. setCategory
// clears the selection when the id is not in the list, because findData then gives -1.
int TfrmTambahMasterKas::category() const { return dblkcbbPos->currentIndex() >= 0 ? dblkcbbPos->currentData().toInt() : 0; }
void TfrmTambahMasterKas::setCategory(int id) { dblkcbbPos->setCurrentIndex(dblkcbbPos->findData(id)); }
QString TfrmTambahMasterKas::keterangan() const { return edtKeterangan->text(); }
void TfrmTambahMasterKas::setKeterangan(const QString &text) { edtKeterangan->setText(text); }
QDate TfrmTambahMasterKas::tanggal() const { return dtpTanggal->date(); }
void TfrmTambahMasterKas::setTanggal(const QDate &date) { dtpTanggal->setDate(date); }
Money TfrmTambahMasterKas::jumlah() const { return edtJumlah->value(); }
void TfrmTambahMasterKas::setJumlah(const Money &amount) { edtJumlah->setValue(amount); }
// The lock has no flag of its own: it is the enabled state of the date box, so anything else that
// enables or disables the box changes it too.
bool TfrmTambahMasterKas::dateLocked() const { return !dtpTanggal->isEnabled(); }
void TfrmTambahMasterKas::setDateLocked(bool locked) { dtpTanggal->setEnabled(!locked); }

void TfrmTambahMasterKas::dtpTanggalChange()
{
    edtBulan->setValue(dtpTanggal->date().month());
    edtTahun->setValue(dtpTanggal->date().year());
}

void TfrmTambahMasterKas::ds1DataChange()
{
    TDMInventory *dm = TDMInventory::instance();
    lblTipe->setText(dm && category() != 0 ? journals::categoryById(*dm, category()).tipe : QString());
}

void TfrmTambahMasterKas::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    journals::CashierExpense e;
    // Only edit mode passes the row id on; 0 marks a new row, so an EntryId left set while adding
    // has no effect.
    e.editId = isEditMode() ? EntryId : 0;
    e.category = category();
    e.tanggal = dtpTanggal->date();
    e.keterangan = edtKeterangan->text();
    e.jumlah = edtJumlah->value();
    e.jam = seams::clock().time();
    e.operatorId = OperatorId;
    // An operator set by the caller wins; the session's operator is used only when OperatorId is
    // 0.
    if (const TfrmInventory *main = TfrmInventory::instance(); main && e.operatorId == 0)
        e.operatorId = main->session().operatorId;
    e.markKasir = MarkKasir == QLatin1String("Kasir");
    const SaveResult r = journals::saveCashierExpense(*dm, e);
    // A refusal keeps the dialog open; a save, or a failure after the checks, closes it.
    if (r.refused()) {
        ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
        return;
    }
    if (ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"))) {
        // Emitted before accept, so directly connected slots run while the dialog is still open.
        emit this->saved();
        accept();
        return;
    }
    // Reached when the checks passed but the save failed: the dialog closes without emitting
    // saved.
    reject();
}
