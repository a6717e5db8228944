/*
 * Sends bytes unfiltered to a CUPS queue as one job. A document starts by turning the printer name
 * into a queue and asking the installed printer for a job; the bytes then go through that job
 * until it is finished or dropped. A CUPS job keeps one connection for its whole life, and
 * destroying it unfinished cancels it on the scheduler. Failures travel upwards as text and end in
 * one place, which hands them to the handler or shows them.
 */
#include "shell/core/rawprint.h"

#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/systemerrors.h"
#include "shell/core/textprint.h"

#include <cups/cups.h>

#include <cerrno>

namespace {

// The print system's reason for its last failure, in Indonesian.
QString cupsReason()
{
    // CUPS keeps only its latest error, so this must run before another CUPS call, even a cleanup,
    // replaces it.
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("printer tidak ditemukan");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("tidak diizinkan mencetak ke printer ini");
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("printer sedang tidak menerima cetakan");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("layanan cetak tidak tersedia");
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("printer sedang sibuk");
    case IPP_STATUS_ERROR_DEVICE:
        return QStringLiteral("printer bermasalah");
    case IPP_STATUS_ERROR_TIMEOUT:
        return QStringLiteral("waktu habis");
    default:
        // A failure of the system under the print system comes with the system's words.
        return systemerrors::translated(QString::fromLocal8Bit(cupsLastErrorString()));
    }
}

// A connection of our own per job: the job's requests must run on one connection, and a
// printer given its own scheduler (tests) must not change the process-wide CUPS default.
http_t *connectCups(const QString &server, QString *error)
{
    QByteArray host;
    int port = ippPort();
    if (server.isEmpty()) {
        host = cupsServer();
    } else {
        host = server.toLocal8Bit();
        // "host:port"; a socket path has no port.
        const int colon = int(host.lastIndexOf(':'));
        // With "kasir:8631" the last colon is at 5, giving host "kasir" and port 8631. In "[::1]"
        // the text after the last colon still holds the bracket, so it belongs to the address and
        // the default port stays.
        if (!host.startsWith('/') && colon > 0 && !host.mid(colon).contains(']')) {
            bool ok = false;
            const int p = host.mid(colon + 1).toInt(&ok);
            if (ok) {
                port = p;
                host.truncate(colon);
            }
        }
    }
    // A scheduler that asks for a password must not make the program wait on a terminal.
    cupsSetPasswordCB2(
        [](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; }, nullptr);
    // Cleared so that an errno left by some earlier call is not told as this failure's reason; if
    // it is still 0 afterwards, the CUPS error is used.
    errno = 0;
    // Blocking, and given up after 30000 milliseconds; the caller owns the connection and must
    // close it.
    http_t *http = httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http && error) {
        const int code = errno;
        const QString reason = code ? systemerrors::text(code) : cupsReason();
        *error = QStringLiteral("Server cetak \"%1\" tidak dapat dihubungi.\r\n(%2)").arg(QString::fromLocal8Bit(host), reason);
    }
    return http;
}

// What failed as a sentence of its own, then the print system's reason.
QString cupsError(const QString &what) { return what + QStringLiteral("\r\n(") + cupsReason() + QLatin1Char(')'); }

class CupsJob final : public RawPrintJob {
public:
    // Takes over the open connection; whoever creates the job must not close it afterwards.
    CupsJob(http_t *http, QString server, QByteArray queue, int id)
        : m_http(http), m_server(std::move(server)), m_queue(std::move(queue)), m_id(id)
    {
    }

    ~CupsJob() override
    {
        httpClose(m_http);
        // Set only by a successful finish(), so a job whose write or finish failed is cancelled
        // below.
        if (m_done)
            return;
        // The connection may be in the middle of the document: cancel on a fresh one.
        if (http_t *http = connectCups(m_server, nullptr)) {
            // The job id belongs to the scheduler, not to the connection, so another connection to
            // the same server can cancel it.
            cupsCancelJob2(http, m_queue.constData(), m_id, 0);
            httpClose(http);
        }
    }

    bool write(const QByteArray &bytes, QString *error) override
    {
        // Empty input is a success without a call to CUPS.
        if (bytes.isEmpty())
            return true;
        // CONTINUE means the scheduler still takes data; any other status ends the document as
        // failed.
        if (cupsWriteRequestData(m_http, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
            *error = cupsError(QStringLiteral("Data cetak tidak terkirim ke printer."));
            return false;
        }
        return true;
    }

    bool finish(QString *error) override
    {
        const ipp_status_t status = cupsFinishDocument(m_http, m_queue.constData());
        // The IPP success codes end with this one, so a job accepted with remarks, such as ignored
        // attributes, still counts as finished.
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            *error = cupsError(QStringLiteral("Printer tidak menyelesaikan cetakan."));
            return false;
        }
        m_done = true;
        return true;
    }

private:
    http_t *m_http;
    QString m_server;
    QByteArray m_queue;
    int m_id;
    bool m_done = false;
};

CupsRawPrinter g_cupsPrinter;
// Never null: it starts at the CUPS printer and setRawPrinter() replaces nullptr with it.
RawPrinter *g_rawPrinter = &g_cupsPrinter;

} // namespace

CupsRawPrinter::CupsRawPrinter(QString server) : m_server(std::move(server)) {}

QString CupsRawPrinter::defaultPrinter()
{
    http_t *http = connectCups(m_server, nullptr);
    if (!http)
        return QString();
    QString name;
    // A null name asks for the default destination. An unreachable scheduler and a missing default
    // both come back as an empty name.
    if (cups_dest_t *dest = cupsGetNamedDest(http, nullptr, nullptr)) {
        name = QString::fromLocal8Bit(dest->name);
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return name;
}

std::unique_ptr<RawPrintJob> CupsRawPrinter::open(const QString &queue, const QString &jobName, QString *error)
{
    http_t *http = connectCups(m_server, error);
    if (!http)
        return nullptr;
    const QByteArray name = queue.toLocal8Bit();
    const QByteArray title = jobName.toUtf8();
    const int id = cupsCreateJob(http, name.constData(), title.constData(), 0, nullptr);
    // Job ids start at 1. The error text is built before httpClose() so that closing cannot change
    // the reason.
    if (id <= 0) {
        *error = cupsError(QStringLiteral("Printer tidak menerima cetakan."));
        httpClose(http);
        return nullptr;
    }
    // From here the job owns the connection, so the failure below must not close it: the
    // destructor does, and cancels the job already created.
    auto job = std::make_unique<CupsJob>(http, m_server, name, id);
    // The raw format keeps filters away from the bytes, and the final 1 marks this as the job's
    // last document.
    if (cupsStartDocument(http, name.constData(), id, title.constData(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        *error = cupsError(QStringLiteral("Printer tidak menerima cetakan."));
        return nullptr;   // the job is cancelled
    }
    return job;
}

namespace seams {
RawPrinter &rawPrinter() { return *g_rawPrinter; }
void setRawPrinter(RawPrinter *printer) { g_rawPrinter = printer ? printer : &g_cupsPrinter; }
} // namespace seams

QString TextPrinterName() { return QStringLiteral("Generic / Text Only"); }

QString RawPrintQueue(const QString &deviceName)
{
    // Case does not matter: "generic / text only" also goes to the configured queue.
    if (deviceName.compare(TextPrinterName(), Qt::CaseInsensitive) != 0)
        return deviceName;
    const QString queue = Settings().text(keys::PrinterQueue).trimmed();
    // A setting of blanks only counts as unset and gives the key's built-in default.
    return queue.isEmpty() ? QString::fromLatin1(keys::PrinterQueue.def) : queue;
}

TRawPrint::~TRawPrint()
{
    // A forgotten EndDoc still prints the document. A failure here calls OnError from the
    // destructor, so whatever the handler captured must still be alive.
    if (m_job)
        EndDoc();
}

bool TRawPrint::BeginDoc()
{
    // Ended before the error is cleared, so that LastErrorText tells only of the new document.
    if (m_job)
        EndDoc();
    m_lastError.clear();
    m_queue.clear();
    const QString device = DeviceName.isEmpty() ? seams::rawPrinter().defaultPrinter() : DeviceName;
    if (device.isEmpty()) {
        DoError(QStringLiteral("Tidak ada printer default."));
        return false;
    }
    m_queue = RawPrintQueue(device);
    QString error;
    m_job = seams::rawPrinter().open(m_queue, JobName, &error);
    if (!m_job) {
        DoError(error);
        return false;
    }
    m_pageOpen = false;
    return NewPage();
}

bool TRawPrint::NewPage()
{
    // Without a document this succeeds and leaves the page state alone.
    if (!m_job)
        return true;
    // Raw bytes carry their own page breaks; a page is only a state here.
    m_pageOpen = true;
    return true;
}

bool TRawPrint::Write(const QByteArray &bytes)
{
    // No error is reported here, so after a failed write the following ones return false without
    // repeating the message.
    if (!m_job)
        return false;
    QString error;
    if (!m_job->write(bytes, &error)) {
        // A document that lost bytes must not print: drop it.
        m_job.reset();
        // The state is settled before the handler runs: it sees no open document and may begin
        // another.
        m_pageOpen = false;
        DoError(error);
        return false;
    }
    return true;
}

bool TRawPrint::Write(const QString &text) { return Write(codepage::encode(text)); }

bool TRawPrint::EndDoc()
{
    // Also true after a failed Write has dropped the document, so a caller must check each Write
    // and not EndDoc alone.
    if (!m_job)
        return true;
    m_pageOpen = false;
    QString error;
    const bool ok = m_job->finish(&error);
    // Dropped whatever the result; after a failed finish this is what cancels the job.
    m_job.reset();
    if (!ok)
        DoError(error);
    return ok;
}

void TRawPrint::DoError(const QString &text)
{
    // Stored first, because FailureText() builds its sentence from it. A handler gets the bare
    // reason, the user the full sentence.
    m_lastError = text;
    if (OnError)
        OnError(*this, text);
    else
        seams::error(FailureText());
}

QString TRawPrint::FailureText() const
{
    if (m_lastError.isEmpty())
        return QString();
    const QString device = DeviceName.isEmpty() ? QStringLiteral("default") : DeviceName;
    // The queue is named only when it differs from the printer name: "Generic / Text Only" on
    // queue "struk" adds (antrean "struk").
    const QString queue = m_queue.isEmpty() || m_queue == device ? QString()
                                                                 : QStringLiteral(" (antrean \"%1\")").arg(m_queue);
    return QStringLiteral("Gagal mencetak ke printer \"%1\"%2:\r\n%3").arg(device, queue, m_lastError);
}
