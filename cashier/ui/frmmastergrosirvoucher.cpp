/*
 * Builds the tabbed voucher window and fills its history and calculation tabs on demand. A tab
 * change is matched against the page widgets, and the matching handler docks a view by its class
 * name through ui::placeGuest. The views are thus not loaded while the window only shows its title
 * page.
 */
#include "cashier/ui/frmmastergrosirvoucher.h"

#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmMasterGrosir_Voucher::TfrmMasterGrosir_Voucher(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMasterGrosir_Voucher"));
    setWindowTitle(QStringLiteral("Voucher & Poin Member"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 620);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The page starts without a parent; addTab hands it to the tab widget. The zero margins let a
    // docked view use the whole tab.
    auto page = [this](const char *name, const QString &caption) {
        auto *p = new QWidget;
        p->setObjectName(QString::fromLatin1(name));
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        PageControl1->addTab(p, caption);
        return p;
    };
    ts1 = page("ts1", QStringLiteral("Utama"));
    ts9 = page("ts9", QStringLiteral("Riwayat Belanja Pelanggan"));
    ts10 = page("ts10", QStringLiteral("Proses Hitung Voucher"));
    ts11 = page("ts11", QStringLiteral("Akumulasi Poin"));
    ts1->setAutoFillBackground(true);
    ts1->setStyleSheet(QStringLiteral("background: white;"));
    auto *title = new QLabel(QStringLiteral("Voucher & Poin"), ts1);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 36pt; font-weight: bold;"));
    auto *member = new QLabel(QStringLiteral("Member"), ts1);
    member->setObjectName(QStringLiteral("lblMember"));
    member->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; background: #FFF200; border-radius: 16px; padding: 12px;"));
    ts1->layout()->addWidget(title);
    ts1->layout()->addWidget(member);
    // addStretch() belongs to the box layouts and not to QLayout; the cast holds because page()
    // gives every tab a QVBoxLayout.
    static_cast<QVBoxLayout *>(ts1->layout())->addStretch();
    layout->addWidget(PageControl1);
    // Connected after the pages exist, because adding the first tab already emits currentChanged
    // while ts9 and ts10 are not yet set. Comparing widgets instead of numbers keeps this right if
    // the tabs are reordered.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == ts9)
            ts9Show();
        else if (PageControl1->widget(index) == ts10)
            ts10Show();
    });
}

void TfrmMasterGrosir_Voucher::ts9Show() { dock(ts9, QStringLiteral("TfrmGridBelanjaLaba")); }

void TfrmMasterGrosir_Voucher::ts10Show() { dock(ts10, QStringLiteral("TfrmLapGridSinkronVoucher")); }

// Runs at every switch to the tab and does not test whether the page is filled; that a view is
// made once rests on ui::placeGuest.
void TfrmMasterGrosir_Voucher::dock(QWidget *page, const QString &className) { ui::placeGuest(page, className); }

void TfrmMasterGrosir_Voucher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::fitToScreen(this);
}
