#include "shell/core/savepath.h"

#include "shell/core/dminventory.h"
#include "shell/core/saverunner.h"

#include "schema/ddl.h"

SaveResult runSave(TDMInventory &dm, const std::function<SaveResult()> &work, const KeyRefusal &refusalFor)
{
    SaveResult result;
    bool refusedHere = false;
    try {
        dm.transaction([&] {
            try {
                result = work();
            } catch (const schema::DbError &e) {
                const std::optional<schema::UniqueKey> key = refusalFor ? schema::violatedKey(e) : std::nullopt;
                std::optional<SaveResult> refusal = key ? refusalFor(*key) : std::nullopt;
                if (!refusal)
                    throw;
                result = *refusal;
            }
            if (!result.ok()) {
                refusedHere = true;
                throw SaveRefused();
            }
        });
    } catch (const SaveRefused &) {
        // A refusal of another save's checks passes on to that save.
        if (!refusedHere)
            throw;
    } catch (const schema::DbError &e) {
        if (dm.inTransaction())
            throw;
        return SaveResult::failure(e.message());
    }
    return result;
}

QString saveFailureText(const QString &head, const QString &message)
{
    return head + QStringLiteral("\r\nPesan kesalahan : \r\n") + message;
}
