#pragma once
// The progress dialog of long work (see shell/core/progress.h): the stage's text, its count
// ("1.200 dari 5.006 faktur") and bar, and "Batal" while stopping is safe. The work runs on
// the window's thread: between counts the dialog lets the program handle its events, so the
// windows repaint and "Batal" can be clicked; the dialog is modal meanwhile, so nothing else
// can be started. It appears only once the run has taken a moment, so quick runs do not
// flash it.

#include "shell/core/progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmProgress : public QDialog, public core::Progress {
    Q_OBJECT
public:
    explicit TfrmProgress(const QString &title, QWidget *parent = nullptr);
    ~TfrmProgress() override;

    QLabel *lblLangkah;     // the stage
    QProgressBar *pbProgress;
    QLabel *lblJumlah;      // the count
    QPushButton *btnBatal;

    void stage(const QString &text, qint64 total, const QString &unit, bool cancellable) override;
    void advance(qint64 done) override;
    bool cancelRequested() override { return m_cancel; }

    // "1.200 dari 5.006 faktur", or "1.200 faktur" when the total is not known.
    static QString countText(qint64 done, qint64 total, const QString &unit);

public Q_SLOTS:
    void btnBatalClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows the dialog once the run took a moment, and lets the program handle its events.
    void breathe(bool now = false);

    QElapsedTimer m_started;
    QElapsedTimer m_lastBreath;
    qint64 m_total = 0;
    QString m_unit;
    bool m_cancellable = false;
    bool m_cancel = false;
    bool m_cursorSet = false;
};

namespace ui {

// Makes the progress dialog the display of long runs (what a test's nullptr restores).
void installProgressDialog();

} // namespace ui
