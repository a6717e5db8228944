/*
 * Finds how many threads a Galera node uses to apply the other nodes' commits, and warns when the
 * answer is exactly one. The count and the setting's name pass from the server's variables through
 * appliersOf() and notice() to the warning box; an empty notice text ends that path silently.
 */
#include "shell/core/clusterappliers.h"

#include "shell/core/rowreader.h"
#include "shell/core/seams.h"

#include <QSqlQuery>

namespace clusterappliers {

Appliers appliersOf(const QSqlDatabase &node)
{
    Appliers found;
    QSqlQuery q(node);
    // A failed query returns a count of 0, which notice() passes over, so the start goes on
    // without a message.
    if (!q.exec(QStringLiteral("SHOW GLOBAL VARIABLES WHERE Variable_name IN ('wsrep_applier_threads', 'wsrep_slave_threads')")))
        return found;
    RowReader row(q);
    while (row.next()) {
        const QString name = row.text(QStringLiteral("Variable_name")).toLower();
        // A server that knows both names keeps one count; the newer name is the one it reads.
        if (found.setting.isEmpty() || name == QLatin1String("wsrep_applier_threads"))
            found = {name, row.integer(QStringLiteral("Value"))};
    }
    return found;
}

QString notice(const Appliers &appliers)
{
    // Only 1 gives a text: 0 stands for a count not known, and 2 or more needs no notice.
    if (appliers.threads != 1)
        return {};
    return QStringLiteral("Server database ini adalah node cluster Galera yang menerapkan penyimpanan dari node lain "
                          "dengan satu thread saja (%1 = %2). Dengan satu thread, semua kasir di node ini dapat "
                          "berhenti sekitar 50 detik saat menyimpan. Atur wsrep_slave_threads=4 (di MariaDB yang lebih "
                          "baru: wsrep_applier_threads=4) di setelan server setiap node; lihat README, bagian "
                          "\"A shop on a Galera cluster\". Program tetap berjalan.")
        .arg(appliers.setting)
        .arg(appliers.threads);
}

void tellAtStart(const QSqlDatabase &node)
{
    const QString text = notice(appliersOf(node));
    if (!text.isEmpty())
        seams::warning(text, QStringLiteral("Peringatan"));
}

} // namespace clusterappliers
