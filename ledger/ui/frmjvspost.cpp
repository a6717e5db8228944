/*
 * Tells how many journals wait for posting and posts them in one run when OK is pressed. The
 * constructor takes the count once; btnOKClick() then repeats the run for as long as the ledger is
 * held elsewhere and the user chooses Retry. The dialog result is what the caller relies on:
 * accepted means the run succeeded, while an empty queue, a cancelled run and a failure all end in
 * reject().
 */
#include "ledger/ui/frmjvspost.h"

#include "ledger/core/posting.h"
#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Retry and Cancel, in the order the error dialog shows them.
const QStringList RetryCancel{QStringLiteral("Retry"), QStringLiteral("Cancel")};

} // namespace

TfrmJVsPost::TfrmJVsPost(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJVsPost"));
    setWindowTitle(QStringLiteral("Posting Jurnal"));
    auto *box = new QVBoxLayout(this);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    box->addWidget(lblInfo);
    box->addWidget(ProgressBar1);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnBatal = new QPushButton(QStringLiteral("&Batal"), this);
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnBatal);
    box->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmJVsPost::btnOKClick);
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);

    m_waiting = ledger::unpostedCount(ledgerui::dbOf(this));
    lblInfo->setText(QStringLiteral(" Ada %1 Jurnal yang akan diPosting").arg(m_waiting));
    // A progress bar whose minimum and maximum are both 0 shows a busy animation, so the maximum
    // is at least 1: 0 waiting journals give 1, and 12 give 12.
    ProgressBar1->setMaximum(std::max(1, m_waiting));
}

void TfrmJVsPost::btnOKClick()
{
    // With nothing to post the window closes as rejected, so the caller does not read its list
    // again.
    if (m_waiting == 0) {
        reject();
        return;
    }
    for (;;) {
        // Declared outside the inner block, because the result is needed after the wait cursor and
        // the progress display are gone.
        ledger::PostResult r;
        {
            // Both objects live only for this block, so the cursor and the progress display are
            // released before any message below appears.
            const ui::WaitCursor wait;
            const std::unique_ptr<core::Progress> progress = seams::startProgress(windowTitle());
            r = ledger::postAll(ledgerui::dbOf(this), progress.get());
        }
        if (r.save.ok()) {
            // The bar is filled only after success; during the run the progress object is the one
            // passed to postAll().
            ProgressBar1->setValue(ProgressBar1->maximum());
            accept();
            return;
        }
        // A run that did not post leaves the list as it was: nothing to read again.
        if (r.save.cancelled()) {
            seams::info(r.save.message, QStringLiteral("Informasi"));
            reject();
            return;
        }
        // Tested before the general failure, so a held ledger offers Retry instead of the error
        // report. Answer 0 is Retry, the first entry of RetryCancel, and starts the whole run
        // again with a new result; Cancel closes the window.
        if (ledger::heldElsewhere(r.save)) {
            if (seams::messages().ask(ledger::LedgerHeldText, seams::applicationTitle(), MsgIcon::Error, RetryCancel) == 0)
                continue;
            reject();
            return;
        }
        const QDateTime now = seams::clock().now();
        // The remaining failures are reported line by line, with empty strings as blank lines: the
        // time, the step, the number of the journal the run failed on and the message of the
        // failure.
        ledgerui::showNotice({QLocale(QLocale::Indonesian).toString(now, QStringLiteral("dd/MM/yyyy hh:mm:ss")), QString(),
                              QStringLiteral("Terjadi kesalahan saat: Proses posting jurnal"), QString(),
                              QStringLiteral("Nomer Jurnal:") + r.failedNumber, QString(),
                              QStringLiteral("Pesan kesalahan:"), QString(), r.save.message});
        reject();
        return;
    }
}
