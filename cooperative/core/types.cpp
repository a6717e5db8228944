/*
 * Describes the savings and loan types as data and saves them through one shared path. makeSavings
 * and makeLoans build a Definition with the table, columns, messages and account choices; check
 * walks it to find the first gap, and save uses it to write the row, so a new account choice needs
 * an entry here and no new code in either. The rest are lookups and rules the editors share:
 * accounts offered per choice, what a savings kind allows, number formats and schedule kinds.
 */
#include "cooperative/core/types.h"

#include "masters/core/mastercodes.h"

#include "ledger/core/chart.h"
#include "schema/ddl.h"
#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/references.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <algorithm>

namespace coop::types {

namespace {

// Takes the literals as UTF-8 and builds the string at run time, which lets the tables below hold
// plain char pointers.
QString s(const char *text) { return QString::fromUtf8(text); }

AccountChoice choice(const char *box, const char *column, const char *caption, const char *missing, int page,
                     AccountKind kind)
{
    return {s(box), s(column), s(caption), s(missing), page, kind};
}

// A type table's columns and texts; `noun` names its types ("Simpanan", "Pinjaman").
Definition typeTable(const QString &table, const char *key, const char *name, const char *prefix, const char *noun,
                     const char *missingPrefix)
{
    // The noun is put into three of the texts, so "Simpanan" gives "Nama Simpanan belum diisi",
    // "Nama Simpanan sudah ada" and "Simpan Jenis Simpanan". The accounts stay empty for the
    // caller to add.
    Definition d;
    d.table = table;
    d.keyColumn = s(key);
    d.nameColumn = s(name);
    d.prefixColumn = s(prefix);
    d.missingName = s("Nama %1 belum diisi").arg(s(noun));
    d.missingPrefix = s(missingPrefix);
    d.nameTaken = s("Nama %1 sudah ada").arg(s(noun));
    d.auditAction = s("Simpan Jenis %1").arg(s(noun));
    return d;
}

// An account a type names once for members (page 0) and once for non-members (page 1): the
// member box is `box`, the non-member box `box` with the table's suffix.
struct PagedAccount {
    const char *box, *member, *nonMember, *caption, *what;
    AccountKind kind;
    const char *memberTail = "";   // the member refusal's own ending
};

void addPaged(Definition &d, const QList<PagedAccount> &rows, const char *nonMemberSuffix)
{
    // The page is the outer loop, so the member accounts come before the non-member ones in the
    // list. check follows that order, and the user is led through the first page before being sent
    // to the second.
    for (int page = 0; page < 2; ++page) {
        for (const PagedAccount &r : rows) {
            // For savings, "dblkcbb1" names the member box and "dblkcbb1a" the non-member box.
            // These must equal the object names in the editor, because check hands them back as
            // the field to go to.
            const QString box = s(r.box) + (page == 0 ? QString() : s(nonMemberSuffix));
            const QString missing = s("Pilih salah satu Perkiraan %1 (%2)").arg(s(r.what), page == 0 ? s("Anggota")
                                                                                                     : s("Non Anggota"))
                                    + (page == 0 ? s(r.memberTail) : QString());
            d.accounts.append({box, s(page == 0 ? r.member : r.nonMember), s(r.caption), missing, page, r.kind});
        }
    }
}

Definition makeSavings()
{
    Definition d = typeTable(schema::tableNames().Tbl_G13_tabungan, "idtabungan", "namatabungan", "formatnotabungan",
                             "Simpanan", "Awalan No Simpanan belum diisi");
    using K = AccountKind;
    // The order of the rows is the order in which missing accounts are reported. The last row's
    // single space is the tail of its member message, so that text ends in a space while the
    // non-member one does not.
    addPaged(d,
             {
                 {"dblkcbb1", "idakun", "idkasnona", "Kas [ Aset ]", "Kas", K::Cash},
                 {"dblkcbb2", "idakunsimpanan", "idsimpnona", "Simpanan [Kewajiban]", "Simpanan", K::Savings},
                 {"dblkcbb3", "idakunadministrasi", "idadmnona", "Administrasi [ Pendapatan ]", "Administrasi", K::Income},
                 {"dblkcbb4", "idakunbebanbunga", "idbunganona", "Beban Bunga [ Biaya ]", "Beban Bunga", K::Expense, " "},
             },
             "a");
    return d;
}

Definition makeLoans()
{
    Definition d = typeTable(schema::tableNames().Tbl_G12_periode, "idperiode", "keterangan", "format", "Pinjaman",
                             "Format Pinjaman belum diisi");
    using K = AccountKind;
    // The receivable row uses K::Cash because that kind offers the asset accounts as a whole, not
    // cash alone. The suffix "Nona" turns "dblkcbbKas" into "dblkcbbKasNona" for the second page.
    addPaged(d,
             {
                 {"dblkcbbKas", "akunkas", "idkasnona", "Kas [ Aset ]", "Kas", K::Cash},
                 {"dblkcbbPiutang", "akunpinjaman", "idpinona", "Piutang Pinjaman  [ Aset ]", "Piutang Pinjaman", K::Cash},
                 {"dblkcbbJasa", "akunpendapatanbunga", "idjasanona", "Pendapatan Jasa Pinjaman [ Pendapatan ]",
                  "Pendapatan Jasa Pinjaman", K::Income},
                 {"dblkcbbProvisi", "akunprovisi", "idprovisinona", "Provisi Pinjaman  [ Pendapatan ]", "Provisi Pinjaman",
                  K::Income},
                 {"dblkcbbDenda", "akundenda", "iddendanona", "Pendapatan Denda Pinjaman [ Pendapatan ] ",
                  "Pendapatan Denda Pinjaman", K::Income},
                 {"dblkcbbResiko", "akunresikokredit", "idresikonona", "Cadangan Resiko Kredit [ Modal ] ",
                  "Cadangan Resiko Kredit", K::Equity},
                 {"dblkcbbAdm", "idadmanggota", "idadmnona", "Administrasi", "Administrasi", K::Income},
             },
             "Nona");
    // One rounding account for both kinds of member; a save cannot go without it.
    d.accounts.append(choice("dblkcbbBulat", "akunstatus", "Pembulatan", "Pilih salah satu Perkiraan Pembulatan", -1,
                             K::Income));
    return d;
}

} // namespace

const Definition &savingsTypes()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The table name is the one schema::tableNames() gives at that first call.
    static const Definition d = makeSavings();
    return d;
}

const Definition &loanTypes()
{
    static const Definition d = makeLoans();
    return d;
}

BoundStatement allRows(const Definition &d) { return {s("SELECT * FROM %1").arg(d.table), {}}; }

std::optional<Problem> check(const Definition &d, const Input &input)
{
    // Trimming serves the test alone: a name of blanks is refused, but save stores the name as
    // typed, with any spaces around it.
    if (input.name.trimmed().isEmpty())
        return Problem{d.missingName, s("edtKode"), -1};
    // The two editors spell the object name of the prefix box differently, so the table tells
    // which one is asking. Page 0 is where that box is to be shown.
    if (input.prefix.trimmed().isEmpty())
        return Problem{d.missingPrefix, d.table == savingsTypes().table ? s("edtformat") : s("edtFormat"), 0};
    // A column missing from the hash reads as 0, so an account that was not passed is refused like
    // one not chosen. Column names must therefore match those in the definition exactly.
    for (const AccountChoice &a : d.accounts)
        if (input.accounts.value(a.column) <= 0)
            return Problem{a.missing, a.box, a.page};
    return std::nullopt;
}

SaveResult save(TDMInventory &dm, const Session &session, const Definition &d, const Input &input,
                const QVariant &ownKey)
{
    // Runs before runSave, so incomplete input is refused without starting the save. The message,
    // field and page come from check; the page is not passed on, so an editor that needs it has to
    // call check itself.
    if (const std::optional<Problem> p = check(d, input))
        return SaveResult::refusal(p->message, p->field);
    // Shared by the lookup inside the save and by the unique key handler below, so the user sees
    // the same refusal whichever of them notices the duplicate name.
    const auto taken = [&] {
        SaveResult r = SaveResult::taken(d.nameTaken, s("edtKode"));
        r.caption = s("Error");
        return r;
    };
    return runSave(
        core::DbContext(dm).withSession(session), rights::command::Cooperative,
        [&] {
            // An edited type may have been deleted by someone else since it was opened; this
            // refuses the save before anything is written.
            if (!ownKey.isNull())
                if (std::optional<SaveResult> gone = references::goneRefusal(dm, d.table, d.keyColumn, ownKey))
                    return *gone;
            const mastercodes::Column name{d.table, d.keyColumn, d.nameColumn, mastercodes::Compare::Exact};
            // The own key is passed along so that a type saved again under its unchanged name does
            // not count as a duplicate of itself.
            if (mastercodes::taken(dm.db(), name, input.name, ownKey))
                return taken();
            RowWriter row(dm, d.table);
            row.set(d.nameColumn, input.name).set(d.prefixColumn, input.prefix);
            for (const AccountChoice &a : d.accounts)
                row.set(a.column, input.accounts.value(a.column));
            // Columns in `others` are written as numbers: a double stays a double and whatever
            // else is held goes through toInt(), which gives 0 for text that is no number. A text
            // column would need its own branch here.
            for (auto it = input.others.cbegin(); it != input.others.cend(); ++it) {
                if (it.value().typeId() == QMetaType::Double)
                    row.set(it.key(), it.value().toDouble());
                else
                    row.set(it.key(), it.value().toInt());
            }
            QVariant id = ownKey;
            if (ownKey.isNull())
                id = row.insert();
            else
                row.update(d.keyColumn, ownKey);
            // Recorded inside the save's own body, after the row is written, so that the type and
            // its audit entry belong to the same transaction.
            auditlog::record(dm, session, d.auditAction, mastercodes::auditText(row.written()));
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            // Another user can take the name between the lookup above and the insert. The database
            // then reports the unique key, which is turned into the same refusal; other keys give
            // nullopt and are left to runSave.
            if (key.is(d.table, {d.nameColumn}))
                return taken();
            return std::nullopt;
        });
}

QList<Account> accounts(const core::DbContext &db, AccountKind kind)
{
    QList<ledger::Account> chart;
    switch (kind) {
    case AccountKind::Cash: chart = ledger::defaultAccountList(db, ledgerid::TypeAssets); break;
    case AccountKind::Savings:
        // Savings may be booked as a liability or as equity, so this choice joins two lists. The
        // sort below then mixes them by code instead of leaving one block after the other.
        chart = ledger::defaultAccountList(db, ledgerid::TypeLiabilities) + ledger::defaultAccountList(db, ledgerid::TypeEquity);
        break;
    case AccountKind::Income: chart = ledger::defaultAccountList(db, ledgerid::TypeRevenue); break;
    case AccountKind::Expense: chart = ledger::defaultAccountList(db, ledgerid::TypeExpenses); break;
    case AccountKind::Equity: chart = ledger::defaultAccountList(db, ledgerid::TypeEquity); break;
    }
    // Stable, so accounts with equal codes keep the order in which the lists gave them.
    std::stable_sort(chart.begin(), chart.end(), [](const ledger::Account &a, const ledger::Account &b) { return a.code < b.code; });
    QList<Account> out;
    for (const ledger::Account &a : chart)
        out.append({a.id, a.name});
    return out;
}

// The position in this list is the kind number that the rules below test: 0 Pokok, 1 Wajib, 2
// Sukarela, 3 Berjangka. Reordering it would change what those rules mean.
QStringList savingsKinds() { return {s("Pokok"), s("Wajib"), s("Sukarela"), s("Berjangka")}; }

bool savingsNameEditable(int kind) { return kind == 2; }
// Kind 3 lets its rate be edited although its name is fixed. Kinds 0 and 1 are the ones forced to
// zero below, so the two rate rules do not overlap.
bool savingsRateEditable(int kind) { return kind == 2 || kind == 3; }
bool savingsRateForcedToZero(int kind) { return kind == 0 || kind == 1; }
bool savingsHasNonMembers(int kind) { return kind > 1; }
QString savingsCaption(int kind) { return kind > 1 ? s("Simpanan [Kewajiban]") : s("Simpanan [Modal]"); }

QString savingsNumber(const QString &numberPrefix, const QString &typePrefix, int counter)
{
    // The counter holds the last number used, hence the plus one. Padding does not cut: 41 gives
    // "0042", and 9999 gives "10000", which makes the number one character longer.
    return numberPrefix + typePrefix + QString::number(counter + 1).rightJustified(4, QLatin1Char('0'));
}

QString loanNumber(const QString &typePrefix, const QString &numberPrefix, int year, int counter)
{
    // The year is padded to four digits so that mid(2, 2) finds its last two: 2024 gives "24". The
    // prefixes stand the other way round than in a savings number.
    return typePrefix + numberPrefix + QString::number(year).rightJustified(4, QLatin1Char('0')).mid(2, 2)
        + QString::number(counter + 1).rightJustified(4, QLatin1Char('0'));
}

QString savingsNumberPreview(const QString &numberPrefix, const QString &typePrefix)
{
    return numberPrefix + typePrefix + s("xxxx");
}

QString loanNumberPreview(const QString &typePrefix, const QString &numberPrefix, int year)
{
    // Counter 0 yields the serial "0001", whose four characters are cut off and replaced: "PJ",
    // "7" and 2024 give "PJ7240001" and then "PJ724xxxx". This relies on the serial for counter 0
    // being exactly four digits.
    return loanNumber(typePrefix, numberPrefix, year, 0).chopped(4) + s("xxxx");
}

QStringList scheduleKinds() { return {s("Harian"), s("Mingguan"), s("Bulanan")}; }

int daysOfScheduleKind(int kind)
{
    // Anything other than 1 or 2 counts as daily, so an unknown kind gives 1 day and not 0, which
    // would put the installments on the same date.
    switch (kind) {
    case 1: return 7;
    case 2: return 30;
    default: return 1;
    }
}

int scheduleKindOfDays(int days)
{
    // Reverses daysOfScheduleKind for 1, 7 and 30. Other day counts read as daily, so 10 days
    // becomes kind 0 and would come back as 1 day.
    if (days == 30)
        return 2;
    if (days == 7)
        return 1;
    return 0;
}

int fiscalYear(const core::DbContext &db)
{
    // Gives 0 when the query yields no value that reads as a number.
    return db.scalar(s("SELECT FiscalYear FROM %1").arg(db.names().Tbl_G1_company)).toInt();
}

} // namespace coop::types
