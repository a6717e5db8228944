#pragma once
// "Setting Data" (TfrmPathDB), the one window of the setup program Korvane: points the
// workstation at its database folder, the engine's private folder and the number prefix in
// the shared settings file, then starts the main program from the same folder.

#include "shell/ui/frmpathdbsalin.h"

class QLineEdit;
class QPushButton;

class TfrmPathDB : public TPathDBFolderDialog {
    Q_OBJECT
public:
    explicit TfrmPathDB(QWidget *parent = nullptr);

    QLineEdit *edtDB;
    QLineEdit *edtPriv;
    QLineEdit *edtAwalan;
    QPushButton *btnSimpan;

public Q_SLOTS:
    void btnSimpanClick();
};
