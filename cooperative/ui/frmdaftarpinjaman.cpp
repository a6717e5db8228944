/*
 * Shows the loans in a list window, with the figures, payments and memo of the current loan below
 * them. When the list has opened, qryMasterAfterOpen recomputes the footers and calls loanChanged,
 * which also runs when the current row changes. Deleting and unposting both go through act, which
 * asks, runs the handler of the list kind and refreshes. The correction and the schedule share
 * loanDialog, which fills a loan entry from the stored loan; EditClick then locks parts of it,
 * while SkemaClick leaves only the schedule page. A key of 0 stands for no current loan, and the
 * commands stop on it.
 */
#include "cooperative/ui/frmdaftarpinjaman.h"

#include "cooperative/core/loans.h"
#include "cooperative/ui/frmtambahpinjaman.h"

#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frmpesaneror.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace ll = coop::loanlist;

namespace {

QLabel *footerLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The lines the dialog starts with are cleared first, so only those of paidNotice() show. The
// dialog lives on the stack, which works because runModal is done with it before the function
// ends.
void showPaidNotice(QWidget *parent)
{
    TfrmPesanEror notice(parent);
    notice.clearLines();
    for (const QString &line : ll::paidNotice())
        notice.addLine(line);
    openers::runModal(&notice);
}

} // namespace

TfrmDaftarPinjaman::TfrmDaftarPinjaman(QWidget *parent) : TfrmDaftarTransaksi(ll::kind(), parent)
{
    edtCari->setToolTip(QStringLiteral("ketik kata kunci kemudian enter"));

    // The three footers under the amounts take the place of the base's one.
    lblFooter->setVisible(false);
    QWidget *right = grd1->parentWidget();
    // The cast is unchecked: the parent of grd1 must keep a box layout, since the footers are
    // inserted by position, one place after the grid.
    auto *rightBox = static_cast<QBoxLayout *>(right->layout());
    auto *footers = new QHBoxLayout;
    footers->addStretch();
    lblPlafon = footerLabel(right, "lblPlafon");
    lblSudahAngsur = footerLabel(right, "lblSudahAngsur");
    lblSisaAngsuran = footerLabel(right, "lblSisaAngsuran");
    for (QLabel *l : {lblPlafon, lblSudahAngsur, lblSisaAngsuran}) {
        l->setMinimumWidth(110);
        footers->addWidget(l);
    }
    footers->addSpacing(100);
    rightBox->insertLayout(rightBox->indexOf(grd1) + 1, footers);

    // Below the list: the loan's figures beside its payments and memo.
    auto *detail = new QWidget(right);
    auto *detailBox = new QHBoxLayout(detail);
    detailBox->setContentsMargins(0, 0, 0, 0);
    auto *figures = new QWidget(detail);
    figures->setObjectName(QStringLiteral("pnlDetail"));
    auto *form = new QFormLayout(figures);
    const auto field = [figures](const char *name) {
        auto *e = new QLineEdit(figures);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    form->addRow(new QLabel(QStringLiteral("Detail  Transaksi"), figures));
    AngsuranBunga = field("AngsuranBunga");
    Provisi = field("Provisi");
    provisirp = field("provisirp");
    danaresiko = field("danaresiko");
    AngsuranPokok = field("AngsuranPokok");
    TotalYangDiTerima = field("TotalYangDiTerima");
    username = field("username");
    username->setAlignment(Qt::AlignLeft);
    auto *commission = new QHBoxLayout;
    commission->addWidget(Provisi);
    commission->addWidget(provisirp, 2);
    form->addRow(QStringLiteral("Angsuran Bunga"), AngsuranBunga);
    form->addRow(QStringLiteral("Provisi"), commission);
    form->addRow(QStringLiteral("Dana Resiko"), danaresiko);
    form->addRow(QStringLiteral("Angsuran Pokok"), AngsuranPokok);
    form->addRow(QStringLiteral("Total Diterima"), TotalYangDiTerima);
    form->addRow(QStringLiteral("Operator"), username);
    figures->setMaximumWidth(320);
    PageControl2 = new QTabWidget(detail);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // replaceWidget hands back the layout item that held MDBGrid1, and the caller owns it. The
    // delete frees only that item; the grid itself lives on and becomes a tab page on the next
    // line.
    delete rightBox->replaceWidget(MDBGrid1, detail);
    PageControl2->addTab(MDBGrid1, QStringLiteral("Detail Angsuran"));
    DBMemo1 = new QPlainTextEdit(PageControl2);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    PageControl2->addTab(DBMemo1, QStringLiteral("Memo"));
    auto *payments = new QVBoxLayout;
    payments->addWidget(new QLabel(QStringLiteral("Detail  Angsuran"), detail));
    payments->addWidget(PageControl2);
    detailBox->addWidget(figures);
    detailBox->addLayout(payments, 1);

    // The popup: the loan's own unposting and prints; the base's others are not offered.
    Export->setVisible(false);
    p1->menuAction()->setVisible(false);
    unPosting->setText(QStringLiteral("UnPosting Pinjaman Lama"));
    // The inherited action is reused, so its base handler has to be cut off first. Otherwise one
    // click would run both the base's unposting and loanUnpostingClick.
    disconnect(unPosting, &QAction::triggered, this, &TfrmDaftarTransaksi::unPostingClick);
    connect(unPosting, &QAction::triggered, this, &TfrmDaftarPinjaman::loanUnpostingClick);
    const auto item = [this](const char *name, const QString &text) {
        QAction *a = pm1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    PrintSlip = item("PrintSlip", QStringLiteral("Print Slip Pinjaman"));
    Skema = item("Skema", QStringLiteral("Print Skema Angsuran"));
    mniD1 = item("mniD1", QStringLiteral("Desain"));
    connect(PrintSlip, &QAction::triggered, this, &TfrmDaftarPinjaman::PrintClick);
    connect(Skema, &QAction::triggered, this, &TfrmDaftarPinjaman::SkemaClick);
    connect(mniD1, &QAction::triggered, this, &TfrmDaftarPinjaman::mniDesainClick);
    // After the base's enabling.
    connect(pm1, &QMenu::aboutToShow, this, &TfrmDaftarPinjaman::loanPopup);
    // The connection belongs to the selection model the grid has at this moment. Setting another
    // model on grd1 later would give it a new selection model, and loanChanged would no longer
    // follow the row.
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmDaftarPinjaman::loanChanged);
}

void TfrmDaftarPinjaman::qryMasterAfterOpen()
{
    TfrmDaftarTransaksi::qryMasterAfterOpen();
    // Reset before the query, so an empty list or a failed read shows the default totals and not
    // those of the previous list.
    m_footers = {};
    if (qryMaster->rowCount() > 0) {
        try {
            m_footers = ll::footers(TDMInventory::mainDb(), filter());
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    lblPlafon->setText(lists::footerText(m_footers.lent));
    lblSudahAngsur->setText(lists::footerText(m_footers.paid));
    lblSisaAngsuran->setText(lists::footerText(m_footers.remaining()));
    // Called directly because an empty list has no current row to announce; the detail fields are
    // then cleared here.
    loanChanged();
}

// Fills the detail from two sources: the amounts come from the columns of the current list row,
// while the memo and the operator's name are read from the database by key. Without a current row
// the fields are emptied and nothing is read.
void TfrmDaftarPinjaman::loanChanged()
{
    const qint64 key = currentKey();
    const auto money = [this](const char *f) { return Money::fromVariant(currentValue(QString::fromLatin1(f))).toDisplay(2); };
    if (key == 0) {
        for (QLineEdit *e : {AngsuranBunga, Provisi, provisirp, danaresiko, AngsuranPokok, TotalYangDiTerima, username})
            e->clear();
        DBMemo1->clear();
        return;
    }
    AngsuranBunga->setText(money("angsuranbunga"));
    // The commission rate is a percentage and not an amount, so it skips the Money formatting and
    // is written with two decimals in Indonesian style: 1.5 shows as "1,50".
    Provisi->setText(QLocale(QLocale::Indonesian).toString(currentValue(QStringLiteral("provisi")).toDouble(), 'f', 2));
    provisirp->setText(money("provisirp"));
    danaresiko->setText(money("danaresiko"));
    AngsuranPokok->setText(money("angsuranpokok"));
    TotalYangDiTerima->setText(money("totalyangditerima"));
    TDMInventory *dm = ui::contextOf(this).dm;
    if (!dm)
        return;
    try {
        DBMemo1->setPlainText(ll::memoOf(*dm, key));
        username->setText(ll::operatorOf(*dm, currentValue(QStringLiteral("idop")).toLongLong()));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmDaftarPinjaman::loanPopup()
{
    const qint64 key = currentKey();
    // The rules are decided in ll::menu from three facts: whether there is a row, its "posted"
    // flag and "baru". The last is passed as a QVariant, so an empty value can still be told from
    // false. Both prints share one flag.
    const ll::Menu m = ll::menu(key != 0, currentValue(QStringLiteral("posted")).toBool(), currentValue(QStringLiteral("baru")));
    Edit->setEnabled(m.edit);
    Hapus->setEnabled(m.remove);
    unPosting->setEnabled(m.unpost);
    unPosting->setVisible(m.unpostVisible);
    PrintSlip->setEnabled(m.print);
    Skema->setEnabled(m.print);
}

// Common path of delete and unposting: confirm, run the handler, report, refresh. A refusal still
// ends in a refresh, so the list shows the loan's present state; a failure returns early and
// leaves the list as it is. A successful delete is announced, a successful unposting shows only in
// the refreshed list.
void TfrmDaftarPinjaman::act(const lists::RowAction &action, const QString &question, bool deleting)
{
    const qint64 key = currentKey();
    TDMInventory *dm = ui::contextOf(this).dm;
    if (key == 0 || !dm)
        return;
    if (!seams::confirm(question, QStringLiteral("Konfirmasi")))
        return;
    const SaveResult r = action(*dm, ui::contextOf(this).session, key);
    if (r.refused()) {
        // The refusal for a paid loan is recognised by its text alone. The handler must return the
        // lines of paidNotice() joined with "\r\n"; any other wording or separator ends in the
        // plain warning below.
        if (r.message == ll::paidNotice().join(QStringLiteral("\r\n")))
            showPaidNotice(this);
        else
            seams::warning(r.message, QStringLiteral("Peringatan"));
    } else if (r.failed()) {
        // The + binds tighter than the ?:, so the handler's message is added only to the unposting
        // text. A failed delete shows its fixed text alone.
        seams::error(deleting ? ll::DeleteFailedText : ll::UnpostFailedText + r.message);
        return;
    } else if (deleting) {
        seams::info(ll::DeletedText, QStringLiteral("Informasi"));
    }
    RefreshClick();
}

void TfrmDaftarPinjaman::btnHapusClick()
{
    act(kind().handlers.remove, ll::deleteQuestion(currentValue(QStringLiteral("nomerkartu")).toString()), true);
}

void TfrmDaftarPinjaman::loanUnpostingClick()
{
    if (currentKey() == 0)
        return;
    // Looks at the row already loaded, so a loan with, say, 3 in "sdhangsur" gets the notice
    // without a question first. The row may be out of date; act shows the same notice when the
    // handler itself refuses.
    if (currentValue(QStringLiteral("sdhangsur")).toInt() > 0) {
        showPaidNotice(this);
        return;
    }
    act(kind().handlers.unpost, ll::unpostQuestion(currentValue(QStringLiteral("nama")).toString()), false);
}

// Builds the entry for the current loan, or returns nullptr after telling the user about a read
// error or a vanished loan. The dialog is created without a parent, so the caller owns it; both
// callers hold it in a unique_ptr.
TfrmTambahPinjaman *TfrmDaftarPinjaman::loanDialog()
{
    const AppContext ctx = ui::contextOf(this);
    if (!ctx.dm)
        return nullptr;
    ll::StoredLoan l;
    coop::loans::LoanType type;
    try {
        l = ll::storedLoan(*ctx.dm, currentKey());
        type = coop::loans::loanType(*ctx.dm, l.type);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return nullptr;
    }
    if (!l.found) {
        seams::warning(ll::GoneText, QStringLiteral("Peringatan"));
        RefreshClick();
        return nullptr;
    }
    auto *d = qobject_cast<TfrmTambahPinjaman *>(windows::create(QStringLiteral("TfrmTambahPinjaman"), ctx, nullptr));
    if (!d)
        return nullptr;
    // A stored loan: nothing of a new loan's preparation (number, count, type list) runs.
    d->Mode = QStringLiteral("Edit");
    d->edit1->setText(l.memberCode);
    d->edit1Change();
    // Set after edit1Change, so the stored member id and status are the final values whatever that
    // handler left in them.
    d->MemberId = l.memberId;
    d->MemberStatus = l.memberStatus;
    d->edtKartu->setText(l.number);
    d->dtpc->setDate(l.tanggal);
    d->lblPinjamanKe->setText(QString::number(l.loanCount));
    {
        // The signal is held back while the index is set, and rg2KindClick is then called once by
        // hand. The enum value of the kind serves as the index, so the two orders must agree.
        const QSignalBlocker quiet(d->rg2Kind);
        d->rg2Kind->setCurrentIndex(int(type.kind));
    }
    d->rg2KindClick();
    // The type follows the kind, and the term and rates follow typeChosen, so the loan's stored
    // figures are written over anything these handlers put there. A type that is not in the box
    // gives -1, which means no selection.
    d->dblkcbbJnsPeriode->setCurrentIndex(d->dblkcbbJnsPeriode->findData(l.type));
    d->typeChosen();
    // A stored count of 0 is not written; the box keeps the term it already has. The certificate
    // date below is treated alike when it is invalid.
    if (l.count > 0)
        d->RxHari->setValue(l.count);
    d->edtPlafond->setValue(l.amount);
    d->cbbJnsBunga->setCurrentIndex(l.method);
    d->edtBunga->setFigureValue(l.ratePercent);
    d->edtProvisi->setFigureValue(l.commissionPercent);
    d->edt1->setFigureValue(l.riskPercent);
    d->edtAdm->setValue(l.admin);
    d->edtSertifikat->setText(l.certificate);
    if (l.certifiedOn.isValid())
        d->dtpPengesahan->setDate(l.certifiedOn);
    d->edtLuas->setFigureValue(l.area);
    d->edtAtasNama1->setText(l.landOwner);
    d->edtAlamatLokasi->setText(l.landAddress);
    d->edtNilai1->setValue(l.landValue);
    d->edtBPKB->setText(l.bpkb);
    d->edtNoPolisi->setText(l.plate);
    d->edtNoMesin->setText(l.engine);
    d->edtNoRangka->setText(l.chassis);
    d->edtMerk->setText(l.make);
    d->edtTahun->setValue(l.vehicleYear);
    d->edtWarna->setText(l.colour);
    d->edtAtasNama2->setText(l.vehicleOwner);
    d->edtAlamat2->setText(l.vehicleAddress);
    d->edtNilai2->setValue(l.vehicleValue);
    d->edtKeterangan->setText(l.other);
    d->edtNilai3->setValue(l.otherValue);
    // Runs last, when every stored field is in place, so it works on the complete loan.
    d->amountsChanged();
    return d;
}

void TfrmDaftarPinjaman::EditClick()
{
    // The popup disables Edit for such rows too, but this is a public slot and can be reached
    // without the popup.
    if (currentKey() == 0 || currentValue(QStringLiteral("posted")).toBool())
        return;
    std::unique_ptr<TfrmTambahPinjaman> d(loanDialog());
    if (!d)
        return;
    // Set here and not in loanDialog, so the entry opened for the schedule carries no id of a loan
    // to correct.
    d->EditId = currentKey();
    for (QLineEdit *box : d->memberBoxes)
        box->setReadOnly(true);
    for (QPushButton *b : d->searchButtons)
        b->setEnabled(false);
    // Member, loan type and kind stay as stored; a correction reaches only the other fields.
    d->dblkcbbJnsPeriode->setEnabled(false);
    d->rg2Kind->setEnabled(false);
    openers::runModal(d.get());
    // A correction stores the loan anew.
    if (d->savedCount() > 0)
        RefreshClick();
}

void TfrmDaftarPinjaman::SkemaClick()
{
    if (currentKey() == 0)
        return;
    std::unique_ptr<TfrmTambahPinjaman> d(loanDialog());
    if (!d)
        return;
    // Only the schedule and its print: nothing to save.
    d->btnSimpan->setVisible(false);
    // Pages are hidden by their looked-up index, so a change of the tab order does no harm here.
    d->PageControl1->setTabVisible(d->PageControl1->indexOf(d->ts1), false);
    d->PageControl1->setTabVisible(d->PageControl1->indexOf(d->ts2), false);
    d->PageControl1->setCurrentWidget(d->ts3);
    d->btn7->setVisible(false);
    openers::runModal(d.get());
}

void TfrmDaftarPinjaman::PrintClick()
{
    TDMInventory *dm = ui::contextOf(this).dm;
    if (currentKey() == 0 || !dm)
        return;
    ll::Note note;
    try {
        // The note is read again by key and not taken from the list row, so a loan deleted since
        // the list was opened is noticed and the list refreshed.
        note = ll::loanNote(*dm, currentKey());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    if (!note.found) {
        seams::warning(ll::GoneText, QStringLiteral("Peringatan"));
        RefreshClick();
        return;
    }
    TfrmPreview::instance()->preview(coop::loans::loanNote(note.slip, note.plan));
}
