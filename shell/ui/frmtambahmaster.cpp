/*
 * Gives the add and edit dialogs their common frame, colours, key handling and save flow. The
 * constructor leaves pnl3 empty for the descendant's inputs; Mode is read later, when the dialog
 * is shown, because the opener sets it after construction. A descendant saves in btnSimpanClick()
 * and passes the result to showSaved(), which counts it, emits saved() and closes an "Edit"
 * dialog. ExecSaveQuery() and ExecOrOpenQuery() instead run the statement held in CurrentSql and
 * CurrentValues, and neither counts, signals nor closes.
 */
#include "shell/ui/frmtambahmaster.h"

#include "shell/ui/firstfield.h"

#include "shell/ui/admindialog.h"
#include "shell/core/colortext.h"
#include "shell/ui/gradientpanel.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"
#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/widgethelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// A design colour as the original form stores it (decimal 00BBGGRR).
QColor design(quint32 value) { return colorOr(QString::number(value), QColor()); }

const QString FailureHead = QStringLiteral("Data gagal diSimpan !");

// One statement with its values on the program's data module, as one save behind the door of
// the dialog `door`; the rows of a select go into `rows`.
SaveResult runStatement(const QString &door, const QString &sql, const QVariantList &values, QList<QSqlRecord> *rows)
{
    // Without a data module the caller gets an ordinary failure result, which is shown like any
    // other failed save.
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return SaveResult::failure(QStringLiteral("Database tidak terbuka"));
    return runSave(*dm, door, [&] {
        QSqlQuery q = liststatement::run(dm->db(), sql, values);
        // With rows null the loop ends before q.next() is called, so a statement without a result
        // set is never stepped through. The records are copied out because the query ends with
        // this lambda.
        while (rows && q.next())
            *rows << q.record();
        return SaveResult::saved();
    });
}

} // namespace

TfrmTambahMaster::TfrmTambahMaster(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahMaster"));
    // The flags are listed one by one to offer minimise and close but no maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    auto *top = new QVBoxLayout(pnl1);
    top->setContentsMargins(0, 0, 0, 0);
    GradientPanel1 = new TGradientPanel(pnl1);
    GradientPanel1->setObjectName(QStringLiteral("GradientPanel1"));
    GradientPanel1->setColorCount(64);
    GradientPanel1->setDirection(TGradientPanel::TopToBottom);
    GradientPanel1->setMinimumHeight(24);
    top->addWidget(GradientPanel1);
    main->addWidget(pnl1);

    pnl3 = new QFrame(this);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    main->addWidget(pnl3, 1);

    pnl2 = new QFrame(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    auto *bottom = new QHBoxLayout(pnl2);
    bottom->addStretch();
    // Enter moves between the inputs; it must never press a button by itself.
    btnSimpan = entryButton(pnl2, QStringLiteral("btnSimpan"), QStringLiteral("&Simpan"));
    btnBatal = entryButton(pnl2, QStringLiteral("btnBatal"), QStringLiteral("&Batal"));
    bottom->addWidget(btnSimpan);
    bottom->addWidget(btnBatal);
    main->addWidget(pnl2);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmTambahMaster::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmTambahMaster::btnBatalClick);

    // FormCreate: the colours of the settings file.
    const Settings s;
    // The fallback numbers follow the layout noted at design(): 12189695 is hex B9FFFF, so blue
    // 185, green 255 and red 255, a light yellow.
    ColorFrom = s.color(keys::GridColorFrom, design(12189695));
    ColorTo = s.color(keys::GridColorTo, design(60138));
    ColorPanel3 = s.color(keys::Panel3Master, design(16250871));
    ColorPanel2 = s.color(keys::Panel2Master, design(816617));
    // Unlike the other colours this one has no design value; without a setting the fallback is an
    // invalid QColor.
    ColorSelect = s.color(keys::PilihGrd, QColor());
    Cabang = s.integer(keys::Cabang);
    GradientPanel1->setColorFrom(ColorFrom);
    GradientPanel1->setColorTo(ColorTo);
    ui::fillBackground(pnl3, ColorPanel3);
    ui::fillBackground(pnl2, ColorPanel2);
}

// FormShow() is virtual and runs before the focus is set, so a descendant can fill or prepare its
// inputs first. Restoring a minimised window is a spontaneous event and repeats neither step.
void TfrmTambahMaster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        ui::focusFirstField(this);
    }
}

void TfrmTambahMaster::FormShow()
{
    if (!isEditMode())
        return;
    HighlightLookups();
    btnBatal->setText(QStringLiteral("&Tutup"));
}

void TfrmTambahMaster::keyPressEvent(QKeyEvent *event)
{
    // A key that was handled stops here. Passed on, Esc and Enter would also get QDialog's own
    // treatment, which rejects the dialog or presses its default button.
    if (!handleEntryDialogKey(*this, event))
        QDialog::keyPressEvent(event);
}

// --- Saving --------------------------------------------------------------------------------

// A dialog without a save of its own has nothing to store.
void TfrmTambahMaster::btnSimpanClick() {}

bool TfrmTambahMaster::showSaved(const SaveResult &result)
{
    if (!ui::showSave(this, result, FailureHead)) {
        // Deleted meanwhile elsewhere: nothing is left to edit, and the lists read again.
        if (result.refusedAsGone() && isEditMode())
            reject();
        return false;
    }
    // The count is raised before the signal, so a slot that calls savedCount() already sees this
    // save. An "Edit" dialog is accepted last, after the listeners have run.
    ++m_saved;
    Q_EMIT saved();
    if (isEditMode())
        accept();
    return true;
}

// metaObject() is virtual, so this names the descendant's class as long as that class has
// Q_OBJECT; otherwise the nearest base that has it is named.
QString TfrmTambahMaster::door() const
{
    return Door.isEmpty() ? QString::fromLatin1(metaObject()->className()) : Door;
}

bool TfrmTambahMaster::ExecSaveQuery()
{
    return ui::showSave(this, runStatement(door(), CurrentSql, CurrentValues, nullptr), FailureHead);
}

// QueryKind is compared with its case: "Open" selects, while "open" runs nothing and still returns
// true. Only "Open" touches m_rows.
bool TfrmTambahMaster::ExecOrOpenQuery()
{
    if (QueryKind == QLatin1String("execsql"))
        return ExecSaveQuery();
    if (QueryKind == QLatin1String("Open")) {
        QList<QSqlRecord> rows;
        const bool ok = ui::showSave(this, runStatement(door(), CurrentSql, CurrentValues, &rows), FailureHead);
        // A failed select empties the rows, so qry1Rows() does not return those of an earlier one.
        m_rows = ok ? rows : QList<QSqlRecord>();
        return ok;
    }
    return true;
}

// --- Inputs and notices --------------------------------------------------------------------

void TfrmTambahMaster::ClearInputs()
{
    // The search goes through all nested children and finds money edits too, as they derive from
    // TSadrimoEdit; the cast picks them out to get a zero amount instead of empty text.
    for (TSadrimoEdit *e : findChildren<TSadrimoEdit *>()) {
        if (auto *money = qobject_cast<TSadrimoCurrencyEdit *>(e))
            money->setValue(Money());
        else
            e->clear();
    }
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->setCurrentIndex(-1);
        // Typed text can remain when the index was already -1, since setting it again changes
        // nothing; hence the separate clearing.
        if (c->isEditable())
            c->clearEditText();
    }
}

// Which palette role fills a combo box depends on the style and on whether it is editable, so both
// get the colour.
void TfrmTambahMaster::HighlightLookups()
{
    for (QComboBox *c : findChildren<QComboBox *>()) {
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, lookupColor());
        pal.setColor(QPalette::Button, lookupColor());
        c->setPalette(pal);
    }
}

void TfrmTambahMaster::ShowInfo()
{
    seams::messages().show(MessageText, QStringLiteral("Pesan"), MsgIcon::Information, ColorPanel3);
}

void TfrmTambahMaster::refuseWithInfo(const QString &message, QWidget *field)
{
    MessageText = message;
    ShowInfo();
    ui::focusField(field);
}

// Cancel closes an "Edit" dialog as rejected, but in any other mode it only empties the inputs and
// leaves the dialog open for a new entry.
void TfrmTambahMaster::btnBatalClick()
{
    if (isEditMode()) {
        reject();
        return;
    }
    ClearInputs();
}
