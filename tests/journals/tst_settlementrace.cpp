// Two workstations settling the same note, or posting the same returns to the return balance,
// at the same moment, locally and on the server: the note is paid once up to its total and a
// return is credited once; the loser is told why and stores nothing.

#include "tests/journals/settlementfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include "journals/core/settlement.h"

#include "shell/core/dminventory.h"

#include <QTest>

using namespace journals;
using namespace settlementfixtures;

namespace {

// Pays the whole outstanding amount of the customer's open notes as loaded before the start;
// reports "saved" or the refusal.
const workers::Worker settleNote(QStringLiteral("settleNote"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    core::DbContext db(dm);
    const qint64 party = w.argument().toLongLong();
    const QList<OpenNote> notes = openNotes(db, PartyKind::Customer, QStringLiteral("Kredit"), party);
    w.ready();
    const Settlement s = settlement(PartyKind::Customer, menuReceivableSettlement(), PayWay::Cash, party, notes);
    const SettlementSaved saved = saveSettlement(db, s, QStringLiteral("0"));
    w.report(saved.save.ok() ? QStringLiteral("saved") : saved.save.message);
    return 0;
});

const workers::Worker postReturns(QStringLiteral("postReturns"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    w.ready();
    const SaveResult r = postReturnBalances(core::DbContext(dm), PartyKind::Supplier);
    w.report(r.ok() ? QStringLiteral("credited %1").arg(r.id.toInt()) : r.message);
    return 0;
});

} // namespace

class TestSettlementRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneNoteSettledAtOnce_data() { BackendFixture::addBackendColumn(); }
    void oneNoteSettledAtOnce()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const qint64 party = addParty(db, PartyKind::Customer, QStringLiteral("Budi Santoso"));
        const qint64 id = addNote(db, PartyKind::Customer, party, QStringLiteral("N-1"), 70000);

        const QList<workers::Result> results = workers::run(QStringLiteral("settleNote"), 2, fixture->env(), QString::number(party));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        QStringList reports = workers::allReports(results);
        reports.sort();
        QCOMPARE(reports, (QStringList{notePaidElsewhereText(QStringLiteral("N-1"), Money()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                       QStringLiteral("saved")}));

        const NoteRow n = noteRow(db, PartyKind::Customer, id);
        QCOMPARE(n.sisa, Money());
        QCOMPARE(n.paid, rp(70000));
        QCOMPARE(n.angsurKe, 1);
        QVERIFY(n.lunas);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G11_bayarpiutang")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_cashflow")), 1);
    }

    void returnsPostedAtOnce_data() { BackendFixture::addBackendColumn(); }
    void returnsPostedAtOnce()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const qint64 party = addParty(db, PartyKind::Supplier, QStringLiteral("PT Maju"));
        for (int i = 1; i <= 5; ++i)
            db.exec(QStringLiteral("INSERT INTO G10_returnbeli (nota, idsupplier, totalreturn1, tindakan, adminproses) "
                                   "VALUES (?, ?, ?, 0, ?)"),
                    {QStringLiteral("B%1").arg(i), party, rp(1000 * i).toVariant(), false});

        const QList<workers::Result> results = workers::run(QStringLiteral("postReturns"), 2, fixture->env());
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        int credited = 0;
        for (const QString &line : workers::allReports(results)) {
            QVERIFY2(line.startsWith(QLatin1String("credited ")), qPrintable(line));
            credited += line.mid(9).toInt();
        }
        QCOMPARE(credited, 5);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT saldouangretur FROM G3_supplier WHERE idsupplier = ?"), {party})),
                 rp(15000));
    }
};

WORKERS_TEST_MAIN(TestSettlementRace)
#include "tst_settlementrace.moc"
