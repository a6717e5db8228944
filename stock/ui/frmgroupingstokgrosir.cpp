/*
 * Lists items in a flat table and runs the three online transfer operations on the listed rows.
 * Filter actions lead to showRows, which fills the table and stores each item's id on its first
 * cell; operation actions lead to run, which collects those ids through listedItems and passes
 * them to an ItemUpload. What is listed is therefore what is sent, whatever is selected. The
 * operation actions are enabled by updateOperations from the store id in the settings, and run
 * checks that state again before it starts.
 */
#include "stock/ui/frmgroupingstokgrosir.h"

#include "masters/core/itemupload.h"
#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/report.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace stock;

namespace {

// Describes one table column: the record field it reads, its header and how its value is
// formatted. The position in the array is the column number, and the code below relies on some of
// them: 0 carries the item id, 1 gets a wider width and 6 is aligned right.
struct Column {
    const char *field;
    const char *caption;
    reports::Format format;
};

// `hbeli` of the grid is the item's purchase price with tax.
const Column columns[] = {
    {"kode", "Kode", reports::Format::Text},
    {"namabarang", "Nama Barang", reports::Format::Text},
    {"satuan", "Satuan", reports::Format::Text},
    {"non_cukai_ppn", "non_cukai_ppn", reports::Format::Text},
    {"hbelippn", "Harga Beli", reports::Format::Money},
    {"hjual2", "Harga Jual", reports::Format::Money},
    {"id_online", "ID Online", reports::Format::Text},
    {"suplier", "Suplier", reports::Format::Text},
};

// Time of day from the application's clock, for the start and finish times in the window title.
QString nowText() { return seams::clock().now().toString(QStringLiteral("HH:mm:ss")); }

} // namespace

TfrmGroupingStokGrosir::TfrmGroupingStokGrosir(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGroupingStokGrosir"));
    setWindowTitle(QStringLiteral("Transfer Barang Online"));
    // A size of its own for when it is not inside its host's page.
    resize(1000, 640);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The column count comes from the array, so a new entry there widens the table by itself.
    cxGrid1 = new QTableWidget(0, int(std::size(columns)), this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QStringList captions;
    for (const Column &c : columns)
        captions << QString::fromLatin1(c.caption);
    cxGrid1->setHorizontalHeaderLabels(captions);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setAlternatingRowColors(true);
    cxGrid1->verticalHeader()->setVisible(false);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cxGrid1->setColumnWidth(1, 260);
    layout->addWidget(cxGrid1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    pm1 = ui::popupMenu(this, cxGrid1, "pm1");
    // Makes an action that fills the table with one filter. The filter is captured by value, as
    // the slot runs after the constructor has ended.
    const auto filter = [this](const char *name, const QString &caption, GroupingFilter f) {
        QAction *a = ui::menuItem(pm1, name, caption);
        connect(a, &QAction::triggered, this, [this, f] { showRows(f); });
        return a;
    };
    mniRefresh = filter("mniRefresh", QStringLiteral("Refresh"), GroupingFilter::All);
    mniFilterIdOnline = filter("mniFilterIdOnline", groupingFilterCaption(GroupingFilter::NotOnline), GroupingFilter::NotOnline);
    pm1->addSeparator();
    // The item grid's quick filters are kept for the shortcuts but not offered here.
    const auto hidden = [&](const char *name, GroupingFilter f) {
        QAction *a = filter(name, groupingFilterCaption(f), f);
        a->setVisible(false);
        return a;
    };
    mniStokDibawahLimit = hidden("mniStokDibawahLimit", GroupingFilter::BelowLimit);
    mniPembelianHariIni = hidden("mniPembelianHariIni", GroupingFilter::BoughtToday);
    mniPenjualanHariIni = hidden("mniPenjualanHariIni", GroupingFilter::SoldToday);
    mniPembelianPenjualanHariIni = hidden("mniPembelianPenjualanHariIni", GroupingFilter::BoughtAndSoldToday);
    mniMutasiHariIni = hidden("mniMutasiHariIni", GroupingFilter::MovedToday);
    mniBarangBelumLaku = hidden("mniBarangBelumLaku", GroupingFilter::NeverSold);
    const auto operation = [this](const char *name, const QString &caption, Operation op) {
        QAction *a = ui::menuItem(pm1, name, caption);
        connect(a, &QAction::triggered, this, [this, op] { run(op); });
        return a;
    };
    mniTransferData = operation("mniTransferData", QStringLiteral("1. Transfer Data ---> Server Online"), Operation::Items);
    mniSinkronisasi = operation("mniSinkronisasi", QStringLiteral("2. Sinkronisasi (ID_Barang Local = ID_Barang Online)"),
                                Operation::Ids);
    mniTransferHarga = operation("mniTransferHarga",
                                 QStringLiteral("3. Transfer Harga Bertingkat (Varian Harga) ---> Server Online"), Operation::Tiers);
    // Checked again each time the menu opens, so a store id entered while this window is open
    // takes effect without reopening it. The direct call below sets the state before the menu has
    // been opened at all.
    connect(pm1, &QMenu::aboutToShow, this, &TfrmGroupingStokGrosir::updateOperations);
    updateOperations();
}

void TfrmGroupingStokGrosir::updateOperations()
{
    // Text that is empty or not a number converts to 0 and counts as no store id; " 12 " is
    // trimmed to 12 and turns the operations on.
    const bool known = Settings().text(keys::IdToko).trimmed().toInt() != 0;
    for (QAction *a : {mniTransferData, mniSinkronisasi, mniTransferHarga})
        a->setEnabled(known);
}

void TfrmGroupingStokGrosir::showRows(GroupingFilter filter)
{
    // The table is emptied before the query, so after a database error it stays empty and
    // listedItems returns nothing, rather than the rows of an earlier filter.
    cxGrid1->setRowCount(0);
    QList<QSqlRecord> rows;
    try {
        const ui::WaitCursor wait;
        rows = groupingRows(*TDMInventory::instance(), filter, seams::clock().today());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    // The rows must exist before the cells are set, because setItem ignores a position outside the
    // table.
    cxGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QSqlRecord &rec = rows.at(r);
        for (int c = 0; c < int(std::size(columns)); ++c) {
            const QVariant v = rec.value(QString::fromLatin1(columns[c].field));
            auto *cell = new QTableWidgetItem(v.isNull() ? QString() : reports::formatValue(v, columns[c].format));
            // Column 6 is the online id: formatted as text but aligned right like the prices.
            if (columns[c].format == reports::Format::Money || c == 6)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The item id has no column of its own; it travels on the first cell, where
            // listedItems picks it up.
            if (c == 0)
                cell->setData(Qt::UserRole, rec.value(QStringLiteral("idbarang")));
            cxGrid1->setItem(r, c, cell);
        }
    }
}

QList<qint64> TfrmGroupingStokGrosir::listedItems() const
{
    QList<qint64> ids;
    // Relies on showRows having put a cell in column 0 of each row; a row added without one would
    // be a null pointer here.
    for (int r = 0; r < cxGrid1->rowCount(); ++r)
        ids << cxGrid1->item(r, 0)->data(Qt::UserRole).toLongLong();
    return ids;
}

void TfrmGroupingStokGrosir::run(Operation operation)
{
    TDMInventory *dm = TDMInventory::instance();
    // The three operations are switched together, so the state of the first stands for them all.
    if (!dm || !mniTransferData->isEnabled())
        return;
    itemupload::ItemUpload upload(*dm, dm->ZConnection1);
    QString error;
    // A failed connection is reported before the user is asked to confirm anything.
    if (!upload.connect(&error)) {
        seams::error(itemupload::Result::failure(error).message());
        return;
    }
    // Indexed by the value of Operation: Items is 0, Ids 1 and Tiers 2. Changing the order of the
    // enum means changing the order here.
    static const QString questions[] = {QStringLiteral("Yakin Ingin Mengirim Data Barang"),
                                        QStringLiteral("Yakin Ingin Sinkronisasi (Barang Local=Barang Online)"),
                                        QStringLiteral("Yakin Ingin Mengirim Transfer Harga Bertingkat (Varian Harga)")};
    if (!askYesNo(questions[int(operation)], QStringLiteral("Informasi"), MsgIcon::Information))
        return;
    // Taken once, before the work starts, so the size used for the bar and the title matches the
    // list being sent.
    const QList<qint64> items = listedItems();
    const QString start = (operation == Operation::Items ? QStringLiteral("Mulai :") : QStringLiteral("Mulai ")) + nowText();
    // The top-level window, which is the host when this widget sits inside a page; its title shows
    // the progress.
    QWidget *host = window();
    // At least 1, because a progress bar whose minimum and maximum are both 0 shows a busy
    // animation instead of a value.
    ProgressBar1->setMaximum(int(std::max<qsizetype>(items.size(), 1)));
    ProgressBar1->setValue(0);
    itemupload::Result r;
    bool stopped = false;
    {
        const ui::WaitCursor wait;
        const std::unique_ptr<core::Progress> reporter = seams::startProgress(QStringLiteral("Migrasi Data Grosir"));
        try {
            core::ProgressStage sending(reporter.get(), itemupload::SendingText, items.size(), QStringLiteral("barang"));
            // Updates the bar, the title and the progress stage for one row. With 10 items, row 3
            // and a start at 08:15:00, sending items gives the title "Migrasi Data Grosir ::3 ::
            // 7::Mulai :08:15:00".
            const auto progress = [&](int row) {
                ProgressBar1->setValue(row);
                host->setWindowTitle(QStringLiteral("Migrasi Data Grosir ::") + QString::number(row) + QStringLiteral(" :: ")
                                     + QString::number(items.size() - row) + QStringLiteral("::") + start);
                sending.set(row);
            };
            switch (operation) {
            case Operation::Items: r = upload.sendItems(ui::contextOf(this).session, items, progress); break;
            case Operation::Ids: r = upload.synchroniseIds(items, progress); break;
            case Operation::Tiers: r = upload.sendPriceTiers(items, progress); break;
            }
        } catch (const core::Cancelled &) {
            // Only noted here; the message waits until the wait cursor and the progress reporter
            // have left their scope and upload.finish has run.
            stopped = true;
        }
    }
    upload.finish();
    if (stopped) {
        seams::info(core::CancelledText, QStringLiteral("Informasi"));
        return;
    }
    if (!r.ok) {
        seams::error(r.message());
        return;
    }
    // Refused items do not make the operation fail: the user first sees the warning about them and
    // then the success message.
    if (!r.refused.isEmpty())
        seams::warning(r.refusedMessage(), QStringLiteral("Informasi"));
    seams::info(operation == Operation::Ids ? QStringLiteral("Data Berhasil Disimpan Lihat (ID_Online<>0)")
                                            : QStringLiteral("Data Berhasil Disimpan"),
                QStringLiteral("Informasi"));
    // Adds the finish time to the title left by the last progress call, so the start time stays
    // readable beside it.
    host->setWindowTitle(host->windowTitle() + QStringLiteral(" :: Selesai :") + nowText());
}
