/*
 * Builds the frameless about box: a grey panel with the title, description and version, and below
 * it the buttons for the product page and for closing. The page address comes from the settings,
 * which are read once when the box is built and again on the click.
 */
#include "shell/ui/frmabout.h"

#include "shell/core/seams.h"
#include "shell/core/settings.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), lbl1(new QLabel(QStringLiteral("VELMORA VAZUR"), this)),
      lbl3(new QLabel(QStringLiteral("Program Aplikasi Penjualan Retail (POS)"), this)), lbl4(new QLabel(this)),
      btn1(new QPushButton(QStringLiteral("Tutup"), this)), btn2(new QPushButton(QStringLiteral("Website"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info Program"));
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl3->setObjectName(QStringLiteral("lbl3"));
    lbl4->setObjectName(QStringLiteral("lbl4"));
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2->setObjectName(QStringLiteral("btn2"));

    // trimmed() drops the trailing space when the application has no version set, leaving just
    // "Versi".
    lbl4->setText(QStringLiteral("Versi %1").arg(QCoreApplication::applicationVersion()).trimmed());
    QFont title = lbl1->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 8);
    lbl1->setFont(title);
    // Without an address in the settings, blanks included, the button stays visible but cannot be
    // pressed.
    btn2->setEnabled(!Settings().text(keys::WebProduk).trimmed().isEmpty());

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel paints its own grey only with this on; otherwise the window colour set below would
    // not fill it.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    panel->setPalette(pal);
    auto *texts = new QVBoxLayout(panel);
    texts->addWidget(lbl1);
    texts->addWidget(lbl3);
    texts->addWidget(lbl4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn2);
    buttons->addStretch();
    buttons->addWidget(btn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    connect(btn1, &QPushButton::clicked, this, &TfrmAbout::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmAbout::btn2Click);
}

void TfrmAbout::btn1Click() { accept(); }

void TfrmAbout::btn2Click()
{
    // Read afresh, so an address changed or emptied while the box is open counts.
    const QString page = Settings().text(keys::WebProduk).trimmed();
    if (!page.isEmpty())
        seams::openWebPage(page);
}
