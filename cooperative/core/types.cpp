#include "cooperative/core/types.h"

#include "masters/core/mastercodes.h"

#include "ledger/core/chart.h"
#include "schema/ddl.h"
#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include <algorithm>

namespace coop::types {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

AccountChoice choice(const char *box, const char *column, const char *caption, const char *missing, int page,
                     AccountKind kind)
{
    return {s(box), s(column), s(caption), s(missing), page, kind};
}

Definition makeSavings()
{
    Definition d;
    d.table = schema::tableNames().Tbl_G13_tabungan;
    d.keyColumn = s("idtabungan");
    d.nameColumn = s("namatabungan");
    d.prefixColumn = s("formatnotabungan");
    d.missingName = s("Nama Simpanan belum diisi");
    d.missingPrefix = s("Awalan No Simpanan belum diisi");
    d.nameTaken = s("Nama Simpanan sudah ada");
    d.auditAction = s("Simpan Jenis Simpanan");
    using K = AccountKind;
    d.accounts = {
        choice("dblkcbb1", "idakun", "Kas [ Aset ]", "Pilih salah satu Perkiraan Kas (Anggota)", 0, K::Cash),
        choice("dblkcbb2", "idakunsimpanan", "Simpanan [Kewajiban]", "Pilih salah satu Perkiraan Simpanan (Anggota)", 0,
               K::Savings),
        choice("dblkcbb3", "idakunadministrasi", "Administrasi [ Pendapatan ]",
               "Pilih salah satu Perkiraan Administrasi (Anggota)", 0, K::Income),
        choice("dblkcbb4", "idakunbebanbunga", "Beban Bunga [ Biaya ]",
               "Pilih salah satu Perkiraan Beban Bunga (Anggota) ", 0, K::Expense),
        choice("dblkcbb1a", "idkasnona", "Kas [ Aset ]", "Pilih salah satu Perkiraan Kas (Non Anggota)", 1, K::Cash),
        choice("dblkcbb2a", "idsimpnona", "Simpanan [Kewajiban]", "Pilih salah satu Perkiraan Simpanan (Non Anggota)", 1,
               K::Savings),
        choice("dblkcbb3a", "idadmnona", "Administrasi [ Pendapatan ]",
               "Pilih salah satu Perkiraan Administrasi (Non Anggota)", 1, K::Income),
        choice("dblkcbb4a", "idbunganona", "Beban Bunga [ Biaya ]",
               "Pilih salah satu Perkiraan Beban Bunga (Non Anggota)", 1, K::Expense),
    };
    return d;
}

Definition makeLoans()
{
    Definition d;
    d.table = schema::tableNames().Tbl_G12_periode;
    d.keyColumn = s("idperiode");
    d.nameColumn = s("keterangan");
    d.prefixColumn = s("format");
    d.missingName = s("Nama Pinjaman belum diisi");
    d.missingPrefix = s("Format Pinjaman belum diisi");
    d.nameTaken = s("Nama Pinjaman sudah ada");
    d.auditAction = s("Simpan Jenis Pinjaman");
    using K = AccountKind;
    struct Row {
        const char *suffix, *member, *nonMember, *caption, *what;
        K kind;
    };
    const Row rows[] = {
        {"Kas", "akunkas", "idkasnona", "Kas [ Aset ]", "Kas", K::Cash},
        {"Piutang", "akunpinjaman", "idpinona", "Piutang Pinjaman  [ Aset ]", "Piutang Pinjaman", K::Cash},
        {"Jasa", "akunpendapatanbunga", "idjasanona", "Pendapatan Jasa Pinjaman [ Pendapatan ]",
         "Pendapatan Jasa Pinjaman", K::Income},
        {"Provisi", "akunprovisi", "idprovisinona", "Provisi Pinjaman  [ Pendapatan ]", "Provisi Pinjaman", K::Income},
        {"Denda", "akundenda", "iddendanona", "Pendapatan Denda Pinjaman [ Pendapatan ] ", "Pendapatan Denda Pinjaman",
         K::Income},
        {"Resiko", "akunresikokredit", "idresikonona", "Cadangan Resiko Kredit [ Modal ] ", "Cadangan Resiko Kredit",
         K::Equity},
        {"Adm", "idadmanggota", "idadmnona", "Administrasi", "Administrasi", K::Income},
    };
    for (int page = 0; page < 2; ++page) {
        for (const Row &r : rows) {
            const QString box = s("dblkcbb") + s(r.suffix) + (page == 0 ? QString() : s("Nona"));
            const QString missing = s("Pilih salah satu Perkiraan %1 (%2)").arg(s(r.what), page == 0 ? s("Anggota")
                                                                                                     : s("Non Anggota"));
            d.accounts.append({box, s(page == 0 ? r.member : r.nonMember), s(r.caption), missing, page, r.kind});
        }
    }
    // One rounding account for both kinds of member; a save cannot go without it.
    d.accounts.append(choice("dblkcbbBulat", "akunstatus", "Pembulatan", "Pilih salah satu Perkiraan Pembulatan", -1,
                             K::Income));
    return d;
}

} // namespace

const Definition &savingsTypes()
{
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
    if (input.name.trimmed().isEmpty())
        return Problem{d.missingName, s("edtKode"), -1};
    if (input.prefix.trimmed().isEmpty())
        return Problem{d.missingPrefix, d.table == savingsTypes().table ? s("edtformat") : s("edtFormat"), 0};
    for (const AccountChoice &a : d.accounts)
        if (input.accounts.value(a.column) <= 0)
            return Problem{a.missing, a.box, a.page};
    return std::nullopt;
}

SaveResult save(TDMInventory &dm, const Session &session, const Definition &d, const Input &input,
                const QVariant &ownKey)
{
    if (const std::optional<Problem> p = check(d, input))
        return SaveResult::refusal(p->message, p->field);
    const auto taken = [&] {
        SaveResult r = SaveResult::taken(d.nameTaken, s("edtKode"));
        r.caption = s("Error");
        return r;
    };
    return runSave(
        dm,
        [&] {
            const mastercodes::Column name{d.table, d.keyColumn, d.nameColumn, mastercodes::Compare::Exact};
            if (mastercodes::taken(dm.db(), name, input.name, ownKey))
                return taken();
            RowWriter row(dm, d.table);
            row.set(d.nameColumn, input.name).set(d.prefixColumn, input.prefix);
            for (const AccountChoice &a : d.accounts)
                row.set(a.column, input.accounts.value(a.column));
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
            auditlog::record(dm, session, d.auditAction, mastercodes::auditText(row.written()));
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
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
        chart = ledger::defaultAccountList(db, ledgerid::TypeLiabilities) + ledger::defaultAccountList(db, ledgerid::TypeEquity);
        break;
    case AccountKind::Income: chart = ledger::defaultAccountList(db, ledgerid::TypeRevenue); break;
    case AccountKind::Expense: chart = ledger::defaultAccountList(db, ledgerid::TypeExpenses); break;
    case AccountKind::Equity: chart = ledger::defaultAccountList(db, ledgerid::TypeEquity); break;
    }
    std::stable_sort(chart.begin(), chart.end(), [](const ledger::Account &a, const ledger::Account &b) { return a.code < b.code; });
    QList<Account> out;
    for (const ledger::Account &a : chart)
        out.append({a.id, a.name});
    return out;
}

QStringList savingsKinds() { return {s("Pokok"), s("Wajib"), s("Sukarela"), s("Berjangka")}; }

bool savingsNameEditable(int kind) { return kind == 2; }
bool savingsRateEditable(int kind) { return kind == 2 || kind == 3; }
bool savingsRateForcedToZero(int kind) { return kind == 0 || kind == 1; }
bool savingsHasNonMembers(int kind) { return kind > 1; }
QString savingsCaption(int kind) { return kind > 1 ? s("Simpanan [Kewajiban]") : s("Simpanan [Modal]"); }

QString savingsNumber(const QString &numberPrefix, const QString &typePrefix, int counter)
{
    return numberPrefix + typePrefix + QString::number(counter + 1).rightJustified(4, QLatin1Char('0'));
}

QString loanNumber(const QString &typePrefix, const QString &numberPrefix, int year, int counter)
{
    return typePrefix + numberPrefix + QString::number(year).rightJustified(4, QLatin1Char('0')).mid(2, 2)
        + QString::number(counter + 1).rightJustified(4, QLatin1Char('0'));
}

QString savingsNumberPreview(const QString &numberPrefix, const QString &typePrefix)
{
    return numberPrefix + typePrefix + s("xxxx");
}

QString loanNumberPreview(const QString &typePrefix, const QString &numberPrefix, int year)
{
    return loanNumber(typePrefix, numberPrefix, year, 0).chopped(4) + s("xxxx");
}

QStringList scheduleKinds() { return {s("Harian"), s("Mingguan"), s("Bulanan")}; }

int daysOfScheduleKind(int kind)
{
    switch (kind) {
    case 1: return 7;
    case 2: return 30;
    default: return 1;
    }
}

int scheduleKindOfDays(int days)
{
    if (days == 30)
        return 2;
    if (days == 7)
        return 1;
    return 0;
}

int fiscalYear(const core::DbContext &db)
{
    return db.scalar(s("SELECT FiscalYear FROM %1").arg(db.names().Tbl_G1_company)).toInt();
}

} // namespace coop::types
