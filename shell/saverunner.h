#pragma once
// Running the work of a save, delete or posting as one transaction on the data module's
// connection, and reporting a failed save the way the entry dialogs do.
//
// Work that starts while a transaction is already open (a caller's own save running
// several statements) joins it, and a failure is passed on to that caller, which rolls the
// whole transaction back: one statement of a save never commits on its own.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

class TDMInventory;

// Runs `work` in a transaction of `dm`. Returns false with the database's message in
// `error` when this call owned the transaction and the work failed (it was rolled back).
// Inside an open transaction the exception is passed on.
bool runTransaction(TDMInventory &dm, const std::function<void()> &work, QString *error);

class SaveRunner {
public:
    // The program's data module unless another is given.
    SaveRunner();
    explicit SaveRunner(TDMInventory &dm) : m_dm(&dm) {}

    // "Data gagal diSimpan !\r\nPesan kesalahan : \r\n" + the database's message.
    static QString failureText(const QString &error);

    // Runs `work` as one transaction; a failure is rolled back and shown (application's
    // error box). True when the work was committed (or joined an open transaction).
    bool run(const std::function<void()> &work);
    // One statement with its values ("?" placeholders, see liststatement.h).
    bool exec(const QString &sql, const QVariantList &values);
    // A select: its rows are kept in `rows()`.
    bool open(const QString &sql, const QVariantList &values);

    QString lastError() const { return m_error; }
    const QList<QSqlRecord> &rows() const { return m_rows; }

private:
    TDMInventory *m_dm;
    QString m_error;
    QList<QSqlRecord> m_rows;
};
