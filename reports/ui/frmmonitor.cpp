/*
 * Serves four monitoring windows from one class, with a table giving each kind its class name,
 * title and two hosted forms. Showing the window places the lines form in the first tab, and the
 * ranking form is made when the second tab is opened. Both go through hostIn(), which finds a form
 * already placed in the panel and shows it again, so repeated shows create no duplicates.
 */
#include "reports/ui/frmmonitor.h"

#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct MonitorForm {
    const char *formClass;
    const char *title;
    const char *lines;
    const char *rankings;
};

const MonitorForm &formOf(TfrmMonitor::Kind kind)
{
    // Indexed by the numeric value of the kind, so the rows must stand in the order of
    // TfrmMonitor::Kind, and a new kind needs its row at the matching place.
    static const MonitorForm forms[] = {
        {"TfrmMonitorJual", "Monitoring Penjualan", "TfrmJualKategori", "TfrmJualRangking"},
        {"TfrmMonitorBeli", "Monitoring Pembelian", "TfrmBeliKategori", "TfrmBeliRangking"},
        {"TfrmMonitorJual_Retur", "Monitoring Retur Penjualan", "TfrmJualKategori_Retur", "TfrmJualRangking_Retur"},
        {"TfrmMonitorBeli_Retur", "Monitoring Retur Pembelian", "TfrmBeliKategori_Retur", "TfrmBeliRangking_Retur"},
    };
    return forms[int(kind)];
}

QWidget *panel(QWidget *page, const char *name)
{
    auto *p = new QWidget(page);
    p->setObjectName(QString::fromLatin1(name));
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(p);
    auto *inner = new QVBoxLayout(p);
    inner->setContentsMargins(0, 0, 0, 0);
    return p;
}

} // namespace

QWidget *hostIn(QWidget *panel, const QString &className)
{
    const ui::WaitCursor wait;
    for (QObject *child : panel->children()) {
        // The property is the mark by which a later call recognises its form. It is set below on
        // widgets only, which is what makes the static_cast to QWidget valid.
        if (child->property("hostedClass").toString() == className) {
            auto *w = static_cast<QWidget *>(child);
            w->show();
            return w;
        }
    }
    QWidget *form = windows::create(className, ui::contextOf(panel), panel);
    // The registry may give no window for the class; the panel then stays empty and the caller
    // gets nullptr.
    if (!form)
        return nullptr;
    form->setProperty("hostedClass", className);
    // Drops window flags the form may have set for itself, so that it sits inside the panel as a
    // plain child and not as a window of its own.
    form->setWindowFlags(Qt::Widget);
    if (!panel->layout())
        new QVBoxLayout(panel);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    panel->layout()->addWidget(form);
    form->show();
    return form;
}

TfrmMonitor::TfrmMonitor(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const MonitorForm &form = formOf(kind);
    // Leaves out the leading "T": "TfrmMonitorJual" becomes the object name "frmMonitorJual".
    setObjectName(QString::fromLatin1(form.formClass).mid(1));
    setWindowTitle(QStringLiteral("Monitoring"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    pnl14 = new QWidget(this);
    pnl14->setObjectName(QStringLiteral("pnl14"));
    auto *strip = new QVBoxLayout(pnl14);
    lbl3 = new QLabel(QString::fromLatin1(form.title), pnl14);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    QFont big = lbl3->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lbl3->setFont(big);
    strip->addWidget(lbl3);
    box->addWidget(pnl14);
    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    pgc1->setDocumentMode(true);
    ts6 = new QWidget;
    ts6->setObjectName(QStringLiteral("ts6"));
    ts7 = new QWidget;
    ts7->setObjectName(QStringLiteral("ts7"));
    pgc1->addTab(ts6, QStringLiteral("Grouping "));
    pgc1->addTab(ts7, QStringLiteral("Top Rangking"));
    pnl1 = panel(ts6, "pnl1");
    pnl2 = panel(ts7, "pnl2");
    box->addWidget(pgc1, 1);
    // Only index 1, the ranking tab, loads on a tab change; the first tab is filled by FormShow().
    connect(pgc1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            ts7Show();
    });
}

void TfrmMonitor::showEvent(QShowEvent *event)
{
    // Runs at every show event, which costs little after the first because hostIn() then finds the
    // form in place.
    FormShow();
    QWidget::showEvent(event);
}

void TfrmMonitor::FormShow() { hostIn(pnl1, QString::fromLatin1(formOf(m_kind).lines)); }

void TfrmMonitor::ts7Show() { hostIn(pnl2, QString::fromLatin1(formOf(m_kind).rankings)); }

void registerMonitorWindows()
{
    // Each factory captures its kind by value, because it is called long after the loop variable
    // is gone.
    for (TfrmMonitor::Kind kind :
         {TfrmMonitor::Kind::Sales, TfrmMonitor::Kind::Purchases, TfrmMonitor::Kind::SalesReturns, TfrmMonitor::Kind::PurchaseReturns})
        windows::registerWindow(QString::fromLatin1(formOf(kind).formClass),
                                [kind](QWidget *parent) -> QWidget * { return new TfrmMonitor(kind, parent); });
}
