#pragma once
// The rows of the cooperative a working database needs: the savings types the type editor
// cannot make (principal, compulsory and time-deposit savings) and the holiday-savings type
// that the savings forms of the main menu start with, with the ledger accounts they name.
// A new database gets all of it; an older one what it lacks: a type or account whose id or
// name is already taken is left as the cooperative made it.

#include "schema/ddl.h"

#include <QSqlDatabase>

namespace cooperativeid {

// Kinds of savings (G13_tabungan.jenissimp).
inline constexpr int KindPrincipal = 0;    // "Pokok"
inline constexpr int KindCompulsory = 1;   // "Wajib"
inline constexpr int KindVoluntary = 2;    // "Sukarela"
inline constexpr int KindTimeDeposit = 3;  // "Berjangka"

// The savings type the savings forms of the main menu start with.
inline constexpr int HolidaySavingsType = 7;

// Ledger accounts of the delivered savings types (glakun.idakungl), clear of the shop's chart.
inline constexpr int AccountVoluntarySavings = 901;
inline constexpr int AccountTimeDeposits = 902;
inline constexpr int AccountPrincipalSavings = 903;
inline constexpr int AccountCompulsorySavings = 904;
inline constexpr int AccountSavingsAdministration = 905;
inline constexpr int AccountSavingsInterest = 906;

// Sub-types of those accounts (glsub.idsubperkiraan), clear of the shop's chart.
inline constexpr int SubTypeMemberSavings = 901;
inline constexpr int SubTypeMemberEquity = 902;
inline constexpr int SubTypeCooperativeRevenue = 903;
inline constexpr int SubTypeCooperativeExpenses = 904;

} // namespace cooperativeid

namespace schema {

// Inserts what the database lacks of the cooperative's rows; the number of rows written.
// Runs after the starting chart (its sub-types place the accounts).
int seedCooperative(const QSqlDatabase &db, Backend backend);

} // namespace schema
