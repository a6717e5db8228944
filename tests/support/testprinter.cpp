/*
 * Captures raw print jobs for tests in two ways. FolderRawPrinter hands out a job that writes to a
 * numbered file and is listed only after finish() succeeds; a job dropped earlier removes its
 * file. The testcups functions instead ask a real scheduler about its queue and read the file its
 * printer writes, so a test waits for the queue to become idle before it looks at the bytes.
 */
#include "tests/support/testprinter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

namespace {

// The whole file; empty when it cannot be read (a job or printer that received nothing).
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FolderJob final : public RawPrintJob {
public:
    FolderJob(FolderRawPrinter &printer, FolderRawPrinter::Job job) : m_printer(printer), m_job(std::move(job))
    {
        // Counts live job objects, finished or not, so a test can see whether the program let go
        // of them all. The printer must outlive its jobs.
        ++m_printer.openJobs;
    }
    ~FolderJob() override
    {
        --m_printer.openJobs;
        if (!m_done)
            QFile::remove(m_job.file);
    }
    bool open(QString *error)
    {
        m_file.setFileName(m_job.file);
        if (m_file.open(QIODevice::WriteOnly))
            return true;
        *error = m_file.errorString();
        return false;
    }
    bool write(const QByteArray &bytes, QString *error) override
    {
        if (m_file.write(bytes) == bytes.size())
            return true;
        *error = m_file.errorString();
        return false;
    }
    bool finish(QString *error) override
    {
        // Bytes may still sit in QFile's buffer until close() flushes them, so the error is
        // checked only afterwards. On failure m_done stays false and the destructor removes the
        // file.
        m_file.close();
        if (m_file.error() != QFileDevice::NoError) {
            *error = m_file.errorString();
            return false;
        }
        m_done = true;
        m_printer.jobs << m_job;
        return true;
    }

private:
    FolderRawPrinter &m_printer;
    FolderRawPrinter::Job m_job;
    QFile m_file;
    bool m_done = false;
};

} // namespace

QByteArray FolderRawPrinter::Job::bytes() const { return fileBytes(file); }

std::unique_ptr<RawPrintJob> FolderRawPrinter::open(const QString &queue, const QString &jobName, QString *error)
{
    if (!offline.isEmpty()) {
        *error = offline;
        return nullptr;
    }
    QDir().mkpath(m_folder);
    // The number is used up even if the job is later dropped, so file names can have gaps. A
    // refusal by offline comes earlier and uses none. The 7th job becomes "job-0007.prn".
    const QString name = QStringLiteral("job-%1.prn").arg(++m_counter, 4, 10, QLatin1Char('0'));
    const QString file = QDir(m_folder).filePath(name);
    auto job = std::make_unique<FolderJob>(*this, Job{queue, jobName, file});
    if (!job->open(error))
        return nullptr;
    return job;
}

namespace testcups {

QString server() { return qEnvironmentVariable("INVENTORY_TEST_CUPS_SERVER"); }
QString queue() { return qEnvironmentVariable("INVENTORY_TEST_CUPS_QUEUE"); }
QString printerFile() { return qEnvironmentVariable("INVENTORY_TEST_PRINTER_FILE"); }
bool available() { return !server().isEmpty() && !queue().isEmpty() && !printerFile().isEmpty(); }

QString unavailableReason()
{
    return QStringLiteral("no test CUPS scheduler (INVENTORY_TEST_CUPS_SERVER, INVENTORY_TEST_CUPS_QUEUE or "
                          "INVENTORY_TEST_PRINTER_FILE is not set; run scripts/test)");
}

QByteArray received() { return fileBytes(printerFile()); }

namespace {

http_t *connectTestServer()
{
    return httpConnect2(server().toLocal8Bit().constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                        5000, nullptr);
}

// The queue's jobs of one kind (CUPS_WHICHJOBS_...); -1 when the scheduler did not answer.
template<typename Fn>
int withJobs(int which, Fn fn)
{
    http_t *http = connectTestServer();
    if (!http)
        return -1;
    cups_job_t *list = nullptr;
    // The 0 asks for the jobs of all users, not just the current one.
    const int count = cupsGetJobs2(http, &list, queue().toLocal8Bit().constData(), 0, which);
    for (int i = 0; i < count; ++i)
        fn(list[i]);
    // The count is -1 on failure, which must not reach the free call. The jobs end here, so fn has
    // to copy what it wants to keep.
    cupsFreeJobs(count > 0 ? count : 0, list);
    httpClose(http);
    return count;
}

} // namespace

bool waitUntilIdle(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // No answer gives -1, which is not taken as idle: polling goes on until the deadline.
        if (withJobs(CUPS_WHICHJOBS_ACTIVE, [](const cups_job_t &) {}) == 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

QString lastJobName()
{
    int newest = 0;
    QString name;
    withJobs(CUPS_WHICHJOBS_COMPLETED, [&](const cups_job_t &job) {
        // The list's order is not relied on; the highest id wins. The name stays empty when there
        // are no such jobs or no answer.
        if (job.id > newest) {
            newest = job.id;
            name = QString::fromUtf8(job.title);
        }
    });
    return name;
}

} // namespace testcups
