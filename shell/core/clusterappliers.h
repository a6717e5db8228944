#pragma once
// A Galera node that applies the other nodes' commits with one thread stops every till on it
// for as long as the server's own lock wait (about 50 s) when that thread meets a row a till of
// the node holds while the till waits in its commit. The program cannot mend a server's
// setting; it tells the shop once, at its start on such a node, and works on.

#include <QSqlDatabase>
#include <QString>

namespace clusterappliers {

// The server's count of applier threads and the name it keeps it under
// ("wsrep_applier_threads" on a newer MariaDB, "wsrep_slave_threads" before); a count of 0
// when the server says neither.
struct Appliers {
    QString setting;
    int threads = 0;
};
Appliers appliersOf(const QSqlDatabase &node);

// What the start says of a node with one applier thread: which setting, which value, and
// where the README tells the setting a shop's nodes want; empty for any other count.
QString notice(const Appliers &appliers);

// At the start on the cluster node `node`: the notice, when there is one, shown once.
void tellAtStart(const QSqlDatabase &node);

} // namespace clusterappliers
