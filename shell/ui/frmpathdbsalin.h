#pragma once
// The folder windows of the database copy: "Copy Database" (TfrmPathDBSalin) hands the
// master tables of the database folder to a second folder's database, "Synchronize Harga
// Grosir" (TfrmPathDBSalinCasche) hands the price tiers to the cashier's synchronisation
// folder. Both keep their folders in the settings file.

#include "shell/core/settings.h"
#include "shell/ui/admindialog.h"

#include <QList>
#include <utility>

namespace dbcopy {
struct Report;
}
class QGridLayout;
class QLineEdit;
class QPushButton;

// What both windows share: folder inputs with a chooser, the checks of "Simpan Setting
// Folder" and the copy with its report.
class TPathDBFolderDialog : public TEntryDialog {
    Q_OBJECT
public:
    explicit TPathDBFolderDialog(QWidget *parent = nullptr);

protected:
    // A folder input in row `row` of `grid`, with a button that opens the folder chooser.
    QLineEdit *addFolderInput(QWidget *owner, QGridLayout *grid, int row, const char *name, const QString &caption);
    // The folder checks in their order (input, text when the folder does not exist); a
    // failure is told in the settings' error box and focuses its input. True when all is well.
    bool foldersGiven(const QList<std::pair<QLineEdit *, QString>> &inputs);
    // The folder checks, then the question; true when the user confirmed the change.
    bool confirmFolders(const QList<std::pair<QLineEdit *, QString>> &inputs);
    // The error box of the folder settings ("Pesan", the grid colour), focusing `input`.
    void refuse(const QString &text, QLineEdit *input);
    // The settings' question ("Peringatan", "Ya"/"Tidak"); true for "Ya".
    static bool confirmed(const QString &question);
    // Writes the folder settings in their order. A settings file that does not take one is
    // told, and nothing after it is written: the caller keeps its window open. True when all
    // were written.
    static bool writeSettings(const QList<std::pair<TextKey, QString>> &values);
    // Tells how a copy went: "Berhasil Diproses", or "Gagal Diproses" with what failed.
    static void tellCopy(const dbcopy::Report &report);
};

class TfrmPathDBSalin : public TPathDBFolderDialog {
    Q_OBJECT
public:
    explicit TfrmPathDBSalin(QWidget *parent = nullptr);

    QLineEdit *edtDB;
    QLineEdit *DirectoryDownload;
    QLineEdit *edtPriv;
    QLineEdit *DirectoryUpload;
    QPushButton *dxButton1;
    QPushButton *btn1;

public Q_SLOTS:
    void dxButton1Click();
    void btn1Click();
};

class TfrmPathDBSalinCasche : public TPathDBFolderDialog {
    Q_OBJECT
public:
    explicit TfrmPathDBSalinCasche(QWidget *parent = nullptr);

    QLineEdit *edtDB;
    QLineEdit *DirectoryDownload;
    QPushButton *dxButton1;
    QPushButton *dxButton2;

public Q_SLOTS:
    void dxButton1Click();
    void dxButton2Click();
};
