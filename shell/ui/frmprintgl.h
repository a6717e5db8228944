#pragma once
// The one base of the small report dialogs: a coloured title band with the report's title
// (lbl1, which the opener writes and by which a dialog with several reports chooses), a
// coloured body where a descendant puts its choices, and the buttons "Print Preview" and
// "Close". The caption is the store name, which the reports print as "NamaPerusahaan".
//
// A descendant fills `printData` and `TemplateName` and calls the base print step: no rows
// give the warning "Tidak ada data", otherwise the layout registered under the template name
// gets the rows and the variables and is shown in the shared preview window.

#include "shell/core/report.h"

#include <QDialog>
#include <QVariant>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class TfrmPrintGL : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintGL(QWidget *parent = nullptr);

    QFrame *pnl1;        // title band
    QLabel *lbl1;        // report title
    QFrame *pnl2;        // body
    QProgressBar *pb1;
    QFrame *pnl3;        // button bar
    QPushButton *btnCetak;
    QPushButton *btnBatal;

    QString MessageText;    // text of the next warning
    QString TemplateName;   // the layout the print step shows
    QString ColorPanel1;    // [View] printpanel1
    QString ColorPanel2;    // [View] printpanel2
    int Cabang = 1;         // [Setting] cabang
    // The rows of the print (the print query's result).
    reports::ReportData printData;

    // The report's variables; the base answers "NamaPerusahaan" with the caption (the store
    // name) and leaves other names unanswered (an invalid value).
    virtual QVariant frReport1GetValue(const QString &name) const;

    // MessageText in a warning box captioned "Pesan" on the body's colour.
    void ShowWarning();

public Q_SLOTS:
    // The print step; descendants replace it, fill the rows and then call the base.
    virtual void btnCetakClick();
    void btnBatalClick();

protected:
    // Where a descendant adds its choices, above the progress bar.
    QVBoxLayout *body() const { return m_body; }
    // Shows a report in the preview window without asking whether it has rows; the report's
    // variables are answered by frReport1GetValue after its own. A report that cannot be
    // prepared is shown as an error.
    void previewReport(reports::Report report);

private:
    QVBoxLayout *m_body;
};
