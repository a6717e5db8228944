#include "shell/ui/frmpreview.h"

#include "schema/sqlexec.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/ui/windowopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int PageMargin = 12;   // pixels around the page in the view
constexpr int ShadowWidth = 3;        // pixels of the page's shadow
// Room the page leaves in the view: margins, shadow and rounding up.
constexpr int PageFrame = 2 * PageMargin + ShadowWidth + 1;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;
constexpr double ZoomStep = 1.25;

class PageCanvas final : public QWidget {
public:
    explicit PageCanvas(ReportView *view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const reports::PreparedReport *report = m_view->report();
        if (!report || report->isEmpty())
            return;
        QPainter p(this);
        const double scale = m_view->pixelsPerPoint();
        const QSizeF size = report->pageSizePoints() * scale;
        const QRectF paper(PageMargin, PageMargin, size.width(), size.height());
        p.fillRect(paper.translated(ShadowWidth, ShadowWidth), QColor(0xC8, 0xC8, 0xC8));
        p.fillRect(paper, Qt::white);
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.drawRect(paper);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(paper.topLeft());
        p.scale(scale, scale);
        reports::paintPage(p, *report, m_view->page());
    }

private:
    ReportView *m_view;
};

QPointer<TfrmPreview> sharedPreview;

// Runs `work` (laying out or drawing a report) with its progress shown; false when the user
// stopped it, which is then said.
bool withProgress(const QString &title, const std::function<void(core::Progress *)> &work)
{
    try {
        const std::unique_ptr<core::Progress> progress = seams::startProgress(title);
        work(progress.get());
        return true;
    } catch (const core::Cancelled &) {
        seams::info(core::StoppedText, QStringLiteral("Informasi"));
        return false;
    }
}

QString runTitle(const QString &reportTitle)
{
    const QString title = reportTitle.simplified();
    return title.isEmpty() ? QStringLiteral("Laporan") : title;
}

} // namespace

// ---- the page view ------------------------------------------------------------------------

ReportView::ReportView(QWidget *parent) : QScrollArea(parent), m_canvas(new PageCanvas(this))
{
    setObjectName(QStringLiteral("frPreview1"));
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setWidget(m_canvas);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
    m_canvas->setAutoFillBackground(true);
}

void ReportView::setReport(const reports::PreparedReport *report)
{
    m_report = report;
    m_page = 0;
    refit();
    updateCanvas();
    Q_EMIT pageChanged(m_page);
}

void ReportView::setPage(int page)
{
    const int clamped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    verticalScrollBar()->setValue(0);
    m_canvas->update();
    Q_EMIT pageChanged(m_page);
}

double ReportView::pixelsPerPoint() const { return m_zoom * logicalDpiX() / 72.0; }

void ReportView::applyZoom(double zoom, ZoomMode mode)
{
    m_mode = mode;
    const double clamped = std::clamp(zoom, MinZoom, MaxZoom);
    if (qFuzzyCompare(clamped, m_zoom))
        return;
    m_zoom = clamped;
    updateCanvas();
    Q_EMIT zoomChanged(m_zoom);
}

void ReportView::setZoom(double zoom) { applyZoom(zoom, ZoomMode::Percent); }

void ReportView::zoomToPageWidth()
{
    m_mode = ZoomMode::PageWidth;
    refit();
}

void ReportView::zoomToWholePage()
{
    m_mode = ZoomMode::WholePage;
    refit();
}

void ReportView::zoomIn() { setZoom(m_zoom * ZoomStep); }

void ReportView::zoomOut() { setZoom(m_zoom / ZoomStep); }

void ReportView::refit()
{
    if (!m_report || m_report->isEmpty() || m_mode == ZoomMode::Percent)
        return;
    const QSizeF page = m_report->pageSizePoints() * (logicalDpiX() / 72.0);
    const QSize room = maximumViewportSize();
    // A page as wide as the view is taller than it: leave room for the vertical scroll bar.
    const double width = room.width() - PageFrame - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double byWidth = width / page.width();
    const double byHeight = (room.height() - PageFrame) / page.height();
    const double zoom = m_mode == ZoomMode::PageWidth ? byWidth
                                                      : std::min((room.width() - PageFrame) / page.width(), byHeight);
    applyZoom(zoom, m_mode);
}

void ReportView::updateCanvas()
{
    QSize size(0, 0);
    if (m_report && !m_report->isEmpty()) {
        const QSizeF page = m_report->pageSizePoints() * pixelsPerPoint();
        size = QSize(qCeil(page.width()) + 2 * PageMargin + ShadowWidth, qCeil(page.height()) + 2 * PageMargin + ShadowWidth);
    }
    m_canvas->resize(size);
    m_canvas->update();
}

bool ReportView::handleKey(QKeyEvent *event)
{
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageDown:
        if (vertical->value() < vertical->maximum())
            vertical->setValue(vertical->value() + vertical->pageStep());
        else
            setPage(m_page + 1);
        return true;
    case Qt::Key_PageUp:
        if (vertical->value() > vertical->minimum()) {
            vertical->setValue(vertical->value() - vertical->pageStep());
        } else if (m_page > 0) {
            setPage(m_page - 1);
            vertical->setValue(vertical->maximum());
        }
        return true;
    case Qt::Key_Home:
        setPage(0);
        return true;
    case Qt::Key_End:
        setPage(pageCount() - 1);
        return true;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    default:
        return false;
    }
}

void ReportView::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        event->ignore();   // the window handles Esc and Ctrl+P
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    refit();
}

void ReportView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

// A double click on the page is not one on the window: it must not close it.
void ReportView::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

// ---- the window ---------------------------------------------------------------------------

TfrmPreview::TfrmPreview(QWidget *parent)
    : QDialog(parent), m_view(new ReportView(this)), m_pageLabel(new QLabel(this)), m_zoomGroup(new QButtonGroup(this))
{
    if (!sharedPreview)
        sharedPreview = this;
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(2);
    const QList<std::pair<QString, QString>> buttons{
        {QStringLiteral("Satu Halaman"), QStringLiteral("Zoom to fit")},
        {QStringLiteral("100%"), QStringLiteral("Zoom to 100%")},
        {QStringLiteral("Lebar Halaman"), QStringLiteral("Zoom to page width")},
        {QStringLiteral("|<"), QStringLiteral("Halaman pertama")},
        {QStringLiteral("<"), QStringLiteral("Halaman sebelumnya")},
        {QStringLiteral(">"), QStringLiteral("Halaman selanjutnya")},
        {QStringLiteral(">|"), QStringLiteral("Halaman terakhir")},
        {QStringLiteral("Buka"), QStringLiteral("Buka laporan")},
        {QStringLiteral("Simpan"), QStringLiteral("Simpan laporan")},
        {QStringLiteral("Cetak"), QStringLiteral("Cetak laporan")},
        {QStringLiteral("X"), QStringLiteral("Tutup")},
    };
    for (int i = 0; i < buttons.size(); ++i) {
        QToolButton *b = addButton(i + 1, buttons.at(i).first, buttons.at(i).second);
        bar->addWidget(b);
        if (i == 2 || i == 6 || i == 9)
            bar->addSpacing(12);
        if (i == 6) {
            m_pageLabel->setObjectName(QStringLiteral("lblHalaman"));
            bar->addWidget(m_pageLabel);
            bar->addSpacing(12);
        }
    }
    bar->insertStretch(bar->count() - 1);
    for (int i = 0; i < 3; ++i) {
        m_buttons.at(i)->setCheckable(true);
        m_zoomGroup->addButton(m_buttons.at(i), i + 1);
    }
    m_zoomGroup->setExclusive(true);
    m_buttons.at(1)->setChecked(true);

    static constexpr void (TfrmPreview::*handlers[])() = {
        &TfrmPreview::frSpeedButton1Click, &TfrmPreview::frSpeedButton2Click,  &TfrmPreview::frSpeedButton3Click,
        &TfrmPreview::frSpeedButton4Click, &TfrmPreview::frSpeedButton5Click,  &TfrmPreview::frSpeedButton6Click,
        &TfrmPreview::frSpeedButton7Click, &TfrmPreview::frSpeedButton8Click,  &TfrmPreview::frSpeedButton9Click,
        &TfrmPreview::frSpeedButton10Click, &TfrmPreview::frSpeedButton11Click,
    };
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons.at(i), &QToolButton::clicked, this, handlers[i]);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    connect(m_view, &ReportView::pageChanged, this, &TfrmPreview::showPageNumber);
    m_view->setFocus();
    showPageNumber();
}

TfrmPreview::~TfrmPreview() = default;

TfrmPreview *TfrmPreview::instance()
{
    if (!sharedPreview) {
        auto *preview = new TfrmPreview;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, preview, &QObject::deleteLater);
    }
    return sharedPreview;
}

QToolButton *TfrmPreview::addButton(int number, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("frSpeedButton%1").arg(number));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // Speed buttons never take the focus: the keys stay with the page view.
    b->setFocusPolicy(Qt::NoFocus);
    m_buttons.append(b);
    return b;
}

void TfrmPreview::setReport(reports::PreparedReport report)
{
    m_report = std::move(report);
    m_view->setReport(&m_report);
    FormActivate();
    showPageNumber();
}

int TfrmPreview::preview(const reports::Report &report)
{
    reports::PreparedReport prepared;
    if (!withProgress(runTitle(report.title()), [&](core::Progress *p) { prepared = reports::prepare(report, p); }))
        return QDialog::Rejected;
    setReport(std::move(prepared));
    // Through the one modal runner, which a test replaces.
    return openers::runModal(this);
}

void TfrmPreview::previewBuilt(const std::function<std::optional<reports::Report>()> &build)
{
    try {
        const std::optional<reports::Report> report = build();
        if (report)
            instance()->preview(*report);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}

void TfrmPreview::showPageNumber()
{
    m_pageLabel->setText(m_view->pageCount() > 0
                             ? QStringLiteral("Halaman %1 dari %2").arg(m_view->page() + 1).arg(m_view->pageCount())
                             : QString());
}

void TfrmPreview::FormActivate()
{
    m_buttons.at(1)->setChecked(true);
    m_view->setZoom(1.0);
}

void TfrmPreview::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmPreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Ctrl+P arrives as the character 16.
    if (event->text() == QChar(16) || (event->key() == Qt::Key_P && (event->modifiers() & Qt::ControlModifier))) {
        printReport();
        return;
    }
    if (m_view->handleKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void TfrmPreview::mouseDoubleClickEvent(QMouseEvent *) { FormDblClick(); }

void TfrmPreview::FormDblClick() { reject(); }

void TfrmPreview::frSpeedButton1Click()
{
    m_buttons.at(0)->setChecked(true);
    m_view->zoomToWholePage();
}

void TfrmPreview::frSpeedButton2Click()
{
    m_buttons.at(1)->setChecked(true);
    m_view->setZoom(1.0);
}

void TfrmPreview::frSpeedButton3Click()
{
    m_buttons.at(2)->setChecked(true);
    m_view->zoomToPageWidth();
}

void TfrmPreview::frSpeedButton4Click() { m_view->setPage(0); }

void TfrmPreview::frSpeedButton5Click() { m_view->setPage(m_view->page() - 1); }

void TfrmPreview::frSpeedButton6Click() { m_view->setPage(m_view->page() + 1); }

void TfrmPreview::frSpeedButton7Click() { m_view->setPage(m_view->pageCount() - 1); }

void TfrmPreview::frSpeedButton8Click()
{
    const QString path = seams::fileDialogs().openFileName(QStringLiteral("Buka laporan"), QString(),
                                                           QStringLiteral("Laporan (*.lap)"));
    if (path.isEmpty())
        return;
    try {
        setReport(reports::PreparedReport::load(path));
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}

void TfrmPreview::frSpeedButton9Click()
{
    if (m_report.isEmpty())
        return;
    QString path = seams::fileDialogs().saveFileName(QStringLiteral("Simpan laporan"), m_report.title.simplified() + QStringLiteral(".pdf"),
                                                     QStringLiteral("File PDF (*.pdf);;Laporan (*.lap)"));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    try {
        if (suffix == QLatin1String("lap")) {
            m_report.save(path);
        } else {
            if (suffix.isEmpty())
                path += QStringLiteral(".pdf");
            withProgress(runTitle(m_report.title), [&](core::Progress *p) { reports::writePdf(m_report, path, p); });
        }
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}

void TfrmPreview::frSpeedButton10Click() { printReport(); }

void TfrmPreview::frSpeedButton11Click() { accept(); }

void TfrmPreview::printReport()
{
    if (m_report.isEmpty())
        return;
    try {
        withProgress(runTitle(m_report.title), [&](core::Progress *p) { reports::print(m_report, true, this, p); });
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}
