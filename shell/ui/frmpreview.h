#pragma once
// The preview window every printed report of the system is shown in before printing. One
// window is created at program start and reused: a report screen prepares its report,
// hands it over with `preview` (or `setReport` + `exec`) and goes on when the window closes.

#include "shell/ui/reportrenderer.h"

#include <QDialog>
#include <QScrollArea>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QButtonGroup;

// The page view inside the preview window (`frPreview1`): one page at a time, zoomed, with
// its own keys for paging, scrolling and zooming.
class ReportView : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, PageWidth, WholePage };

    explicit ReportView(QWidget *parent = nullptr);

    // The report is not copied; it must live as long as it is shown.
    void setReport(const reports::PreparedReport *report);
    const reports::PreparedReport *report() const { return m_report; }

    int page() const { return m_page; }           // 0-based
    int pageCount() const { return m_report ? m_report->pageCount() : 0; }
    void setPage(int page);                       // kept within the pages

    // 1.0 shows the paper at its real size.
    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoom(double zoom);
    void zoomToPageWidth();
    void zoomToWholePage();
    void zoomIn();
    void zoomOut();

    // Paging, scrolling and zooming keys; false when the key is not one of them.
    bool handleKey(QKeyEvent *event);

    // Screen pixels per point of paper at the current zoom.
    double pixelsPerPoint() const;

Q_SIGNALS:
    void pageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyZoom(double zoom, ZoomMode mode);
    void refit();
    void updateCanvas();

    const reports::PreparedReport *m_report = nullptr;
    QWidget *m_canvas;
    int m_page = 0;
    double m_zoom = 1.0;
    ZoomMode m_mode = ZoomMode::Percent;
};

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget *parent = nullptr);
    ~TfrmPreview() override;

    // The window made at start; made here when the start did not make one.
    static TfrmPreview *instance();

    // Shows a prepared report from its first page at 100 per cent.
    void setReport(reports::PreparedReport report);
    const reports::PreparedReport &report() const { return m_report; }
    // Prepares the report, shows it and waits until the window closes; returns the result
    // (Accepted for the "X" button, Rejected for Esc).
    int preview(const reports::Report &report);
    // Builds a report and previews it in the shared window; nothing when `build` gives none.
    // A database or layout error while building is told through the message seam.
    static void previewBuilt(const std::function<std::optional<reports::Report>()> &build);

    ReportView *view() const { return m_view; }

public Q_SLOTS:
    void FormActivate();
    void FormDblClick();
    void frSpeedButton1Click();    // whole page
    void frSpeedButton2Click();    // 100 per cent
    void frSpeedButton3Click();    // page width
    void frSpeedButton4Click();    // first page
    void frSpeedButton5Click();    // previous page
    void frSpeedButton6Click();    // next page
    void frSpeedButton7Click();    // last page
    void frSpeedButton8Click();    // open a prepared report
    void frSpeedButton9Click();    // save: PDF or prepared report
    void frSpeedButton10Click();   // print
    void frSpeedButton11Click();   // close

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QToolButton *addButton(int number, const QString &text, const QString &hint);
    void showPageNumber();
    void printReport();

    reports::PreparedReport m_report;
    ReportView *m_view;
    QLabel *m_pageLabel;
    QButtonGroup *m_zoomGroup;
    QList<QToolButton *> m_buttons;
};
