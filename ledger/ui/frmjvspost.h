#pragma once
// Posting ("Posting Jurnal"): tells how many journals wait, and "&OK" posts them all into the
// ledger as one run, showing its progress; a journal that cannot be posted stops the run, named
// in the notice, and nothing of the run stays. When another workstation holds the journals or
// the ledger the user is asked at once whether to try again or give up. The dialog is
// accepted only when the journals were posted.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmJVsPost : public QDialog {
    Q_OBJECT
public:
    explicit TfrmJVsPost(QWidget *parent = nullptr);

    QLabel *lblInfo;
    QProgressBar *ProgressBar1;
    QPushButton *btnOK;
    QPushButton *btnBatal;

    // The journals waiting when the dialog opened.
    int waiting() const { return m_waiting; }

public Q_SLOTS:
    void btnOKClick();

private:
    int m_waiting = 0;
};
