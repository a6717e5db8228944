#include "pos/ui/frmhadiah.h"

#include "pos/core/salesdocument.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long a notice waits for the till to have the keyboard back before it shows anyway.
constexpr int ShowAfterDialogMs = 1000;

} // namespace

// Shows `notice` when `till` becomes the active window, then ends.
class ShowOnActivation : public QObject {
public:
    ShowOnActivation(QWidget *till, TfrmHadiah *notice) : QObject(notice), m_notice(notice)
    {
        till->installEventFilter(this);
    }
    void showNow()
    {
        m_notice->present();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            showNow();
        }
        return false;
    }

private:
    TfrmHadiah *m_notice;
};

TfrmHadiah::TfrmHadiah(const SalesDocument &document, QWidget *parent) : QDialog(parent), m_rows(document.gifts())
{
    setObjectName(QStringLiteral("frmHadiah"));
    setWindowTitle(QStringLiteral("Hadiah"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown beside the till's work, not in its way: the cashier's next scan goes on into the
    // till's code cell, and the notice takes the keyboard only when clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(460, 260);
    auto *v = new QVBoxLayout(this);
    lbl1 = new QLabel(QStringLiteral("Selamat Anda Dapat Hadiah"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont big = lbl1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lbl1->setFont(big);
    lbl2 = new QLabel(QStringLiteral("Dari Supplier"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    qryHadiah = new QStandardItemModel(0, 2, this);
    qryHadiah->setHorizontalHeaderLabels({QStringLiteral("Supplier"), QStringLiteral("Hadiah")});
    for (const GiftRow &g : std::as_const(m_rows)) {
        auto *name = new QStandardItem(g.nama);
        auto *gift = new QStandardItem(g.ket_hadiah);
        name->setEditable(false);
        gift->setEditable(false);
        qryHadiah->appendRow({name, gift});
    }
    grdHadiah = new QTableView(this);
    grdHadiah->setObjectName(QStringLiteral("grdHadiah"));
    grdHadiah->setModel(qryHadiah);
    grdHadiah->verticalHeader()->hide();
    grdHadiah->horizontalHeader()->setStretchLastSection(true);
    grdHadiah->setColumnWidth(0, 180);
    v->addWidget(lbl1);
    v->addWidget(lbl2);
    v->addWidget(grdHadiah, 1);
}

void TfrmHadiah::closeFor(QWidget *parent)
{
    if (parent)
        for (TfrmHadiah *earlier : parent->findChildren<TfrmHadiah *>())
            earlier->close();
}

TfrmHadiah *TfrmHadiah::showFor(const SalesDocument &document, QWidget *parent)
{
    closeFor(parent);
    // Over a modal dialog the sale was stored from (the payment dialog), the notice belongs to
    // that dialog: a window below a modal dialog would open behind it and take no key. When
    // the dialog closes the notice goes back to `parent`, still on the screen.
    QWidget *modal = QApplication::activeModalWidget();
    bool overDialog = false;
    for (QWidget *w = modal; parent && w && !overDialog; w = w->parentWidget())
        overDialog = w != modal && w == parent;
    auto *notice = new TfrmHadiah(document, overDialog ? modal : parent);
    if (notice->m_rows.isEmpty()) {
        delete notice;
        return nullptr;
    }
    if (auto *dialog = qobject_cast<QDialog *>(modal); overDialog && dialog)
        connect(dialog, &QDialog::finished, notice, [notice, parent = QPointer<QWidget>(parent)] {
            if (!parent)
                return;
            notice->setParent(parent, notice->windowFlags());
            // A window that does not take the keyboard is stacked under the one that has it,
            // unless it is that window's own: shown while the keyboard is still on its way
            // back from the dialog, it would stay under the till until the next sale. It is
            // shown once the till has the keyboard again (or after a moment, where nothing
            // hands it on).
            QWidget *till = parent->window();
            if (till->isActiveWindow()) {
                notice->present();
                return;
            }
            auto *waiting = new ShowOnActivation(till, notice);
            QTimer::singleShot(ShowAfterDialogMs, waiting, &ShowOnActivation::showNow);
        });
    notice->present();
    return notice;
}

void TfrmHadiah::present()
{
    show();
    // A window manager places a window that does not take the keyboard below the one that
    // has it: the notice is brought to the top, where the customer's gift is seen.
    raise();
}

void TfrmHadiah::closeEvent(QCloseEvent *event)
{
    // Asked before the dialog hides itself.
    const bool hadTheKeyboard = isActiveWindow();
    QDialog::closeEvent(event);
    // A notice the cashier clicked gives the keyboard back to the window below, also where no
    // window manager hands it on.
    if (event->isAccepted() && hadTheKeyboard && parentWidget() && parentWidget()->isVisible())
        parentWidget()->window()->activateWindow();
}

void TfrmHadiah::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
