/*
 * Hosts other windows as guests in the pages of a tab control. A page change goes through
 * pageShown() to that page's slot, which names the guest's class and hands it to dock() with the
 * page's panel. The front page ts5 has no guest, and each opening returns to it, so guests are
 * made only when the user turns to their page.
 */
#include "reports/ui/frmmastergrosir.h"

#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"

#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A page's panel, filling the page, that its guest is placed in.
QWidget *panelOf(QWidget *page, const char *name)
{
    // The panel gets a layout of its own besides the page's, so that a guest added to it fills the
    // whole page.
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(page);
    panel->setObjectName(QString::fromLatin1(name));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(panel);
    return panel;
}

} // namespace

TfrmMasterGrosir::TfrmMasterGrosir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMasterGrosir"));
    setWindowTitle(QStringLiteral("Monitoring Data Online"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 620);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = ui::tabWidget(this, "PageControl1");
    ts5 = ui::addPage(PageControl1, "ts5", QStringLiteral("Utama"));
    ts1 = ui::addPage(PageControl1, "ts1", QStringLiteral("Master Barang"));
    // Pages of the window's design that nothing uses; they stay hidden.
    const struct {
        const char *name, *caption;
    } unused[] = {{"ts2", "Master Kategori"},   {"ts3", "Master Suplier"}, {"ts4", "Master Pelanggan"},
                  {"ts6", "Persediaan Barang"}, {"ts7", "Data Pembelian"}, {"ts8", "Data Penjualan"}};
    for (const auto &u : unused) {
        QWidget *page = ui::addPage(PageControl1, u.name, QString::fromLatin1(u.caption));
        // A hidden tab still counts in the tab control's indexes: ts9 is the third visible tab but
        // has index 8.
        PageControl1->setTabVisible(PageControl1->indexOf(page), false);
    }
    ts9 = ui::addPage(PageControl1, "ts9", QStringLiteral("Omset Penjualan"));
    ts10 = ui::addPage(PageControl1, "ts10", QStringLiteral("Pivot Omset Penjualan"));
    ts11 = ui::addPage(PageControl1, "ts11", QStringLiteral("Pivot Laba Penjualan"));
    ts12 = ui::addPage(PageControl1, "ts12", QStringLiteral("ts12"));
    pnl1 = panelOf(ts1, "pnl1");
    pnl9 = panelOf(ts9, "pnl9");
    pnl10 = panelOf(ts10, "pnl10");
    pnl11 = panelOf(ts11, "pnl11");
    pnl12 = panelOf(ts12, "pnl12");

    auto *front = new QVBoxLayout(ts5);
    ts5->setAutoFillBackground(true);
    ts5->setStyleSheet(QStringLiteral("background: white;"));
    auto *title = new QLabel(QStringLiteral("Monitoring Data"), ts5);
    title->setObjectName(QStringLiteral("lblMonitoring"));
    title->setStyleSheet(QStringLiteral("font-size: 36pt; font-weight: bold;"));
    auto *online = new QLabel(QStringLiteral("Online"), ts5);
    online->setObjectName(QStringLiteral("lblOnline"));
    online->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #1E7BC8;"));
    front->addWidget(title);
    front->addWidget(online);
    front->addStretch();
    layout->addWidget(PageControl1);
    // Connected after the pages are added, so the currentChanged raised by adding the first tab
    // does not reach pageShown().
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmMasterGrosir::pageShown);
}

// Compares page pointers rather than indexes, so hidden or reordered tabs do not matter. The front
// page and an index of -1 match nothing and do nothing.
void TfrmMasterGrosir::pageShown(int index)
{
    const QWidget *page = PageControl1->widget(index);
    if (page == ts1)
        ts1Show();
    else if (page == ts9)
        ts9Show();
    else if (page == ts10)
        ts10Show();
    else if (page == ts11)
        ts11Show();
    else if (page == ts12)
        ts12Show();
}

void TfrmMasterGrosir::ts1Show() { dock(pnl1, QStringLiteral("TfrmGroupingStokGrosir")); }

void TfrmMasterGrosir::ts9Show() { dock(pnl9, QStringLiteral("TfrmLapGridJualNota")); }

void TfrmMasterGrosir::ts10Show() { dock(pnl10, QStringLiteral("TfrmGridOmsetPivot")); }

void TfrmMasterGrosir::ts11Show() { dock(pnl11, QStringLiteral("TfrmGridLabaPivot")); }

void TfrmMasterGrosir::ts12Show() { dock(pnl12, QStringLiteral("TfrmDaftarJual"), QStringLiteral("Tanggal")); }

QWidget *TfrmMasterGrosir::guest(const QWidget *panel) const { return ui::guestOf(panel); }

// The callback sets ListMode on the new view before it is shown. The test is for null, not for
// empty: the default argument leaves the property alone, while a caller passing an empty text
// would still set it.
void TfrmMasterGrosir::dock(QWidget *panel, const QString &className, const QString &listMode)
{
    ui::placeGuest(panel, className, [&](QWidget *view) {
        if (!listMode.isNull())
            view->setProperty("ListMode", listMode);
    });
}

// Restoring the window from minimised sends a spontaneous event, which keeps the page the user was
// on.
void TfrmMasterGrosir::showEvent(QShowEvent *event)
{
    // Every opening starts on the front page.
    if (!event->spontaneous())
        PageControl1->setCurrentWidget(ts5);
    QDialog::showEvent(event);
    ui::fitToScreen(this);
}
