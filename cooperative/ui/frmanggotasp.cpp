/*
 * Builds the member list page and keeps its widgets in step with the current grid row. Searches,
 * Refresh and title clicks each build a statement and pass it to showRows(), which reopens the one
 * query model and selects the first row. That selection triggers rowChanged(), which loads the
 * member's id, picture, name and code into the fields and boxes the other slots use. The editor
 * dialogs ask for a relist through a signal that ends in showCode(), so an edit comes back by the
 * same path. A host calls dockInto(), which must set the mode before the widget is shown, because
 * showEvent() derives the visible tabs and menu entries from it.
 */
#include "cooperative/ui/frmanggotasp.h"

#include "cooperative/core/members.h"
#include "cooperative/ui/frmmastercoop.h"
#include "cooperative/ui/frmtambahmasteraksp.h"

#include "masters/ui/frmambilfoto.h"
#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/seams.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// The member list's columns: field and title.
const QList<QPair<QString, QString>> &listColumns()
{
    // Built on the first call and kept for the life of the program, so returning a reference is
    // valid.
    static const QList<QPair<QString, QString>> columns{{QStringLiteral("sandi"), QStringLiteral("Kode")},
                                                        {QStringLiteral("nama"), QStringLiteral(" Nama")},
                                                        {QStringLiteral("telpon"), QStringLiteral("Telp")},
                                                        {QStringLiteral("alamat1"), QStringLiteral("Alamat")}};
    return columns;
}

// Adds a caption and an edit to the row and returns the edit, which the parent owns. The stretch
// of 1 goes to the edit alone, so the boxes share the spare width and the captions keep their own.
TSadrimoEdit *searchBox(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption)
{
    row->addWidget(new QLabel(caption, parent));
    auto *edit = new TSadrimoEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    row->addWidget(edit, 1);
    return edit;
}

} // namespace

// Creates the widgets first and connects them last, so no slot can run while a member it uses is
// still unset. No query is opened here: the grid stays empty until a search or Refresh runs.
TfrmAnggotaSP::TfrmAnggotaSP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAnggotaSP"));
    setWindowTitle(QStringLiteral("PELANGGAN - SP"));
    setWindowFlag(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    layout->addLayout(head);
    auto *title = new QLabel(QStringLiteral("DATA KSP - Kredit Simpan Pinjam "), this);
    title->setObjectName(QStringLiteral("lblMaster"));
    head->addWidget(title, 1);
    DigitalClock1 = new QLabel(this);
    DigitalClock1->setObjectName(QStringLiteral("DigitalClock1"));
    head->addWidget(DigitalClock1);

    PageControl1 = ui::tabWidget(this, "PageControl1");
    layout->addWidget(PageControl1, 1);
    TabSheet1 = ui::addPage(PageControl1, "TabSheet1", QStringLiteral("Pelanggan KSP"));
    TabSheet2 = ui::addPage(PageControl1, "TabSheet2", QStringLiteral("Grouping Pelanggan KSP"));
    TabSheet3 = ui::addPage(PageControl1, "TabSheet3", QStringLiteral("Master Angsuran - Pinjaman"));
    TabSheet4 = ui::addPage(PageControl1, "TabSheet4", QStringLiteral("Master Simpanan"));
    // tabChanged() adds its lists through layout() of these three pages, so each needs a layout
    // before its tab is first opened. TabSheet1 gets its own layout below.
    for (QWidget *page : {TabSheet2, TabSheet3, TabSheet4})
        new QVBoxLayout(page);

    auto *members = new QHBoxLayout(TabSheet1);
    auto *left = new QVBoxLayout;
    members->addLayout(left, 3);
    auto *searches = new QHBoxLayout;
    left->addLayout(searches);
    edtNama = searchBox(TabSheet1, searches, "edtNama", QStringLiteral("NAMA"));
    edtNama->setToolTip(QStringLiteral("ketik nama kemudian enter"));
    edtKode = searchBox(TabSheet1, searches, "edtKode", QStringLiteral("Kode"));
    edtTelp = searchBox(TabSheet1, searches, "edtTelp", QStringLiteral("No Telp"));
    // One model serves the grid for the widget's whole life; showRows() reopens its query instead
    // of replacing the object.
    qryAnggota = new QSqlQueryModel(this);
    qryAnggota->setObjectName(QStringLiteral("qryAnggota"));
    DBGrid1 = ui::rowGrid(TabSheet1, "DBGrid1", qryAnggota);
    DBGrid1->setToolTip(QStringLiteral("Pilih Nama"));
    left->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    left->addLayout(buttons);
    btnTambah = new QPushButton(QStringLiteral("Tambah"), TabSheet1);
    btnTambah->setObjectName(QStringLiteral("btnTambah"));
    btnEdit = new QPushButton(QStringLiteral("Edit"), TabSheet1);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnHapus = new QPushButton(QStringLiteral("Hapus"), TabSheet1);
    btnHapus->setObjectName(QStringLiteral("btnHapus"));
    for (QPushButton *b : {btnTambah, btnEdit, btnHapus})
        buttons->addWidget(b);
    buttons->addStretch();
    imgFoto = new TPhotoView(TabSheet1);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setMinimumSize(coop::members::PictureFrame);
    auto *right = new QVBoxLayout;
    right->addWidget(imgFoto);
    right->addStretch();
    members->addLayout(right, 1);

    pm1 = ui::popupMenu(this, DBGrid1, "pm1");
    Tambah = ui::menuItem(pm1, "Tambah", QStringLiteral("Tambah"));
    Edit = ui::menuItem(pm1, "Edit", QStringLiteral("Edit"));
    Hapus = ui::menuItem(pm1, "Hapus", QStringLiteral("Hapus"));
    Refresh = ui::menuItem(pm1, "Refresh", QStringLiteral("Refresh"));
    ProsesSimpanan = ui::menuItem(pm1, "ProsesSimpanan", QStringLiteral("Proses Simpanan"));
    ProsesPinjaman = ui::menuItem(pm1, "ProsesPinjaman", QStringLiteral("Proses Penjualan Kredit Atau Pinjaman"));

    connect(btnTambah, &QPushButton::clicked, this, &TfrmAnggotaSP::TambahClick);
    connect(Tambah, &QAction::triggered, this, &TfrmAnggotaSP::TambahClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmAnggotaSP::EditClick);
    connect(Edit, &QAction::triggered, this, &TfrmAnggotaSP::EditClick);
    connect(Refresh, &QAction::triggered, this, &TfrmAnggotaSP::RefreshClick);
    connect(ProsesSimpanan, &QAction::triggered, this, &TfrmAnggotaSP::ProsesClick);
    connect(ProsesPinjaman, &QAction::triggered, this, &TfrmAnggotaSP::ProsesClick);
    connect(edtNama, &QLineEdit::returnPressed, this, &TfrmAnggotaSP::edtNamaEnter);
    connect(edtKode, &QLineEdit::returnPressed, this, &TfrmAnggotaSP::edtKodeEnter);
    connect(edtTelp, &QLineEdit::returnPressed, this, &TfrmAnggotaSP::edtTelpEnter);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmAnggotaSP::titleClick);
    // This listens to the selection model the grid has now. Giving the grid another model later
    // would create a new selection model, and rowChanged() would no longer be called.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChanged(); });
    // Connected after all pages are added, so adding them does not call tabChanged().
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmAnggotaSP::tabChanged);

    // The time comes from the program's clock seam, not from the system directly. The label stays
    // blank until the first tick, one second after construction.
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this,
            [this] { DigitalClock1->setText(seams::clock().now().time().toString(QStringLiteral("HH:mm:ss"))); });
    clock->start(1000);
}

// Reuses the centre that is a direct child of the panel, so a second call for the same host keeps
// its list, selection and tabs and only renews mode and box. Deeper descendants are not
// considered. The panel owns the centre.
TfrmAnggotaSP *TfrmAnggotaSP::dockInto(QWidget *hostPanel, int tabMode, QLineEdit *memberCodeBox)
{
    auto *centre = hostPanel->findChild<TfrmAnggotaSP *>(QString(), Qt::FindDirectChildrenOnly);
    if (!centre) {
        centre = new TfrmAnggotaSP(hostPanel);
        // A layout the host already gave the panel is kept, and the centre is added to it.
        if (!hostPanel->layout())
            new QVBoxLayout(hostPanel);
        hostPanel->layout()->addWidget(centre);
    }
    // Both are set before show(), since showEvent() reads TabMode.
    centre->TabMode = tabMode;
    centre->MemberCodeBox = memberCodeBox;
    centre->show();
    return centre;
}

// Applies TabMode at each showing. Mode 1 hides TabSheet3 and offers ProsesSimpanan; mode 2 hides
// TabSheet4 and offers ProsesPinjaman. Any other value would show both tabs and neither entry. A
// mode changed while the widget is visible has no effect until it is shown again.
void TfrmAnggotaSP::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), TabMode != 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), TabMode != 2);
    ProsesSimpanan->setVisible(TabMode == 1);
    ProsesPinjaman->setVisible(TabMode == 2);
}

// The single way rows reach the grid. Returns false when the statement cannot be opened, and true
// for an empty result, so true does not mean that a member was found.
bool TfrmAnggotaSP::showRows(const BoundStatement &statement)
{
    // Taken before the model is reopened, because rowChanged() writes to these same two boxes. The
    // phone box is never written by it and needs no saving.
    const QString code = edtKode->text();
    const QString name = edtNama->text();
    if (!ui::openModel(qryAnggota, statement))
        return false;
    ui::showColumns(DBGrid1, qryAnggota, listColumns());
    // Selecting row 0 also makes it the current row, and that is what brings in its id, picture,
    // name and code through rowChanged().
    if (qryAnggota->rowCount() > 0)
        DBGrid1->selectRow(0);
    else {
        // Nothing found: the boxes keep what was typed.
        edtKode->setText(code);
        edtNama->setText(name);
    }
    return true;
}

// Forgets the sorted column, so the next click on any title counts as a first click and sorts
// descending.
void TfrmAnggotaSP::RefreshClick()
{
    m_sortColumn = -1;
    showRows(coop::members::allRows());
}

// Each search uses its own box alone and ignores the other two. Typing "bud" here and pressing
// Enter lists the names containing it, after which the box holds the full name of the first match;
// with no match it still holds "bud".
void TfrmAnggotaSP::edtNamaEnter() { showRows(coop::members::containing(QStringLiteral("nama"), edtNama->text())); }
void TfrmAnggotaSP::edtKodeEnter() { showRows(coop::members::containing(QStringLiteral("sandi"), edtKode->text())); }
void TfrmAnggotaSP::edtTelpEnter() { showRows(coop::members::containing(QStringLiteral("telpon"), edtTelp->text())); }
// Target of the editor's relist signal; the list then holds only the rows matching this code.
void TfrmAnggotaSP::showCode(const QString &code) { showRows(coop::members::withCode(code)); }

// Sorts by running a new statement, not by rearranging the loaded rows. Only field and direction
// are passed on, so the text of an earlier search plays no part.
void TfrmAnggotaSP::titleClick(int column)
{
    // The header reports the model's column number, which is also the field's position in the
    // record. A number outside the record gives an empty name, and nothing is run.
    const QString field = qryAnggota->record().fieldName(column);
    if (field.isEmpty())
        return;
    // Descending on the first click of a title, then alternately.
    m_sortDescending = column == m_sortColumn ? !m_sortDescending : true;
    // Stored after the comparison above, which needs the previous column. Clicking column 1 twice
    // and then column 2 gives descending, ascending, descending.
    m_sortColumn = column;
    showRows(coop::members::ordered(field, m_sortDescending));
    QHeaderView *header = DBGrid1->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // All columns are coloured again, not just the clicked one, so that the previously sorted
    // title loses its blue.
    for (int c = 0; c < qryAnggota->columnCount(); ++c)
        qryAnggota->setHeaderData(c, Qt::Horizontal, c == column ? QColor(Qt::blue) : palette().color(QPalette::WindowText),
                                  Qt::ForegroundRole);
}

// Runs whenever the current row changes, by mouse, keyboard or showRows(). Setting the box texts
// here starts no search, as the searches react only to Enter.
void TfrmAnggotaSP::rowChanged()
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    const QSqlRecord rec = qryAnggota->record(current.row());
    MemberId = rec.value(QStringLiteral("idanggota")).toLongLong();
    // Starts empty, so a missing data module or a failed read clears the previous member's picture
    // instead of leaving it beside the new name.
    QImage picture;
    if (TDMInventory *dm = TDMInventory::instance()) {
        try {
            picture = coop::members::picture(dm->db(), MemberId);
        } catch (const schema::DbError &) {
            // A picture that cannot be read is shown as none.
        }
    }
    // Kept as well as shown, because EditClick() hands it to the editor along with the row.
    m_picture = picture;
    imgFoto->setImage(picture);
    edtNama->setText(rec.value(QStringLiteral("nama")).toString());
    edtKode->setText(rec.value(QStringLiteral("sandi")).toString());
}

// Empty when no row is current, which ProsesClick() takes as nothing chosen.
QString TfrmAnggotaSP::currentCode() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? qryAnggota->record(current.row()).value(QStringLiteral("sandi")).toString() : QString();
}

void TfrmAnggotaSP::TambahClick()
{
    // The pointer deletes the dialog when this slot ends. Without it, the parent would keep every
    // opened dialog until the centre itself is destroyed.
    const std::unique_ptr<TfrmTambahMasterAKSP> dialog(new TfrmTambahMasterAKSP(this));
    dialog->setWindowTitle(QStringLiteral("Tambah Master Pelanggan KSP"));
    dialog->Mode = QStringLiteral("Tambah");
    connect(dialog.get(), &TfrmTambahMasterAKSP::relistRequested, this, &TfrmAnggotaSP::showCode);
    openers::runModal(dialog.get());
}

void TfrmAnggotaSP::EditClick()
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    const std::unique_ptr<TfrmTambahMasterAKSP> dialog(new TfrmTambahMasterAKSP(this));
    // The row and m_picture belong to the same member, since rowChanged() reloads the picture on
    // each change of row.
    dialog->fillFrom(qryAnggota->record(current.row()), m_picture);
    dialog->setWindowTitle(QStringLiteral("Edit Master Pelanggan KSP"));
    dialog->Mode = QStringLiteral("Edit");
    connect(dialog.get(), &TfrmTambahMasterAKSP::relistRequested, this, &TfrmAnggotaSP::showCode);
    openers::runModal(dialog.get());
}

void TfrmAnggotaSP::ProsesClick()
{
    const QString code = currentCode();
    // MemberCodeBox is a guarded pointer: it turns null if the host's box is destroyed, and the
    // click then does nothing.
    if (code.isEmpty() || !MemberCodeBox)
        return;
    MemberCodeBox->setText(code);
    MemberCodeBox->setFocus();
}

// An index of -1 gives a null page, which matches none of the tabs. TabSheet1 needs nothing here,
// as the constructor fills it.
void TfrmAnggotaSP::tabChanged(int index)
{
    QWidget *page = PageControl1->widget(index);
    // Each list is made on its tab's first showing and kept.
    if (page == TabSheet2 && !m_memberList) {
        m_memberList = new TfrmMasterKSPMember(TabSheet2);
        TabSheet2->layout()->addWidget(m_memberList);
        m_memberList->show();
    } else if (page == TabSheet3 && !m_loanList) {
        m_loanList = new TfrmMasterPinjam(TabSheet3);
        TabSheet3->layout()->addWidget(m_loanList);
        m_loanList->show();
    } else if (page == TabSheet4 && !m_savingsList) {
        m_savingsList = new TfrmMasterSimpan(TabSheet4);
        TabSheet4->layout()->addWidget(m_savingsList);
        m_savingsList->show();
    }
}
