#pragma once
// The sub-types of the five fixed main types: adding, changing and deleting them, each one
// transaction with its checks inside. A sub-type that has accounts keeps its code and its main
// type (its accounts carry both in their codes and types) and cannot be deleted.
#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QString>
#include <QStringList>

namespace ledger {

extern const QString SubTypeTypeMissingText;     // "Jenis Perkiraan belum diisi"
extern const QString SubTypeCodeTakenText;       // "Kode Sub Jenis Perkiraan Sudah Ada"
extern const QString SubTypeInUseChangeText;

QStringList subTypeInUseNotice();

struct SubTypeInput {
    int id = 0;           // 0: new
    int type = 0;
    QString number;       // the two digits between "-" and "00"
    QString name;
    int aktiva = 0;
    int kasbank = 0;
};

// "<type>-<number>00".
QString subTypeCode(int type, const QString &number);
// Keeps typed text only while it is a whole number, else empty.
QString wholeNumberOrEmpty(const QString &text);
// How many accounts belong to sub-type `id`.
int accountsOfSubTypeCount(const core::DbContext &db, int id);

SaveResult saveSubType(core::DbContext db, const SubTypeInput &input);
SaveResult deleteSubType(core::DbContext db, int id);

} // namespace ledger
