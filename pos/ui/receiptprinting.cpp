/*
 * Turns receipt data into a report and either previews or prints it, reporting failure through a
 * false result and `*error`, so `error` must point to a string.
 */
#include "pos/ui/receiptprinting.h"

#include "pos/core/receiptreports.h"

#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"

#include <exception>

bool ReceiptReportSink::show(const receipt::Data &data, int layout, bool print, QString *error)
{
    try {
        const reports::Report r = receiptreports::report(data, layout);
        if (!print) {
            TfrmPreview preview;
            preview.preview(r);
            return true;
        }
        if (!reports::print(reports::prepare(r), false)) {
            *error = QStringLiteral("Printer tidak tersedia");
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

void registerReceiptPrinting()
{
    // Static because its address is handed over below and must stay valid after this function
    // returns.
    static ReceiptReportSink sink;
    receiptreports::registerLayouts();
    receipt::setReportSink(&sink);
}
