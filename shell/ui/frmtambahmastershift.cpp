/*
 * Shows the start times of three shifts in time pickers beside a grid of the stored schedule, and
 * saves the three together. Each showing goes through FormShow() to loadSchedule(), which fills
 * grid and pickers from the database. A save in "Tambah" mode passes through the base's
 * showSaved(), which leaves the dialog open, and then loads the schedule again.
 */
#include "shell/ui/frmtambahmastershift.h"

#include "shell/ui/widgethelpers.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/shiftschedule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimeEdit>

TfrmTambahMasterShift::TfrmTambahMasterShift(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterShift"));
    setWindowTitle(QStringLiteral("Jadwal Shift Kerja"));
    auto *layout = new QHBoxLayout(pnl3);
    auto *pickers = new QGridLayout;
    pickers->addWidget(new QLabel(QStringLiteral("Jam Mulai"), pnl3), 0, 1);
    const std::array<QTime, 3> starts = shiftschedule::defaultStarts();
    // Holds the addresses of the members, so the loop can assign each picker: i = 0 creates dtp1,
    // labelled "SHIFT 1", in grid row 1 below the heading.
    QTimeEdit **edits[] = {&dtp1, &dtp2, &dtp3};
    for (int i = 0; i < 3; ++i) {
        auto *e = new QTimeEdit(starts[size_t(i)], pnl3);
        e->setObjectName(QStringLiteral("dtp%1").arg(i + 1));
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        *edits[i] = e;
        pickers->addWidget(new QLabel(QStringLiteral("SHIFT %1").arg(i + 1), pnl3), i + 1, 0);
        pickers->addWidget(e, i + 1, 1);
    }
    // Rows 0 to 3 are taken; the empty row 4 absorbs the spare height and keeps the pickers at the
    // top.
    pickers->setRowStretch(4, 1);
    layout->addLayout(pickers);

    MDBGrid1 = new QTableView(pnl3);
    MDBGrid1->setObjectName(QStringLiteral("MDBGrid1"));
    MDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MDBGrid1->verticalHeader()->hide();
    qryShift = new QSqlQueryModel(this);
    qryShift->setObjectName(QStringLiteral("qryShift"));
    MDBGrid1->setModel(qryShift);
    MDBGrid1->setItemDelegate(new ui::GridCellDelegate(MDBGrid1));
    layout->addWidget(MDBGrid1, 1);

    // This replaces the base's "&Batal"; in "Edit" mode the base's FormShow() later changes it to
    // "&Tutup".
    btnBatal->setText(QStringLiteral("&Close"));
}

void TfrmTambahMasterShift::FormShow()
{
    TfrmTambahMaster::FormShow();
    loadSchedule();
}

void TfrmTambahMasterShift::loadSchedule()
{
    const QSqlDatabase db = TDMInventory::instance()->db();
    try {
        // The query has to be set first, because header texts are accepted only for columns that
        // exist.
        qryShift->setQuery(shiftschedule::list(db));
        qryShift->setHeaderData(0, Qt::Horizontal, QStringLiteral("Shift"));
        qryShift->setHeaderData(1, Qt::Horizontal, QStringLiteral("Jam Mulai"));
        // The pickers show what is stored: a save without a change keeps the schedule.
        const std::array<QTime, 3> starts = shiftschedule::storedStarts(db);
        dtp1->setTime(starts[0]);
        dtp2->setTime(starts[1]);
        dtp3->setTime(starts[2]);
    } catch (const schema::DbError &e) {
        // If reading the start times throws, none of the pickers has been changed yet, though the
        // grid may already show the new list.
        seams::error(e.message());
    }
}

void TfrmTambahMasterShift::btnSimpanClick()
{
    // Any mode but "Tambah", an unset one included, leaves the schedule untouched and shows no
    // message.
    if (Mode != QLatin1String("Tambah"))
        return;
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const std::array<QTime, 3> starts{dtp1->time(), dtp2->time(), dtp3->time()};
    // On success saved() has been emitted by the time this returns, so listeners run before the
    // notice and the reload below.
    if (!showSaved(shiftschedule::save(*dm, starts, seams::clock().today())))
        return;
    seams::info(QStringLiteral("Data Berhasil Disimpan"), QStringLiteral("Informasi"));
    loadSchedule();
}

// Closes in either mode, where the base would clear the inputs of a "Tambah" dialog. exec()
// therefore returns Rejected even after saves; savedCount() tells whether there were some.
void TfrmTambahMasterShift::btnBatalClick() { reject(); }

void TfrmTambahMasterShift::keyPressEvent(QKeyEvent *event)
{
    // F2 does the same as the save button and is not passed on to the base.
    if (event->key() == Qt::Key_F2) {
        btnSimpanClick();
        return;
    }
    TfrmTambahMaster::keyPressEvent(event);
}
