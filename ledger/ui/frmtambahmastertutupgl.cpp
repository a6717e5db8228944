/*
 * Leads the user through three steps in order: check, backup, close. The enabled state of the
 * buttons carries the progress: the check enables btnBackup, and a written archive enables
 * btnSimpan and disables btnBackup again. The archive's path has no field of its own; it is read
 * from edtNamaFile through archivePath() whenever it is needed. FormShow must run before
 * btnCekClick, because it sets m_lastDay, from which both build the proposed archive name.
 */
#include "ledger/ui/frmtambahmastertutupgl.h"

#include "ledger/core/journalwriter.h"
#include "ledger/core/yearend.h"
#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/apppaths.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frmbackup.h"
#include "shell/ui/saveshow.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmTambahMasterTutupGL::TfrmTambahMasterTutupGL(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterTutupGL"));
    setWindowTitle(QStringLiteral("Tutup Tahun"));
    Mode = QStringLiteral("Tambah");
    auto *box = new QVBoxLayout(pnl3);
    box->addWidget(new QLabel(QStringLiteral("1. Pastikan tidak ada komputer lain yang sedang bertransaksi."), pnl3));
    box->addWidget(new QLabel(QStringLiteral("2. Pastikan semua transaksi sudah dikoreksi/cek atau disesuaikan"), pnl3));

    grpCek = new QGroupBox(QStringLiteral("Cek Transaksi"), pnl3);
    grpCek->setObjectName(QStringLiteral("grpCek"));
    auto *cek = new QGridLayout(grpCek);
    mmoCek = new QPlainTextEdit(grpCek);
    mmoCek->setObjectName(QStringLiteral("mmoCek"));
    mmoCek->setReadOnly(true);
    mmoCek->setLineWrapMode(QPlainTextEdit::NoWrap);
    pnlTutup = new QLabel(QStringLiteral("Tutup Tahun"), grpCek);
    pnlTutup->setObjectName(QStringLiteral("pnlTutup"));
    pnlTutup->setAlignment(Qt::AlignCenter);
    // The label shares a grid cell with the memo, so it must paint its own background or the memo
    // would show through around the text.
    pnlTutup->setAutoFillBackground(true);
    QFont big = pnlTutup->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    pnlTutup->setFont(big);
    // The panel lies over the memo until the check is run.
    cek->addWidget(mmoCek, 0, 0);
    cek->addWidget(pnlTutup, 0, 0);
    btnCek = new QPushButton(QStringLiteral("Cek Transaksi"), grpCek);
    btnCek->setObjectName(QStringLiteral("btnCek"));
    // In a dialog a push button is auto-default, and Enter in the file-name edit could press it.
    btnCek->setAutoDefault(false);
    cek->addWidget(btnCek, 1, 0, Qt::AlignRight);
    box->addWidget(grpCek, 1);

    grpBackup = new QGroupBox(QStringLiteral("Pilih Folder Backup "), pnl3);
    grpBackup->setObjectName(QStringLiteral("grpBackup"));
    auto *backupRow = new QHBoxLayout(grpBackup);
    edtNamaFile = new QLineEdit(grpBackup);
    edtNamaFile->setObjectName(QStringLiteral("edtNamaFile"));
    btnPilih = new QToolButton(grpBackup);
    btnPilih->setObjectName(QStringLiteral("btnPilih"));
    btnPilih->setText(QStringLiteral("..."));
    btnPilih->setToolTip(QStringLiteral("Pilih directory untuk menyimpan file backup"));
    btnBackup = new QPushButton(QStringLiteral("Simpan Backup"), grpBackup);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    btnBackup->setAutoDefault(false);
    btnBackup->setEnabled(false);
    backupRow->addWidget(new QLabel(QStringLiteral("Nama Folder"), grpBackup));
    backupRow->addWidget(edtNamaFile, 1);
    backupRow->addWidget(btnPilih);
    backupRow->addWidget(btnBackup);
    box->addWidget(grpBackup);

    btnSimpan->setText(QStringLiteral("Tutup Tahun"));
    // Stays disabled until btnBackupClick succeeds; btnSimpanClick tests this same state before it
    // closes the year.
    btnSimpan->setEnabled(false);
    connect(btnCek, &QPushButton::clicked, this, &TfrmTambahMasterTutupGL::btnCekClick);
    connect(btnPilih, &QToolButton::clicked, this, &TfrmTambahMasterTutupGL::btnPilihClick);
    connect(btnBackup, &QPushButton::clicked, this, &TfrmTambahMasterTutupGL::btnBackupClick);
    resize(900, 520);
}

void TfrmTambahMasterTutupGL::FormShow()
{
    TfrmTambahMaster::FormShow();
    // The day comes from today's date, not from the fiscal year: on 10 February 2024 it is 29
    // February 2024. It is kept so that the check proposes a name for the same day, even if the
    // form stays open past midnight.
    m_lastDay = ledger::lastDayOfMonth(seams::clock().today());
    const Settings s;
    QString folder = QDir::fromNativeSeparators(s.text(keys::DbBackup2).trimmed());
    // A folder that is not set, no longer exists or is really a file gives way to the
    // application's folder, so the proposal names a directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = apppaths::appFolder();
    edtNamaFile->setText(QDir::toNativeSeparators(ledger::closeBackupName(folder, m_lastDay)));
}

// Reads the edit at each call, so a name typed by hand counts as much as one picked with btnPilih.
QString TfrmTambahMasterTutupGL::archivePath() const { return TfrmBackUp::archivePathOf(edtNamaFile->text()); }

void TfrmTambahMasterTutupGL::btnCekClick()
{
    const core::DbContext db = ledgerui::dbOf(this);
    const int year = ledger::fiscalYear(db);
    // The count is only reported in the memo. Unposted journals do not stop the user here: the
    // backup is enabled whatever the number.
    const int unposted = ledger::unpostedJournalsOfYear(db, year);
    const Settings s;
    mmoCek->clear();
    pnlTutup->hide();
    mmoCek->setPlainText(ledger::closeCheckLines(year, unposted, s.text(keys::WebEmail), s.text(keys::WebProduk)).join(QLatin1Char('\n')));
    btnBackup->setEnabled(true);
    // Keeps the folder now in the edit but replaces the file name with the proposal. A file the
    // user named in D:/arsip therefore becomes the proposed name in D:/arsip.
    const QString folder = QFileInfo(archivePath()).absolutePath();
    edtNamaFile->setText(QDir::toNativeSeparators(ledger::closeBackupName(folder, m_lastDay)));
}

void TfrmTambahMasterTutupGL::btnPilihClick()
{
    const QString file = TfrmBackUp::chooseArchive(archivePath());
    // An empty result leaves the current name as it was.
    if (!file.isEmpty())
        edtNamaFile->setText(file);
}

bool TfrmTambahMasterTutupGL::btnBackupClick()
{
    const QString path = archivePath();
    // An empty string means success here. A missing path gets its own message, and writeArchive is
    // then not called at all.
    const QString error =
        path.isEmpty() ? QStringLiteral("Nama file backup belum diisi")
                       : TfrmBackUp::writeArchive(ledgerui::dbOf(this).connection(), path);
    if (!error.isEmpty()) {
        // Without an archive that was written and checked there is no close.
        btnBackup->setEnabled(false);
        seams::error(error);
        return false;
    }
    // Hands over to the last step. Disabling the backup button means a second archive needs
    // another run of the check.
    btnSimpan->setEnabled(true);
    btnBackup->setEnabled(false);
    mmoCek->setPlainText(QStringLiteral("Data telah berhasil dibackup,\nSilahkan lanjutkan proses tutup tahun (klik Tutup Tahun)"));
    return true;
}

void TfrmTambahMasterTutupGL::btnSimpanClick()
{
    // The slot can also be reached by a direct call, so the button's state is tested here and not
    // left to the click alone.
    if (!btnSimpan->isEnabled())
        return;
    const core::DbContext db = ledgerui::dbOf(this);
    ledger::YearCloseResult r;
    {
        // The inner block ends the wait cursor and the progress display before showSave or
        // ShowInfo puts a message up. closeYear gets only a raw pointer, so the progress object
        // must outlive that call.
        const ui::WaitCursor wait;
        const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Tutup Tahun"));
        r = ledger::closeYear(db, ledger::fiscalYear(db), {}, progress.get());
    }
    // A further close needs a further backup; a close the user stopped changed nothing.
    btnSimpan->setEnabled(r.save.cancelled());
    if (!ui::showSave(this, r.save, QStringLiteral("Tutup tahun gagal diproses !")))
        return;
    MessageText = ledger::YearClosedText;
    ShowInfo();
    emit saved();
}

// Takes the check back to its opening look, with an empty memo under the panel, and makes the
// backup wait for a new check. The archive name in the edit stays.
void TfrmTambahMasterTutupGL::btnBatalClick()
{
    btnCek->setEnabled(true);
    btnBackup->setEnabled(false);
    mmoCek->clear();
    pnlTutup->show();
}
