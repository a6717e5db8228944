#pragma once
// The member wallet (G4_Dompet, one row per customer, with its movements in
// G4_Dompet_History): a member moves the value of points and savings into it, and a sale
// may be paid from it. Every change is one transaction with its history row, and the
// balance stays masuk − keluar.

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QString>

class TDMInventory;
struct Session;

namespace wallet {

// A member as the payment dialog shows it, found by code.
struct Member {
    bool found = false;        // false: the walk-in customer stands in
    int idpembeli = 1;
    QString kode;
    QString nama;              // "PELANGGAN UMUM" for the walk-in customer
    Money simpanan;
    int poinNota = 0;
    Money poinNotaRp;
    int poinBarang = 0;
    Money poinBarangRp;
    Money saldo;               // the wallet's balance, 0 without a wallet

    Money pointsTotalRp() const { return simpanan + poinNotaRp + poinBarangRp; }
    // Only a found member other than the walk-in customer moves points into a wallet.
    bool canMovePoints() const { return found && idpembeli != 1; }
};

// The customer whose code is `code` (compared exactly), with the wallet's balance; the
// walk-in customer when none has it.
Member findByCode(TDMInventory &dm, const QString &code);
// The wallet balance of a customer; 0 without a wallet.
Money balance(TDMInventory &dm, int idpembeli);

// Moves the customer's savings and points (their rupiah values) into the wallet, made at
// the first move, writes the movement and sets the customer's savings and points to 0; one
// transaction. Refused with "Tidak Ada Saldo\rTidak Bisa DiMutasi" when there is nothing to
// move.
SaveResult movePointsToWallet(TDMInventory &dm, const Session &s, int idpembeli);

// A sale's payment from the wallet.
struct Debit {
    int idpembeli = 0;
    QString nota;              // the sale's receipt number
    Money amount;              // the non-cash part paid from the wallet
    Money cash;                // the cash part
    Money cashHandedOver;
    Money cashChange;
};

// The refusal text of a payment above the balance.
QString shortBalanceText();
// Takes the payment out of the wallet and writes the movement, in the caller's (the sale's)
// transaction. A refusal when the balance does not cover it (nothing written); throws
// schema::DbError on a database failure.
SaveResult debit(TDMInventory &dm, const Debit &d);

} // namespace wallet
