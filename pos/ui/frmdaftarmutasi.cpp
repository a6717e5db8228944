/*
 * Extends the transaction list with the commands for branch transfers: sending one to the online
 * database, clearing its sent mark, printing its delivery note and opening the transfer and
 * receipt windows. The commands take the key of the current row, where 0 means none, and those
 * that change a transfer read the list again so that the upload column stays current. That column
 * in turn decides in transferPopup() whether sending is offered. The page for the server's list is
 * filled only when the user first turns to it.
 */
#include "pos/ui/frmdaftarmutasi.h"

#include "pos/core/deliverynote.h"
#include "pos/core/transferlist.h"
#include "pos/core/transfersave.h"
#include "pos/ui/frmdaftarjual.h"
#include "pos/ui/frmgridmutasizedizo.h"
#include "pos/ui/frmlapgridrekap2.h"
#include "pos/ui/frmstokg.h"
#include "pos/ui/frmterimamutasi.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Used both to enable the button and to open the window, so it must equal the name registered in
// registerTransferList().
const QString ReceiptWindow = QStringLiteral("TfrmTmbBrgKlrProduksi_G");

// Shows the window of class `className` modally, carrying this window's context.
void showModal(QWidget *from, const QString &className)
{
    // The window has no parent, so the smart pointer owns it and frees it after the modal run. An
    // unregistered name gives null, and nothing is shown.
    std::unique_ptr<QWidget> w(windows::create(className, ui::contextOf(from), nullptr));
    if (w)
        openers::runModal(w.get());
}

} // namespace

TfrmDaftarJual_Mutasi::TfrmDaftarJual_Mutasi(QWidget *parent) : TfrmDaftarTransaksi(transferlist::kind(), parent)
{
    mniM1 = namedButton(QStringLiteral("mniM1"), QStringLiteral("Mutasi Barang Antar Toko"));
    mniPenerimaanMutasi1 = namedButton(QStringLiteral("mniPenerimaanMutasi1"), QStringLiteral("Penerimaan Mutasi (Grosir)"));
    // Checked once, here: a receipt window registered after this list is built leaves the button
    // disabled.
    mniPenerimaanMutasi1->setEnabled(windows::isRegistered(ReceiptWindow));
    searchBar->addWidget(mniM1);
    searchBar->addWidget(mniPenerimaanMutasi1);
    connect(mniM1, &QPushButton::clicked, this, &TfrmDaftarJual_Mutasi::mniM1Click);
    connect(mniPenerimaanMutasi1, &QPushButton::clicked, this, &TfrmDaftarJual_Mutasi::mniPenerimaanMutasi1Click);

    // The list posts nothing and prints no receipts.
    p1->menuAction()->setVisible(false);
    R2 = pm1->addAction(QStringLiteral("Reconect"));
    R2->setObjectName(QStringLiteral("R2"));
    Upload = pm1->addAction(QStringLiteral("Unposting Upload"));
    Upload->setObjectName(QStringLiteral("Upload"));
    s1 = pm1->addAction(QStringLiteral("Print Surat Jalan"));
    s1->setObjectName(QStringLiteral("s1"));
    pm1->addSeparator();
    krimutasi = pm1->addAction(QStringLiteral("Kirim Mutasi"));
    krimutasi->setObjectName(QStringLiteral("krimutasi"));
    connect(R2, &QAction::triggered, this, &TfrmDaftarJual_Mutasi::R2Click);
    connect(Upload, &QAction::triggered, this, &TfrmDaftarJual_Mutasi::UploadClick);
    connect(s1, &QAction::triggered, this, &TfrmDaftarJual_Mutasi::s1Click);
    connect(krimutasi, &QAction::triggered, this, &TfrmDaftarJual_Mutasi::krimutasiClick);
    // After the base's enabling.
    connect(pm1, &QMenu::aboutToShow, this, &TfrmDaftarJual_Mutasi::transferPopup);

    // The server's page holds the server's list, made when the page is first shown.
    for (int i = 0; i < PageControl1->count(); ++i) {
        // The page is found by its object name, so renaming it in the base window would leave the
        // server's list out.
        QWidget *page = PageControl1->widget(i);
        if (page->objectName() != QStringLiteral("Riwayat Mutasi - Server Site"))
            continue;
        PageControl1->setTabEnabled(i, true);
        connect(PageControl1, &QTabWidget::currentChanged, this, [this, page](int index) {
            // currentChanged fires on every tab change. The search for an existing grid keeps a
            // second one from being built when the user returns to the page.
            if (PageControl1->widget(index) != page || page->findChild<TfrmGridMutasiZedizo *>())
                return;
            auto *box = new QVBoxLayout(page);
            box->setContentsMargins(0, 0, 0, 0);
            auto *server = new TfrmGridMutasiZedizo(page);
            box->addWidget(server);
            // Brings up the grid made after its page; its showEvent() then sets the period.
            server->show();
        });
    }
}

void TfrmDaftarJual_Mutasi::transferPopup()
{
    // Sending is offered only for a current row whose upload value is not set. After UploadClick()
    // has cleared the mark and the list is read again, it is offered once more.
    krimutasi->setEnabled(currentKey() != 0 && !currentValue(QStringLiteral("upload")).toBool());
}

void TfrmDaftarJual_Mutasi::EditClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const qint64 id = currentKey();
    // The edit needs a data module, a current row and the kind's permission for the row's posted
    // state. Only then is the database asked.
    if (!dm || id == 0 || !kind().enabled(lists::Command::Edit, {.hasRow = true, .posted = currentValue(kind().postedColumn).toBool()}))
        return;
    SaveResult editable;
    try {
        // Two different outcomes: a database error is reported as an error, while a refusal comes
        // back as a result that is not ok and is shown as a warning. Only DbError is caught here.
        editable = transfersave::editable(*dm, id);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    if (!editable.ok()) {
        seams::warning(editable.message, QStringLiteral("Peringatan"));
        return;
    }
    // Shared with the sales list; it also reads this list again after the window closes.
    editInCashier(*this, QStringLiteral("TfrmJual2_mutasi"), QStringLiteral("Mutasi Barang Antar Toko"), id);
}

void TfrmDaftarJual_Mutasi::mniM1Click()
{
    const ui::WaitCursor wait;
    showModal(this, QStringLiteral("TfrmJual2_mutasi"));
}

void TfrmDaftarJual_Mutasi::mniPenerimaanMutasi1Click() { showModal(this, ReceiptWindow); }

void TfrmDaftarJual_Mutasi::R2Click()
{
    TDMInventory *dm = TDMInventory::instance();
    // Silent either way: a later send tells what is wrong.
    if (dm)
        transferlist::probe(dm->ZConnection1);
}

void TfrmDaftarJual_Mutasi::UploadClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const QString number = currentValue(QStringLiteral("nojual")).toString();
    if (!seams::confirm(transferlist::unmarkQuestion(number), QStringLiteral("Konfirmasi")))
        return;
    const qint64 key = currentKey();
    if (key == 0)
        return;
    // On failure the fixed text is put before the reason and the list is left as it is.
    const SaveResult r = transferlist::unmarkSent(*dm, key);
    if (!r.ok()) {
        seams::error(transferlist::UnmarkFailedText + r.message);
        return;
    }
    // Fetches the changed upload value, which transferPopup() reads from the row.
    RefreshClick();
}

void TfrmDaftarJual_Mutasi::s1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const qint64 key = currentKey();
    if (!dm || key == 0)
        return;
    // The report is built inside previewBuilt(). The lambda refers to locals, so it has to run
    // before this method returns.
    TfrmPreview::previewBuilt([&] { return deliverynote::report(*dm, key); });
}

void TfrmDaftarJual_Mutasi::krimutasiClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const qint64 key = currentKey();
    if (!dm || key == 0)
        return;
    // The question comes before anything is sent; answering no leaves the transfer and the list
    // untouched.
    if (!seams::confirm(transferlist::SendQuestion, QStringLiteral("Informasi")))
        return;
    // Declared outside the block so that the wait cursor covers only the sending and is gone when
    // the message appears.
    SaveResult r;
    {
        const ui::WaitCursor wait;
        r = transferlist::send(*dm, dm->ZConnection1, key);
    }
    if (r.ok())
        seams::info(transferlist::SentText, QStringLiteral("Informasi"));
    else
        seams::error(r.message);
    // Read again after a failure too, so that the row shows the stored state whatever the outcome.
    RefreshClick();
}

void registerTransferList()
{
    // Besides the list itself, this registers the delivery note's layout and three related
    // windows. It has to run before a transfer list is built, or that list's receipt button stays
    // disabled.
    deliverynote::registerLayout();
    windows::add<TfrmDaftarJual_Mutasi>("TfrmDaftarJual_Mutasi");
    windows::add<TfrmTmbBrgKlrProduksi_G>("TfrmTmbBrgKlrProduksi_G");
    windows::add<Tfrmstok_G>("Tfrmstok_G");
    windows::add<TfrmLapGridRekap2>("TfrmLapGridRekap2");
}
