// The parts of the cashier window that only its return and transfer kinds have: the return's
// follow-up action, the save of each kind, their keys and their print commands.

#include "pos/ui/frmjual2.h"

#include "pos/core/receipt.h"
#include "pos/core/returnsave.h"
#include "pos/core/transfersave.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/textprint.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString SerialReturnWindow = QStringLiteral("TfrmTambahMasterBarangRET");

} // namespace

void TfrmJual2::applyKindCommands()
{
    const SalesKind kind = m_doc->kind().kind;
    if (kind != SalesKind::Return && kind != SalesKind::Transfer)
        return;
    // Both print the document last stored here and clear the print files themselves.
    disconnect(btnPrintUlangNota, &QPushButton::clicked, this, nullptr);
    connect(btnPrintUlangNota, &QPushButton::clicked, this, &TfrmJual2::printKindSlip);
    disconnect(btnRefreshPrintNota, &QPushButton::clicked, this, nullptr);
    connect(btnRefreshPrintNota, &QPushButton::clicked, this, &TfrmJual2::refreshPrintFiles);
    if (kind != SalesKind::Return)
        return;

    rg5 = new QGroupBox(QStringLiteral("Tindakan Selanjutnya"), Panel13);
    rg5->setObjectName(QStringLiteral("rg5"));
    rg5Buttons = new QButtonGroup(rg5);
    auto *row = new QHBoxLayout(rg5);
    row->setContentsMargins(4, 0, 4, 0);
    const QStringList items = returnsave::actionItems();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), rg5);
        b->setObjectName(QStringLiteral("rg5_%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        rg5Buttons->addButton(b, i);
        row->addWidget(b);
    }
    rg5Buttons->button(0)->setChecked(true);
    // The sale the goods came from, when the customer brings its receipt: its return record
    // names it, and the sale is then kept as it was sold.
    auto *returned = new QWidget(Panel13);
    returned->setObjectName(QStringLiteral("pnlNotaJual"));
    auto *returnedRow = new QHBoxLayout(returned);
    returnedRow->setContentsMargins(4, 0, 4, 0);
    auto *returnedLabel = new QLabel(QStringLiteral("Nota Jual"), returned);
    returnedLabel->setObjectName(QStringLiteral("lblNotaJual"));
    edtNotaJual = new TSadrimoEdit(returned);
    edtNotaJual->setObjectName(QStringLiteral("edtNotaJual"));
    edtNotaJual->setMaxLength(25);
    edtNotaJual->setFixedWidth(120);
    returnedRow->addWidget(returnedLabel);
    returnedRow->addWidget(edtNotaJual);
    if (auto *tools = qobject_cast<QBoxLayout *>(Panel13->layout())) {
        tools->insertWidget(0, rg5);
        tools->insertWidget(1, returned);
    }

    btn5->setText(QStringLiteral("Barang Dengan No Seri"));
    btn5->setEnabled(windows::isRegistered(SerialReturnWindow));
    disconnect(btn5, &QPushButton::clicked, this, nullptr);
    connect(btn5, &QPushButton::clicked, this, &TfrmJual2::btnSerialReturnClick);
    // Neither the grid nor the display offers a menu on a return.
    grid()->setContextMenuPolicy(Qt::NoContextMenu);
    PanelDisplay->setContextMenuPolicy(Qt::NoContextMenu);
}

salesave::Result TfrmJual2::saveByKind()
{
    TDMInventory &dm = *TDMInventory::instance();
    const Session &session = m_doc->header().session;
    salesave::Options options = saveOptions();
    if (rg5Buttons)
        options.returnAction = returnsave::Action(rg5Buttons->checkedId());
    if (edtNotaJual)
        m_doc->setReturnedNumber(edtNotaJual->text().trimmed());
    const salesave::Result result = salesave::saveSale(dm, session, *m_doc, options);
    if (result.ok()) {
        m_lastStored = result.nojual;
        if (edtNotaJual)
            edtNotaJual->clear();
    }
    return result;
}

bool TfrmJual2::kindKey(Key key)
{
    const SalesKind kind = m_doc->kind().kind;
    if (kind == SalesKind::Return)
        // The payment dialog and the held orders take a sale's payment: a return has none.
        return key == Key::F3 || key == Key::F8;
    if (kind == SalesKind::Transfer && key == Key::F3) {
        // The transfer's own payment: the dialog saves the transfer it is given.
        Button1Click();
        return true;
    }
    return false;
}

void TfrmJual2::printKindSlip()
{
    const SalesKind kind = m_doc->kind().kind;
    if (m_lastStored.isEmpty())
        return;
    if (kind == SalesKind::Transfer
        && seams::messages().ask(QStringLiteral("Yakin Ingin Print Ulang"), QStringLiteral("Informasi"), MsgIcon::Question,
                                 {QStringLiteral("&Yes"), QStringLiteral("&No")})
               != 0)
        return;
    const receipt::Moment moment{seams::clock().time(), ui::contextOf(this).session.userName, {}};
    const receipt::PrintResult r =
        receipt::printStoredSale(*TDMInventory::instance(), m_lastStored, moment, chkCetak->isChecked(), kind);
    if (!r.ok)
        seams::error(r.error);
}

void TfrmJual2::refreshPrintFiles()
{
    const QDir folder(PrintFolder());
    QFile::remove(folder.filePath(QStringLiteral("Print.txt")));
    QFile::remove(folder.filePath(QStringLiteral("print.bat")));
    seams::messages().show(QStringLiteral("Berhasil Dihapus"), QStringLiteral("Informasi"), MsgIcon::Information);
}

void TfrmJual2::btnSerialReturnClick()
{
    QWidget *w = windows::create(SerialReturnWindow, this);
    if (!w) {
        seams::messages().show(openers::notAvailableText(QStringLiteral("Barang Dengan No Seri")),
                               QStringLiteral("Informasi"), MsgIcon::Information);
        return;
    }
    // A unit coming back from a customer: the window's "Retur Jual".
    w->setProperty("Transaksi", 1);
    w->setWindowTitle(QStringLiteral("Tambah Retur Jual"));
    openers::runModal(w);
    delete w;
}
