/*
 * Gives interest on one voluntary savings type in a fixed order of steps: preview, backup, save.
 * btnTampilkanClick calculates m_preview and opens the backup panel if the run is not refused,
 * btnSimpanBackupClick enables the save button once the archive is written, and btnSimpanClick
 * stores the run. The enabled state of btnSimpan carries the permission from step to step.
 * m_preview feeds only the grids and the memo; the run itself receives the type, method, date and
 * memo. m_today is set when the window is shown and shared by these steps.
 */
#include "cooperative/ui/frmtambahberibunga.h"

#include "cooperative/core/savings.h"
#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frmbackup.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace coop::interest;

namespace {

// The calculated figures are doubles and are turned into Money only here for display, while the
// lowest and final balances are Money already and skip this step.
QString amount(double v) { return Money::fromDouble(v).toDisplay(2); }

// The new item has no owner until it is given to a table with setItem, which also deletes the item
// it replaces. The tables can therefore be refilled repeatedly.
QTableWidgetItem *rightItem(const QString &text)
{
    auto *i = new QTableWidgetItem(text);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the window inside the base class's pnl3 and leaves saving disabled and the backup panel
// hidden, so the user has to start with "Tampilkan".
TfrmTambahBeriBunga::TfrmTambahBeriBunga(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahBeriBunga"));
    setWindowTitle(QStringLiteral("Pemberian Jasa Simpanan"));
    auto *outer = new QVBoxLayout(pnl3);
    auto *top = new QGridLayout;
    dblkcbbSimpanan = new QComboBox(pnl3);
    dblkcbbSimpanan->setObjectName(QStringLiteral("dblkcbbSimpanan"));
    edtTanggal = readOnly(pnl3, "edtTanggal");
    edtBulan = readOnly(pnl3, "edtBulan");
    edtThn = readOnly(pnl3, "edtThn");
    top->addWidget(new QLabel(QStringLiteral("Nama Simpanan"), pnl3), 0, 0);
    top->addWidget(dblkcbbSimpanan, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Tanggal"), pnl3), 0, 2);
    top->addWidget(edtTanggal, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Bulan"), pnl3), 1, 2);
    top->addWidget(edtBulan, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Thn"), pnl3), 1, 4);
    top->addWidget(edtThn, 1, 5);

    auto *group = new QGroupBox(QStringLiteral("Jenis Pemberian Jasa Simpanan"), pnl3);
    group->setObjectName(QStringLiteral("rgJenis"));
    auto *gl = new QHBoxLayout(group);
    m_methods = new QButtonGroup(this);
    const auto radio = [&](const char *name, Method m) {
        auto *r = new QRadioButton(methodName(m), group);
        r->setObjectName(QString::fromLatin1(name));
        gl->addWidget(r);
        // The enum value serves as the button id, which lets method() turn the checked id straight
        // back into a Method.
        m_methods->addButton(r, int(m));
        return r;
    };
    rbHarian = radio("rbHarian", Method::Daily);
    rbRata = radio("rbRata", Method::AverageDaily);
    rbTerendah = radio("rbTerendah", Method::Lowest);
    // One button must be checked from the start: with none checked the group returns -1, which
    // method() would cast to a Method.
    rbHarian->setChecked(true);
    top->addWidget(group, 1, 0, 1, 2);
    btnTampilkan = new QPushButton(QStringLiteral("Tampilkan"), pnl3);
    btnTampilkan->setObjectName(QStringLiteral("btnTampilkan"));
    top->addWidget(btnTampilkan, 1, 6);
    outer->addLayout(top);

    // The eight columns must keep the order in which btnTampilkanClick sets the items.
    grd1 = new QTableWidget(0, 8, pnl3);
    grd1->setObjectName(QStringLiteral("grd1"));
    grd1->setHorizontalHeaderLabels({QStringLiteral("No Simp"), QStringLiteral("Nama"), QStringLiteral("Saldo Terendah"),
                                     QStringLiteral("Rata-Rata Saldo"), QStringLiteral("Saldo Akhir"), QStringLiteral("Jasa Harian"),
                                     QStringLiteral("Jasa Rata-Rata"), QStringLiteral("Jasa Saldo Terendah")});
    grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui::keepTitlesWhole(grd1);
    ui::keepAmountsWhole(grd1, {2, 3, 4, 5, 6, 7});
    outer->addWidget(grd1, 1);

    auto *bottom = new QHBoxLayout;
    grdTotal = new QTableWidget(3, 3, pnl3);
    grdTotal->setObjectName(QStringLiteral("grdTotal"));
    grdTotal->setHorizontalHeaderLabels({QStringLiteral("Anggota"), QStringLiteral("Non Anggota"), QStringLiteral("Total")});
    // The row titles follow the same order as the method list in showTotals.
    grdTotal->setVerticalHeaderLabels({QStringLiteral("Saldo Harian"), QStringLiteral("Rata-Rata Harian"), QStringLiteral("Saldo Terendah")});
    grdTotal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTotal->setMaximumHeight(130);
    ui::keepAmountsWhole(grdTotal, {0, 1, 2});
    // Its three sums side by side, the note taking the rest of the row.
    grdTotal->setMinimumWidth(grdTotal->verticalHeader()->sizeHint().width() + grdTotal->horizontalHeader()->length()
                              + 2 * grdTotal->frameWidth());
    bottom->addWidget(grdTotal);
    auto *memoBox = new QVBoxLayout;
    memoBox->addWidget(new QLabel(QStringLiteral("Keterangan"), pnl3));
    mmoKeterangan = new QPlainTextEdit(pnl3);
    mmoKeterangan->setObjectName(QStringLiteral("mmoKeterangan"));
    mmoKeterangan->setMaximumHeight(110);
    memoBox->addWidget(mmoKeterangan);
    bottom->addLayout(memoBox, 1);
    outer->addLayout(bottom);

    pnlBackup = new QFrame(pnl3);
    pnlBackup->setObjectName(QStringLiteral("pnlBackup"));
    pnlBackup->setFrameShape(QFrame::StyledPanel);
    auto *bl = new QGridLayout(pnlBackup);
    bl->addWidget(new QLabel(QStringLiteral("Sebelum proses dilanjutkan, data sebaiknya dibackup terlebih dahulu.\n"
                                            "1. Pilih/buat folder jika ingin folder baru.\n2. Klik tombol Simpan Backup."),
                             pnlBackup),
                  0, 0, 1, 4);
    bl->addWidget(new QLabel(QStringLiteral("Nama Folder"), pnlBackup), 1, 0);
    edtNamaFolder = new QLineEdit(pnlBackup);
    edtNamaFolder->setObjectName(QStringLiteral("edtNamaFolder"));
    bl->addWidget(edtNamaFolder, 1, 1);
    btnFolder = new QPushButton(QStringLiteral("..."), pnlBackup);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    btnFolder->setToolTip(QStringLiteral("Pilih directory untuk menyimpan file backup"));
    bl->addWidget(btnFolder, 1, 2);
    btnSimpanBackup = new QPushButton(QStringLiteral("Simpan Backup"), pnlBackup);
    btnSimpanBackup->setObjectName(QStringLiteral("btnSimpanBackup"));
    bl->addWidget(btnSimpanBackup, 2, 1);
    btnTutupBackup = new QPushButton(QStringLiteral("X"), pnlBackup);
    btnTutupBackup->setObjectName(QStringLiteral("btnTutupBackup"));
    bl->addWidget(btnTutupBackup, 2, 2);
    pnlBackup->hide();
    outer->addWidget(pnlBackup);
    // Stays off until a backup succeeds in btnSimpanBackupClick.
    btnSimpan->setEnabled(false);
    resize(980, 600);

    connect(btnTampilkan, &QPushButton::clicked, this, &TfrmTambahBeriBunga::btnTampilkanClick);
    connect(btnSimpanBackup, &QPushButton::clicked, this, &TfrmTambahBeriBunga::btnSimpanBackupClick);
    connect(btnFolder, &QPushButton::clicked, this, &TfrmTambahBeriBunga::btnFolderClick);
    // Closing the panel only hides it and enables nothing. "Tampilkan" is what brings it back.
    connect(btnTutupBackup, &QPushButton::clicked, pnlBackup, &QWidget::hide);
    // m_preview holds the totals for the three methods, so a click on another one only rewrites
    // the totals and the memo, with no new calculation.
    connect(m_methods, &QButtonGroup::idClicked, this, [this] { showTotals(); });
}

Method TfrmTambahBeriBunga::method() const { return Method(m_methods->checkedId()); }

void TfrmTambahBeriBunga::showEvent(QShowEvent *event)
{
    TfrmTambahMaster::showEvent(event);
    // Spontaneous show events come from the window system, for example after the window was
    // minimized. Skipping them keeps the date and the chosen type while the user is at work.
    if (event->spontaneous())
        return;
    // Read once per show, so the preview, the backup name and the run use the same date even if
    // midnight passes while the window is open.
    m_today = seams::clock().today();
    edtTanggal->setText(m_today.toString(QStringLiteral("dd/MM/yyyy")));
    edtBulan->setText(QString::number(m_today.month()));
    edtThn->setText(QString::number(m_today.year()));
    loadTypes();
}

// Refills the savings types with their ids as item data. The box is cleared first because this
// runs again on cancel and on later shows. If the query throws, the error is shown and the box
// stays empty.
void TfrmTambahBeriBunga::loadTypes()
{
    dblkcbbSimpanan->clear();
    try {
        for (const VoluntaryType &t : voluntaryTypes(*ui::contextOf(this).dm))
            dblkcbbSimpanan->addItem(t.name, t.id);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    if (dblkcbbSimpanan->count() > 0)
        dblkcbbSimpanan->setCurrentIndex(0);
}

// Checks whether the run is allowed and calculates the preview for the chosen type. A refused run
// still shows its figures, but the backup panel stays hidden, so it cannot go on to saving. A
// database error ends the step before the form is changed.
void TfrmTambahBeriBunga::btnTampilkanClick()
{
    const int type = dblkcbbSimpanan->currentData().toInt();
    QString refused;
    try {
        const core::DbContext db(*ui::contextOf(this).dm);
        // An empty text means the run may go ahead; otherwise it holds the reason, which is added
        // to the message below.
        refused = refusal(db, type, m_today);
        m_preview = coop::interest::preview(db, type, m_today);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    edtNamaFolder->setText(backupFileName(m_today));
    pnlBackup->setVisible(refused.isEmpty());
    // A new preview cancels the permission of an earlier backup, so a fresh backup is needed
    // before saving.
    btnSimpan->setEnabled(false);
    QStringList lines{QStringLiteral("1. Cek semua transaksi simpanan"),
                      QStringLiteral("2. Proses ini akan menjadi saldo awal periode berikutnya"), QString()};
    if (!refused.isEmpty())
        lines << refused;
    seams::messages().show(lines.join(QLatin1Char('\n')), QStringLiteral("Informasi !!"), MsgIcon::Information);

    // Also removes surplus rows when the previous preview had more accounts.
    grd1->setRowCount(int(m_preview.rows.size()));
    for (int i = 0; i < m_preview.rows.size(); ++i) {
        const AccountRow &r = m_preview.rows.at(i);
        grd1->setItem(i, 0, new QTableWidgetItem(r.number));
        grd1->setItem(i, 1, new QTableWidgetItem(r.name));
        grd1->setItem(i, 2, rightItem(r.lowest.toDisplay(2)));
        grd1->setItem(i, 3, rightItem(amount(r.f.averageBalance)));
        grd1->setItem(i, 4, rightItem(r.balance.toDisplay(2)));
        grd1->setItem(i, 5, rightItem(amount(r.f.dailyInterest)));
        grd1->setItem(i, 6, rightItem(amount(r.f.averageInterest)));
        grd1->setItem(i, 7, rightItem(amount(r.f.lowestInterest)));
    }
    showTotals();
}

// Fills one row per method from m_preview and rewrites the note for the method now checked. That
// note is what btnSimpanClick stores as the memo, so edits made to it last only until this runs
// again.
void TfrmTambahBeriBunga::showTotals()
{
    const QList<Method> order{Method::Daily, Method::AverageDaily, Method::Lowest};
    for (int row = 0; row < order.size(); ++row) {
        const Totals t = m_preview.totals(order.at(row));
        grdTotal->setItem(row, 0, rightItem(amount(t.member)));
        grdTotal->setItem(row, 1, rightItem(amount(t.nonMember)));
        grdTotal->setItem(row, 2, rightItem(amount(t.total())));
    }
    mmoKeterangan->setPlainText(memoText(dblkcbbSimpanan->currentText(), method(), m_preview.totals(method())));
}

// An empty answer means the dialog was cancelled, and the name in the box stays. The ending is
// added only where it is missing: "jan" becomes "jan.zip", while "jan.ZIP" is left as it is.
void TfrmTambahBeriBunga::btnFolderClick()
{
    const QString file = seams::fileDialogs().saveFileName(QStringLiteral("Backup data"), edtNamaFolder->text(), QStringLiteral("*.zip"));
    if (!file.isEmpty())
        edtNamaFolder->setText(file.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".zip"));
}

// Writes the backup and uses the error text as its result, where empty means success. A name of
// only spaces counts as empty and is reported without trying to write. The panel closes in both
// cases, so after a failure the user goes back to "Tampilkan".
void TfrmTambahBeriBunga::btnSimpanBackupClick()
{
    const QString path = edtNamaFolder->text().trimmed();
    QString error = path.isEmpty() ? QStringLiteral("Nama file backup belum diisi") : QString();
    if (error.isEmpty())
        error = TfrmBackUp::writeArchive(ui::contextOf(this).dm->db(), path);
    pnlBackup->hide();
    // Only a backup that was written and checked lets the run be stored.
    if (!error.isEmpty()) {
        btnSimpan->setEnabled(false);
        seams::error(QStringLiteral("Backup gagal, proses pemberian jasa tidak dapat dilanjutkan\r\n") + error);
        return;
    }
    btnSimpan->setEnabled(true);
}

void TfrmTambahBeriBunga::btnSimpanClick()
{
    // The button state stands for a finished check and backup, so it is also tested when this slot
    // is called directly.
    if (!btnSimpan->isEnabled())
        return;
    Run r;
    r.type = dblkcbbSimpanan->currentData().toInt();
    r.method = method();
    r.today = m_today;
    // The time is read at the moment of saving, while the date is the one the preview was made
    // for.
    r.jam = seams::clock().time();
    const AppContext ctx = ui::contextOf(this);
    r.operatorId = ctx.session.operatorId;
    r.memo = mmoKeterangan->toPlainText();
    RunResult result;
    {
        // The block ends the wait cursor and the progress display before the result is shown. The
        // progress object is owned here, and run only borrows the pointer.
        const ui::WaitCursor wait;
        const std::unique_ptr<core::Progress> progress = seams::startProgress(windowTitle());
        result = run(*ctx.dm, r, progress.get());
    }
    // A further run needs a further check and backup; a run the user stopped stored nothing.
    btnSimpan->setEnabled(result.save.cancelled());
    if (!showSaved(result.save))
        return;
    MessageText = coop::posting::SavedText;
    ShowInfo();
}

// Takes back the permission to save and closes the backup panel, so the steps start again from the
// preview. The types are read again, but m_today keeps the date of the last show.
void TfrmTambahBeriBunga::btnBatalClick()
{
    TfrmTambahMaster::btnBatalClick();
    btnSimpan->setEnabled(false);
    pnlBackup->hide();
    loadTypes();
}
