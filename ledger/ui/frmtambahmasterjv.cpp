/*
 * Builds the entry form for a general journal and carries its contents between the widgets and the
 * ledger core. The grid and the header widgets hold the entry. entry() gathers it afresh for the
 * totals as well as for both saves, so the figures shown and the lines stored come from one
 * source. A change in the grid signals recomputeTotals(), and a change of date refreshes period
 * and year. A save that is not accepted goes through tell() and leaves the input standing, while
 * an accepted one empties the form for the next entry. Mode decides whether a save adds a journal
 * or replaces JournalId.
 */
#include "ledger/ui/frmtambahmasterjv.h"

#include "ledger/ui/frmcari2.h"
#include "ledger/ui/frmcari_jurnal.h"
#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TfrmTambahMasterJV::TfrmTambahMasterJV(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterJV"));
    setWindowTitle(QStringLiteral("Jurnal Umum"));
    Mode = QStringLiteral("Tambah");
    auto *box = new QVBoxLayout(pnl3);

    auto *head = new QGridLayout;
    edtNoJurnal = ledgerui::readOnlyEdit(pnl3, "edtNoJurnal");
    edtNoJurnal->setMaxLength(20);
    dtpTanggal = new ui::DateBox(pnl3);
    dtpTanggal->setObjectName(QStringLiteral("dtpTanggal"));
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    edtPeriode = ledgerui::readOnlyEdit(pnl3, "edtPeriode");
    edtTahun = ledgerui::readOnlyEdit(pnl3, "edtTahun");
    edtNoBukti = new QLineEdit(pnl3);
    edtNoBukti->setObjectName(QStringLiteral("edtNoBukti"));
    edtNoBukti->setMaxLength(20);
    edtKeterangan = new QLineEdit(pnl3);
    edtKeterangan->setObjectName(QStringLiteral("edtKeterangan"));
    ui::limitToColumn(edtKeterangan, schema::tableNames().Tbl_jv, QStringLiteral("keterangan"));
    mmoCatatan = new QPlainTextEdit(pnl3);
    mmoCatatan->setObjectName(QStringLiteral("mmoCatatan"));
    // Tab moves on to the next field instead of putting a tab character into the note.
    mmoCatatan->setTabChangesFocus(true);
    mmoCatatan->setMaximumHeight(56);
    // Each field after its caption, `span` columns wide.
    const auto place = [this](QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1) {
        grid->addWidget(label(pnl3, caption, field), row, column);
        grid->addWidget(field, row, column + 1, 1, span);
    };
    place(head, 0, 0, QStringLiteral("No. Jurnal"), edtNoJurnal);
    place(head, 0, 2, QStringLiteral("Tanggal"), dtpTanggal);
    place(head, 0, 4, QStringLiteral("Periode"), edtPeriode);
    place(head, 0, 6, QStringLiteral("Tahun"), edtTahun);
    place(head, 1, 0, QStringLiteral("No.Bukti"), edtNoBukti);
    // A field starts one column after its caption, so this one fills columns 3 to 7 and ends level
    // with the Tahun field in column 7. The note below spans 1 to 7 for the same reason.
    place(head, 1, 2, QStringLiteral("Keterangan"), edtKeterangan, 5);
    place(head, 2, 0, QStringLiteral("Catatan"), mmoCatatan, 7);
    box->addLayout(head);

    auto *templatesRow = new QHBoxLayout;
    btnSimpanDefault = new QPushButton(QStringLiteral("Simpan Default Jurnal"), pnl3);
    btnSimpanDefault->setObjectName(QStringLiteral("btnSimpanDefault"));
    btnCariDefault = new QPushButton(QStringLiteral("Cari Default Jurnal"), pnl3);
    btnCariDefault->setObjectName(QStringLiteral("btnCariDefault"));
    // In a dialog, Enter can press an auto-default button, and Enter in a field must not store or
    // load a template.
    for (QPushButton *b : {btnSimpanDefault, btnCariDefault}) {
        b->setAutoDefault(false);
        templatesRow->addWidget(b);
    }
    templatesRow->addStretch(1);
    box->addLayout(templatesRow);

    grdJurnal = new JournalLineGrid(pnl3, "grdJurnal");
    grdJurnal->setMinimumHeight(180);
    // The grid calls this when it needs an account picked. The search dialog ends with the call,
    // so its choice is returned by value, and a cancelled search gives an empty Account.
    grdJurnal->setAccountSearch([this] {
        TfrmCari2 search(ledger::PickMode::All, ledger::AccountScope::JournalLines, this);
        return openers::runModal(&search) == QDialog::Accepted ? search.chosen() : ledger::Account{};
    });
    box->addWidget(grdJurnal, 1);

    auto *foot = new QGridLayout;
    edtTotalDebet = ledgerui::readOnlyEdit(pnl3, "edtTotalDebet");
    edtTotalKredit = ledgerui::readOnlyEdit(pnl3, "edtTotalKredit");
    edtTerbilang = ledgerui::readOnlyEdit(pnl3, "edtTerbilang");
    for (QLineEdit *e : {edtTotalDebet, edtTotalKredit})
        e->setAlignment(Qt::AlignRight);
    place(foot, 0, 0, QStringLiteral("Total Debet"), edtTotalDebet);
    place(foot, 0, 2, QStringLiteral("Total Kredit"), edtTotalKredit);
    place(foot, 1, 0, QStringLiteral("Terbilang"), edtTerbilang, 3);
    box->addLayout(foot);

    pmJurnal = ui::popupMenu(this, grdJurnal, "pmJurnal");
    Baru = ui::menuItem(pmJurnal, "Baru", QStringLiteral("Baru"));
    Baru->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Hapus = ui::menuItem(pmJurnal, "Hapus", QStringLiteral("Hapus"));
    Hapus->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The shortcuts answer only while the grid or a cell editor inside it has the focus, which is
    // why the actions are added to the grid and not just to the pop-up. Elsewhere Ctrl+Delete
    // keeps its text-editing meaning.
    for (QAction *a : {Baru, Hapus}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grdJurnal->addAction(a);
    }

    connect(grdJurnal, &JournalLineGrid::linesChanged, this, &TfrmTambahMasterJV::recomputeTotals);
    connect(Baru, &QAction::triggered, this, &TfrmTambahMasterJV::BaruClick);
    connect(Hapus, &QAction::triggered, this, &TfrmTambahMasterJV::HapusClick);
    connect(btnSimpanDefault, &QPushButton::clicked, this, &TfrmTambahMasterJV::btnSimpanDefaultClick);
    connect(btnCariDefault, &QPushButton::clicked, this, &TfrmTambahMasterJV::btnCariDefaultClick);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmTambahMasterJV::dateChanged);

    // The date box signals only when its date really changes, so dateChanged() is also called
    // directly to have period and year filled in any case.
    dtpTanggal->setDate(seams::clock().today());
    dateChanged();
    recomputeTotals();
    resize(900, 600);
}

TfrmTambahMasterJV::~TfrmTambahMasterJV()
{
    // A cell still being typed into gives its figure back while the grid goes away with the
    // window, after this window's own part is gone: that change has no totals left to show.
    disconnect(grdJurnal, nullptr, this, nullptr);
}

void TfrmTambahMasterJV::FormShow()
{
    TfrmTambahMaster::FormShow();
    // An edit keeps the number that loadJournal() put in the field.
    if (!isEditMode())
        showNumberPreview();
}

// This is a forecast. The number that counts is the one the save returns, and btnSimpanClick()
// then writes it over the preview.
void TfrmTambahMasterJV::showNumberPreview()
{
    edtNoJurnal->setText(ledger::nextJournalNumberPreview(ledgerui::dbOf(this), ui::contextOf(this).dm->AwalanJurnal));
}

// Period and year are display only: 15/03/2024 shows 3 and 2024, but entry() hands over just the
// date.
void TfrmTambahMasterJV::dateChanged()
{
    edtPeriode->setText(QString::number(dtpTanggal->date().month()));
    edtTahun->setText(QString::number(dtpTanggal->date().year()));
}

// Fills the form but leaves Mode alone. JournalId is used by a save only in edit mode, so the
// caller must set the mode as well.
void TfrmTambahMasterJV::loadJournal(const ledger::StoredJournal &j)
{
    JournalId = j.idjv;
    edtNoJurnal->setText(j.nomorjv);
    dtpTanggal->setDate(j.tanggal);
    // These must follow setDate(), which runs dateChanged() and writes the month and year of the
    // date here. The stored period and year have to win.
    edtPeriode->setText(QString::number(j.glperiode));
    edtTahun->setText(QString::number(j.gltahun));
    edtNoBukti->setText(j.nota);
    edtKeterangan->setText(j.keterangan);
    mmoCatatan->setPlainText(j.memo);
    grdJurnal->setRowCount(0);
    for (const ledger::LineView &l : j.lines)
        appendLine(l.account, l.code, l.name, l.debit, l.credit);
    // A journal without lines still gets one row to type into.
    if (grdJurnal->rowCount() == 0)
        grdJurnal->addEmptyLine();
    recomputeTotals();
}

void TfrmTambahMasterJV::editJournal(qlonglong idjv) { loadJournal(ledger::readJournal(ledgerui::dbOf(this), idjv)); }

void TfrmTambahMasterJV::setAccount(int row, const ledger::Account &account)
{
    grdJurnal->setAccount(row, account);
    recomputeTotals();
}

void TfrmTambahMasterJV::appendLine(int account, const QString &code, const QString &name, Money debit, Money credit)
{
    grdJurnal->appendLine(ledger::EntryLine{account, code, name, debit, credit});
}

// Sums the whole entry anew on each call, so it may be called at any time and as often as needed.
// The range test comes first because the totals mean nothing once the sums leave it.
void TfrmTambahMasterJV::recomputeTotals()
{
    const ledger::JournalEntry e = entry();
    if (!e.sumsInRange()) {
        // Lines past any amount: the totals say so, and the save refuses them.
        for (QLineEdit *total : {edtTotalDebet, edtTotalKredit})
            total->setText(QStringLiteral("terlalu besar"));
        edtTerbilang->clear();
        return;
    }
    edtTotalDebet->setText(ledgerui::amountText(e.debitTotal()));
    edtTotalKredit->setText(ledgerui::amountText(e.creditTotal()));
    // Only the debit total is spelled out, since in a balanced journal the credit total is the
    // same. Debits of 100 and 50 against a credit of 150 show 150 twice and give the words for
    // 150.
    edtTerbilang->setText(Terbilang(e.debitTotal()) + QStringLiteral(" Rupiah"));
}

// The journal number, period and year are not part of the result, because those fields are not
// input.
ledger::JournalEntry TfrmTambahMasterJV::entry() const
{
    ledger::JournalEntry e;
    e.transtype = ledger::KindGeneral;
    e.tanggal = dtpTanggal->date();
    e.nota = edtNoBukti->text();
    e.keterangan = edtKeterangan->text();
    e.memo = mmoCatatan->toPlainText();
    e.lines = grdJurnal->lines();
    return e;
}

void TfrmTambahMasterJV::tell(const SaveResult &r)
{
    if (!r.refused()) {
        ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
        return;
    }
    // A refusal names its field by object name. The debit is a grid column without a widget of its
    // own, so it is mapped to the grid by hand.
    QWidget *field = r.field == ledger::FocusDebit ? grdJurnal : findChild<QWidget *>(r.field);
    refuseWithInfo(r.message, field);
    // With no current cell currentRow() is -1, which becomes row 0. An empty grid has no cell to
    // go to and is skipped.
    if (r.field == ledger::FocusDebit && grdJurnal->rowCount() > 0)
        grdJurnal->setCurrentCell(std::max(0, grdJurnal->currentRow()), ColDebit);
}

// The date and the voucher number stay as they are.
void TfrmTambahMasterJV::clearEntry()
{
    edtKeterangan->clear();
    mmoCatatan->clear();
    grdJurnal->clearLines();
}

void TfrmTambahMasterJV::btnSimpanClick()
{
    recomputeTotals();
    // An id of 0 asks for a new journal.
    const qint64 editId = isEditMode() ? JournalId : 0;
    const ledger::EntrySaved s =
        ledger::saveJournalEntry(ledgerui::dbOf(this), entry(), ui::contextOf(this).dm->AwalanJurnal, editId);
    if (!s.save.ok()) {
        tell(s.save);
        return;
    }
    edtNoJurnal->setText(s.nomorjv);
    MessageText = ledger::EntrySavedText;
    ShowInfo();
    clearEntry();
    // The preview is asked for again after the save, because the number shown before has now been
    // used.
    if (!isEditMode())
        showNumberPreview();
    showSaved(s.save);
}

void TfrmTambahMasterJV::btnBatalClick()
{
    // Only an edit is handed to the base form's cancel. For a new entry the button just empties
    // the input.
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    clearEntry();
}

void TfrmTambahMasterJV::btnSimpanDefaultClick()
{
    recomputeTotals();
    // Takes the same entry as a journal save but passes no id, so JournalId plays no part here.
    const ledger::EntrySaved s =
        ledger::saveTemplate(ledgerui::dbOf(this), entry(), ui::contextOf(this).dm->AwalanJurnal);
    if (!s.save.ok()) {
        tell(s.save);
        return;
    }
    MessageText = ledger::EntrySavedText;
    ShowInfo();
    clearEntry();
}

void TfrmTambahMasterJV::btnCariDefaultClick()
{
    TfrmCari_Jurnal picker(ledger::KindGeneral, this);
    if (openers::runModal(&picker) != QDialog::Accepted)
        return;
    const TfrmCari_Jurnal::Template t = picker.chosen();
    if (t.idjv == 0)
        return;
    // Clearing waits until a template has really been chosen, so a cancelled search leaves the
    // typed lines alone. Only the description and the lines come from the template.
    clearEntry();
    edtKeterangan->setText(t.keterangan);
    for (const ledger::LineView &l : t.lines)
        appendLine(l.account, l.code, l.name, l.debit, l.credit);
    recomputeTotals();
}

void TfrmTambahMasterJV::chooseAccount() { grdJurnal->chooseAccount(); }

// Neither this nor HapusClick() touches the totals. They rely on the grid's linesChanged signal,
// connected in the constructor.
void TfrmTambahMasterJV::BaruClick() { grdJurnal->insertLine(); }

void TfrmTambahMasterJV::HapusClick() { grdJurnal->removeCurrentLine(); }
