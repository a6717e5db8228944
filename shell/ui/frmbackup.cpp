/*
 * Asks for an archive name, writes the database backup there and records it in the settings. The
 * name starts as a default made from the last backup folder and today's date, and can be typed or
 * picked in the save dialog. btnOKClick() turns it into a full path, has writeArchive() make the
 * file, and notes file and folder only after that succeeded. The static helpers hold no window
 * state, so other windows can call them too.
 */
#include "shell/ui/frmbackup.h"

#include "shell/ui/admindialog.h"
#include "shell/core/apppaths.h"
#include "shell/core/backup.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/widgethelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBackUp::TfrmBackUp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackUp"));
    setWindowTitle(QStringLiteral("Backup data"));
    auto *main = new QVBoxLayout(this);
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    main->addWidget(lbl1);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Letak dan Nama File"), this));
    edtNamaFile = new QLineEdit(this);
    edtNamaFile->setObjectName(QStringLiteral("edtNamaFile"));
    edtNamaFile->setMinimumWidth(360);
    row->addWidget(edtNamaFile, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Pilih directory untuk menyimpan file backup"));
    row->addWidget(SpeedButton1);
    main->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = entryButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    buttons->addWidget(btnOK);
    main->addLayout(buttons);

    connect(edtNamaFile, &QLineEdit::textChanged, this, &TfrmBackUp::edtNamaFileChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmBackUp::SpeedButton1Click);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBackUp::btnOKClick);

    // FormCreate.
    const Settings s;
    lbl1->setText(QStringLiteral("Backup sebelumnya :: ") + s.text(keys::DbBackup));
    edtNamaFile->setText(QDir::toNativeSeparators(backup::defaultArchiveName(s.text(keys::DbBackup2), seams::clock().today())));
    // setText() sends no textChanged when the text stays empty, so the state of the OK button is
    // set here as well.
    edtNamaFileChange();
}

void TfrmBackUp::edtNamaFileChange() { btnOK->setEnabled(!edtNamaFile->text().trimmed().isEmpty()); }

QString TfrmBackUp::chooseArchive(const QString &current)
{
    QString file = seams::fileDialogs().saveFileName(QStringLiteral("Backup data"), current, QStringLiteral("*.zip"));
    if (file.isEmpty())
        return file;
    // Any extension counts, not just ".zip": "toko" becomes "toko.zip", while "toko.bak" is kept.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".zip");
    return QDir::toNativeSeparators(file);
}

QString TfrmBackUp::writeArchive(const QSqlDatabase &db, const QString &path)
{
    // The wait cursor and the progress object live until the return, so they cover the whole
    // write.
    const ui::WaitCursor wait;
    const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Backup data"));
    return backup::write(db, path, progress.get());
}

void TfrmBackUp::SpeedButton1Click()
{
    const QString file = chooseArchive(archivePath());
    if (!file.isEmpty())
        edtNamaFile->setText(file);
}

QString TfrmBackUp::archivePathOf(const QString &typed)
{
    const QString name = QDir::fromNativeSeparators(typed.trimmed());
    // An empty name must stay empty: resolved against the program folder it would become that
    // folder itself, and btnOKClick() could not tell that nothing was typed.
    if (name.isEmpty())
        return name;
    // An absolute path stays where it points; a relative one such as "data/../toko.zip" becomes
    // toko.zip in the program folder.
    return QDir::cleanPath(QDir(apppaths::appFolder()).absoluteFilePath(name));
}

QString TfrmBackUp::archivePath() const { return archivePathOf(edtNamaFile->text()); }

bool TfrmBackUp::btnOKClick()
{
    const QString path = archivePath();
    if (path.isEmpty())
        return false;
    const QString error = writeArchive(TDMInventory::instance()->db(), path);
    if (!error.isEmpty()) {
        // The last backup on record stays what it was: this archive was not made.
        seams::error(error);
        return false;
    }
    const Settings s;
    // The archive exists by now, so a failed settings write is only reported; the window still
    // closes with true. If the first write fails, the second is not tried.
    if (!s.write(keys::DbBackup, QDir::toNativeSeparators(path))
        || !s.write(keys::DbBackup2, QDir::toNativeSeparators(backup::folderOf(path)))) {
        seams::error(QStringLiteral("Backup tersimpan di \"%1\", tetapi file setting tidak dapat ditulis.")
                         .arg(QDir::toNativeSeparators(path)));
    }
    accept();
    return true;
}
