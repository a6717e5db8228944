/*
 * Prints the stock card of one item over a date range. Showing the window sets both dates to today
 * and loads the item box, restoring the item that was chosen or preset. The print button loads the
 * card for the item, dates and location, builds a report from it and previews it directly instead
 * of going through the base's print click. The item id is the item data of the box, and 0 means no
 * item throughout.
 */
#include "stock/ui/frmprintjual2.h"

#include "masters/ui/frmcaribrg.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/windowopeners.h"
#include "stock/core/stockcard.h"
#include "stock/core/stockreports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QShowEvent>
#include <QSqlRecord>

#include "schema/sqlexec.h"

TfrmPrintJual2::TfrmPrintJual2(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmPrintJual2"));
    auto *grid = new QGridLayout;
    lblBarang = new QLabel(QStringLiteral("Barang"), pnl2);
    lblBarang->setObjectName(QStringLiteral("lblBarang"));
    dblkcbb1 = new QComboBox(pnl2);
    dblkcbb1->setObjectName(QStringLiteral("dblkcbb1"));
    dblkcbb1->setMinimumWidth(260);
    btnCari = new QPushButton(QStringLiteral("Cari"), pnl2);
    btnCari->setObjectName(QStringLiteral("btnCari"));
    // In a dialog a push button is auto-default, so Enter in another field could otherwise open
    // the search.
    btnCari->setAutoDefault(false);
    chkSemua = new QCheckBox(QStringLiteral("Semua"), pnl2);
    chkSemua->setObjectName(QStringLiteral("chkSemua"));
    grid->addWidget(lblBarang, 0, 0);
    grid->addWidget(dblkcbb1, 0, 1);
    grid->addWidget(btnCari, 0, 2);
    grid->addWidget(chkSemua, 0, 3);

    const auto datePicker = [this](const char *name) {
        auto *d = new ui::DateBox(pnl2);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        ui::indonesianDates(d, QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    dtp1 = datePicker("dtp1");
    dtp2 = datePicker("dtp2");
    grid->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), pnl2), 1, 0);
    grid->addWidget(dtp1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), pnl2), 2, 0);
    grid->addWidget(dtp2, 2, 1);

    rgLokasi = new TRadioGroup(QStringLiteral("Lokasi"), pnl2);
    rgLokasi->setObjectName(QStringLiteral("rgLokasi"));
    rgLokasi->setItems({QStringLiteral("Gudang Produksi"), QStringLiteral("Gudang Bijian"), QStringLiteral("Gudang Barang Jadi")});
    // The group counts from 0 and locations from 1. For the third location the index is 2, and
    // location() adds the 1 back. The group is hidden, but its selection is still what the print
    // uses.
    rgLokasi->setItemIndex(stock::CardLocation - 1);
    rgLokasi->hide();
    grid->addWidget(rgLokasi, 3, 0, 1, 4);
    body()->addLayout(grid);

    connect(btnCari, &QPushButton::clicked, this, &TfrmPrintJual2::btnCariClick);
}

int TfrmPrintJual2::itemId() const
{
    return dblkcbb1->currentIndex() < 0 ? 0 : dblkcbb1->currentData().toInt();
}

// May be called before the window is shown, while the box is still empty. The lookup then finds
// nothing and selects nothing, but the remembered id lets fillItems choose the item once the list
// is loaded.
void TfrmPrintJual2::setItemId(int idbarang)
{
    m_presetItem = idbarang;
    dblkcbb1->setCurrentIndex(dblkcbb1->findData(idbarang));
}

int TfrmPrintJual2::location() const { return rgLokasi->itemIndex() + 1; }

void TfrmPrintJual2::fillItems()
{
    // Has to be read before the box is cleared. A current choice wins over the preset: with preset
    // 12 and an empty box 12 is kept, but if the user has since picked 30, then 30 is.
    const int keep = itemId() ? itemId() : m_presetItem;
    dblkcbb1->clear();
    try {
        for (const QSqlRecord &r : stock::cardItemChoices(*TDMInventory::instance()))
            dblkcbb1->addItem(r.value(1).toString(), r.value(0).toInt());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // An id that is no longer in the list, or a list that failed to load, gives -1, so the box
    // shows no item and printing is refused.
    dblkcbb1->setCurrentIndex(dblkcbb1->findData(keep));
    dblkcbb1->setEnabled(true);
}

void TfrmPrintJual2::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    // Without this, restoring the minimized window would put both dates back to today.
    if (event->spontaneous())
        return;
    dtp1->setDate(seams::clock().today());
    dtp2->setDate(seams::clock().today());
    fillItems();
}

void TfrmPrintJual2::btnCariClick()
{
    // The modal search runs its own event loop, in which the dialog could be deleted. The guarded
    // pointer then turns null, the id falls back to 0, and deleting null does nothing.
    QPointer<TfrmCariBrg> search = new TfrmCariBrg(this);
    search->setSearchMode(0);
    const bool chosen = openers::runModal(search) == QDialog::Accepted;
    const int id = chosen && search ? search->selectedId() : 0;
    delete search;
    // A cancelled search leaves id at 0 and so keeps the item chosen before.
    if (id > 0)
        setItemId(id);
}

QVariant TfrmPrintJual2::frReport1GetValue(const QString &name) const
{
    // For this report "Lokasi" is answered with the item's text from the box, not with a warehouse
    // name.
    if (name == QLatin1String("Lokasi"))
        return dblkcbb1->currentText();
    if (name == QLatin1String("SOH") || name == QLatin1String("SEH"))
        return 0;
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintJual2::btnCetakClick()
{
    if (itemId() == 0) {
        seams::messages().show(QStringLiteral("Pilih salah satu"), QStringLiteral("Informasi"), MsgIcon::Question);
        dblkcbb1->setFocus();
        return;
    }
    // Declared outside the try block so the preview opens after the wait cursor has ended, and so
    // that errors thrown by the preview are not caught by these handlers.
    reports::Report report;
    try {
        const ui::WaitCursor wait;
        const stock::StockCard card =
            stock::loadStockCard(*TDMInventory::instance(), itemId(), dtp1->date(), dtp2->date(), location());
        report = stock::stockCardReport(card, dblkcbb1->currentText());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
        return;
    }
    previewReport(std::move(report));
}
