#pragma once
// "Backup data": packs a consistent copy of the local database into one ZIP archive and
// records the archive as the last backup.

#include <QDialog>

class QLabel;
class QSqlDatabase;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmBackUp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBackUp(QWidget *parent = nullptr);

    QLabel *lbl1;
    QLineEdit *edtNamaFile;
    QToolButton *SpeedButton1;
    QPushButton *btnOK;

    // The archive the name stands for: a name without a folder lies in the program folder.
    QString archivePath() const;
    // The same for any typed archive name.
    static QString archivePathOf(const QString &typed);
    // The save dialog "Backup data" from `current`; the chosen archive (".zip" added when it
    // has no extension) in native form, or empty when cancelled.
    static QString chooseArchive(const QString &current);
    // Writes the archive `path` of the database `db` (backup::write) with its progress shown;
    // empty when it was written and checked, else the text to show.
    static QString writeArchive(const QSqlDatabase &db, const QString &path);

public Q_SLOTS:
    void edtNamaFileChange();
    void SpeedButton1Click();
    // Writes the archive; true when it was written, checked and recorded (the window closes).
    bool btnOKClick();
};
