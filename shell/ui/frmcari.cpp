/*
 * Runs the search dialog: a key choice and a search box above a read-only grid, with the picked
 * row handed back through currentRecord(). The base class owns the widgets, keys and query model,
 * and asks its subclass for the statements and the grid columns. Showing the window or Refresh
 * loads the plain list, Enter in the box loads the matches, and both go through openRows().
 * TfrmCari fills this in for suppliers and buyers; set its SearchKind before the window is shown,
 * because the table depends on it.
 */
#include "shell/ui/frmcari.h"

#include "shell/ui/firstfield.h"

#include "shell/ui/admindialog.h"
#include "shell/core/dminventory.h"
#include "shell/core/lookups.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Key_Return is the main key, Key_Enter the one on the number pad.
bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

TfrmCariBase::TfrmCariBase(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pencarian"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    move(359, 15);
    auto *main = new QVBoxLayout(this);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *top = new QHBoxLayout(Panel2);
    rg1 = new QGroupBox(QStringLiteral("Pilih Kata Kunci"), Panel2);
    rg1->setObjectName(QStringLiteral("rg1"));
    auto *keys = new QHBoxLayout(rg1);
    rbKode = new QRadioButton(QStringLiteral("Kode"), rg1);
    rbKode->setObjectName(QStringLiteral("rbKode"));
    rbNama = new QRadioButton(QStringLiteral("Nama"), rg1);
    rbNama->setObjectName(QStringLiteral("rbNama"));
    // The two buttons exclude each other through their shared parent, so one is chosen from here
    // on and keyIndex() needs to look at rbKode only.
    rbNama->setChecked(true);
    keys->addWidget(rbKode);
    keys->addWidget(rbNama);
    edtCari = new TSadrimoEdit(Panel2);
    edtCari->setObjectName(QStringLiteral("edtCari"));
    // Enter belongs to the search box and the grid, never to a button.
    btnTambah = entryButton(Panel2, QStringLiteral("btnTambah"), QStringLiteral("&Baru"));
    btnEdit = entryButton(Panel2, QStringLiteral("btnEdit"), QStringLiteral("&Edit"));
    btnOk = entryButton(Panel2, QStringLiteral("btnOk"), QStringLiteral("Cari"));
    BitBtn2 = entryButton(Panel2, QStringLiteral("BitBtn2"), QStringLiteral("Tutup"));
    btnOk->setVisible(false);
    BitBtn2->setVisible(false);
    top->addWidget(rg1);
    top->addWidget(edtCari, 1);
    for (QPushButton *b : {btnTambah, btnEdit, btnOk, BitBtn2})
        top->addWidget(b);
    main->addWidget(Panel2);

    qryCari = new QSqlQueryModel(this);
    qryCari->setObjectName(QStringLiteral("qryCari"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(qryCari);
    DBGrid1->setItemDelegate(new ui::GridCellDelegate(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter() see Enter before the grid does.
    DBGrid1->installEventFilter(this);
    main->addWidget(DBGrid1, 1);

    pmGrid = new QMenu(this);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    Refresh = pmGrid->addAction(QStringLiteral("&Refresh"));
    Refresh->setObjectName(QStringLiteral("Refresh"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmGrid->popup(DBGrid1->viewport()->mapToGlobal(pos)); });

    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmCariBase::edtCariKeyPress);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmCariBase::DBGrid1DblClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmCariBase::btnOkClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCariBase::BitBtn2Click);
    connect(btnTambah, &QPushButton::clicked, this, &TfrmCariBase::btnTambahClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmCariBase::btnEditClick);
    connect(Refresh, &QAction::triggered, this, &TfrmCariBase::RefreshClick);

    // FormCreate: the colours of the settings file.
    const Settings s;
    const QColor panel = s.color(keys::GridColorTo, QColor());
    ui::fillBackground(rg1, panel);
    ui::fillBackground(Panel2, panel);
    ui::setColorRole(DBGrid1->horizontalHeader(), QPalette::Button, s.color(keys::Grid, QColor()));
    const QColor select = s.color(keys::PilihGrd, QColor());
    // A colour missing from the settings comes back invalid, and the box and grid then keep their
    // own colours.
    if (select.isValid()) {
        edtCari->setWarnaOnEnter(select);
        ui::setSelectionColor(DBGrid1, select);
    }
}

int TfrmCariBase::keyIndex() const { return rbKode->isChecked() ? 0 : 1; }

void TfrmCariBase::setKeyIndex(int index) { (index == 0 ? rbKode : rbNama)->setChecked(true); }

int TfrmCariBase::rowCount() const { return qryCari->rowCount(); }

QSqlRecord TfrmCariBase::currentRecord() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current row the record has no fields; btnOkClick() and the edit button rely on that
    // to do nothing.
    return i.isValid() ? qryCari->record(i.row()) : QSqlRecord();
}

bool TfrmCariBase::openRows(const BoundStatement &statement)
{
    // When the statement cannot be opened, the columns and the current row are left alone.
    if (!ui::openModel(qryCari, statement))
        return false;
    ui::showColumns(DBGrid1, qryCari, gridColumns());
    // Makes the first row current, so Enter or Edit works at once. logicalIndex(0) is the column
    // standing leftmost in the header, which need not be column 0 of the model.
    if (qryCari->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryCari->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
    return true;
}

void TfrmCariBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // reloading then would throw away the search result and the chosen row.
    if (!event->spontaneous()) {
        RefreshClick();
        // The search box, not the key choice: the first typing is the search.
        ui::focusFirstField(this);
    }
}

void TfrmCariBase::RefreshClick() { openRows(listStatement()); }

void TfrmCariBase::edtCariKeyPress()
{
    // The count in the title is read after the model has been filled, so it belongs to this
    // search.
    openRows(searchStatement(keyIndex(), edtCari->text()));
    setWindowTitle(QStringLiteral("Hasil Pencarian ") + QString::number(rowCount()));
}

void TfrmCariBase::btnOkClick()
{
    // Accepts only with a current row, so a caller that sees the dialog accepted can read
    // currentRecord().
    if (rowCount() > 0 && currentRecord().count() > 0)
        accept();
}

void TfrmCariBase::DBGrid1DblClick() { btnOkClick(); }

void TfrmCariBase::BitBtn2Click() { reject(); }

void TfrmCariBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // A key arrives here only when the focused child did not use it; Down in the one-line search
    // box is such a key, and leads from typing into the results.
    if (event->key() == Qt::Key_Down && !DBGrid1->hasFocus()) {
        DBGrid1->setFocus();
        return;
    }
    // Enter is the search box's; it does not press a button.
    if (isEnter(event))
        return;
    // QDialog would answer Enter by clicking the default button, which is why Enter has been taken
    // out before this call.
    QDialog::keyPressEvent(event);
}

bool TfrmCariBase::eventFilter(QObject *watched, QEvent *event)
{
    // The grid passes an unused Enter on to the dialog, where keyPressEvent() swallows it, so
    // picking a row by keyboard has to happen here. Returning true keeps the key from going
    // further.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        btnOkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- TfrmCari ---------------------------------------------------------------------------------

TfrmCari::TfrmCari(QWidget *parent) : TfrmCariBase(parent) { setObjectName(QStringLiteral("frmCari")); }

QString TfrmCari::table() const
{
    if (isSupplier())
        return schema::tableNames().Tbl_G3_supplier;
    if (SearchKind == QLatin1String("Pembeli"))
        return schema::tableNames().Tbl_G4_pembeli_1;
    // Any other SearchKind has no table; the list and search statements are then empty, and
    // showCode() does nothing.
    return QString();
}

BoundStatement TfrmCari::listStatement() const
{
    if (table().isEmpty())
        return {};
    return lookups::partyRows(table());
}

BoundStatement TfrmCari::searchStatement(int keyIndex, const QString &text) const
{
    if (table().isEmpty())
        return {};
    // Index 0 means the code, any other the name, matching keyIndex(). The column name is one of
    // these two literals; the typed text travels as a separate argument.
    const QString column = keyIndex == 0 ? QStringLiteral("kode") : QStringLiteral("nama");
    return lookups::partyRowsContaining(table(), column, text, lookups::sessionBackend());
}

QList<QPair<QString, QString>> TfrmCari::gridColumns() const
{
    return {{QStringLiteral("kode"), QStringLiteral("Kode")},
            {QStringLiteral("nama"), QStringLiteral("Nama")},
            {QStringLiteral("alamat1"), QStringLiteral("Alamat")},
            {QStringLiteral("poin_nota"), QStringLiteral("Poin Nota")}};
}

void TfrmCari::showCode(const QString &code)
{
    if (table().isEmpty())
        return;
    // Moves the key choice to the code as well, so that it agrees with the rows shown.
    setKeyIndex(0);
    openRows(lookups::partyRowsWithCode(table(), code, lookups::sessionBackend()));
    DBGrid1->setFocus();
}

// Opens the entry window for a supplier or a customer, for a new record or for `row`. The window
// is created by class name and reached through properties, a slot and a signal by name, so
// renaming any of these in the editor breaks this at run time, not when compiling.
void TfrmCari::runEditor(const QString &mode, const QSqlRecord &row)
{
    const QString editor = isSupplier() ? QStringLiteral("TfrmTambahMasterSupplier") : QStringLiteral("TfrmTambahMasterPelanggan");
    const QString noun = isSupplier() ? QStringLiteral("Supplier") : QStringLiteral("Pelanggan");
    const QString caption = QStringLiteral("%1 Master %2").arg(mode, noun);
    // Created without a parent, so this method owns it and deletes it on the way out, also when
    // the properties could not be set.
    QWidget *window = windows::create(editor, nullptr);
    if (!window) {
        seams::error(openers::notAvailableText(caption));
        return;
    }
    window->setWindowTitle(caption);
    if (openers::applyOrShowFault(window, {openers::property(QStringLiteral("Mode"), mode),
                                           openers::property(QStringLiteral("OpenedFrom"), QStringLiteral("Cari"))})) {
        // A new record comes with an empty row and leaves the fields as the editor made them. The
        // call is made before runModal(), so the data is in place when the window opens.
        if (!row.isEmpty())
            QMetaObject::invokeMethod(window, "fillFrom", Q_ARG(QSqlRecord, row));
        // Connected before the editor runs, so a code it sends while open brings that record into
        // the list behind it.
        connect(window, SIGNAL(relistRequested(QString)), this, SLOT(showCode(QString)));
        openers::runModal(window);
    }
    delete window;
}

void TfrmCari::btnTambahClick() { runEditor(QStringLiteral("Tambah"), QSqlRecord()); }

void TfrmCari::btnEditClick()
{
    const QSqlRecord row = currentRecord();
    // Without a chosen row there is nothing to edit, and no window opens.
    if (row.isEmpty())
        return;
    runEditor(QStringLiteral("Edit"), row);
}
