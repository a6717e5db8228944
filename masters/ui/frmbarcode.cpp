/*
 * Collects items in a grid, one per row with a number of copies, and sends them to a printed price
 * label report, a text file or the label table. Rows are filled by a typed code, by the item
 * search or by the list of unprinted price changes, and all three ways end in fillRow(). The
 * hidden IDBarang column decides whether a row counts: lines() reads back only rows with an id,
 * and the print, file and save commands work from its result. The m_filling flag tells the
 * program's own writes to the grid from the user's typing.
 */
#include "masters/ui/frmbarcode.h"

#include "masters/ui/frmcaribrg.h"
#include "shell/ui/formwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/savepath.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int BlankRows = 20;

// Returns the widget it has named, with its type kept, so that creating, naming and assigning fit
// in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QString errorHead() { return QStringLiteral("Ada kesalahan saat menyimpan data !\r\nPesan kesalahan :\r\n"); }

} // namespace

TfrmBarcode::TfrmBarcode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBarcode"));
    setWindowTitle(QStringLiteral("Cetak Label Barcode & Harga"));
    auto *main = new QVBoxLayout(this);
    auto *options = new QHBoxLayout;
    rg2 = named(new TRadioGroup(QString(), this), "rg2");
    rg2->setItems({QStringLiteral("Label Barcode"), QStringLiteral("Label Harga")});
    rg2->setItemIndex(1);
    rg1 = named(new TRadioGroup(QString(), this), "rg1");
    rg1->setItems({QStringLiteral("Simpel"), QStringLiteral("Standar"), QStringLiteral("Lengkap")});
    rg1->setItemIndex(0);
    rg3 = named(new TRadioGroup(QString(), this), "rg3");
    rg3->setItems({QStringLiteral("EAN 13"), QStringLiteral("EAN 128 A")});
    rg3->setItemIndex(0);
    // These two groups belong to the barcode choice. The form starts on index 1 of rg2, so they
    // stay hidden until rg2Click() shows them.
    rg1->setVisible(false);
    rg3->setVisible(false);
    options->addWidget(rg2);
    options->addWidget(rg1);
    options->addWidget(rg3);
    options->addStretch();
    main->addLayout(options);

    GridJual = named(new QTableWidget(0, ColumnCount, this), "GridJual");
    GridJual->setHorizontalHeaderLabels({QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Harga Jual"),
                                         QStringLiteral("Jml Cetak"), QStringLiteral("Satuan"), QStringLiteral("Kategori"),
                                         QStringLiteral("IDBarang"), QStringLiteral("No")});
    GridJual->setColumnHidden(IDBarang, true);
    GridJual->verticalHeader()->setVisible(false);
    GridJual->horizontalHeader()->setSectionResizeMode(NamaBarang, QHeaderView::Stretch);
    main->addWidget(GridJual, 1);

    // Two rows of commands: their captions side by side are wider than a 1024-dot screen.
    auto *buttons = new QGridLayout;
    btnCari = named(new QPushButton(QStringLiteral("..."), this), "btnCari");
    btnCetak = named(new QPushButton(QStringLiteral("Cetak"), this), "btnCetak");
    btnHapusLayar = named(new QPushButton(QStringLiteral("Hapus Layar"), this), "btnHapusLayar");
    btnKirimFile = named(new QPushButton(QStringLiteral("Kirim Data ke File CetakBarcode.txt"), this), "btnKirimFile");
    btnTampilkan = named(new QPushButton(QStringLiteral("Tampilkan Perubahan Harga"), this), "btnTampilkan");
    btnUbahStatus = named(new QPushButton(QStringLiteral("Ubah Status Sudah Dicetak"), this), "btnUbahStatus");
    btnSimpan = named(new QPushButton(QStringLiteral("Simpan ke Tabel Cetak Label"), this), "btnSimpan");
    int at = 0;
    for (QPushButton *b : {btnCari, btnCetak, btnHapusLayar, btnKirimFile, btnTampilkan, btnUbahStatus, btnSimpan}) {
        // In a QDialog push buttons are auto-default, so Enter could press one of them. Here Enter
        // has to remain a key for moving and searching in the grid.
        b->setAutoDefault(false);
        // Four buttons to a row: btnUbahStatus has at = 5, which gives row 1, column 1.
        buttons->addWidget(b, at / 4, at % 4);
        ++at;
    }
    main->addLayout(buttons);

    connect(btnCari, &QPushButton::clicked, this, &TfrmBarcode::btnCariClick);
    connect(btnCetak, &QPushButton::clicked, this, &TfrmBarcode::btnCetakClick);
    connect(btnHapusLayar, &QPushButton::clicked, this, &TfrmBarcode::btnHapusLayarClick);
    connect(btnKirimFile, &QPushButton::clicked, this, &TfrmBarcode::btnKirimFileClick);
    connect(btnTampilkan, &QPushButton::clicked, this, &TfrmBarcode::btnTampilkanClick);
    connect(btnUbahStatus, &QPushButton::clicked, this, &TfrmBarcode::btnUbahStatusClick);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmBarcode::btnSimpanClick);
    connect(rg2, &TRadioGroup::itemClicked, this, &TfrmBarcode::rg2Click);
    // Without the flag, fillRow() writing the code cell would start another lookup, which would
    // call fillRow() again, and so on.
    connect(GridJual, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == KdBarang)
            enterCode(item->row(), item->text());
    });
    connect(GridJual, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == KdBarang)
            btnCariClick();
    });
    GridJual->installEventFilter(this);
    resize(900, 560);
    clear();
}

bool TfrmBarcode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridJual && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = GridJual->currentRow();
        const int column = GridJual->currentColumn();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter on the copies goes to the next row's code; Enter on an empty code or F2
        // on a code opens the item search.
        if (enter && column == Pc && row + 1 < GridJual->rowCount()) {
            // Only a row with another below it is handled here; on the last row Enter goes on to
            // the default handling.
            GridJual->setCurrentCell(row + 1, KdBarang);
            return true;
        }
        // Enter typed in a cell editor reaches the grid before the editor's text is in the
        // cell: a code typed there is looked up when it lands, it opens no search.
        QString code = GridJual->item(row, KdBarang) ? GridJual->item(row, KdBarang)->text() : QString();
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (editor && GridJual->isAncestorOf(editor))
            code = editor->text();
        // A code of blanks only counts as empty, so Enter opens the search on it as well.
        if (column == KdBarang && (key == Qt::Key_F2 || (enter && code.trimmed().isEmpty()))) {
            btnCariClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmBarcode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing starts from an empty grid, so rows filled before the dialog is shown do not
    // survive.
    clear();
}

void TfrmBarcode::clear()
{
    m_filling = true;
    // Going through zero rows deletes the old cells. The new rows hold no cell objects until
    // something is written, which is why other methods test item() for null.
    GridJual->setRowCount(0);
    GridJual->setRowCount(BlankRows);
    m_filling = false;
    renumber();
    rg1->setItemIndex(0);
    GridJual->setCurrentCell(0, KdBarang);
}

void TfrmBarcode::renumber()
{
    m_filling = true;
    for (int r = 0; r < GridJual->rowCount(); ++r) {
        auto *no = new QTableWidgetItem(QString::number(r + 1));
        // Enabled alone leaves the number neither selectable nor editable.
        no->setFlags(Qt::ItemIsEnabled);
        // The grid owns its cells, and setItem() deletes the one it replaces, so renumbering may
        // be repeated freely.
        GridJual->setItem(r, No, no);
    }
    m_filling = false;
}

void TfrmBarcode::fillRow(int row, const pricelabels::LabelLine &line)
{
    // The flag is a plain bool, not a counter. This method and renumber() both leave it false, so
    // a caller that has set it must not count on it after calling either.
    m_filling = true;
    const auto cell = [this, row](int column, const QString &text, bool editable) {
        auto *item = new QTableWidgetItem(text);
        if (!editable)
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        GridJual->setItem(row, column, item);
    };
    cell(KdBarang, line.kode, true);
    cell(NamaBarang, line.namabarang, false);
    cell(Ball, line.price.toDisplay(), false);
    // The exact price travels beside the formatted text, so lines() gets it back without having to
    // parse what is displayed.
    GridJual->item(row, Ball)->setData(Qt::UserRole, line.price.toVariant());
    // The Indonesian locale groups with a point: 1500 copies appear as "1.500". pickItem() reads
    // the cell with the same locale.
    cell(Pc, QLocale(QLocale::Indonesian).toString(line.copies), true);
    cell(Satuan, line.satuan, false);
    cell(Jenis, line.jenis, false);
    cell(IDBarang, QString::number(line.idbarang), false);
    m_filling = false;
}

QList<pricelabels::LabelLine> TfrmBarcode::lines() const
{
    QList<pricelabels::LabelLine> out;
    for (int r = 0; r < GridJual->rowCount(); ++r) {
        const QTableWidgetItem *idItem = GridJual->item(r, IDBarang);
        // Blank rows have no id cell, and empty or unreadable text converts to 0, so such rows are
        // passed over.
        if (!idItem || idItem->text().toLongLong() == 0)
            continue;
        pricelabels::LabelLine l;
        l.idbarang = idItem->text().toLongLong();
        l.kode = GridJual->item(r, KdBarang) ? GridJual->item(r, KdBarang)->text() : QString();
        // fillRow() writes the cells of a row together, so a row with an id has this one too.
        l.namabarang = GridJual->item(r, NamaBarang)->text();
        l.price = Money::fromVariant(GridJual->item(r, Ball)->data(Qt::UserRole));
        const QString typed = GridJual->item(r, Pc) ? GridJual->item(r, Pc)->text().trimmed() : QString();
        // An empty or unreadable number of copies becomes 0, and the row still goes into the list.
        l.copies = parseNumber(typed).value_or(0);
        l.satuan = GridJual->item(r, Satuan)->text();
        l.jenis = GridJual->item(r, Jenis)->text();
        out << l;
    }
    return out;
}

void TfrmBarcode::enterCode(int row, const QString &code)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm || code.trimmed().isEmpty())
        return;
    try {
        // A code that is found fills the whole row, and the item's own code replaces the typed
        // text.
        if (const auto line = pricelabels::lookupCode(*dm, code))
            fillRow(row, *line);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmBarcode::pickItem(qint64 idbarang)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // An item already in the grid gets one more copy instead of a second row: "3" becomes "4", and
    // "1.500" becomes "1.501". Text that is no number reads as 0 and so becomes 1.
    for (int r = 0; r < GridJual->rowCount(); ++r) {
        const QTableWidgetItem *idItem = GridJual->item(r, IDBarang);
        if (idItem && idItem->text().toLongLong() == idbarang) {
            QTableWidgetItem *pc = GridJual->item(r, Pc);
            const QLocale id(QLocale::Indonesian);
            m_filling = true;
            pc->setText(id.toString(id.toDouble(pc->text()) + 1));
            m_filling = false;
            return;
        }
    }
    const auto line = pricelabels::lookupItem(*dm, idbarang);
    if (!line)
        return;
    // currentRow() is -1 when no cell is current, so the search for a place then starts at the
    // top.
    int row = std::max(0, GridJual->currentRow());
    // The current row unless it already holds an item; else the first empty one.
    for (int r = row; r < GridJual->rowCount(); ++r) {
        const QTableWidgetItem *idItem = GridJual->item(r, IDBarang);
        if (!idItem || idItem->text().isEmpty()) {
            row = r;
            break;
        }
        // No free row down to the end, so one is added. With 20 rows and row index 19 filled, the
        // count becomes 21 and row becomes 20; the loop then runs once more, finds no id there and
        // stops. Rows above the starting row are not tried.
        if (r == GridJual->rowCount() - 1) {
            GridJual->setRowCount(GridJual->rowCount() + 1);
            row = r + 1;
            renumber();
        }
    }
    fillRow(row, *line);
}

void TfrmBarcode::btnCariClick()
{
    auto *search = new TfrmCariBrg;
    search->setSearchMode(0);
    search->openInitialList(itemsearch::InitialList::Unsuspended);
    // Accepting without a chosen item leaves the id at 0 or below, and the grid stays unchanged.
    if (openers::runModal(search) == QDialog::Accepted && search->selectedId() > 0)
        pickItem(search->selectedId());
    // The search window has no parent, so it is deleted here, after its selection has been read.
    delete search;
}

void TfrmBarcode::btnCetakClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Cleared first, so that a run which ends early does not leave the previous report behind.
    lastReport = reports::PreparedReport();
    if (rg2->itemIndex() != 1)
        return;
    try {
        // The wait cursor lives inside the try block only, so it is gone before a message or the
        // preview appears.
        const ui::WaitCursor wait;
        lastReport = reports::prepare(pricelabels::labelReport(pricelabels::labelData(*dm, lines(), true)));
    } catch (const schema::DbError &e) {
        GridJual->setCurrentCell(0, KdBarang);
        seams::error(errorHead() + e.message());
        return;
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
        return;
    }
    // The preview is a shared instance and is not deleted afterwards, unlike the search window.
    TfrmPreview *preview = TfrmPreview::instance();
    preview->setReport(lastReport);
    openers::runModal(preview);
}

void TfrmBarcode::btnHapusLayarClick() { clear(); }

void TfrmBarcode::btnKirimFileClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const QString folder = dm ? dm->AppFolder : QString();
    QString error;
    // On failure the rows stay for another attempt; they are cleared only after the file has been
    // written.
    if (!pricelabels::writeBarcodeFile(folder, lines(), &error)) {
        seams::error(error);
        return;
    }
    seams::info(QStringLiteral("Data berhasil dikirim ke file CetakBarcode.txt"), QStringLiteral("Informasi"));
    clear();
}

void TfrmBarcode::btnTampilkanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const ui::WaitCursor wait;
    try {
        const QList<pricelabels::LabelLine> changes = pricelabels::unprintedChanges(*dm);
        const int from = std::max(0, GridJual->currentRow());
        m_filling = true;
        // The changes replace everything from the current row down, and the rows above stay. With
        // row index 3 current and five changes the grid gets 8 rows, the changes in 3 to 7.
        // Without changes it ends just above the current row.
        GridJual->setRowCount(from + int(changes.size()));
        m_filling = false;
        for (int i = 0; i < changes.size(); ++i)
            fillRow(from + i, changes.at(i));
        // fillRow() does not write the No column, so rows that were just added have no number
        // until this call.
        renumber();
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmBarcode::btnUbahStatusClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // This takes no lines from the grid, so what is on screen does not limit what is marked.
    const SaveResult r = pricelabels::markAllPrinted(*dm, ui::contextOf(this).session);
    if (r.ok())
        seams::info(QStringLiteral("Data berhasil di simpan"), QStringLiteral("Informasi"));
    else
        seams::error(saveFailureText(QStringLiteral("Data gagal diSimpan !"), r.message));
}

void TfrmBarcode::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const SaveResult r = pricelabels::queueLabels(*dm, ui::contextOf(this).session, lines());
    // A failed save keeps the rows and moves to the first code cell; only a successful one clears
    // the grid.
    if (!r.ok()) {
        GridJual->setCurrentCell(0, KdBarang);
        seams::error(errorHead() + r.message);
        return;
    }
    clear();
    seams::info(QStringLiteral("Data berhasil di simpan"), QStringLiteral("Informasi"));
}

void TfrmBarcode::rg2Click()
{
    const bool barcode = rg2->itemIndex() == 0;
    rg1->setVisible(barcode);
    rg3->setVisible(barcode);
    if (barcode)
        rg1->setItemIndex(0);
}

// QDialog sends Escape and the window's close button through reject() too, so they ask the same
// question. Any answer but "Ya" returns before the base call and the dialog stays open with its
// rows.
void TfrmBarcode::reject()
{
    if (ConfirmationDialog(QStringLiteral("Anda ingin keluar ?"), DialogKind::Confirmation,
                           {DialogButton::Ok, DialogButton::Cancel}, {QStringLiteral("Ya"), QStringLiteral("Tidak")},
                           QStringLiteral("Konfirmasi"))
        != mrOk)
        return;
    clear();
    QDialog::reject();
}
