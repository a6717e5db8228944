#pragma once
// Raw printers for tests: a printer that writes every job into a folder (installed by
// TestEnv), and access to the private CUPS scheduler that scripts/test starts.

#include "shell/core/rawprint.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Every job becomes one file "job-0001.prn", "job-0002.prn" ... of the folder; the jobs that
// were finished are listed in order.
class FolderRawPrinter final : public RawPrinter {
public:
    struct Job {
        QString queue;
        QString jobName;
        QString file;
        QByteArray bytes() const;
    };

    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    QString defaultPrinter() override { return QStringLiteral("default"); }
    std::unique_ptr<RawPrintJob> open(const QString &queue, const QString &jobName, QString *error) override;

    // Finished jobs, oldest first.
    QList<Job> jobs;
    // When not empty, every job is refused with this text (a missing or offline printer).
    QString offline;
    int openJobs = 0;

private:
    QString m_folder;
    int m_counter = 0;
};

// The private CUPS scheduler of scripts/test: INVENTORY_TEST_CUPS_SERVER (its socket),
// INVENTORY_TEST_CUPS_QUEUE (a raw queue) and INVENTORY_TEST_PRINTER_FILE (the file that
// receives every job sent to that queue, one after the other).
namespace testcups {
bool available();
QString unavailableReason();
QString server();
QString queue();
QString printerFile();
// The bytes the stand-in printer has received so far.
QByteArray received();
// Waits (at most `timeoutMs`) until the queue has no job left that is not finished.
bool waitUntilIdle(int timeoutMs = 30000);
// The name of the queue's newest finished job.
QString lastJobName();
} // namespace testcups
