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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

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
    dtpTanggal = new QDateEdit(pnl3);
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
    place(head, 1, 2, QStringLiteral("Keterangan"), edtKeterangan, 5);
    place(head, 2, 0, QStringLiteral("Catatan"), mmoCatatan, 7);
    box->addLayout(head);

    auto *templatesRow = new QHBoxLayout;
    btnSimpanDefault = new QPushButton(QStringLiteral("Simpan Default Jurnal"), pnl3);
    btnSimpanDefault->setObjectName(QStringLiteral("btnSimpanDefault"));
    btnCariDefault = new QPushButton(QStringLiteral("Cari Default Jurnal"), pnl3);
    btnCariDefault->setObjectName(QStringLiteral("btnCariDefault"));
    for (QPushButton *b : {btnSimpanDefault, btnCariDefault}) {
        b->setAutoDefault(false);
        templatesRow->addWidget(b);
    }
    templatesRow->addStretch(1);
    box->addLayout(templatesRow);

    grdJurnal = new QTableWidget(0, 4, pnl3);
    grdJurnal->setObjectName(QStringLiteral("grdJurnal"));
    grdJurnal->setHorizontalHeaderLabels({QStringLiteral("Kode Perkiraan"), QStringLiteral("Nama Perkiraan"),
                                          QStringLiteral("Debet"), QStringLiteral("Kredit")});
    grdJurnal->verticalHeader()->hide();
    grdJurnal->setSelectionMode(QAbstractItemView::SingleSelection);
    grdJurnal->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    grdJurnal->setColumnWidth(ColCode, 130);
    grdJurnal->setColumnWidth(ColName, 300);
    grdJurnal->setColumnWidth(ColDebit, 150);
    grdJurnal->horizontalHeader()->setStretchLastSection(true);
    grdJurnal->setMinimumHeight(180);
    grdJurnal->installEventFilter(this);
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
    for (QAction *a : {Baru, Hapus}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grdJurnal->addAction(a);
    }

    connect(Baru, &QAction::triggered, this, &TfrmTambahMasterJV::BaruClick);
    connect(Hapus, &QAction::triggered, this, &TfrmTambahMasterJV::HapusClick);
    connect(btnSimpanDefault, &QPushButton::clicked, this, &TfrmTambahMasterJV::btnSimpanDefaultClick);
    connect(btnCariDefault, &QPushButton::clicked, this, &TfrmTambahMasterJV::btnCariDefaultClick);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmTambahMasterJV::dateChanged);
    connect(grdJurnal, &QTableWidget::itemChanged, this, &TfrmTambahMasterJV::lineChanged);
    connect(grdJurnal, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColCode)
            chooseAccount();
    });

    dtpTanggal->setDate(seams::clock().today());
    dateChanged();
    addEmptyLine();
    recomputeTotals();
    resize(900, 600);
}

void TfrmTambahMasterJV::FormShow()
{
    TfrmTambahMaster::FormShow();
    if (!isEditMode())
        showNumberPreview();
}

void TfrmTambahMasterJV::showNumberPreview()
{
    edtNoJurnal->setText(ledger::nextJournalNumberPreview(ledgerui::dbOf(this), ui::contextOf(this).dm->AwalanJurnal));
}

void TfrmTambahMasterJV::dateChanged()
{
    edtPeriode->setText(QString::number(dtpTanggal->date().month()));
    edtTahun->setText(QString::number(dtpTanggal->date().year()));
}

void TfrmTambahMasterJV::loadJournal(const ledger::StoredJournal &j)
{
    JournalId = j.idjv;
    edtNoJurnal->setText(j.nomorjv);
    dtpTanggal->setDate(j.tanggal);
    edtPeriode->setText(QString::number(j.glperiode));
    edtTahun->setText(QString::number(j.gltahun));
    edtNoBukti->setText(j.nota);
    edtKeterangan->setText(j.keterangan);
    mmoCatatan->setPlainText(j.memo);
    grdJurnal->setRowCount(0);
    for (const ledger::LineView &l : j.lines)
        appendLine(l.account, l.code, l.name, l.debit, l.credit);
    recomputeTotals();
}

void TfrmTambahMasterJV::editJournal(qlonglong idjv) { loadJournal(ledger::readJournal(ledgerui::dbOf(this), idjv)); }

int TfrmTambahMasterJV::accountOf(int row) const
{
    const QTableWidgetItem *item = grdJurnal->item(row, ColCode);
    return item ? item->data(ledgerui::IdRole).toInt() : 0;
}

Money TfrmTambahMasterJV::amountAt(int row, int column) const
{
    const QTableWidgetItem *item = grdJurnal->item(row, column);
    return item ? Money::parse(item->text()).value_or(Money()) : Money();
}

void TfrmTambahMasterJV::setAmount(int row, int column, Money value)
{
    const bool was = m_updating;
    m_updating = true;
    QTableWidgetItem *item = grdJurnal->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdJurnal->setItem(row, column, item);
    }
    item->setText(ledgerui::amountText(value));
    m_updating = was;
}

void TfrmTambahMasterJV::addEmptyLine()
{
    const bool was = m_updating;
    m_updating = true;
    const int row = grdJurnal->rowCount();
    grdJurnal->insertRow(row);
    for (int c : {ColCode, ColName}) {
        auto *item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grdJurnal->setItem(row, c, item);
    }
    setAmount(row, ColDebit, Money());
    setAmount(row, ColCredit, Money());
    m_updating = was;
}

void TfrmTambahMasterJV::setAccount(int row, const ledger::Account &account)
{
    const bool was = m_updating;
    m_updating = true;
    grdJurnal->item(row, ColCode)->setText(account.code);
    grdJurnal->item(row, ColCode)->setData(ledgerui::IdRole, account.id);
    grdJurnal->item(row, ColName)->setText(account.name);
    m_updating = was;
}

void TfrmTambahMasterJV::appendLine(int account, const QString &code, const QString &name, Money debit, Money credit)
{
    // The last line takes it while it is still empty.
    int row = grdJurnal->rowCount() - 1;
    if (row < 0 || accountOf(row) != 0 || !amountAt(row, ColDebit).isZero() || !amountAt(row, ColCredit).isZero()) {
        addEmptyLine();
        row = grdJurnal->rowCount() - 1;
    }
    ledger::Account a;
    a.id = account;
    a.code = code;
    a.name = name;
    setAccount(row, a);
    setAmount(row, ColDebit, debit);
    setAmount(row, ColCredit, credit);
    if (!debit.isZero())
        lineChanged(grdJurnal->item(row, ColDebit));
    else
        lineChanged(grdJurnal->item(row, ColCredit));
}

void TfrmTambahMasterJV::lineChanged(QTableWidgetItem *item)
{
    if (m_updating || !item || (item->column() != ColDebit && item->column() != ColCredit))
        return;
    const int row = item->row();
    const int column = item->column();
    Money value = Money::parse(item->text()).value_or(Money());
    // A negative amount stands in its own column as a positive one.
    if (value < Money())
        value = -value;
    // An amount on a line without an account takes the line away.
    if (accountOf(row) == 0 && !value.isZero()) {
        grdJurnal->removeRow(row);
        if (grdJurnal->rowCount() == 0)
            addEmptyLine();
        recomputeTotals();
        return;
    }
    setAmount(row, column, value);
    // A line is either a debit or a credit.
    if (!value.isZero())
        setAmount(row, column == ColDebit ? ColCredit : ColDebit, Money());
    recomputeTotals();
}

void TfrmTambahMasterJV::recomputeTotals()
{
    const ledger::JournalEntry e = entry();
    edtTotalDebet->setText(ledgerui::amountText(e.debitTotal()));
    edtTotalKredit->setText(ledgerui::amountText(e.creditTotal()));
    edtTerbilang->setText(Terbilang(e.debitTotal()) + QStringLiteral(" Rupiah"));
}

ledger::JournalEntry TfrmTambahMasterJV::entry() const
{
    ledger::JournalEntry e;
    e.transtype = ledger::KindGeneral;
    e.tanggal = dtpTanggal->date();
    e.nota = edtNoBukti->text();
    e.keterangan = edtKeterangan->text();
    e.memo = mmoCatatan->toPlainText();
    int last = grdJurnal->rowCount() - 1;
    while (last >= 0 && accountOf(last) == 0)
        --last;
    for (int row = 0; row <= last; ++row) {
        const QTableWidgetItem *code = grdJurnal->item(row, ColCode);
        const QTableWidgetItem *name = grdJurnal->item(row, ColName);
        e.lines << ledger::EntryLine{accountOf(row), code ? code->text() : QString(), name ? name->text() : QString(),
                                     amountAt(row, ColDebit), amountAt(row, ColCredit)};
    }
    return e;
}

void TfrmTambahMasterJV::tell(const SaveResult &r)
{
    if (!r.refused()) {
        ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
        return;
    }
    QWidget *field = r.field == ledger::FocusDebit ? grdJurnal : findChild<QWidget *>(r.field);
    refuseWithInfo(r.message, field);
    if (r.field == ledger::FocusDebit && grdJurnal->rowCount() > 0)
        grdJurnal->setCurrentCell(std::max(0, grdJurnal->currentRow()), ColDebit);
}

void TfrmTambahMasterJV::clearEntry()
{
    edtKeterangan->clear();
    mmoCatatan->clear();
    grdJurnal->setRowCount(0);
    addEmptyLine();
    recomputeTotals();
}

void TfrmTambahMasterJV::btnSimpanClick()
{
    recomputeTotals();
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
    if (!isEditMode())
        showNumberPreview();
    showSaved(s.save);
}

void TfrmTambahMasterJV::btnBatalClick()
{
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    clearEntry();
}

void TfrmTambahMasterJV::btnSimpanDefaultClick()
{
    recomputeTotals();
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
    clearEntry();
    edtKeterangan->setText(t.keterangan);
    for (const ledger::LineView &l : t.lines)
        appendLine(l.account, l.code, l.name, l.debit, l.credit);
    recomputeTotals();
}

void TfrmTambahMasterJV::chooseAccount()
{
    int row = grdJurnal->currentRow();
    if (row < 0) {
        if (grdJurnal->rowCount() == 0)
            addEmptyLine();
        row = grdJurnal->rowCount() - 1;
    }
    TfrmCari2 search(ledger::PickMode::All, ledger::AccountScope::JournalLines, this);
    if (openers::runModal(&search) != QDialog::Accepted)
        return;
    const ledger::Account a = search.chosen();
    if (a.id == 0)
        return;
    setAccount(row, a);
    recomputeTotals();
}

void TfrmTambahMasterJV::BaruClick()
{
    const bool was = m_updating;
    m_updating = true;
    const int row = std::max(0, grdJurnal->currentRow());
    addEmptyLine();
    // The new line moves to where the current one stood.
    const int last = grdJurnal->rowCount() - 1;
    if (last != row) {
        QList<QTableWidgetItem *> items;
        for (int c = 0; c < 4; ++c)
            items << grdJurnal->takeItem(last, c);
        grdJurnal->removeRow(last);
        grdJurnal->insertRow(row);
        for (int c = 0; c < 4; ++c)
            grdJurnal->setItem(row, c, items.at(c));
    }
    m_updating = was;
    grdJurnal->setCurrentCell(row, ColCode);
}

void TfrmTambahMasterJV::HapusClick()
{
    const int row = grdJurnal->currentRow();
    if (row < 0)
        return;
    grdJurnal->removeRow(row);
    if (grdJurnal->rowCount() == 0)
        addEmptyLine();
    recomputeTotals();
}

bool TfrmTambahMasterJV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdJurnal && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int row = grdJurnal->currentRow();
        const int column = grdJurnal->currentColumn();
        if (key->key() == Qt::Key_F2 && column == ColCode) {
            chooseAccount();
            return true;
        }
        if (key->key() == Qt::Key_Up && row >= 0 && accountOf(row) == 0 && grdJurnal->rowCount() > 1) {
            grdJurnal->removeRow(row);
            grdJurnal->setCurrentCell(std::max(0, row - 1), std::max(0, column));
            recomputeTotals();
            return true;
        }
        if (isEnter(key) && row >= 0) {
            if (accountOf(row) == 0) {
                chooseAccount();
            } else if (column == ColCode || column == ColName) {
                grdJurnal->setCurrentCell(row, ColDebit);
            } else if (column == ColDebit && amountAt(row, ColDebit).isZero()) {
                grdJurnal->setCurrentCell(row, ColCredit);
            } else if (column == ColCredit && amountAt(row, ColDebit).isZero() && amountAt(row, ColCredit).isZero()) {
                // Stays on the line until it has an amount.
            } else {
                addEmptyLine();
                grdJurnal->setCurrentCell(grdJurnal->rowCount() - 1, ColCode);
            }
            return true;
        }
    }
    return TfrmTambahMaster::eventFilter(watched, event);
}
