#pragma once
// "Tutup Tahun": closes the fiscal year. "Cek Transaksi" tells how many journals of the year
// still wait to be posted and proposes the backup archive; "Simpan Backup" writes it into the
// folder the user chose; only after a backup that was written and checked does "Tutup Tahun"
// run the close (one transaction in the ledger's core).

#include "shell/ui/frmtambahmaster.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmTambahMasterTutupGL : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterTutupGL(QWidget *parent = nullptr);

    QGroupBox *grpCek;
    QPlainTextEdit *mmoCek;
    QLabel *pnlTutup;
    QPushButton *btnCek;
    QGroupBox *grpBackup;
    QLineEdit *edtNamaFile;
    QToolButton *btnPilih;
    QPushButton *btnBackup;

    // The archive the file-name edit names.
    QString archivePath() const;

public Q_SLOTS:
    void btnCekClick();
    void btnPilihClick();
    // True when the archive was written and checked.
    bool btnBackupClick();
    // The close.
    void btnSimpanClick() override;
    void btnBatalClick() override;

protected:
    void FormShow() override;

private:
    QDate m_lastDay;
};
