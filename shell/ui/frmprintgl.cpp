/*
 * Builds the frame shared by the small report dialogs and carries a print from its rows to the
 * preview window. The print step stops at an empty result, otherwise gets the layout by template
 * name, gives it the rows and passes it to the preview step, which attaches the variable resolver
 * and waits for the preview to close. The caption doubles as report data: it is set from the shop
 * profile and read back when a report asks for the company name.
 */
#include "shell/ui/frmprintgl.h"

#include "shell/core/dminventory.h"
#include "shell/core/reportregistry.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/shopprofile.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The design colours of the title band (orange) and the body (light yellow).
const QColor TitleColour(0xFF, 0x8F, 0x20);
const QColor BodyColour(0xFA, 0xF4, 0xAD);

// A plain child widget leaves its background unpainted, so auto-fill is what lets a palette colour
// show on the panel.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setAutoFillBackground(true);
    return p;
}

// With no valid connection the profile is not loaded and the name is empty, so the caption and the
// company name on the reports are empty too.
QString storeName()
{
    const QSqlDatabase db = TDMInventory::mainDb();
    return db.isValid() ? shopprofile::load(db).namaToko : QString();
}

} // namespace

TfrmPrintGL::TfrmPrintGL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintGL"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(storeName());

    const Settings settings;
    // These fields hold only the setting's text. The panels are coloured separately through
    // settings.color, so changing a field later does not recolour anything.
    ColorPanel1 = settings.text(keys::PrintPanel1);
    ColorPanel2 = settings.text(keys::PrintPanel2);
    Cabang = settings.integer(keys::Cabang);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnl1 = panel(this, "pnl1");
    pnl1->setFixedHeight(48);
    ui::fillBackground(pnl1, settings.color(keys::PrintPanel1, TitleColour));
    lbl1 = new QLabel(pnl1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    lbl1->setFont(titleFont);
    ui::setColorRole(lbl1, QPalette::WindowText, Qt::white);
    (new QHBoxLayout(pnl1))->addWidget(lbl1);
    layout->addWidget(pnl1);

    pnl2 = panel(this, "pnl2");
    ui::fillBackground(pnl2, settings.color(keys::PrintPanel2, BodyColour));
    auto *bodyLayout = new QVBoxLayout(pnl2);
    // A layout of its own, placed before the stretch, so that choices added after this constructor
    // still land above the stretch and the progress bar.
    m_body = new QVBoxLayout;
    bodyLayout->addLayout(m_body);
    bodyLayout->addStretch(1);
    pb1 = new QProgressBar(pnl2);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    bodyLayout->addWidget(pb1);
    layout->addWidget(pnl2, 1);

    pnl3 = panel(this, "pnl3");
    auto *buttons = new QHBoxLayout(pnl3);
    buttons->addStretch(1);
    btnCetak = new QPushButton(QStringLiteral("Print Preview"), pnl3);
    btnCetak->setObjectName(QStringLiteral("btnCetak"));
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in an
    // input of a descendant could start the print.
    btnCetak->setAutoDefault(false);
    btnBatal = new QPushButton(QStringLiteral("Close"), pnl3);
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    btnBatal->setAutoDefault(false);
    buttons->addWidget(btnCetak);
    buttons->addWidget(btnBatal);
    layout->addWidget(pnl3);
    // Ties the dialog to its size hint: it grows when a descendant adds choices and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The call is virtual, so a click runs the descendant's print step.
    connect(btnCetak, &QPushButton::clicked, this, [this] { btnCetakClick(); });
    connect(btnBatal, &QPushButton::clicked, this, &TfrmPrintGL::btnBatalClick);
}

QVariant TfrmPrintGL::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("NamaPerusahaan"))
        return windowTitle();
    return {};
}

void TfrmPrintGL::ShowWarning()
{
    seams::messages().show(MessageText, QStringLiteral("Pesan"), MsgIcon::Warning,
                           Settings().color(keys::PrintPanel2, QColor()));
}

void TfrmPrintGL::btnCetakClick()
{
    if (printData.rowCount() == 0) {
        MessageText = QStringLiteral("Tidak ada data");
        ShowWarning();
        return;
    }
    try {
        // This try covers getting the layout and setting its data. An error while preparing the
        // preview is caught inside previewReport, so it is told once.
        reports::Report report = reports::layout(TemplateName);
        report.setData(printData);
        previewReport(std::move(report));
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}

void TfrmPrintGL::btnBatalClick() { close(); }

void TfrmPrintGL::previewReport(reports::Report report)
{
    // The resolver holds `this` and calls the virtual method, so a descendant's own variables are
    // found. The dialog must therefore outlive the preparing of the report.
    report.setVariableResolver([this](const QString &name) { return frReport1GetValue(name); });
    try {
        TfrmPreview::instance()->preview(report);
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}
