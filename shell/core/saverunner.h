#pragma once
// Running the work of a save, delete or posting as one transaction on the data module's
// connection, and reporting a failed save the way the entry dialogs do.
//
// Work that starts while a transaction is already open (a caller's own save running
// several statements) joins it, and a failure is passed on to that caller, which rolls the
// whole transaction back: one statement of a save never commits on its own.
//
// A save whose checks read stored rows ("Kode Barang sudah ada") runs them inside its
// transaction through checkedSave(): on SQLite the transaction holds the write lock from its
// start, so no other program writes between the check and the write; on a server the unique
// index refuses the row a racing program stored meanwhile, and checkedSave() turns that
// refusal into the check's own message. Either way the loser stores nothing.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>

class TDMInventory;
namespace schema {
struct UniqueKey;
}

// A save that one of its checks refused. Thrown inside the save's transaction it takes back
// what the save wrote; SaveRunner::run() then returns false without an error box, and the
// caller shows the refusal its own way (a dialog keeps what it was refused for before
// throwing).
class SaveRefused : public std::runtime_error {
public:
    SaveRefused() : std::runtime_error("save refused by its checks") {}
};

// Runs `work` in a transaction of `dm`. Returns false with the database's message in
// `error` when this call owned the transaction and the work failed (it was rolled back).
// Inside an open transaction the exception is passed on; a SaveRefused always is.
bool runTransaction(TDMInventory &dm, const std::function<void()> &work, QString *error);

// Runs `check`, then `write`, in one transaction of `dm` (joining an open one in a
// savepoint). A refusal of `check` writes nothing. When the database refuses a write of
// `write` for a unique key (another program stored the same code after the check read),
// `refusalFor` names the refusal that key means, and that is returned with nothing written;
// a key it does not know leaves the failure a schema::DbError. Other failures throw
// schema::DbError as well, rolled back.
template <typename Refusal>
std::optional<Refusal> checkedSave(TDMInventory &dm, const std::function<std::optional<Refusal>()> &check,
                                   const std::function<void()> &write,
                                   const std::function<std::optional<Refusal>(const schema::UniqueKey &)> &refusalFor);

// The type-free form of checkedSave(): `check` and `refusalFor` keep their refusal
// themselves and return whether there is one. True when the save was refused.
bool runCheckedSave(TDMInventory &dm, const std::function<bool()> &check, const std::function<void()> &write,
                    const std::function<bool(const schema::UniqueKey &)> &refusalFor);

template <typename Refusal>
std::optional<Refusal> checkedSave(TDMInventory &dm, const std::function<std::optional<Refusal>()> &check,
                                   const std::function<void()> &write,
                                   const std::function<std::optional<Refusal>(const schema::UniqueKey &)> &refusalFor)
{
    std::optional<Refusal> refusal;
    runCheckedSave(
        dm, [&] { return (refusal = check()).has_value(); }, write,
        [&](const schema::UniqueKey &key) { return (refusal = refusalFor(key)).has_value(); });
    return refusal;
}

class SaveRunner {
public:
    // The program's data module unless another is given.
    SaveRunner();
    explicit SaveRunner(TDMInventory &dm) : m_dm(&dm) {}

    // "Data gagal diSimpan !\r\nPesan kesalahan : \r\n" + the database's message.
    static QString failureText(const QString &error);

    // Runs `work` as one transaction; a failure is rolled back and shown (application's
    // error box), a refusal (SaveRefused) is rolled back quietly. True when the work was
    // committed (or joined an open transaction).
    bool run(const std::function<void()> &work);
    // One statement with its values ("?" placeholders, see liststatement.h).
    bool exec(const QString &sql, const QVariantList &values);
    // A select: its rows are kept in `rows()`.
    bool open(const QString &sql, const QVariantList &values);

    QString lastError() const { return m_error; }
    // The last run() ended in a SaveRefused.
    bool refused() const { return m_refused; }
    const QList<QSqlRecord> &rows() const { return m_rows; }

private:
    TDMInventory *m_dm;
    QString m_error;
    bool m_refused = false;
    QList<QSqlRecord> m_rows;
};
