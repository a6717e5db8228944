/*
 * Lists the price rows of one item in a grid, in one of four views chosen by radio button, and
 * hands the picked row back through small accessors. A click on a radio button and Load() both end
 * in rg1Click(), which queries the rows for ItemId and ItemCode and refills qrySatuan. The
 * accessors read the grid's current row at the moment they are called, not a copy taken on
 * acceptance.
 */
#include "masters/ui/frmsatuan.h"

#include "shell/core/seams.h"
#include "schema/sqlexec.h"
#include "shell/ui/widgethelpers.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

TfrmSatuan::TfrmSatuan(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSatuan"));
    setWindowTitle(QStringLiteral("Varian Harga"));
    resize(640, 360);
    auto *main = new QVBoxLayout(this);

    rg1 = new QGroupBox(this);
    rg1->setObjectName(QStringLiteral("rg1"));
    auto *choices = new QHBoxLayout(rg1);
    rg1Buttons = new QButtonGroup(this);
    const auto choice = [&](const char *name, const char *caption, int id) {
        auto *b = new QRadioButton(QString::fromLatin1(caption), rg1);
        b->setObjectName(QString::fromLatin1(name));
        // The ids 0 to 3 are cast to PickerView in rg1Click(), so they have to agree with that
        // enum.
        rg1Buttons->addButton(b, id);
        choices->addWidget(b);
        return b;
    };
    rbGroupingKode = choice("rbGroupingKode", "Grouping Kode", 0);
    rbGroupingNama = choice("rbGroupingNama", "Grouping Nama", 1);
    rbSemua = choice("rbSemua", "Semua", 2);
    rbHargaBertingkat = choice("rbHargaBertingkat", "Harga Bertingkat", 3);
    rbGroupingKode->setChecked(true);
    main->addWidget(rg1);

    qrySatuan = new ItemRowsModel(this);
    qrySatuan->setObjectName(QStringLiteral("qrySatuan"));
    qrySatuan->setColumns({{QStringLiteral("kode"), QStringLiteral("Kode")},
                           {QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                           {QStringLiteral("satuan"), QStringLiteral("Satuan")},
                           {QStringLiteral("jumlah1"), QStringLiteral("Min Qty")},
                           {QStringLiteral("jumlah2"), QStringLiteral("Maks qty")},
                           {QStringLiteral("hargajual1"), QStringLiteral("Harga Jual")}});
    grd1 = ui::rowGrid(this, "grd1", qrySatuan);
    grd1->installEventFilter(this);
    main->addWidget(grd1, 1);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnOK->hide();
    main->addWidget(btnOK);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(grd1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(rg1Buttons, &QButtonGroup::idClicked, this, &TfrmSatuan::rg1Click);
}

void TfrmSatuan::Load()
{
    // Checking a button in code does not emit idClicked, so the query has to be started by the
    // explicit call.
    rbGroupingKode->setChecked(true);
    rg1Click(0);
}

void TfrmSatuan::rg1Click(int index)
{
    // Matters when the slot is called directly; after a user's click the button is checked
    // already. An index without a button is skipped here.
    if (QAbstractButton *b = rg1Buttons->button(index))
        b->setChecked(true);
    try {
        const QList<QSqlRecord> rows =
            ItemRecord().pickerRows(ItemId, static_cast<PickerView>(index), ItemCode);
        qrySatuan->setRows(rows);
        qrySatuan->setOpen(true);
        grd1->resizeColumnsToContents();
        // A current row from the start lets Enter pick at once and gives the accessors something
        // to read.
        if (!rows.isEmpty())
            grd1->setCurrentIndex(qrySatuan->index(0, 0));
    } catch (const schema::DbError &e) {
        // After a failed query the rows of the previous view are dropped, so that none of them can
        // be picked under the newly checked choice.
        qrySatuan->clear();
        qrySatuan->setOpen(false);
        seams::error(e.message());
    }
}

QSqlRecord TfrmSatuan::selectedRecord() const
{
    const QModelIndex current = grd1->currentIndex();
    return qrySatuan->record(current.isValid() ? current.row() : -1);
}

QString TfrmSatuan::selectedCode() const { return selectedRecord().value(QStringLiteral("kode")).toString(); }

int TfrmSatuan::selectedItemId() const { return selectedRecord().value(QStringLiteral("idbarang")).toInt(); }

int TfrmSatuan::selectedPriceId() const { return selectedRecord().value(QStringLiteral("idhargajual")).toInt(); }

QString TfrmSatuan::selectedName() const { return selectedRecord().value(QStringLiteral("namabarang")).toString(); }

bool TfrmSatuan::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the key before the table does, so Enter on a row accepts the dialog and goes
    // no further.
    if (watched == grd1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSatuan::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
