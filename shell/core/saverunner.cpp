/*
 * Runs database work in transactions of the data module and sorts how it ends into committed,
 * refused by a check, or failed with an error text. A refusal travels as an exception, so that
 * leaving the transaction undoes what was written, and it is absorbed only at the level it belongs
 * to. SaveRunner's exec() and open() go through run(), which keeps the last outcome and shows the
 * error box.
 */
#include "shell/core/saverunner.h"

#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"

#include "schema/ddl.h"

bool runTransaction(TDMInventory &dm, const std::function<void()> &work, QString *error)
{
    // No catch on this path: swallowing an exception here would let the outer transaction commit
    // with part of its work missing.
    if (dm.inTransaction()) {
        dm.transaction(work);
        return true;
    }
    try {
        dm.transaction(work);
        return true;
    } catch (const SaveRefused &) {
        // This handler has to stand before the one for std::exception: SaveRefused derives from
        // std::runtime_error and would otherwise be reported as a database failure.
        throw;
    } catch (const schema::DbError &e) {
        if (error)
            *error = e.message();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    return false;
}

bool runCheckedSave(TDMInventory &dm, const std::function<bool()> &check, const std::function<void()> &write,
                    const std::function<bool(const schema::UniqueKey &)> &refusalFor)
{
    // Set before either throw below, because the handler at the end has nothing else to tell the
    // two kinds of refusal by.
    bool refused = false;
    try {
        dm.transaction([&] {
            if ((refused = check()))
                throw SaveRefused();
            try {
                write();
            } catch (const schema::DbError &e) {
                const std::optional<schema::UniqueKey> key = schema::violatedKey(e);
                if (key && (refused = refusalFor(*key)))
                    throw SaveRefused();
                throw;
            }
        });
    } catch (const SaveRefused &) {
        // A refusal of this save's own checks ends here; one thrown by `write` for its
        // caller passes on.
        if (!refused)
            throw;
    }
    return refused;
}

QString SaveRunner::failureText(const QString &error)
{
    return saveFailureText(QStringLiteral("Data gagal diSimpan !"), error);
}

SaveRunner::SaveRunner() : m_dm(TDMInventory::instance()) {}

bool SaveRunner::run(const std::function<void()> &work)
{
    m_error.clear();
    m_refused = false;
    if (!m_dm) {
        m_error = QStringLiteral("Database tidak terbuka");
    } else {
        try {
            if (runTransaction(*m_dm, work, &m_error))
                return true;
        } catch (const SaveRefused &) {
            // m_refused stays false here: the refusal has not ended yet, the owner of the outer
            // transaction handles it.
            if (m_dm->inTransaction())
                throw;
            m_refused = true;
            return false;
        }
    }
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
    // The commit can still fail after the rows were read, so they are dropped: open() returning
    // false leaves rows() empty.
    if (!ok)
        m_rows.clear();
    return ok;
}
