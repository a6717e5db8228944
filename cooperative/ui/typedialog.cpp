/*
 * Runs an editor whose account boxes are built from a type definition instead of being fixed in
 * code. The constructor makes one box per account choice and files it under its column, and
 * loading, choosing and saving go through that map. For an existing row the opener calls
 * fillFrom(); FormShow() then reads the fiscal year, reloads the lists and draws the number
 * preview. Saving gathers the controls into one input, has the core check it, and closes the
 * dialog only after a successful save.
 */
#include "cooperative/ui/typedialog.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// The definition is held by reference, so it must outlive the dialog. The name, prefix, Awalan and
// year edits are created here but put in no layout; the descendant places them.
CoopTypeDialog::CoopTypeDialog(const coop::types::Definition &definition, QWidget *parent)
    : MasterDialog(parent), m_def(definition)
{
    auto *area = new QVBoxLayout(pnl3);
    m_header = new QFormLayout;
    area->addLayout(m_header);
    edtKode = new TSadrimoEdit(pnl3);
    edtKode->setObjectName(QStringLiteral("edtKode"));
    ui::limitToColumn(edtKode, m_def.table, m_def.nameColumn);
    m_prefix = new TSadrimoEdit(pnl3);
    // The savings number holds a prefix of three characters before its serial.
    m_prefix->setMaxLength(3);
    edtAwalan = new QLineEdit(pnl3);
    edtAwalan->setObjectName(QStringLiteral("edtawalan"));
    edtAwalan->setReadOnly(true);
    edtThn = new QLineEdit(pnl3);
    edtThn->setObjectName(QStringLiteral("edtThn"));
    edtThn->setReadOnly(true);
    // showNumberPreview() is pure virtual in this class, so the prefix text must not change while
    // this constructor is still running.
    connect(m_prefix, &QLineEdit::textChanged, this, [this] { showNumberPreview(); });

    PageControl1 = ui::tabWidget(pnl3, "PageControl1");
    TabSheet1 = ui::addPage(PageControl1, "TabSheet1", QStringLiteral("Anggota"));
    TabSheet2 = ui::addPage(PageControl1, "TabSheet2", QStringLiteral("Non Anggota"));
    area->addWidget(PageControl1);
    auto *members = new QFormLayout(TabSheet1);
    auto *others = new QFormLayout(TabSheet2);
    auto *below = new QFormLayout;
    area->addLayout(below);
    for (const coop::types::AccountChoice &a : m_def.accounts) {
        // Page 0 is the members' tab and 1 the non-members'; another value puts the box below the
        // tabs.
        QWidget *page = a.page == 0 ? TabSheet1 : a.page == 1 ? TabSheet2 : pnl3;
        auto *box = new QComboBox(page);
        box->setObjectName(a.box);
        box->setMaxVisibleItems(20);
        auto *label = new QLabel(a.caption, page);
        label->setObjectName(QStringLiteral("lbl") + a.box);
        label->setBuddy(box);
        (a.page == 0 ? members : a.page == 1 ? others : below)->addRow(label, box);
        // The maps use different keys: accountBox() takes the column, accountLabel() the name of
        // the box.
        m_boxes.insert(a.column, box);
        m_labels.insert(a.box, label);
    }
    colourEdits();
}

void CoopTypeDialog::loadAccounts()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    try {
        QHash<int, QList<coop::types::Account>> lists;
        for (const coop::types::AccountChoice &a : m_def.accounts) {
            const int kind = int(a.kind);
            // Boxes of the same kind share one list, read once per load. The read comes before the
            // box is cleared, so a failure leaves that box as it was.
            if (!lists.contains(kind))
                lists.insert(kind, coop::types::accounts(*dm, a.kind));
            QComboBox *box = m_boxes.value(a.column);
            // The chosen id is kept over the reload: with 12 chosen, the box returns to 12
            // wherever it now stands, or to no choice if 12 has gone. This keeps what fillFrom()
            // chose when FormShow() loads again.
            const QVariant chosen = box->currentData();
            box->clear();
            for (const coop::types::Account &account : lists.value(kind))
                box->addItem(account.name, account.id);
            box->setCurrentIndex(chosen.isValid() ? box->findData(chosen) : -1);
        }
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void CoopTypeDialog::chooseAccount(const QString &column, int id)
{
    QComboBox *box = m_boxes.value(column);
    if (!box)
        return;
    if (box->count() == 0)
        loadAccounts();
    box->setCurrentIndex(box->findData(id));
}

void CoopTypeDialog::fillFrom(const QSqlRecord &row)
{
    RecordId = QString::number(row.value(m_def.keyColumn).toLongLong());
    OldCode = row.value(m_def.nameColumn).toString();
    edtKode->setText(OldCode);
    // Changing the text fires the preview, perhaps before the fiscal year is known; FormShow()
    // draws it again.
    m_prefix->setText(row.value(m_def.prefixColumn).toString());
    loadAccounts();
    for (const coop::types::AccountChoice &a : m_def.accounts)
        chooseAccount(a.column, row.value(a.column).toInt());
}

void CoopTypeDialog::FormShow()
{
    MasterDialog::FormShow();
    TDMInventory *dm = TDMInventory::instance();
    if (dm) {
        try {
            m_fiscalYear = coop::types::fiscalYear(*dm);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
        edtAwalan->setText(dm->AwalanNota);
    }
    // The last two digits of a four-digit year: 2024 gives "24", and a year still at 0 gives "00".
    edtThn->setText(QString::number(m_fiscalYear).rightJustified(4, QLatin1Char('0')).mid(2, 2));
    loadAccounts();
    showNumberPreview();
}

void CoopTypeDialog::btnBatalClick()
{
    MasterDialog::btnBatalClick();
    // Set after the base's cancel, so the year and the preview are right whatever that did to the
    // edits.
    edtThn->setText(QString::number(m_fiscalYear).rightJustified(4, QLatin1Char('0')).mid(2, 2));
    showNumberPreview();
}

void CoopTypeDialog::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    coop::types::Input in;
    in.name = edtKode->text();
    in.prefix = m_prefix->text();
    for (const coop::types::AccountChoice &a : m_def.accounts) {
        // A box without a choice is passed on as 0, so the core's check sees every column of the
        // definition.
        const QVariant id = m_boxes.value(a.column)->currentData();
        in.accounts.insert(a.column, id.isValid() ? id.toInt() : 0);
    }
    in.others = otherValues();
    // The checks in their order, each showing its page and field.
    if (const std::optional<coop::types::Problem> p = coop::types::check(m_def, in)) {
        if (p->page >= 0)
            PageControl1->setCurrentIndex(p->page);
        // The field is found by object name, so the names the core's check returns must match
        // those set on the controls.
        refuseWithInfo(p->message, findChild<QWidget *>(p->field));
        return;
    }
    const SaveResult result = ui::whileWaiting(
        [&] { return coop::types::save(*dm, ui::contextOf(this).session, m_def, in, ownKey()); });
    if (!showSaved(result)) {
        // A refused save leaves the dialog open with its input. For a taken name the opener's list
        // is reloaded too, as it may not show that name yet.
        if (result.refusedAsTaken())
            Q_EMIT refreshRequested();
        return;
    }
    Q_EMIT refreshRequested();
    accept();
}
