/*
 * Edits one operator in memory and writes it to the database only when the save button is pressed.
 * A static table describes the tabs and check boxes, and each box is tied to a right by its column
 * name. m_loaded is the state last loaded or saved, while m_rights follows the boxes; the current
 * operator is put together from m_loaded, the inputs and m_rights, and comparing it with m_loaded
 * tells whether something changed. The widgets and the employee list must exist before the
 * operator is shown, because showing it selects an entry and ticks the boxes.
 */
#include "shell/ui/frmsecurity.h"

#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/widgethelpers.h"

#include "schema/tablenames.h"
#include "shell/ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The column is the key of the right in m_rights and `checks`, and also names the widget:
// "RepairTable" gives "chkRepairTable". The caption is only display text and may repeat, as
// "Keuangan" does on two tabs.
struct Box {
    const char *caption;
    const char *column;
};

struct Group {
    const char *title;   // nullptr: the boxes sit on the page itself
    QList<Box> boxes;
};

// The button names must match those in operators::rightGroups(), because setGroupClick finds the
// columns to change by the name of the pressed button.
struct Tab {
    const char *caption;
    QList<Group> groups;
    const char *allButton;   // nullptr: no All/None pair
    const char *noneButton;
};

// Built on the first call and kept for the whole run, so the reference and the pointers in it stay
// valid.
const QList<Tab> &tabs()
{
    static const QList<Tab> t{
        {"Umum",
         {{"Tools Program", {{"Tools Program", "RepairTable"}}},
          {"Setting", {{"Hak Akses User", "AturHakAkses"}, {"Setting Program", "SettingProgram"}}}},
         nullptr, nullptr},
        {"Master",
         {{nullptr,
           {{"Master Barang", "MasterBarang"}, {"Master Pelanggan", "MasterPelanggan"},
            {"Master Supplier", "MasterSupplier"}, {"Master Sales", "MasterSalesman"}}}},
         "btn2", "btn1"},
        {"Pembelian",
         {{nullptr,
           {{"Catat Pembelian", "BeliCatat"}, {"Daftar Pembelian", "BeliDaftarBeli"},
            {"Daftar Retur Pembelian", "BeliDaftarReturn"}}}},
         "btn8", "btn7"},
        {"Penjualan",
         {{nullptr,
           {{"Catat penjualan", "JualCatat"}, {"Daftar Penjualan", "JualDaftarJual"},
            {"Daftar Return penjualan", "JualDaftarReturn"}}}},
         "btn6", "btn5"},
        {"Keuangan", {{nullptr, {{"Keuangan", "JurnalDetail"}}}}, nullptr, nullptr},
        {"Laporan",
         {{nullptr,
           {{"Persediaan", "LapStokBarang"}, {"Penjualan", "LapPenjualan"}, {"Pembelian", "LapPembelian"},
            {"Keuangan", "LapLaba"}}}},
         "btnGeneralAll", "btnGeneralNone"},
    };
    return t;
}

// The name becomes the object name, by which btnOKClick finds the input that a failed save points
// to.
TSadrimoEdit *makeEdit(QWidget *parent, const char *name)
{
    auto *e = new TSadrimoEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setColor(Qt::white);
    e->setWarnaOnEnter(formwidgets::enterColour());
    return e;
}

} // namespace

QLabel *makeEmployeePhoto(QWidget *parent, const QSize &size)
{
    auto *photo = new QLabel(parent);
    photo->setObjectName(QStringLiteral("img2"));
    photo->setFixedSize(size);
    // Stretches the picture to the whole fixed area without keeping its proportions.
    photo->setScaledContents(true);
    photo->setFrameShape(QFrame::Box);
    return photo;
}

void showEmployeePhoto(QLabel *label, int employeeId)
{
    const QImage photo = operators::employeePhoto(TDMInventory::instance()->db(), employeeId);
    // Clearing matters when the employee changes: otherwise the photo of the one shown before
    // would stay.
    if (photo.isNull())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(photo));
}

TfrmSecurity::TfrmSecurity(QWidget *parent, int operatorId) : TEditDialog(parent)
{
    setObjectName(QStringLiteral("frmSecurity"));
    setWindowTitle(QStringLiteral("Hak Akses User"));
    auto *main = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    auto *form = new QFormLayout;
    edtNama = makeEdit(this, "edtNama");
    ui::limitToColumn(edtNama, schema::tableNames().Tbl_G1_op, QStringLiteral("Nama"));
    edtUsername = makeEdit(this, "edtUsername");
    ui::limitToColumn(edtUsername, schema::tableNames().Tbl_G1_op, QStringLiteral("Username"));
    edtPassword = makeEdit(this, "edtPassword");
    // Never longer than the login box takes: such a password could not be typed there.
    edtPassword->setMaxLength(MaxPasswordLength);
    edtPassword->setEchoMode(QLineEdit::Password);
    dblkcbbSalesman = new QComboBox(this);
    dblkcbbSalesman->setObjectName(QStringLiteral("dblkcbbSalesman"));
    form->addRow(QStringLiteral("Nama Operator"), edtNama);
    form->addRow(QStringLiteral("Username"), edtUsername);
    form->addRow(QStringLiteral("Password"), edtPassword);
    form->addRow(QStringLiteral("Pilih Karyawan"), dblkcbbSalesman);
    head->addLayout(form, 1);
    img2 = makeEmployeePhoto(this, QSize(96, 112));
    head->addWidget(img2);
    main->addLayout(head);

    pgcSecurity = ui::tabWidget(this, "pgcSecurity");
    main->addWidget(pgcSecurity, 1);
    buildRights();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = entryButton(this, QStringLiteral("btnOk"), QStringLiteral("Simpan"));
    btnBatal = entryButton(this, QStringLiteral("btnBatal"), QStringLiteral("Tutup"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnBatal);
    main->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSecurity::btnOKClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmSecurity::btnBatalClick);

    // Letters become capitals as they are typed, as in the login box.
    connect(edtUsername, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText does not emit textEdited, so this does not call itself. It does move the cursor
        // to the end, hence the saved position: typing "x" inside "ADMIN" leaves the cursor just
        // after the new "X".
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edtUsername->cursorPosition();
        edtUsername->setText(upper);
        edtUsername->setCursorPosition(cursor);
    });
    // `activated` comes only from a choice by the user. Selecting the stored employee in
    // showOperator therefore does not replace the operator's name with the employee's.
    connect(dblkcbbSalesman, &QComboBox::activated, this, &TfrmSecurity::dblkcbbSalesmanClick);

    const QSqlDatabase db = TDMInventory::instance()->db();
    for (const operators::Employee &e : operators::employees(db)) {
        // The entry's data is the employee id, which findData searches for. The name alone goes
        // into a second role, since the visible text also has the code: name "Ani" and code "K1"
        // show as "Ani - K1", but only "Ani" is copied to the name input.
        dblkcbbSalesman->addItem(e.nama + QStringLiteral(" - ") + e.kode, e.id);
        dblkcbbSalesman->setItemData(dblkcbbSalesman->count() - 1, e.nama, Qt::UserRole + 1);
    }

    std::optional<operators::Operator> stored;
    // Id 0, or an id for which nothing is loaded, starts from a blank operator.
    if (operatorId != 0)
        stored = operators::load(db, operatorId);
    m_loaded = stored ? *stored : operators::blank();
    showOperator();
}

// Turns the table into pages and fills `checks`. For example, "Umum" becomes page "tsUmum" with
// two group boxes and no button pair, while "Master" puts four boxes straight on the page, with
// "btn2" as All and "btn1" as None.
void TfrmSecurity::buildRights()
{
    for (const Tab &tab : tabs()) {
        auto *page = new QWidget(pgcSecurity);
        page->setObjectName(QStringLiteral("ts") + QString::fromLatin1(tab.caption));
        auto *layout = new QVBoxLayout(page);
        for (const Group &group : tab.groups) {
            QWidget *holder = page;
            QVBoxLayout *boxes = layout;
            if (group.title) {
                auto *g = new QGroupBox(QString::fromLatin1(group.title), page);
                boxes = new QVBoxLayout(g);
                holder = g;
                layout->addWidget(g);
            }
            for (const Box &b : group.boxes) {
                const QString column = QString::fromLatin1(b.column);
                auto *c = new QCheckBox(QString::fromLatin1(b.caption), holder);
                c->setObjectName(QStringLiteral("chk") + column);
                boxes->addWidget(c);
                checks.insert(column, c);
                // Keeps m_rights in step whether the user or the code changes the box. The column
                // is captured by value because the loop variable is gone when the signal arrives.
                connect(c, &QCheckBox::toggled, this, [this, column](bool on) { m_rights.insert(column, on); });
            }
        }
        layout->addStretch();
        if (tab.allButton) {
            auto *row = new QHBoxLayout;
            row->addStretch();
            for (const char *name : {tab.allButton, tab.noneButton}) {
                const QString n = QString::fromLatin1(name);
                // Compares pointers, not text; this works because `name` is a copy of one of the
                // two pointers in the table.
                auto *b = entryButton(page, n, name == tab.allButton ? QStringLiteral("&All") : QStringLiteral("&None"));
                row->addWidget(b);
                connect(b, &QPushButton::clicked, this, [this, n] { setGroupClick(n); });
            }
            layout->addLayout(row);
        }
        pgcSecurity->addTab(page, QString::fromLatin1(tab.caption));
    }
}

void TfrmSecurity::showOperator()
{
    edtNama->setText(m_loaded.nama);
    edtUsername->setText(m_loaded.username);
    edtPassword->clear();
    // An employee who is not in the list gives index -1, which leaves the box without a selection.
    dblkcbbSalesman->setCurrentIndex(dblkcbbSalesman->findData(m_loaded.employeeId));
    // The rights are copied before the boxes are set, because the loop reads them and each toggled
    // box writes its value back. A right without a box stays in the map and so is part of what is
    // saved.
    m_rights = m_loaded.rights;
    for (auto it = checks.cbegin(); it != checks.cend(); ++it)
        it.value()->setChecked(m_rights.value(it.key()));
    showEmployeePhoto(img2, m_loaded.employeeId);
}

operators::Operator TfrmSecurity::currentOperator() const
{
    // Starting from m_loaded keeps the id and whatever has no input here.
    operators::Operator op = m_loaded;
    op.nama = edtNama->text();
    op.username = edtUsername->text();
    // With nothing selected the loaded employee id is kept, so an employee missing from the list
    // neither gets lost on saving nor counts as a change.
    op.employeeId = dblkcbbSalesman->currentIndex() < 0 ? m_loaded.employeeId : dblkcbbSalesman->currentData().toInt();
    op.rights = m_rights;
    return op;
}

// The password needs its own test, since currentOperator does not include it. The input is emptied
// on loading and after saving, so text in it means something was typed.
bool TfrmSecurity::isModified() const { return !edtPassword->text().isEmpty() || !(currentOperator() == m_loaded); }

void TfrmSecurity::showEvent(QShowEvent *event)
{
    TEditDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Skipping them keeps the user's tab and focus.
    if (!event->spontaneous())
        FormShow();
}

void TfrmSecurity::FormShow()
{
    pgcSecurity->setCurrentIndex(0);
    ui::fillBackground(this, Settings().color(keys::PrintPanel1, QColor()));
    edtNama->setFocus();
}

// Choosing an employee overwrites whatever name was typed before.
void TfrmSecurity::dblkcbbSalesmanClick()
{
    showEmployeePhoto(img2, dblkcbbSalesman->currentData().toInt());
    edtNama->setText(dblkcbbSalesman->currentData(Qt::UserRole + 1).toString());
}

void TfrmSecurity::setGroupClick(const QString &buttonName)
{
    for (const operators::RightGroup &g : operators::rightGroups()) {
        // For "btn2" the group with that All button gets true; for "btn1" the same group matches
        // by its None button and gets false. Groups matching neither are skipped.
        const bool all = g.allButton == buttonName;
        if (!all && g.noneButton != buttonName)
            continue;
        // The map is set directly because the boxes alone would not do: a column may have no box,
        // and a box already in the wanted state emits no signal.
        operators::setGroup(m_rights, g, all);
        for (const QString &c : g.columns)
            if (QCheckBox *box = checks.value(c))
                box->setChecked(all);
    }
}

bool TfrmSecurity::btnOKClick()
{
    // Works on a copy, so a failed save leaves m_loaded and the inputs as they were and the user
    // can correct and retry.
    operators::Operator op = currentOperator();
    const SaveResult result = operators::save(*TDMInventory::instance(), ui::contextOf(this).session, op,
                                              edtPassword->text());
    if (!result.ok()) {
        seams::error(result.message);
        // The field is looked up by object name, so the names given in the constructor must agree
        // with those the save reports.
        if (QWidget *field = result.field.isEmpty() ? nullptr : findChild<QWidget *>(result.field))
            field->setFocus();
        return false;
    }
    // Takes over the id from the save, so operatorId() is right for a new operator as well. The
    // user name is kept in its stored form, and the result becomes the new base for isModified
    // before the dialog is accepted.
    op.id = result.id.toInt();
    op.username = operators::storedUsername(op.username);
    m_loaded = op;
    edtPassword->clear();
    acceptSaved();
    return true;
}

void TfrmSecurity::btnBatalClick() { closeDroppingChanges(); }
