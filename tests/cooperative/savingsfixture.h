#pragma once
// What the savings tests share: an opening and a deposit or withdrawal of the holiday savings as
// the entry forms hand them to the saves, booked on the shop's cash account.

#include "cooperative/core/savings.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/helpers.h"

namespace savingsfixture {

inline coop::savings::Opening opening(qint64 member, const QString &code, const QString &name, Money deposit, Money fee,
                                      coop::savings::Fee choice, const QDate &day, const journals::PostingContext &context)
{
    coop::savings::Opening o;
    o.context = context;
    o.memberId = member;
    o.memberCode = code;
    o.memberName = name;
    o.type = cooperativeid::HolidaySavingsType;
    o.deposit = deposit;
    o.fee = fee;
    o.choice = choice;
    o.tanggal = day;
    o.jam = QTime(9, 30);
    o.periodEnd = LastDayOfMonth(day);
    o.memo = coop::savings::memoText(coop::savings::Kind::Opening, deposit, fee, choice);
    o.cashAccount = ledgerid::ShopCash;
    o.operatorId = 1;
    return o;
}

inline coop::savings::Movement movement(coop::savings::Kind kind, const QString &number, Money amount, Money fee,
                                        coop::savings::Fee choice, const QDate &day, const journals::PostingContext &context)
{
    coop::savings::Movement m;
    m.kind = kind;
    m.context = context;
    m.number = number;
    m.amount = amount;
    m.fee = fee;
    m.choice = choice;
    m.tanggal = day;
    m.jam = QTime(9, 30);
    m.periodEnd = LastDayOfMonth(day);
    m.memo = coop::savings::memoText(kind, amount, fee, choice);
    m.cashAccount = ledgerid::ShopCash;
    m.operatorId = 1;
    return m;
}

} // namespace savingsfixture
