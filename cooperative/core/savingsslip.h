#pragma once
// The member's receipt of a savings movement: the 32-column text slip for the receipt
// printer and the printed note "fr_KSP_Nota_Simpanan.frf", laid out in code.

#include "cooperative/core/savings.h"

#include "shell/core/report.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace coop::savings {

inline constexpr char NoteTemplate[] = "Report Kestu\\fr_KSP_Nota_Simpanan.frf";

struct Slip {
    Kind kind = Kind::Opening;
    QString shopName, shopAddress, shopPhone, shopAddress2;
    QDateTime printedAt;
    QString memberCode, memberName, address, job;
    QString number;
    QString typeName;
    QDate tanggal;
    Money amount;          // D or W as typed
    Money fee;
    Fee choice = Fee::Plus;
    Money total;           // T
    Money before, after;   // the account balance around the movement
};

// The head every 32-column savings slip starts with: title, shop, print time and the
// member's account, each block closed by a dashed line.
struct SlipHead {
    QString shopName, shopAddress, shopPhone, shopAddress2;
    QDateTime printedAt;
    QString memberCode, memberName, number, typeName;
};
QStringList slipHead(const SlipHead &h);
// Closes a slip: the dashed line, the feed and the paper cut.
void endSlip(QStringList &lines);
// Saves `lines` as "Print.txt" and sends them to the receipt printer as the job "Print ";
// false with the reason in `error` when they could not be printed.
bool printLines(const QStringList &lines, QString *error);

// The lines of the text slip, the paper cut included (the last line).
QStringList slipLines(const Slip &s);
// "SLIP SIMPANAN DAN SETORAN AWAL", "SLIP SETORAN" or "SLIP PENGAMBILAN".
QString slipTitle(Kind kind);
// The note's variables by name, as the template asks for them.
QVariant noteVariable(const Slip &s, const QString &name);
// The note, ready to preview or print.
reports::Report note(const Slip &s);
void registerSavingsLayouts();

// Saves the slip as "Print.txt" and sends it to the receipt printer; false with the reason in
// `error` when it could not be printed.
bool printSlip(const Slip &s, QString *error);

} // namespace coop::savings
