#pragma once
// Raw printing: bytes sent unchanged, as one job, to a named printer (receipt printers,
// dot-matrix printers), past any printer driver.
//
// The device is a seam: the program prints through the CUPS scheduler (libcups, honouring
// CUPS_SERVER and client.conf as every CUPS client does); tests install a printer that
// captures the bytes.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// One raw job on its way to a printer. Destroying a job that was not finished cancels it.
class RawPrintJob {
public:
    virtual ~RawPrintJob() = default;
    [[nodiscard]] virtual bool write(const QByteArray &bytes, QString *error) = 0;
    // Closes the job; once this returned true the print system has the whole job.
    virtual bool finish(QString *error) = 0;
};

class RawPrinter {
public:
    virtual ~RawPrinter() = default;
    // The print system's default printer; empty when there is none.
    virtual QString defaultPrinter() = 0;
    // Starts a raw job named `jobName` on the print queue `queue`; nullptr (with the print
    // system's reason in `error`) when the queue is unknown or the print system unreachable.
    virtual std::unique_ptr<RawPrintJob> open(const QString &queue, const QString &jobName, QString *error) = 0;
};

// The print system of the machine: a CUPS scheduler.
class CupsRawPrinter final : public RawPrinter {
public:
    // `server`: a scheduler's socket path or "host[:port]"; empty means the CUPS default
    // (CUPS_SERVER, then client.conf, then the local scheduler).
    explicit CupsRawPrinter(QString server = QString());
    QString defaultPrinter() override;
    std::unique_ptr<RawPrintJob> open(const QString &queue, const QString &jobName, QString *error) override;

private:
    QString m_server;
};

namespace seams {
RawPrinter &rawPrinter();
// Installation; the seam does not take ownership. nullptr restores the CUPS printer.
void setRawPrinter(RawPrinter *printer);
} // namespace seams

// The printer name the system's text printouts use. It is not a legal CUPS queue name:
// [Setting] PrinterQueue names the queue that stands for it.
QString TextPrinterName();
// The print queue for a printer name: the setting's queue for TextPrinterName(), any other
// name as it is.
QString RawPrintQueue(const QString &deviceName);

// A raw document to a named printer: BeginDoc, then Write as often as needed, then EndDoc.
// Every operation returns true on success. A failure is reported with the print system's text
// to OnError when a handler is set, otherwise it is shown to the user; LastErrorText keeps it.
// Pages have no meaning for raw bytes: NewPage only keeps the page state.
class TRawPrint {
public:
    TRawPrint() = default;
    // Ends an open document first.
    ~TRawPrint();
    TRawPrint(const TRawPrint &) = delete;
    TRawPrint &operator=(const TRawPrint &) = delete;

    // The printer; empty means the print system's default printer.
    QString DeviceName;
    // The document's name in the printer's queue.
    QString JobName = QStringLiteral("RawPrint");
    std::function<void(TRawPrint &sender, const QString &message)> OnError;

    // Opens the printer and starts a document and its first page (a document still open is
    // ended first).
    bool BeginDoc();
    bool NewPage();
    // The bytes go to the printer unchanged; false without an open document.
    bool Write(const QByteArray &bytes);
    // The text in the receipt code page (see codepage::encode).
    bool Write(const QString &text);
    bool EndDoc();

    bool isDocOpen() const { return m_job != nullptr; }
    bool isPageOpen() const { return m_pageOpen; }
    // The print system's text of the last failure; empty after a success of BeginDoc.
    QString LastErrorText() const { return m_lastError; }
    // The last failure as the user is told it (printer, queue and the print system's text).
    QString FailureText() const;

private:
    void DoError(const QString &text);

    std::unique_ptr<RawPrintJob> m_job;
    QString m_queue;
    bool m_pageOpen = false;
    QString m_lastError;
};
