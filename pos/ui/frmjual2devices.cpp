// The cashier window's devices and till tools: the customer pole display at the moments of a
// sale, the cash drawer, the receipt print after a save (with a reprint offered when it
// fails), the logo and the menu entries around them.

#include "pos/ui/frmjual2.h"

#include "pos/ui/receiptreprint.h"

#include "pos/core/payment.h"
#include "pos/core/tilldevices.h"
#include "pos/core/tillfiles.h"

#include "masters/ui/frmambilfoto.h"
#include "shell/core/dminventory.h"
#include "shell/core/saletexts.h"
#include "shell/core/seams.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace {

TfrmJual2::ReceiptPrinter &receiptPrinter()
{
    static TfrmJual2::ReceiptPrinter printer;
    return printer;
}

// The devices after a stored sale: the installed receipt printer and the window's pole display.
class CashierDevices final : public salesave::Devices {
public:
    explicit CashierDevices(TfrmJual2 &window) : m_window(window) {}
    bool printReceipt(const salesave::Result &sale, QString *error) override
    {
        if (!receiptPrinter())
            return true;
        const receipt::PrintResult r = receiptPrinter()(sale);
        if (!r.ok && error)
            *error = r.error;
        // Printing again helps only where the printer was reached and failed; a receipt that
        // could not even be made would fail the same way.
        reprintWorthy = !r.ok && r.attempted;
        return r.ok;
    }
    bool showThanks(QString *error) override { return m_window.sendToPole(tilldevices::thanksMessage(), error); }

    bool reprintWorthy = false;

private:
    TfrmJual2 &m_window;
};

// The focus moments of the paid field and the save button. Leaving the paid field checks it
// only when the cashier moved on (key or mouse): a new sale moving the focus, or a message
// box taking it, is no leaving.
class FocusMoments final : public QObject {
public:
    explicit FocusMoments(TfrmJual2 &window) : QObject(&window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window.btnSimpan && event->type() == QEvent::FocusIn) {
            m_window.btnSimpanEnter();
        } else if (watched == m_window.edtBayar && event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_window.edtBayarEnter();
        } else if (watched == m_window.edtBayar && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // After the focus has moved: the check may show a message and bring the focus back.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
                || reason == Qt::ShortcutFocusReason)
                QMetaObject::invokeMethod(&m_window, [w = &m_window] { w->edtBayarExit(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmJual2 &m_window;
};

} // namespace

void TfrmJual2::setReceiptPrinter(ReceiptPrinter printer) { receiptPrinter() = std::move(printer); }

void TfrmJual2::buildDevices()
{
    auto *hidden = findChild<QFrame *>(QStringLiteral("pnlHidden"));
    const auto button = [hidden](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, hidden);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        hidden->layout()->addWidget(b);
        return b;
    };
    connect(button("btnTesPD", QStringLiteral("TES PD")), &QPushButton::clicked, this,
            [this] { poleMoment(tilldevices::testMessage()); });
    connect(button("btnClearPD", QStringLiteral("CLEAR PD")), &QPushButton::clicked, this,
            [this] { poleMoment(tilldevices::clearMessage()); });
    connect(button("btnResetPD", QString()), &QPushButton::clicked, this,
            [this] { poleMoment(tilldevices::resetMessage()); });
    connect(chk3, &QCheckBox::clicked, this, &TfrmJual2::chk3Click);

    // The logo's own menu.
    auto *pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    connect(ui::menuItem(pm1, "GantiLogo1", QStringLiteral("Ganti Logo")), &QAction::triggered, this,
            &TfrmJual2::GantiLogoClick);
    img12->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(img12, &QWidget::customContextMenuRequested, this,
            [this, pm1](const QPoint &at) { pm1->popup(img12->mapToGlobal(at)); });

    // The display panel's menu holds the till's tools: reprint, shift report, printer and
    // drawer settings, colours (the logo keeps its own).
    PanelDisplay->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelDisplay, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pm2->popup(PanelDisplay->mapToGlobal(at)); });

    connect(ui::menuItem(pmAN, "mniOrderOnline", QStringLiteral("Data Order Online")), &QAction::triggered, this, [] {});
    connect(ui::menuItem(pmAN, "mniSynchronize", QStringLiteral("Synchronize Harga Grosir")), &QAction::triggered, this,
            [this] {
                if (QWidget *w = openers::create(QStringLiteral("TfrmPathDBSalinCasche"), this,
                                                 QStringLiteral("Synchronize Harga Grosir"))) {
                    openers::runModal(w);
                    delete w;
                }
            });
    connect(ui::menuItem(pm2, "mniSettingPrinter", QStringLiteral("Setting Printer / Open Cashdrawer")),
            &QAction::triggered, this,
            [this] { runCommand(Command::ShiftReport, QStringLiteral("Setting Printer / Open Cashdrawer")); });
    // Entries the form keeps but does not show.
    const auto hiddenItem = [this](const char *name, const QString &caption) {
        QAction *a = ui::menuItem(pmAN, name, caption);
        a->setVisible(false);
        return a;
    };
    // The receipt templates are reports in the program, so there is no designer to open.
    for (const auto &[name, caption] : {std::pair{"D1", QStringLiteral("Desain Nota 1 baris (Driver)")},
                                        std::pair{"DesainNota1barisDriver1", QStringLiteral("Desain Nota 2 baris (Driver)")}})
        connect(hiddenItem(name, caption), &QAction::triggered, this, [feature = caption] {
            seams::messages().show(openers::notAvailableText(feature), QStringLiteral("Informasi"), MsgIcon::Information);
        });
    connect(hiddenItem("mniHapusFilePrint", QStringLiteral("Hapus File Print (nota lama)")), &QAction::triggered, this,
            [] { tillfiles::removeReceiptFiles(); });
    for (const auto &[name, caption] : {std::pair{"mniLoginVoid", QStringLiteral("Login Void (Batal)")},
                                        std::pair{"mniLoginVoidRetur", QStringLiteral("Login Void (Retur Jual)")},
                                        std::pair{"mniLogoutVoid", QStringLiteral("Logout Void")},
                                        std::pair{"mniReconect", QStringLiteral("Reconect Server Online")}})
        hiddenItem(name, caption);
    connect(hiddenItem("mniUpdateItem", QStringLiteral("Update Item Barang Server Online Ke Server Lokal")),
            &QAction::triggered, this, [] {
                seams::messages().ask(QStringLiteral("Anda Yakin Ingin Update"), QStringLiteral("Informasi"),
                                      MsgIcon::Question, {QStringLiteral("&Yes"), QStringLiteral("&No")});
            });

    auto *moments = new FocusMoments(*this);
    edtBayar->installEventFilter(moments);
    btnSimpan->installEventFilter(moments);
}

// --- The pole display and the drawer ------------------------------------------------------------------

bool TfrmJual2::sendToPole(const QByteArray &message, QString *error)
{
    if (!chk3->isChecked())
        return true;
    return tilldevices::showOnPole(ComDis->value(), message, error);
}

void TfrmJual2::poleMoment(const QByteArray &message)
{
    QString error;
    // The sale goes on whatever the display does.
    if (!sendToPole(message, &error))
        seams::error(error);
}

void TfrmJual2::chk3Click()
{
    // Opening the port without a message: ticking shows at once whether the display is there,
    // and unticking opens it too, as the cashier's till always did.
    QString error;
    if (!tilldevices::showOnPole(ComDis->value(), QByteArray(), &error))
        seams::error(error);
}

void TfrmJual2::showItemOnPole(int row)
{
    const BasketModel &b = m_doc->basket();
    // A line that went into an earlier one has nothing of its own to show.
    if (!chk3->isChecked() || row < 0 || row >= b.rowCount() || !b.line(row).hasItem())
        return;
    const LineDisplay shown = b.display(row);
    poleMoment(tilldevices::itemMessage(shown.itemName, shown.price));
}

void TfrmJual2::CashDrawer1Execute()
{
    QString error;
    if (!tilldevices::openDrawer(&error))
        seams::error(error);
}

// --- The paid field and the save button ---------------------------------------------------------------

void TfrmJual2::edtBayarEnter()
{
    m_doc->payInCash();
    lblalatbayar->setText(QStringLiteral("UANG"));
    for (TSadrimoCurrencyEdit *e : {cUangByrLagi, cUangSisaLagi, cTunaiLagi, cNonTunaiLagi})
        e->setValue(Money());
    // The display leaves the last line for the amount due; a transfer shows its grand total.
    const SaleAmounts::Values &v = m_doc->amounts().values();
    lblDisplay->setText(saletexts::currency(m_doc->kind().payEntryShowsGrandTotal ? v.grandTotal : v.amountDue));
    setMessage(QString(), false);
    lblJenisUang->setText(QStringLiteral("Bayar"));
    showAmounts();
    poleMoment(tilldevices::totalMessage(lblUang->text()));
}

bool TfrmJual2::edtBayarExit()
{
    const SaleAmounts::Values &v = m_doc->amounts().values();
    const std::optional<payment::Refusal> refused = payment::checkPaidOnLeave(m_doc->amounts().saleType(), v.paid, v.amountDue);
    if (!refused)
        return true;
    seams::messages().show(refused->text, refused->caption, refused->icon);
    edtBayar->setFocus();
    return false;
}

void TfrmJual2::btnSimpanEnter()
{
    const SaleAmounts::Values &v = m_doc->amounts().values();
    const QString paid = saletexts::currency(v.paid);
    const QString change = saletexts::currency(v.change);
    lblKembaliRp->setText(change);
    poleMoment(tilldevices::payMessage(paid, change));
}

// --- After a save -------------------------------------------------------------------------------------

void TfrmJual2::afterSaleDevices(const salesave::Result &result)
{
    CashierDevices devices(*this);
    salesave::afterCommit(result, devices);
    if (!devices.reprintWorthy)
        return;
    // The sale is stored: its receipt can be printed again from the stored rows and the
    // payment split it was taken with, until it prints or the cashier declines.
    TDMInventory &dm = *TDMInventory::instance();
    while (true) {
        const receipt::PrintResult again =
            receiptreprint::confirmAndPrint(dm, result.nojual, m_doc->header().session.userName, result.payment);
        if (again.ok)
            break;
    }
}

// --- Tools ---------------------------------------------------------------------------------------------

void TfrmJual2::btnRefreshPrintNotaClick()
{
    tillfiles::removeReceiptFiles();
    seams::messages().show(QStringLiteral("Berhasil Dihapus"), QStringLiteral("Informasi"), MsgIcon::Information);
}

void TfrmJual2::GantiLogoClick()
{
    QPointer<TfrmAmbilFoto> camera = new TfrmAmbilFoto(this);
    const int answer = openers::runModal(camera);
    if (camera && answer == QDialog::Accepted) {
        const QImage logo = tillfiles::framedLogo(camera->picture());
        img12->setPixmap(QPixmap::fromImage(logo).scaled(img12->width(), img12->height(), Qt::KeepAspectRatio));
        QString error;
        if (!tillfiles::saveLogo(logo, TDMInventory::instance()->AppFolder, &error))
            seams::error(error);
    }
    delete camera;
}
