/*
 * Wraps a piece of work in a database transaction and turns its exceptions into a result and an
 * error text. SaveRunner adds the error box and row storage; exec and open both go through run,
 * which uses runTransaction.
 */
#include "saverunner.h"

#include "dminventory.h"
#include "liststatement.h"
#include "seams.h"

bool runTransaction(TDMInventory &dm, const std::function<void()> &work, QString *error)
{
    // There is no catch on this path: swallowing the exception would let the outer transaction
    // commit after a failed part.
    if (dm.inTransaction()) {
        dm.transaction(work);
        return true;
    }
    try {
        dm.transaction(work);
        return true;
    } catch (const schema::DbError &e) {
        if (error)
            *error = e.message();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    return false;
}

QString SaveRunner::failureText(const QString &error)
{
    return QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n") + error;
}

SaveRunner::SaveRunner() : m_dm(TDMInventory::instance()) {}

bool SaveRunner::run(const std::function<void()> &work)
{
    m_error.clear();
    if (!m_dm)
        m_error = QStringLiteral("Database tidak terbuka");
    else if (runTransaction(*m_dm, work, &m_error))
        return true;
    seams::error(failureText(m_error));
    return false;
}

bool SaveRunner::exec(const QString &sql, const QVariantList &values)
{
    return run([&] { liststatement::run(m_dm->db(), sql, values); });
}

bool SaveRunner::open(const QString &sql, const QVariantList &values)
{
    m_rows.clear();
    const bool ok = run([&] {
        QSqlQuery q = liststatement::run(m_dm->db(), sql, values);
        while (q.next())
            m_rows << q.record();
    });
    // Reading can fail after some rows were stored, so the partial list is dropped.
    if (!ok)
        m_rows.clear();
    return ok;
}
