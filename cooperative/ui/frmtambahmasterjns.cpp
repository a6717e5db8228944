/*
 * Two editors for cooperative account types, built on CoopTypeDialog, which gets the savings or
 * the loan table description and supplies the shared name, prefix and account boxes. Each class
 * adds its own fields in the constructor, loads them in fillFrom after the base has loaded its
 * part, and hands them back through otherValues under the column names fillFrom reads. In the
 * savings editor the kind decides which inputs are visible and editable; in the loan editor the
 * kind and the days per installment drive each other.
 */
#include "cooperative/ui/frmtambahmasterjns.h"

#include "cooperative/ui/coopentrydialog.h"
#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// A form row takes a single field widget, so several boxes are wrapped into one. Adding them to
// the layout also makes them children of the wrapper; zero margins keep the row in line with its
// neighbours.
QWidget *numberRow(QWidget *parent, const QList<QWidget *> &parts)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : parts)
        layout->addWidget(w);
    return row;
}

} // namespace

// --- Savings types -------------------------------------------------------------------------

TfrmTambahMasterJnsSimpanan::TfrmTambahMasterJnsSimpanan(QWidget *parent)
    : CoopTypeDialog(coop::types::savingsTypes(), parent)
{
    setObjectName(QStringLiteral("frmTambahMasterJnsSimpanan"));
    setWindowTitle(QStringLiteral("Tambah Jenis Simpanan"));
    edtformat = prefixEdit();
    edtformat->setObjectName(QStringLiteral("edtformat"));
    edtPeridoe = coopui::percentBox(pnl3, "edtPeridoe", 1, 100, true);
    edtPeridoe->setFigureValue(1);
    rg1 = new TRadioGroup(QStringLiteral("Jenis Simpanan"), pnl3);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setColumns(3);
    // A new type is offered the first three kinds only and starts on the third, index 2. The group
    // is disabled, so the index changes only through code.
    rg1->setItems(coop::types::savingsKinds().mid(0, 3));
    rg1->setItemIndex(2);
    rg1->setEnabled(false);
    lblNomor = new QLabel(pnl3);
    lblNomor->setObjectName(QStringLiteral("lblNomor"));
    header()->addRow(QStringLiteral("Nama Simpanan"), edtKode);
    header()->addRow(QStringLiteral("Bunga"), edtPeridoe);
    header()->addRow(rg1);
    header()->addRow(QStringLiteral("Awalan No Simpanan"), numberRow(pnl3, {edtformat, edtAwalan, lblNomor}));
    // The savings number has no year in it.
    edtThn->hide();
    connect(rg1, &TRadioGroup::itemIndexChanged, this, &TfrmTambahMasterJnsSimpanan::rg1Click);
    // The index was set before the signal was connected, so the rules for it are applied by hand
    // here.
    rg1Click();
}

// Applies the rules of the current kind to the caption, the non-member page and accounts, and the
// rate and name boxes. It can run repeatedly, but for some kinds it sets the rate to zero, so it
// must come after a rate has been loaded.
void TfrmTambahMasterJnsSimpanan::rg1Click()
{
    const int kind = rg1->itemIndex();
    const bool others = coop::types::savingsHasNonMembers(kind);
    if (QLabel *caption = accountLabel(QStringLiteral("dblkcbb2")))
        caption->setText(coop::types::savingsCaption(kind));
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), others);
    accountBox(QStringLiteral("idakunbebanbunga"))->setVisible(others);
    accountLabel(QStringLiteral("dblkcbb4"))->setVisible(others);
    edtPeridoe->setEnabled(coop::types::savingsRateEditable(kind));
    edtKode->setEnabled(coop::types::savingsNameEditable(kind));
    if (coop::types::savingsRateForcedToZero(kind))
        edtPeridoe->setValue(Money());
}

void TfrmTambahMasterJnsSimpanan::fillFrom(const QSqlRecord &row)
{
    CoopTypeDialog::fillFrom(row);
    edtPeridoe->setFigureValue(row.value(QStringLiteral("bunga")).toDouble());
    // The full list must be in place before the index: the constructor offered entries 0 to 2, so
    // a stored kind of 3 would have no entry to select.
    rg1->setItems(coop::types::savingsKinds());
    rg1->setItemIndex(row.value(QStringLiteral("jenissimp")).toInt());
    // Called directly so that the rules hold even when the stored kind equals the index already
    // selected.
    rg1Click();
}

QVariantHash TfrmTambahMasterJnsSimpanan::otherValues() const
{
    // With no kind selected the index is -1; qMax stores 0 instead.
    return {{QStringLiteral("bunga"), coopui::percentOf(edtPeridoe)}, {QStringLiteral("jenissimp"), qMax(0, rg1->itemIndex())}};
}

void TfrmTambahMasterJnsSimpanan::showNumberPreview()
{
    lblNomor->setText(coop::types::savingsNumberPreview(edtAwalan->text(), edtformat->text()));
}

// --- Loan types ----------------------------------------------------------------------------

TfrmTambahMasterJnsPinjaman::TfrmTambahMasterJnsPinjaman(QWidget *parent)
    : CoopTypeDialog(coop::types::loanTypes(), parent)
{
    setObjectName(QStringLiteral("frmTambahMasterJnsPinjaman"));
    setWindowTitle(QStringLiteral("Tambah Jenis Pinjaman"));
    edtFormat = prefixEdit();
    edtFormat->setObjectName(QStringLiteral("edtFormat"));
    edtPeriode = new QSpinBox(pnl3);
    edtPeriode->setObjectName(QStringLiteral("edtPeriode"));
    edtPeriode->setRange(1, 99);
    rg1 = new TRadioGroup(QString(), pnl3);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setColumns(3);
    rg1->setItems(coop::types::scheduleKinds());
    rg1->setItemIndex(0);
    edtPeriode2 = new QSpinBox(pnl3);
    edtPeriode2->setObjectName(QStringLiteral("edtPeriode2"));
    edtPeriode2->setRange(1, 99);
    lblNomor = new QLabel(pnl3);
    lblNomor->setObjectName(QStringLiteral("lblNomor"));
    header()->addRow(QStringLiteral("Nama Pinjaman"), edtKode);
    header()->addRow(QStringLiteral("Berapa kali Angsur"), edtPeriode);
    header()->addRow(rg1);
    header()->addRow(QStringLiteral("Custom Hari"), edtPeriode2);
    header()->addRow(QStringLiteral("Awalan No Pinjaman"), numberRow(pnl3, {edtFormat, edtAwalan, edtThn, lblNomor}));
    // The kind and the days stay in step.
    connect(rg1, &TRadioGroup::itemClicked, this,
            [this](int kind) { edtPeriode2->setValue(coop::types::daysOfScheduleKind(kind)); });
    // The first link listens to itemClicked, a choice by the user, while this one answers any
    // change of the days, including one made by fillFrom.
    connect(edtPeriode2, &QSpinBox::valueChanged, this,
            [this](int days) { rg1->setItemIndex(coop::types::scheduleKindOfDays(days)); });
}

// The kind is set last on purpose: setting the days moves it through the link in the constructor,
// and the stored kind has to win. Days outside 1 to 99 are cut to the box's range, so a stored 0
// shows as 1.
void TfrmTambahMasterJnsPinjaman::fillFrom(const QSqlRecord &row)
{
    CoopTypeDialog::fillFrom(row);
    edtPeriode->setValue(row.value(QStringLiteral("periode")).toInt());
    edtPeriode2->setValue(row.value(QStringLiteral("jumlahhari")).toInt());
    rg1->setItemIndex(row.value(QStringLiteral("harminbul")).toInt());
}

QVariantHash TfrmTambahMasterJnsPinjaman::otherValues() const
{
    return {{QStringLiteral("periode"), edtPeriode->value()},
            {QStringLiteral("jumlahhari"), edtPeriode2->value()},
            {QStringLiteral("harminbul"), qMax(0, rg1->itemIndex())}};
}

void TfrmTambahMasterJnsPinjaman::showNumberPreview()
{
    // Only the last four characters are shown, because the prefix and year boxes stand beside the
    // label in the same row. The prefix goes first here, unlike in the savings preview.
    lblNomor->setText(coop::types::loanNumberPreview(edtFormat->text(), edtAwalan->text(), m_fiscalYear).right(4));
}
