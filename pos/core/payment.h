#pragma once
// Taking the payment of a sale: the rules of the cashier's paid field and of the payment
// dialog, which splits the amount due into a cash part and a part paid by another means (a
// card, a bank, or the member wallet), and the checks before the sale is saved, each with the
// system's own message. Pure rules over values; the windows show them, the sale save stores
// them.

#include "pos/core/paymentsplit.h"

#include "shell/core/money.h"
#include "shell/core/saveresult.h"
#include "shell/core/saletexts.h"
#include "shell/core/seams.h"

#include <QList>
#include <QString>
#include <optional>

class SalesDocument;
class TDMInventory;
struct Session;

namespace payment {

// A check that said no: the text, the caption and icon of its message box, and the field
// that gets the focus back.
struct Refusal {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::Error;
    QString field;

    bool operator==(const Refusal &) const = default;
};

// --- The cashier's paid field --------------------------------------------------------------

// Enter in the paid field: a cash sale with nothing paid is paid exactly the amount due.
Money paidOnEnter(SaleType type, Money paid, Money amountDue);
// Leaving the paid field: a cash sale must be paid at least the amount due, a credit sale
// less than it.
std::optional<Refusal> checkPaidOnLeave(SaleType type, Money paid, Money amountDue);
// The change shown on reaching the save button: what lies between paid and due, either way.
Money changeAtSave(Money paid, Money amountDue);
// The extra savings that lift `total` to the next thousand (a whole thousand gets 1000).
Money savingsToNextThousand(Money total);

// --- The payment dialog ------------------------------------------------------------------

// A payment means of G6_kartubank.
struct Means {
    int idbank = 0;
    QString kdbank;
    QString bank;
};
// The means whose code is `search` or whose name contains it, by code; every means when the
// trimmed search is empty.
QList<Means> findMeans(TDMInventory &dm, const QString &search);
// The question before a means is deleted.
QString deleteMeansQuestion(const Means &m);
// Deletes the means in a transaction of its own, after the question was answered; one
// another workstation deleted meanwhile is told gone ("Data sudah tidak ada",
// SaveResult::Reason::Gone); a failure carries the database's message.
SaveResult deleteMeans(TDMInventory &dm, const Session &session, const Means &m);

// The dialog's split of the amount due. Whichever of cash and non-cash the cashier typed in
// last, the other follows so that both make the total.
class Split {
public:
    enum class Source { OtherMeans, Wallet };   // "Alat Bayar Lainnya", "Potong Saldo Dompet"

    // Opening the dialog: the whole amount is first assumed paid by the payment means.
    void start(Money total);

    Money total() const { return m_total; }
    Money cash() const { return m_cash; }
    Money nonCash() const { return m_nonCash; }
    Money handedOver() const { return m_handedOver; }   // "BAYAR CASH"
    Money handedChange() const { return m_handedOver - (m_cash + m_extraSavings); }   // "KEMBALI"
    Money extraSavings() const { return m_extraSavings; }
    Money totalWithSavings() const { return m_total + m_extraSavings; }
    Money paid() const { return m_cash + m_nonCash; }
    bool cashEntryActive() const { return m_cashEntry; }
    Source source() const { return m_source; }
    // The balance left after the wallet pays the non-cash part.
    Money walletLeft() const { return m_walletLeft; }

    void setTotal(Money total);
    // Entering the cash or the cash-handed-over field: cash leads, non-cash follows.
    void enterCash();
    // Entering the non-cash field: non-cash leads.
    void enterNonCash() { m_cashEntry = false; }
    void setCash(Money cash);
    void setNonCash(Money nonCash);
    void setHandedOver(Money amount) { m_handedOver = amount; }
    void setExtraSavings(Money amount) { m_extraSavings = amount; }

    // "DOMPET MEMBER": pays whole thousands of the balance (all of the total when the balance
    // exceeds it) from the wallet, the rest in cash.
    void payFromWallet(Money balance);
    // The choice between another payment means and the wallet: the total goes to non-cash.
    void choose(Source source);

    // The checks of "SIMPAN PENJUALAN", in their order; `grandTotal` is the cashier's.
    // A refused wallet payment turns the choice back to another payment means.
    std::optional<Refusal> checkSave(SaleType type, Money grandTotal, Money walletBalance);

    // The cashier's paid amount and non-cash part from this split.
    void applyTo(SalesDocument &doc) const;
    // What the receipt tells of this split, the non-cash part paid by `meansLabel`.
    receipt::PaymentSplit recorded(const QString &meansLabel) const;

private:
    void follow();

    Money m_total;
    Money m_cash;
    Money m_nonCash;
    Money m_handedOver;
    Money m_extraSavings;
    Money m_walletLeft;
    bool m_cashEntry = false;
    Source m_source = Source::OtherMeans;
};

} // namespace payment
