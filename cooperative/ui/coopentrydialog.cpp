/*
 * Holds what the savings entry dialogs have in common. The constructor creates the shared inputs
 * without placing them; a concrete dialog then arranges them with addPages, addJournalColumn,
 * addBookingRows and addMemberBoxes. The first show sets the date, title and cash accounts. Typing
 * in a member box enables its search button, findMember runs the search, and the chosen row goes
 * to memberChosen. After a save, printReceipt gathers the form's values and the saved figures into
 * a Slip and previews or prints it. The free functions at the top build and fill the boxes and
 * grids.
 */
#include "cooperative/ui/coopentrydialog.h"

#include "cooperative/ui/frmcarianggota.h"

#include "shell/ui/dateedits.h"
#include "shell/ui/largefigures.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace coop::savings;

namespace coopui {

TSadrimoCurrencyEdit *amountBox(QWidget *parent, const char *name)
{
    TSadrimoCurrencyEdit *b = formwidgets::amountEdit(parent, name, 2);
    // A trillion either side, as these boxes always took: every sum and rate of such amounts
    // that the forms compute stays an amount.
    b->setMaximum(Money::fromRupiah(1'000'000'000'000));
    return b;
}

Money moneyOf(const TSadrimoCurrencyEdit *box) { return box->value(); }

// Taking no focus keeps the Tab key moving between the boxes that can be filled in. No maximum is
// set here, unlike in amountBox.
TSadrimoCurrencyEdit *readOnlyAmount(QWidget *parent, const char *name)
{
    TSadrimoCurrencyEdit *b = formwidgets::amountEdit(parent, name, 2);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The maximum is given in percent and converted through Percent, because the box itself holds a
// Money value.
TSadrimoCurrencyEdit *percentBox(QWidget *parent, const char *name, int decimals, double maximum, bool negativeRefused)
{
    TSadrimoCurrencyEdit *b = formwidgets::percentEdit(parent, name, decimals);
    b->setMaximum(Percent::fromDouble(maximum).toMoney());
    b->setNegativeRefused(negativeRefused);
    return b;
}

double percentOf(const TSadrimoCurrencyEdit *box) { return box->percent().toDouble(); }

QLabel *amountDisplay(QWidget *parent)
{
    auto *display = named<ui::FigureLabel>(parent, "pnlDisplay");
    QFont big = display->font();
    // Enlarged relative to the label's own font, so a 9 point font becomes 17 points and a changed
    // application font is followed.
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    display->setFont(big);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return display;
}

void tightenForms(QWidget *page)
{
    // The search goes through nested children too, but finds just the forms that exist now, so
    // call it after the page has been built.
    for (QFormLayout *f : page->findChildren<QFormLayout *>()) {
        f->setVerticalSpacing(1);
        f->setContentsMargins(4, 2, 4, 2);
    }
}

namespace {

QTableWidget *grid(QWidget *parent, const char *name, const QStringList &titles)
{
    // The column count has to be set before the labels, since header labels beyond the existing
    // columns are dropped.
    auto *g = named<QTableWidget>(parent, name);
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->horizontalHeader()->setStretchLastSection(true);
    // Narrow columns: the grids stand beside the inputs on a 1024 screen too.
    g->horizontalHeader()->setDefaultSectionSize(70);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::keepTitlesWhole(g);
    return g;
}

} // namespace

QTableWidget *accountsGrid(QWidget *parent)
{
    return grid(parent, "grd2",
                // Two-line titles: the grid stands narrow beside the inputs.
                {QStringLiteral("Tgl\nDaftar"), QStringLiteral("Nama\nSimpanan"), QStringLiteral("No\nSimpanan"), QStringLiteral("Saldo")});
}

QTableWidget *transactionsGrid(QWidget *parent)
{
    return grid(parent, "MDBGrid1",
                {QStringLiteral("Tanggal"), QStringLiteral("Sandi"), QStringLiteral("Setoran"), QStringLiteral("Pengambilan"),
                 QStringLiteral("Saldo")});
}

namespace {

void fillGrid(QTableWidget *grid, const QList<QStringList> &rows)
{
    // Dropping the rows first also deletes their old items, so a refill leaves nothing of the
    // previous member. The table owns the new items. Sorting must be off while this runs, or
    // setItem could move the row being filled.
    grid->setRowCount(0);
    for (const QStringList &cells : rows) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
    }
}

// An invalid date gives an empty text, so such a cell stays blank.
QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

void fillAccounts(QTableWidget *grid, const QList<MemberAccount> &accounts)
{
    QList<QStringList> rows;
    for (const MemberAccount &a : accounts)
        rows << QStringList{dateText(a.tgldaftar), a.typeName, a.number, a.saldo.toDisplay(2)};
    fillGrid(grid, rows);
}

void fillTransactions(QTableWidget *grid, const QList<TxRow> &rows)
{
    QList<QStringList> cells;
    for (const TxRow &r : rows)
        cells << QStringList{dateText(r.tanggal), r.sandi, r.setoran.toDisplay(2), r.pengambilan.toDisplay(2), r.saldo.toDisplay(2)};
    fillGrid(grid, cells);
}

} // namespace coopui

using namespace coopui;

CoopEntryDialog::CoopEntryDialog(const QString &captionPrefix, QWidget *parent)
    : TfrmTambahMaster(parent), m_prefix(captionPrefix)
{
    // The inputs belong to pnl3 for now and are in no layout. The layout functions below place
    // them, and Qt then gives them the parent that their layout belongs to.
    dtpc = named<ui::DateBox>(pnl3, "dtpc");
    dtpc->setCalendarPopup(true);
    ui::indonesianDates(dtpc, QStringLiteral("dd/MM/yyyy"));
    rg2 = named<QComboBox>(pnl3, "rg2");
    rg2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank")});
    dblkcbb2 = named<QComboBox>(pnl3, "dblkcbb2");
    mmo1 = named<QPlainTextEdit>(pnl3, "mmo1");
    rb1 = named<QRadioButton>(pnl3, "rb1");
    rb1->setText(QStringLiteral("Minus Biaya"));
    rb2 = named<QRadioButton>(pnl3, "rb2");
    rb2->setText(QStringLiteral("Plus Biaya"));
    // Sharing a parent makes the two buttons exclude each other. Plus is the starting choice and
    // matches the default in Slip.
    rb2->setChecked(true);
    rg1 = named<QComboBox>(pnl3, "rg1");
    rg1->addItems({QStringLiteral("Print Preview"), QStringLiteral("Print 58 Generic Text Only")});
    pnlFoto = new TMemberPictures(pnl3);
    // Connected last, so filling rg2 above does not call rg2Click, which needs the window context
    // and its database. showEvent makes both first calls instead.
    connect(dtpc, &QDateEdit::dateChanged, this, &CoopEntryDialog::dtpcChange);
    connect(rg2, &QComboBox::currentIndexChanged, this, &CoopEntryDialog::rg2Click);
}

journals::PostingContext CoopEntryDialog::postingContext() const
{
    return journals::fromFields(PostingMode, BalanceMode, GlSuffix);
}

Fee CoopEntryDialog::feeChoice() const { return rb1->isChecked() ? Fee::Minus : Fee::Plus; }

void CoopEntryDialog::showEvent(QShowEvent *event)
{
    TfrmTambahMaster::showEvent(event);
    // A valid m_periodEnd marks that the first show has happened. Later shows leave here, so a
    // date or account the user picked is not reset when the window is hidden and shown again.
    if (m_periodEnd.isValid())
        return;
    m_periodEnd = LastDayOfMonth(seams::clock().today());
    // A correction keeps the stored date.
    if (!isEditMode())
        dtpc->setDate(seams::clock().today());
    // Called directly because setDate emits nothing when the date is unchanged, and a correction
    // does not set it here at all; the title would otherwise stay unset.
    dtpcChange();
    // This refills dblkcbb2 and so drops a selection made before the first show. A stored account
    // has to be selected after it.
    rg2Click();
}

QDate CoopEntryDialog::periodEnd() const
{
    // Fixed at the first show, so a dialog left open past midnight on the last day of a month
    // keeps its period. Before that the value is worked out from today's date.
    return m_periodEnd.isValid() ? m_periodEnd : LastDayOfMonth(seams::clock().today());
}

void CoopEntryDialog::dtpcChange() { setWindowTitle(dateCaption(m_prefix, dtpc->date()).caption); }

void CoopEntryDialog::rg2Click()
{
    // Each change between Kas and Bank reloads the list, which leaves the first account selected.
    // The account id travels as item data, to be read instead of the visible name.
    dblkcbb2->clear();
    for (const CashChoice &c : cashAccounts(*ui::contextOf(this).dm, rg2->currentText()))
        dblkcbb2->addItem(c.name, c.id);
}

// The editor uses bare line feeds while the stored memo uses carriage return and line feed.
// setMemo converts the other way, so a memo loaded and saved unchanged keeps its line ends.
QString CoopEntryDialog::memo() const { return mmo1->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

void CoopEntryDialog::setMemo(const QString &stored, bool red)
{
    mmo1->setPlainText(QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    mmo1->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

void CoopEntryDialog::showSavedNotice()
{
    // Has to be set before ShowInfo, which is given no text of its own.
    MessageText = coop::posting::SavedText;
    ShowInfo();
}

void CoopEntryDialog::printReceipt(Kind kind, const Saved &saved, const QString &typeName, Money amount, Money fee)
{
    // Read afresh for each receipt, so changed shop details show up without reopening the dialog.
    const shopprofile::Profile shop = shopprofile::load(ui::contextOf(this).dm->db());
    Slip slip;
    slip.kind = kind;
    slip.shopName = shop.namaToko;
    slip.shopAddress = shop.alamat;
    slip.shopPhone = shop.noTelp;
    slip.shopAddress2 = shop.alamat2;
    slip.printedAt = seams::clock().now();
    // The positions follow MemberBoxSpecs: 0 code, 1 name, 2 address, 3 job. addMemberBoxes must
    // have run, and reordering that table would put the wrong values on the receipt.
    slip.memberCode = memberBoxes.at(0)->text();
    slip.memberName = memberBoxes.at(1)->text();
    slip.address = memberBoxes.at(2)->text();
    slip.job = memberBoxes.at(3)->text();
    // Number, total and balances come from the save's result and not from the form, so the receipt
    // shows what was booked. Amount and fee are those the caller passes in.
    slip.number = saved.number;
    slip.typeName = typeName;
    slip.tanggal = dtpc->date();
    slip.amount = amount;
    slip.fee = fee;
    slip.choice = feeChoice();
    slip.total = saved.total;
    slip.before = saved.before;
    slip.after = saved.after;
    // Index 0 is "Print Preview", which is also the value while rg1 is hidden and untouched. Index
    // 1 sends the text slip and reports a failure; the booking is already saved by then and is not
    // affected.
    if (rg1->currentIndex() == 0) {
        TfrmPreview::instance()->preview(note(slip));
        return;
    }
    QString error;
    if (!printSlip(slip, &error))
        seams::error(error);
}

namespace {

struct MemberBoxSpec {
    const char *name;
    const char *label;
    const char *search;
};

// The order is shared with MemberColumns below, with the button names btn1 to btn7 and with the
// positions printReceipt reads. An entry added here needs its column at the same place there.
const MemberBoxSpec MemberBoxSpecs[] = {
    {"edit1", "No Induk", "Cari Kode Anggota"}, {"Edit2", "Nama", "Cari Nama Anggota"},
    {"Edit3", "Alamat", "Cari Alamat"},          {"Edit4", "Pekerjaan", "Cari Pekerjaan"},
    {"Edit5", "SIM", "Cari SIM"},                {"Edit6", "KTP", "Cari KTP"},
    {"edit7", "No Pegawai", "Cari No Pegawai"},
};

// The columns of a search row that fill the boxes, in the boxes' order.
const char *const MemberColumns[] = {"kode", "nama", "alamat1", "pekerjaan", "sim", "ktp", "nopegawai"};

} // namespace

// The index is not checked; it must be one of the seven box positions.
QString CoopEntryDialog::searchCaption(int box) { return QString::fromLatin1(MemberBoxSpecs[box].search); }

QTabWidget *CoopEntryDialog::addPages(const QStringList &titles, QList<QWidget *> &pages)
{
    // Dialogs with pages do not place these three, and unplaced they would float in the corner of
    // pnl3. They keep their state, so feeChoice still answers Plus and the output choice stays on
    // the preview.
    for (QWidget *w : {static_cast<QWidget *>(rb1), static_cast<QWidget *>(rb2), static_cast<QWidget *>(rg1)})
        w->hide();
    // A widget takes one layout, so this must be called once and on a pnl3 that has none yet.
    auto *outer = new QVBoxLayout(pnl3);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *control = named<QTabWidget>(pnl3, "PageControl1");
    outer->addWidget(control);
    for (int i = 0; i < titles.size(); ++i) {
        auto *page = new QWidget(control);
        // Object names count from 1, so the first page is "ts1", while the entries in `pages`
        // count from 0.
        page->setObjectName(QStringLiteral("ts%1").arg(i + 1));
        control->addTab(page, titles.at(i));
        pages << page;
    }
    return control;
}

QCheckBox *CoopEntryDialog::addJournalColumn(QBoxLayout *column, QWidget *page, const QString &memoCaption,
                                             const QString &slipCaption, QLineEdit *&number, QLineEdit *&proof,
                                             QLineEdit *&period, QLineEdit *&year)
{
    auto *box = new QGroupBox(QStringLiteral("Jurnal"), page);
    auto *form = new QFormLayout(box);
    // The four fields go back to the caller through the pointer references. Of these, just the
    // proof number can be typed; journal number, period and year are for display.
    number = named<QLineEdit>(box, "edtNomerJV");
    number->setReadOnly(true);
    proof = named<QLineEdit>(box, "edtNoBukti");
    period = named<QLineEdit>(box, "edtPeriode");
    period->setReadOnly(true);
    year = named<QLineEdit>(box, "edtYear");
    year->setReadOnly(true);
    form->addRow(QStringLiteral("No.Jurnal"), number);
    form->addRow(QStringLiteral("No.Bukti"), proof);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(period);
    periodRow->addWidget(new QLabel(QStringLiteral("Tahun"), box));
    periodRow->addWidget(year);
    form->addRow(QStringLiteral("Periode"), periodRow);
    // Moves the shared cash choice into this group, with rg2 standing where the row's label would
    // be. addBookingRows places the same two widgets, so a dialog uses one of the two functions
    // and not both.
    form->addRow(rg2, dblkcbb2);
    column->addWidget(box);
    column->addWidget(new QLabel(memoCaption, page));
    mmo1->setMaximumHeight(60);
    column->addWidget(mmo1);
    auto *slip = named<QCheckBox>(page, "chk1");
    slip->setText(slipCaption);
    slip->setChecked(true);
    column->addWidget(slip);
    return slip;
}

void CoopEntryDialog::addMemberBoxes(QFormLayout *form, bool exclusive)
{
    // Creates box and button together, so the same index finds both in memberBoxes and
    // searchButtons.
    for (int i = 0; i < int(std::size(MemberBoxSpecs)); ++i) {
        auto *box = named<QLineEdit>(pnl3, MemberBoxSpecs[i].name);
        auto *button = new QPushButton(QStringLiteral("..."), pnl3);
        button->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        button->setToolTip(searchCaption(i));
        // At the start the search by member number is the one available; the others open up once
        // something is typed in their box.
        button->setEnabled(i == 0);
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(button);
        form->addRow(QString::fromLatin1(MemberBoxSpecs[i].label), row);
        box->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { findMember(i); });
        // textEdited fires for typing and not for setText, so filling the boxes from a chosen
        // member enables no button.
        connect(box, &QLineEdit::textEdited, this, [this, i, exclusive] {
            for (int b = 0; b < searchButtons.size(); ++b)
                if (b == i || exclusive || i == 0)
                    searchButtons.at(b)->setEnabled(b == i);
        });
        memberBoxes << box;
        searchButtons << button;
    }
    // Names for the first two boxes, member number and name; they are the same widgets as in the
    // list, not further ones.
    edit1 = memberBoxes.at(0);
    Edit2 = memberBoxes.at(1);
}

void CoopEntryDialog::addBookingRows(QFormLayout *form)
{
    auto *fees = new QHBoxLayout;
    fees->addWidget(rb1);
    fees->addWidget(rb2);
    form->addRow(QString(), fees);
    form->addRow(QStringLiteral("Tanggal"), dtpc);
    // Uses rg2 as the label of the row, so the choice between Kas and Bank stands right beside the
    // accounts it fills.
    form->addRow(rg2, dblkcbb2);
}

bool CoopEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A watched object that is no line edit casts to null, which is not in the list, so the
        // index is -1 and the event goes to the base class.
        const qsizetype at = memberBoxes.indexOf(qobject_cast<QLineEdit *>(watched));
        if (at >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter) && searchButtons.at(at)->isEnabled()) {
            findMember(int(at));
            // Swallows the key so that Enter starts the search alone and does not also reach the
            // base class or the dialog's default button. With the button disabled, Enter keeps its
            // usual effect.
            return true;
        }
    }
    return TfrmTambahMaster::eventFilter(watched, event);
}

void CoopEntryDialog::findMember(int box)
{
    // The search window is taken over from memberSearch and deleted here, so an override has to
    // return a new one for each call.
    CoopMemberSearch *search = memberSearch();
    search->lbl1->setText(searchCaption(box));
    search->edtCari->setText(memberBoxes.at(box)->text());
    const int answer = openers::runModal(search);
    // Copied before the delete, since the window that holds the choice is gone afterwards.
    const QSqlRecord row = search->chosen();
    delete search;
    // Done after a cancelled search as well: the user has to type in a box again before another
    // search can start.
    for (QPushButton *b : std::as_const(searchButtons))
        b->setEnabled(false);
    // Accepting without a selected row counts as no choice, so memberChosen can rely on a row that
    // has fields.
    if (answer == QDialog::Accepted && !row.isEmpty())
        memberChosen(row);
}

void CoopEntryDialog::fillMemberBoxes(const QSqlRecord &row)
{
    // Box and column are matched by index. A column missing from the row reads as empty text, so
    // it clears its box and does not leave the previous member's value.
    for (int i = 0; i < memberBoxes.size(); ++i)
        memberBoxes.at(i)->setText(row.value(QLatin1String(MemberColumns[i])).toString());
}
