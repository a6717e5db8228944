#include "shell/core/savepath.h"

#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/rights.h"
#include "shell/core/rowwriter.h"

#include "schema/ddl.h"

namespace {

// Takes back the work of a save its checks refused; caught by the runSave() that threw it.
struct Refused {};

// How many saves that passed their door are running on this thread, one inside the other.
thread_local int checkedSaves = 0;

struct CheckedSave {
    CheckedSave() { ++checkedSaves; }
    ~CheckedSave() { --checkedSaves; }
    CheckedSave(const CheckedSave &) = delete;
    CheckedSave &operator=(const CheckedSave &) = delete;
};

// Why the session of `db` may not run `command` here; nothing when it may.
std::optional<SaveResult> doorRefusal(const core::DbContext &db, const QString &command)
{
    if (checkedSaves > 0)
        return std::nullopt;
    if (command == rights::InsideSave)
        return SaveResult::failure(rights::OutsideSaveText);
    // The operators are the program's: a save on another connection (a tool's copy into
    // another database) is let in by the program's own database.
    if (!db.dataModule() && TDMInventory::instance())
        return rights::commandRefusal(TDMInventory::instance()->db(), db.session(), command);
    return rights::commandRefusal(db, command);
}

// A save whose commit was cut off: asked again once the connection is back.
SaveResult outcomeOf(const core::DbContext &db, const SaveResult &saved, const StoredCheck &stored,
                     const schema::DbError &lost)
{
    const auto unknown = [&] { return SaveResult::failure(CommitLostUnknownText + QStringLiteral("\r\n") + lost.detail()); };
    if (!stored || !db.dataModule() || !db.dataModule()->reconnect())
        return unknown();
    try {
        if (stored(saved))
            return saved;
    } catch (const schema::DbError &) {
        return unknown();
    }
    return SaveResult::failure(CommitLostNotStoredText + QStringLiteral("\r\n") + lost.detail());
}

} // namespace

const QString CommitLostNotStoredText =
    QStringLiteral("Koneksi ke server database terputus saat menyimpan. Data TIDAK tersimpan, silakan simpan lagi.");
const QString CommitLostUnknownText =
    QStringLiteral("Koneksi ke server database terputus saat menyimpan. Belum dapat dipastikan apakah data "
                   "tersimpan: periksa daftar transaksi sebelum menyimpan lagi.");

bool insideCheckedSave() { return checkedSaves > 0; }

SaveResult runSave(core::DbContext db, const QString &command, const std::function<SaveResult()> &work,
                   const KeyRefusal &refusalFor, const StoredCheck &stored)
{
    // A save joining its caller's transaction leaves a failure to that caller.
    const bool owner = !db.dataModule() || !db.dataModule()->inTransaction();
    SaveResult result;
    try {
        db.transaction([&] {
            try {
                // Read in the transaction, so the rights are those the work commits under.
                if (const std::optional<SaveResult> no = doorRefusal(db, command)) {
                    result = *no;
                    throw Refused();
                }
                const CheckedSave passed;
                result = work();
            } catch (const TextTooLongError &e) {
                result = SaveResult::refusal(e.message());
            } catch (const SaveRefusal &e) {
                result = SaveResult::refusal(e.text, e.field);
            } catch (const schema::DbError &e) {
                const std::optional<schema::UniqueKey> key = refusalFor ? schema::violatedKey(e) : std::nullopt;
                std::optional<SaveResult> refusal = key ? refusalFor(*key) : std::nullopt;
                if (!refusal)
                    throw;
                result = *refusal;
            }
            if (!result.ok())
                throw Refused();
        });
    } catch (const Refused &) {
        return result;
    } catch (const core::Cancelled &) {
        // The user stopped the run; the owner of the transaction tells that nothing stayed.
        if (!owner)
            throw;
        return SaveResult::stopped(core::CancelledText);
    } catch (const schema::DbError &e) {
        if (!owner)
            throw;
        if (e.commitUnknown())
            return outcomeOf(db, result, stored, e);
        return SaveResult::failure(e.message());
    }
    return result;
}

QString saveFailureText(const QString &head, const QString &message)
{
    // A save that may be stored did not fail: the window's failure head would say it did.
    if (message.startsWith(CommitLostUnknownText))
        return message;
    return head + QStringLiteral("\r\nPesan kesalahan : \r\n") + message;
}
