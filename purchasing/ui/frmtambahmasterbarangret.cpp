/*
 * Records the return of one serial-numbered unit, to the supplier or from a customer. A unit comes
 * from the search window, takeUnit() loads it into m_unit and the fields, and btnSimpanClick()
 * collects unit, date, action and prices into one UnitReturn for serialreturn to store. m_unit is
 * the shared state: its nourut is 0 while no unit is held, and saving stays disabled until there
 * is a unit and a purchase price other than zero. The date field leads the calendar, month and
 * year, which follow through its change signal.
 */
#include "purchasing/ui/frmtambahmasterbarangret.h"

#include "shell/ui/dateedits.h"

#include "masters/ui/frmcaribrgret.h"
#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so creating, naming and assigning to a member fit in one
// expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

TSadrimoEdit *readOnly(QWidget *parent, const char *name, int width)
{
    TSadrimoEdit *e = formwidgets::textEdit(parent, name, width);
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the widgets first and connects the signals last, so filling in starting values does not
// call handlers while members are still unset.
TfrmTambahMasterBarangRET::TfrmTambahMasterBarangRET(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterBarangRET"));
    Mode = QStringLiteral("Tambah");
    // Two columns, the unit and its date on the left, its history and the return on the
    // right: stacked, they need more height than a 768-line screen has.
    auto *columns = new QHBoxLayout(pnl3);
    auto *page = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(page, 1);
    columns->addLayout(right, 1);
    page->addWidget(new QLabel(QStringLiteral("RETUR NO SERI - IMEI"), pnl3));

    auto *item = new QGroupBox(QStringLiteral("Data Barang"), pnl3);
    auto *ig = new QGridLayout(item);
    edtKode = readOnly(item, "edtKode", 25);
    edtNama = readOnly(item, "edtNama", 50);
    edtImei = readOnly(item, "edtImei", 50);
    btnCariSupplier = named(new QPushButton(QStringLiteral("..."), item), "btnCariSupplier");
    ig->addWidget(new QLabel(QStringLiteral("Kode"), item), 0, 0);
    ig->addWidget(edtKode, 0, 1);
    ig->addWidget(btnCariSupplier, 0, 2);
    ig->addWidget(new QLabel(QStringLiteral("Nama Barang"), item), 1, 0);
    ig->addWidget(edtNama, 1, 1, 1, 2);
    ig->addWidget(new QLabel(QStringLiteral("No Seri / Imei"), item), 2, 0);
    ig->addWidget(edtImei, 2, 1, 1, 2);
    rg1 = named(new TRadioGroup(QStringLiteral("Transaksi"), item), "rg1");
    rg1->setColumns(2);
    rg1->setItems({QStringLiteral("Retur Beli"), QStringLiteral("Retur Jual")});
    rg1->setItemIndex(0);
    // The kind is shown but not open to the user; it changes through setTransaksi(), which also
    // exchanges the actions in rg3. Switching rg1 alone would leave the actions of the other kind
    // on screen.
    rg1->setEnabled(false);
    ig->addWidget(rg1, 3, 0, 1, 3);
    page->addWidget(item);

    auto *date = new QGridLayout;
    DigitalClock1 = named(new QLabel(pnl3), "DigitalClock1");
    dtpTanggal = named(new ui::DateBox(pnl3), "dtpTanggal");
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    MonthCalendar1 = named(new QCalendarWidget(pnl3), "MonthCalendar1");
    ui::indonesianDates(MonthCalendar1);
    MonthCalendar1->setMaximumHeight(160);
    edtPeriode = named(new QSpinBox(pnl3), "edtPeriode");
    edtYear = named(new QSpinBox(pnl3), "edtYear");
    // A spin box ends at 99 by default and would cut a year such as 2000 down to 99. edtPeriode
    // can keep the default range, since months run from 1 to 12.
    edtYear->setRange(0, 9999);
    for (QSpinBox *b : {edtPeriode, edtYear}) {
        b->setReadOnly(true);
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    date->addWidget(DigitalClock1, 0, 0);
    date->addWidget(new QLabel(QStringLiteral("Tanggal"), pnl3), 0, 1);
    date->addWidget(dtpTanggal, 0, 2);
    date->addWidget(edtPeriode, 0, 3);
    date->addWidget(edtYear, 0, 4);
    date->addWidget(MonthCalendar1, 1, 0, 1, 5);
    page->addLayout(date);

    page->addStretch();

    auto *history = new QVBoxLayout;
    // Builds one history box and is called for the supplier and for the customer. The widget
    // parameters are references to pointers, so the lambda fills the members named in the call;
    // plain pointers would leave those members unset.
    const auto party = [this, history](const QString &title, const char *nameEdit, TSadrimoEdit *&name,
                                       const char *detailsLabel, QLabel *&details, const QString &priceCaption,
                                       const char *priceEdit, TSadrimoCurrencyEdit *&price, const char *dateLabel,
                                       const QString &dateCaption, QLabel *&dateText) {
        auto *box = new QGroupBox(title, pnl3);
        auto *l = new QVBoxLayout(box);
        name = readOnly(box, nameEdit, 50);
        details = named(new QLabel(box), detailsLabel);
        price = formwidgets::amountEdit(box, priceEdit);
        dateText = new QLabel(dateCaption, box);
        dateText->setObjectName(QString::fromLatin1(dateLabel));
        // The order of this list is the order on screen from top to bottom. The price caption is
        // created inside it because nothing refers to it later.
        for (QWidget *w : std::initializer_list<QWidget *>{name, details, new QLabel(priceCaption, box), price, dateText})
            l->addWidget(w);
        history->addWidget(box);
    };
    party(QStringLiteral("Riwayat Pembelian"), "edtNamaSupplier", edtNamaSupplier, "lblSupplier", lblSupplier,
          QStringLiteral("Harga Beli "), "cHargaBeli", cHargaBeli, "lblTglBeli", QStringLiteral("Tanggal Beli : "),
          lblTglBeli);
    party(QStringLiteral("Riwayat Penjualan"), "edtNamaPelanggan", edtNamaPelanggan, "lblPelanggan", lblPelanggan,
          QStringLiteral("Harga Jual"), "cHargaJual1", cHargaJual1, "lblTglJual", QStringLiteral("Tanggal Jual : "),
          lblTglJual);
    right->addLayout(history);

    rg3 = named(new TRadioGroup(QStringLiteral("Tindakan Selanjutnya"), pnl3), "rg3");
    rg3->setColumns(3);
    right->addWidget(rg3);
    mmo1 = named(new QPlainTextEdit(QStringLiteral("Keterangan"), pnl3), "mmo1");
    mmo1->setMaximumHeight(60);
    right->addWidget(mmo1);

    // Needs rg1 and rg3 to exist already, as it selects the kind in the first and fills the
    // second.
    setTransaksi(0);
    btnSimpan->setEnabled(false);
    connect(btnCariSupplier, &QPushButton::clicked, this, &TfrmTambahMasterBarangRET::btnCariSupplierClick);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmTambahMasterBarangRET::dtpTanggalChange);
    // A click in the calendar sets the date field, whose dateChanged then updates the rest. This
    // does not circle back: dtpTanggalChange() selects the date in the calendar by code, which
    // does not emit clicked.
    connect(MonthCalendar1, &QCalendarWidget::clicked, dtpTanggal, &QDateEdit::setDate);
    connect(cHargaBeli, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahMasterBarangRET::cHargaBeliChange);
}

// A negative index, meaning no choice, counts as 0, so callers can convert the result to a
// ReturnKind without a further test.
int TfrmTambahMasterBarangRET::transaksi() const { return std::max(0, rg1->itemIndex()); }

// Any number other than 1 is taken as 0, the purchase return, so an out-of-range value cannot
// become an undefined kind.
void TfrmTambahMasterBarangRET::setTransaksi(int kind)
{
    const auto k = serial::ReturnKind(kind == 1 ? 1 : 0);
    rg1->setItemIndex(int(k));
    rg3->setItems(serialreturn::actionChoices(k));
    // The choices have just been replaced, so an earlier selection could point at a different
    // action; the first one is chosen anew.
    rg3->setItemIndex(0);
    setWindowTitle(k == serial::ReturnKind::ReturBeli ? QStringLiteral("Tambah Retur Beli")
                                                       : QStringLiteral("Tambah Retur Jual"));
}

void TfrmTambahMasterBarangRET::FormShow()
{
    TfrmTambahMaster::FormShow();
    ui::fitToScreen(this);
    // A single reading and not a running clock: the label keeps this time until a save writes the
    // time of the return into it.
    DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("HH:mm:ss")));
    const QDate today = seams::clock().today();
    // Setting a date the field already holds emits no dateChanged, so the dependent fields would
    // stay unfilled; in that case the handler is called directly. Otherwise setDate() triggers it.
    if (dtpTanggal->date() == today)
        dtpTanggalChange();
    else
        dtpTanggal->setDate(today);
}

// Copies the date field to the widgets that merely display it; a date in March puts 3 into
// edtPeriode. A save reads dtpTanggal and none of these copies.
void TfrmTambahMasterBarangRET::dtpTanggalChange()
{
    const QDate d = dtpTanggal->date();
    edtPeriode->setValue(d.month());
    edtYear->setValue(d.year());
    MonthCalendar1->setSelectedDate(d);
    setWindowTitle(QStringLiteral("Operator :: ") + datetexts::dayAndDate(d));
}

void TfrmTambahMasterBarangRET::cHargaBeliChange()
{
    // Both conditions matter. A price typed before a unit is chosen does not enable saving, and a
    // unit loaded with a purchase price of 0 waits until one is entered. After a save the unit is
    // empty, so changing the price left on screen cannot enable the button again.
    btnSimpan->setEnabled(m_unit.nourut != 0 && !cHargaBeli->value().isZero());
}

// Used for both parties; the id comes from the unit just loaded, and the detail lines go into one
// label separated by line breaks.
void TfrmTambahMasterBarangRET::showParty(QLabel *details, TSadrimoEdit *name, serialreturn::UnitParty party, int id)
{
    const serialreturn::PartyDetails p = serialreturn::partyDetails(*TDMInventory::instance(), party, id);
    name->setText(p.name);
    details->setText(p.lines.join(QLatin1Char('\n')));
}

void TfrmTambahMasterBarangRET::takeUnit(qint64 nourut)
{
    TDMInventory &dm = *TDMInventory::instance();
    // The whole unit is replaced before any field is set, because the price handler looks at
    // m_unit.nourut when it decides about the save button.
    m_unit = serialreturn::unitInfo(dm, nourut);
    edtKode->setText(m_unit.kode);
    edtNama->setText(m_unit.namabarang);
    edtImei->setText(m_unit.imeinoseri);
    cHargaJual1->setValue(m_unit.hjual);
    lblTglBeli->setText(QStringLiteral("Tanggal Beli : ") + datetexts::text(m_unit.tglbeli, QStringLiteral("dd/MM/yyyy")));
    lblTglJual->setText(QStringLiteral("Tanggal Jual : ") + datetexts::text(m_unit.tgljual, QStringLiteral("dd/MM/yyyy")));
    rg1->setEnabled(false);
    showParty(lblSupplier, edtNamaSupplier, serialreturn::UnitParty::Supplier, m_unit.idsupplierutama);
    showParty(lblPelanggan, edtNamaPelanggan, serialreturn::UnitParty::Customer, m_unit.idpembeli);
    // Last, so that "&Simpan" follows the unit's price.
    cHargaBeli->setValue(m_unit.hbeli);
    // Called directly as well, so the button does not depend on a change signal. After a return at
    // 50000 the price stays on screen; if the next unit also costs 50000 there may be no change to
    // report, yet saving has to become possible.
    cHargaBeliChange();
}

void TfrmTambahMasterBarangRET::btnCariSupplierClick()
{
    QPointer<TfrmCariBrgRET> search = new TfrmCariBrgRET(this);
    search->SearchMode = 0;
    // The search starts with this window's kind of return, set before openAll() is called.
    search->rg1->setItemIndex(transaksi());
    search->openAll();
    const int answer = openers::runModal(search);
    // Stays 0 when the search is cancelled or yields no unit. takeUnit() is then skipped, and a
    // unit chosen earlier remains loaded with its fields.
    qint64 nourut = 0;
    if (search && answer == QDialog::Accepted)
        nourut = search->selectedRecord().value(QStringLiteral("nourut")).toLongLong();
    // The number has been copied out by now, so the search window can go before takeUnit() runs.
    delete search;
    if (nourut != 0)
        takeUnit(nourut);
}

void TfrmTambahMasterBarangRET::btnSimpanClick()
{
    serialreturn::UnitReturn r;
    r.kind = serial::ReturnKind(transaksi());
    r.unit = m_unit;
    r.date = dtpTanggal->date();
    // The clock is read once for the record and the label, so the time on screen is the one handed
    // to the save.
    r.time = seams::clock().time();
    DigitalClock1->setText(r.time.toString(QStringLiteral("HH:mm:ss")));
    r.memo = mmo1->toPlainText();
    r.action = std::max(0, rg3->itemIndex());
    // Prices come from the edit fields and not from m_unit, which still holds the values loaded
    // with the unit; a corrected price therefore travels separately in the record.
    r.hbeli = cHargaBeli->value();
    r.hjual = cHargaJual1->value();
    const SaveResult result = serialreturn::saveUnitReturn(*TDMInventory::instance(), ui::contextOf(this).session, r);
    // When showSaved() reports no success, unit, fields and button stay as they are, and the user
    // can try again without another search.
    if (!showSaved(result))
        return;
    // The unit is returned: it is let go, so the same unit cannot be saved a second time.
    m_unit = serialreturn::UnitInfo();
    // Disabled by hand because clearing m_unit emits no signal that would run cHargaBeliChange().
    // The fields still show the returned unit until another one is picked.
    btnSimpan->setEnabled(false);
    MessageText = QStringLiteral("Data berhasil disimpan");
    ShowInfo();
}
