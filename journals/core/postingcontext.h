#pragma once
// How a cash, settlement, journal or cooperative form books: which side (the admin shop's
// cash-flow rows, a journal, or neither), which source it books for, which balance columns
// move and which twin of the cash book takes the row. Every opener builds its context with
// one named function below; a receiving form switches on the fields, never on the strings.
//
// The strings the openers of the program set on a window (PostingMode, BalanceMode,
// GlSuffix) are read into a context in one place, fromFields(), and the table and column
// names of a twin are formed in one place too (cashBookTable(), balanceColumn()).

#include <QList>
#include <QString>

namespace journals {

// Where the save puts its counter side.
enum class Side {
    None,       // only the cash-book row and the balance
    AdminShop,  // G9_cashflow rows, journaled later by the admin-shop journals
    Ledger,     // a journal at once
};

// What the money is for.
enum class Source {
    None,
    CashierTakings,        // the cashier's deposited takings
    PurchaseReturnRefund,  // money back for goods returned to a supplier
    CashPurchase,
    SalesReturnRefund,     // money paid back for goods a customer returned
    CashierCapital,        // the float given to a cashier
    ReceivableSettlement,
    PayableSettlement,
    Settlement,            // either settlement, booked on the ledger side
    Savings,
    Loan,
    Installment,
    Salary,
};

// Which running totals of the account's balance row a movement adds to.
enum class BalanceMode {
    None,
    Shop,    // masuk, keluar, saldo
    Ledger,  // masuk_gl, keluar_gl, saldo_gl
};

// Which cash book takes the row (and whose running balance it reads).
enum class Twin {
    Shop,    // G9_kaskeluar, saldo
    Ledger,  // G9_kaskeluar_GL, saldo_gl
};

struct PostingContext {
    Side side = Side::None;
    Source source = Source::None;
    BalanceMode balance = BalanceMode::None;
    Twin twin = Twin::Shop;

    bool writesCashFlow() const { return side == Side::AdminShop; }
    bool writesJournal() const { return side == Side::Ledger; }
    // Whether the save links admin-shop cash-flow rows to its cash-book row: every save of the
    // admin-shop side, and the cashier's takings booked on the ledger side (their credit,
    // consignment and cost rows, which the later journals take up).
    bool linksCashFlow() const { return writesCashFlow() || (side == Side::Ledger && source == Source::CashierTakings); }

    // The strings of the opener protocol, as a form shows or passes them on.
    QString postingMode() const;
    QString balanceModeText() const;  // "MYKAS", "MYGL" or empty
    QString glSuffix() const;         // "_GL" or empty

    bool operator==(const PostingContext &) const = default;
};

// The openers of the main menu: the admin-shop side, balance "MYKAS", the shop's cash book.
PostingContext menuCashierTakings();        // "Penjualan ( Uang Kasir )"
PostingContext menuPurchaseReturnRefund();  // "Ganti Uang Retur Beli"
PostingContext menuCashPurchase();          // "Pembelian"
PostingContext menuSalesReturnRefund();     // "Ganti Uang Retur Jual"
PostingContext menuCashierCapital();        // "Pemberian Modal Kasir"
PostingContext menuReceivableSettlement();  // "Pelunasan Piutang Pelanggan"
PostingContext menuPayableSettlement();     // "Pembayaran Hutang"
PostingContext menuSavings();               // the savings registration, deposit and withdrawal
PostingContext menuLoan();                  // "Penjualan Sistem Angsuran "
PostingContext menuInstallment();           // "Angsuran Penjualan ": "KAS_ANGSUR"

// The openers of the accounting window: the ledger side, balance "MYGL", the ledger's cash book.
PostingContext windowCashierTakings();      // "Penjualan - Setoran Kasir"
PostingContext windowPurchaseReturnRefund();// "Uang Retur Pembelian"
PostingContext windowCashPurchase();        // "Pembelian"
PostingContext windowSalesReturnRefund();   // "Uang Retur Penjualan"
PostingContext windowCashierCapital();      // "Pemberian Modal Kasir": moves no balance at all
PostingContext windowSettlement();          // both settlements
PostingContext windowSavings();
PostingContext windowLoan();
PostingContext windowInstallment();
PostingContext windowSalary();              // "Gaji Karyawan"
// The ledger's cash journals and the admin-shop cash-book journal booked from the window.
PostingContext windowCashJournal();

// The admin cash entry of the journal menu: no posting side, the shop's balance.
PostingContext adminCashEntry();

// The cashier's expense entry of the shift report: a row of the shop's cash book on no
// account, moving no balance.
PostingContext cashierExpenseEntry();

// The context of the strings a form was given. Unknown strings read as none.
PostingContext fromFields(const QString &postingMode, const QString &balanceMode, const QString &glSuffix);

// One row of the opener table: where the opener sits, its caption, the window it opens and
// the context it passes.
struct OpenerCase {
    QString opener;    // "Menu" or "Window"
    QString caption;
    QString receiver;  // class name of the receiving window
    PostingContext context;
};
const QList<OpenerCase> &openerCases();

// The cash book of a twin and the running-balance column it reads.
QString cashBookTable(Twin twin);
QString balanceColumn(Twin twin);
// The totals a balance mode moves: the money-in and money-out columns and the balance.
struct BalanceColumns {
    QString in;
    QString out;
    QString balance;
};
BalanceColumns balanceColumns(BalanceMode mode);

} // namespace journals
