/*
 * Lists journals by a statement built from a filter and acts on the current one through the popup.
 * Refresh, search, kind and date commands all go through runFiltered(), which remembers the
 * filter, sets the base statement with its values and opens the list; once it is open,
 * qryMasterAfterOpen() sets the columns, the total and the details of the current row. The
 * commands that edit, delete or unpost read the journal again by its id and decide by that record,
 * not by what the grid shows. Deleting, unposting and posting end by reopening the list under the
 * same statement.
 */
#include "ledger/ui/frmdaftarjv2.h"

#include "ledger/core/journalbook.h"
#include "ledger/core/posting.h"
#include "ledger/ui/frmjvspost.h"
#include "ledger/ui/ledgerwidgets.h"

#include "masters/ui/masterlist.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/periodtree.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The entry form that edits a journal of each kind; it takes the journal by editJournal().
QString editorOf(const QString &kind)
{
    if (kind == ledger::KindGeneral)
        return QStringLiteral("TfrmTambahMasterJV");
    if (kind == ledger::KindCashIn)
        return QStringLiteral("TfrmTambahMasterJVmasuk");
    if (kind == ledger::KindCashOut)
        return QStringLiteral("TfrmTambahMasterJVkeluar");
    // A kind without an entry form gives an empty class name.
    return QString();
}

} // namespace

// The header only declares SearchPanel, so the panel's struct is held as a heap copy that the
// destructor frees.
TfrmDaftarJV2::TfrmDaftarJV2(QWidget *parent) : TfrmMaster(parent), m_search(new SearchPanel(addSearchPanel(this)))
{
    setObjectName(QStringLiteral("frmDaftarJV2"));
    setWindowTitle(QStringLiteral("Daftar Jurnal"));
    lblMaster->setText(QStringLiteral("Daftar Jurnal"));
    PageControl1->setTabText(0, QStringLiteral("Jurnal"));
    ListMode = QStringLiteral("Tanggal");

    cbb1 = m_search->field;
    cbb1->clear();
    // The order matters: the search handlers take index 0 as a search by journal number and the
    // other entry as a search by description.
    cbb1->addItems({QStringLiteral("No Jurnal"), QStringLiteral("Keterangan")});
    edtCari = m_search->text;
    auto *kindLabel = new QLabel(QStringLiteral("Jurnal"), m_search->group);
    cbbJurnal = new QComboBox(m_search->group);
    cbbJurnal->setObjectName(QStringLiteral("cbbJurnal"));
    cbbJurnal->addItems(ledger::listKinds());
    kindLabel->setBuddy(cbbJurnal);
    m_search->group->layout()->addWidget(kindLabel);
    m_search->group->layout()->addWidget(cbbJurnal);

    // The period tree beside the journals; the lines and the note of the current one below.
    auto *box = static_cast<QVBoxLayout *>(pnl1Master->layout());
    // The grid of the base form is moved, not replaced: it leaves the old layout here and goes
    // into the right pane below, so the base class keeps working with the same widget and model.
    box->removeWidget(grd1);
    auto *split = new QSplitter(Qt::Horizontal, pnl1Master);
    tv1 = new QTreeWidget(split);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(180);
    auto *right = new QWidget(split);
    auto *rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    grd1->setParent(right);
    rightBox->addWidget(grd1, 3);
    lblTotal = new QLabel(right);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rightBox->addWidget(lblTotal);
    auto *lower = new QHBoxLayout;
    qryDetail = new QStandardItemModel(this);
    grdDetail = ledgerui::linesGrid(right, "grdDetail", qryDetail);
    mmoMemo = new QPlainTextEdit(right);
    mmoMemo->setObjectName(QStringLiteral("mmoMemo"));
    mmoMemo->setReadOnly(true);
    mmoMemo->setMaximumWidth(260);
    lower->addWidget(grdDetail, 1);
    lower->addWidget(mmoMemo);
    rightBox->addLayout(lower, 2);
    split->addWidget(tv1);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    box->addWidget(split);
    // The same text as the objectName given to tv1 above; the two have to change together.
    PeriodTreeName = QStringLiteral("tv1");

    // Everything goes through the popup.
    for (QWidget *w : std::initializer_list<QWidget *>{btnTambah, btnEdit, btnHapus})
        w->hide();
    for (QAction *a : {Tambah, Detail, Export})
        a->setVisible(false);
    UnPosting = pm1->addAction(QStringLiteral("Un Posting Jurnal"));
    UnPosting->setObjectName(QStringLiteral("UnPosting"));
    PostingJurnal = pm1->addAction(QStringLiteral("Posting Jurnal"));
    PostingJurnal->setObjectName(QStringLiteral("PostingJurnal"));
    // Removing Refresh and adding it again moves it below the two posting actions just added.
    pm1->removeAction(Refresh);
    pm1->addAction(Refresh);
    Refresh->setShortcut(QKeySequence(Qt::Key_F5));

    connect(UnPosting, &QAction::triggered, this, &TfrmDaftarJV2::UnPostingClick);
    connect(PostingJurnal, &QAction::triggered, this, &TfrmDaftarJV2::PostingJurnalClick);
    // The popup is adjusted each time it opens, so its captions and enabling follow the row that
    // is current at that moment.
    connect(pm1, &QMenu::aboutToShow, this, &TfrmDaftarJV2::updatePopup);
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmDaftarJV2::edtCariEnter);
    // activated fires only when the user picks an entry, so resetting the combo box in FormShow()
    // does not start a query.
    connect(cbbJurnal, &QComboBox::activated, this, &TfrmDaftarJV2::cbbJurnalChange);
    // A click on the tree sets the period first and runs the list afterwards. RefreshClick()
    // passes an empty filter, so a new period is listed without the earlier text or kind.
    connect(tv1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        ChoosePeriodNode(node);
        rb2->setChecked(true);
        RefreshClick();
    });
    // This belongs to the selection model the grid has now; giving the grid another model would
    // create a new one and need the connection again.
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
    // Shows a zero amount until the first list has been opened.
    lblTotal->setText(ledgerui::amountText(Money()));
}

TfrmDaftarJV2::~TfrmDaftarJV2() { delete m_search; }

void TfrmDaftarJV2::FormShow()
{
    // The tree must be filled before the loop below. Its wildcard search does not recurse, so it
    // finds the top-level years and not the months under them.
    FillPeriodTree();
    QFont yearFont = tv1->font();
    yearFont.setBold(true);
    // The years stand in bold above their months.
    for (QTreeWidgetItem *year : tv1->findItems(QStringLiteral("*"), Qt::MatchWildcard))
        year->setFont(0, yearFont);
    cbbJurnal->setCurrentIndex(0);
    for (QDateEdit *edge : {dtpTanggal1, dtpTanggal2})
        edge->setDate(seams::clock().today());
    // The unfiltered statement is only set here, not run, and it has no bound values;
    // runFiltered() replaces both together.
    BaseSql = ledger::journalListSql();
    BaseValues.clear();
    // The list runs at the first refresh, period or search.
    pnl6->setVisible(isDated());
}

void TfrmDaftarJV2::FormActivate()
{
    TfrmMaster::FormActivate();
    colourSearchPanel(*m_search, ColorFontPanel);
    // The list's number in the main window, for the colour chooser.
    if (TfrmInventory *mainWindow = TfrmInventory::instance())
        mainWindow->ActiveListCode = 18;
}

void TfrmDaftarJV2::runFiltered(const ledger::JournalFilter &filter)
{
    // Stored before the list opens, because qryMasterAfterOpen() computes the total with m_filter
    // and would otherwise add up the previous selection.
    m_filter = filter;
    const BoundStatement s = ledger::journalListStatement(filter);
    // The statement and its values come from the same call and must be set as a pair, since the
    // values fill that statement's placeholders.
    BaseSql = s.sql;
    BaseValues = s.values;
    OpenBaseList();
}

// The empty filter is also remembered, so a later "today" or "this month" starts without the text
// and kind used before.
void TfrmDaftarJV2::RefreshClick() { runFiltered({}); }

void TfrmDaftarJV2::rb1Click()
{
    // The dates are set before the list runs. The filter is the last one that was run, so a text
    // typed without Enter does not count yet.
    ui::pickToday(dtpTanggal1, dtpTanggal2);
    runFiltered(m_filter);
}

void TfrmDaftarJV2::rb2Click()
{
    ui::pickThisMonth(dtpTanggal1, dtpTanggal2);
    runFiltered(m_filter);
}

void TfrmDaftarJV2::edtCariEnter()
{
    // A text search passes an empty kind, whatever the kind box shows; the flag is true for the
    // "No Jurnal" field.
    runFiltered({edtCari->text(), cbb1->currentIndex() == 0, QString()});
}

void TfrmDaftarJV2::cbbJurnalChange()
{
    // The text and its field go along with the kind, so choosing a kind narrows the present search
    // instead of replacing it.
    runFiltered({edtCari->text(), cbb1->currentIndex() == 0, cbbJurnal->currentText()});
}

void TfrmDaftarJV2::qryMasterAfterOpen()
{
    ui::showColumns(grd1, qryMaster, {{QStringLiteral("nomorjv"), QStringLiteral("No Jurnal")},
                                      {QStringLiteral("tanggal"), QStringLiteral("Tanggal")},
                                      {QStringLiteral("transtype"), QStringLiteral("Jurnal")},
                                      {QStringLiteral("keterangan"), QStringLiteral("Keterangan")},
                                      {QStringLiteral("jumlah"), QStringLiteral("Jumlah")},
                                      {QStringLiteral("glperiode"), QStringLiteral("Periode")},
                                      {QStringLiteral("gltahun"), QStringLiteral("Tahun")},
                                      {QStringLiteral("posted"), QStringLiteral("Posted")}});
    // The amount column is looked up by name, so it may move within the statement without a change
    // here.
    ui::widenAmountColumns(grd1, {qryMaster->record().indexOf(QStringLiteral("jumlah"))});
    // The total comes from a query of its own over the two dates and the filter, not from the rows
    // in the grid, so it must be given the same limits as the list.
    lblTotal->setText(ledgerui::amountText(
        ledger::journalListTotal(ledgerui::dbOf(this), dtpTanggal1->date(), dtpTanggal2->date(), m_filter)));
    // The first row is chosen only when none is current, so a row that is already selected is
    // kept.
    if (qryMaster->rowCount() > 0 && currentRow() < 0)
        grd1->selectRow(0);
    // Called directly too: an empty list, or a current row that keeps its number, need not send a
    // row change, and the details would still be those of the earlier list.
    showCurrent();
}

qint64 TfrmDaftarJV2::currentJournal() const
{
    const int row = currentRow();
    // The id is read from column 0, so the list statement has to keep the journal's id as its
    // first column. An id of 0 stands for no row, and the callers test for it.
    return row < 0 ? 0 : qryMaster->index(row, 0).data().toLongLong();
}

void TfrmDaftarJV2::showCurrent()
{
    const ledger::StoredJournal j = ledger::readJournal(ledgerui::dbOf(this), currentJournal());
    if (j.idjv != 0)
        m_kind = j.transtype;
    ledgerui::fillLines(qryDetail, j.lines,
                        {QStringLiteral("Kode Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Debet"),
                         QStringLiteral("Kredit")});
    mmoMemo->setPlainText(j.memo);
}

void TfrmDaftarJV2::updatePopup()
{
    const ledger::StoredJournal j = ledger::readJournal(ledgerui::dbOf(this), currentJournal());
    // An empty list leaves the popup as it was.
    if (j.idjv == 0)
        return;
    Edit->setText(QStringLiteral("Edit Jurnal ") + j.transtype);
    Edit->setVisible(ledger::offersEdit(j));
    // Deleting and unposting exclude each other: a posted journal can only be unposted, an
    // unposted one only deleted.
    Hapus->setEnabled(!j.posted);
    UnPosting->setText(QStringLiteral("Un Posting Jurnal ") + j.transtype);
    UnPosting->setEnabled(j.posted);
}

void TfrmDaftarJV2::EditClick()
{
    // The record is read and tested again, because the popup's state is only as fresh as the
    // moment it opened.
    const ledger::StoredJournal j = ledger::readJournal(ledgerui::dbOf(this), currentJournal());
    if (j.idjv == 0 || !ledger::offersEdit(j))
        return;
    QWidget *form = nullptr;
    try {
        // A form that cannot be created is reported with the exception's text, and the command
        // ends with nothing to free.
        form = openers::create(editorOf(j.transtype), this, QStringLiteral("Edit Jurnal ") + j.transtype);
    } catch (const std::exception &e) {
        seams::error(QString::fromStdString(e.what()));
        return;
    }
    // The mode is set before the journal is handed over, and a failure there skips the second
    // call. invokeMethod() finds editJournal by name and argument type, so a form without a
    // matching slot or invokable method gives false and is deleted unopened.
    if (!openers::applyOrShowFault(form, {openers::property(QStringLiteral("Mode"), QStringLiteral("Edit"))})
        || !QMetaObject::invokeMethod(form, "editJournal", Q_ARG(qlonglong, j.idjv))) {
        delete form;
        return;
    }
    openers::runModal(form);
    // The form was created for this one edit and is freed once its modal run ends.
    delete form;
}

void TfrmDaftarJV2::btnHapusClick()
{
    const ledger::StoredJournal j = ledger::readJournal(ledgerui::dbOf(this), currentJournal());
    // The posted state is tested here as well as in the popup, since this slot can be called
    // without it.
    if (j.idjv == 0 || j.posted)
        return;
    if (!confirmDelete(ledger::deleteQuestion(j.nomorjv)))
        return;
    const ledger::DeleteResult r = ledger::deleteJournal(ledgerui::dbOf(this), j.idjv);
    // A notice ends the command before the save result is looked at, so it is the one message the
    // user gets.
    if (!r.notice.isEmpty()) {
        ledgerui::showNotice(r.notice);
        return;
    }
    if (!r.save.ok()) {
        // A refusal carries its own reason and is shown as a notice; other failures show the fixed
        // text.
        if (r.save.refused())
            ledgerui::showNotice({r.save.message});
        else
            seams::error(ledger::DeleteFailedText);
        return;
    }
    seams::info(ledger::DeletedText, QStringLiteral("Informasi"));
    OpenList();
}

void TfrmDaftarJV2::UnPostingClick()
{
    const core::DbContext db = ledgerui::dbOf(this);
    const ledger::StoredJournal j = ledger::readJournal(db, currentJournal());
    if (j.idjv == 0 || !j.posted)
        return;
    const int fiscal = ledger::fiscalYear(db);
    // Only journals of the fiscal year can be unposted: with a fiscal year of 2024, a journal
    // whose gltahun is 2023 gets the notice and stays posted. The test comes before the question,
    // so the user is not asked in vain.
    if (j.gltahun != fiscal) {
        ledgerui::showNotice(ledger::unpostYearNotice(fiscal));
        return;
    }
    if (!confirmDelete(ledger::unpostQuestion(j.nomorjv)))
        return;
    const SaveResult r = ledger::unpostJournal(db, j.idjv);
    // A refusal may hold several lines in one message, and showNotice() takes them as a list. A
    // failure, tested next, is shown as an error instead.
    if (r.refused()) {
        ledgerui::showNotice(r.message.split(QLatin1Char('\n')));
        return;
    }
    if (r.failed()) {
        seams::error(saveFailureText(QStringLiteral("Data gagal di un posting !"), r.message));
        return;
    }
    OpenList();
}

void TfrmDaftarJV2::PostingJurnalClick()
{
    TfrmJVsPost post(this);
    // The posting window is accepted only after a successful run, so cancelling or failing leaves
    // the list as it is. Without a base statement there is no list to reopen.
    if (openers::runModal(&post) == QDialog::Accepted && !BaseSql.isEmpty())
        OpenList();
}
