#include "shell/core/savepath.h"

#include "shell/core/dminventory.h"

#include "schema/ddl.h"

namespace {

// Takes back the work of a save its checks refused; caught by the runSave() that threw it.
struct Refused {};

} // namespace

SaveResult runSave(core::DbContext db, const std::function<SaveResult()> &work, const KeyRefusal &refusalFor)
{
    // A save joining its caller's transaction leaves a failure to that caller.
    const bool owner = !db.dataModule() || !db.dataModule()->inTransaction();
    SaveResult result;
    try {
        db.transaction([&] {
            try {
                result = work();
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
    } catch (const schema::DbError &e) {
        if (!owner)
            throw;
        return SaveResult::failure(e.message());
    }
    return result;
}

QString saveFailureText(const QString &head, const QString &message)
{
    return head + QStringLiteral("\r\nPesan kesalahan : \r\n") + message;
}
