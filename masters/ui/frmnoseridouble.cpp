/*
 * Lists the unsold units that share one serial number and deletes them one at a time. The
 * constructor builds the grid and its popup, and RefreshUnits runs the statement for m_serial.
 * HapusClick asks, deletes and lists again, and it reads the unit by column position, so the order
 * of columns in that statement matters.
 */
#include "masters/ui/frmnoseridouble.h"

#include "masters/core/serialunits.h"
#include "shell/ui/formwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QMenu>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmNoseriDouble::TfrmNoseriDouble(const QString &serial, QWidget *parent) : QDialog(parent), m_serial(serial)
{
    setObjectName(QStringLiteral("frmNoseriDouble"));
    setWindowTitle(QStringLiteral("DATA NOSERI YANG DOUBLE"));
    qryUnits = new QSqlQueryModel(this);
    qryUnits->setObjectName(QStringLiteral("qryUnits"));
    grd1 = ui::rowGrid(this, "grd1", qryUnits);
    auto *menu = ui::popupMenu(this, grd1, "pm1");
    Hapus = ui::menuItem(menu, "Hapus", QStringLiteral("Hapus"));
    connect(Hapus, &QAction::triggered, this, &TfrmNoseriDouble::HapusClick);
    (new QVBoxLayout(this))->addWidget(grd1);
    resize(760, 360);
    RefreshUnits();
}

void TfrmNoseriDouble::RefreshUnits()
{
    ui::openModel(qryUnits, serial::unsoldWithSerial(m_serial));
    ui::showColumns(grd1, qryUnits,
                    {{QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                     {QStringLiteral("imeinoseri"), QStringLiteral("Imei - noseri")},
                     {QStringLiteral("tglbeli"), QStringLiteral("Tgl Beli")},
                     {QStringLiteral("hbeli"), QStringLiteral("Harga Beli")},
                     {QStringLiteral("hjual"), QStringLiteral("Harga Jual")},
                     {QStringLiteral("newsecond"), QStringLiteral("New-Second")},
                     {QStringLiteral("lokasi"), QStringLiteral("Lokasi")}});
    // A current cell that is still valid is kept. Otherwise the first row is taken, at column 1,
    // since column 0 is the unit's key and not among the titled columns.
    if (qryUnits->rowCount() > 0 && !grd1->currentIndex().isValid())
        grd1->setCurrentIndex(qryUnits->index(0, 1));
}

// Without a current row or a database it only lists again.
void TfrmNoseriDouble::HapusClick()
{
    const QModelIndex current = grd1->currentIndex();
    TDMInventory *dm = TDMInventory::instance();
    if (current.isValid() && dm) {
        // Column 0 is the key to delete and column 2 the text for the question. Both are read by
        // position, so reordering the statement's columns could delete another unit.
        const qint64 nourut = qryUnits->index(current.row(), 0).data().toLongLong();
        const QString shown = qryUnits->index(current.row(), 2).data().toString();
        // Asked before the transaction opens: nothing waits for the user with rows locked.
        if (askYesNo(serial::deleteQuestion(shown), QStringLiteral("Peringatan"), MsgIcon::Error)) {
            const SaveResult r = serial::deleteUnit(*dm, ui::contextOf(this).session, nourut);
            if (!r.ok())
                seams::error(serial::deleteFailureText(r.message));
        }
    }
    // Runs after a refusal or a failed delete too, so the grid shows what the database holds now.
    RefreshUnits();
}
