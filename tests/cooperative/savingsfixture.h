#pragma once
// What the savings tests share: an opening and a deposit or withdrawal of the holiday savings as
// the entry forms hand them to the saves, booked on the shop's cash account.

#include "cooperative/core/savings.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/helpers.h"

namespace savingsfixture {

// What an opening and a deposit or withdrawal share: fee, date, memo, books and operator.
template <class Entry>
Entry entry(Money fee, coop::savings::Fee choice, const QDate &day, const QString &memo, const journals::PostingContext &context)
{
    Entry e;
    e.context = context;
    e.fee = fee;
    e.choice = choice;
    e.tanggal = day;
    e.jam = QTime(9, 30);
    e.periodEnd = LastDayOfMonth(day);
    e.memo = memo;
    e.cashAccount = ledgerid::ShopCash;
    e.operatorId = 1;
    return e;
}

inline coop::savings::Opening opening(qint64 member, const QString &code, const QString &name, Money deposit, Money fee,
                                      coop::savings::Fee choice, const QDate &day, const journals::PostingContext &context)
{
    using namespace coop::savings;
    Opening o = entry<Opening>(fee, choice, day, memoText(Kind::Opening, deposit, fee, choice), context);
    o.memberId = member;
    o.memberCode = code;
    o.memberName = name;
    o.type = cooperativeid::HolidaySavingsType;
    o.deposit = deposit;
    return o;
}

inline coop::savings::Movement movement(coop::savings::Kind kind, const QString &number, Money amount, Money fee,
                                        coop::savings::Fee choice, const QDate &day, const journals::PostingContext &context)
{
    using namespace coop::savings;
    Movement m = entry<Movement>(fee, choice, day, memoText(kind, amount, fee, choice), context);
    m.kind = kind;
    m.number = number;
    m.amount = amount;
    return m;
}

} // namespace savingsfixture
