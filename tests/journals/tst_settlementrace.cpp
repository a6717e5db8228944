// Two workstations settling the same note, or posting the same returns to the return balance,
// at the same moment, locally and on the server: the note is paid once up to its total and a
// return is credited once; the loser is told why and stores nothing. A note that another
// workstation edited or deleted after the form listed it is told as such and nothing is paid.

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

// What another workstation does to a listed note (argument "<kind> <note> <what>"): an edit
// of a sale stores it again under a new key with its number, one of a purchase changes its
// figures under its own key; or the note is deleted.
enum class Meanwhile { StoredAgain, Changed, Deleted };

const workers::Worker changeNote(QStringLiteral("changeNote"), [](workers::Context &w) {
    const QStringList args = w.argument().split(QLatin1Char(' '));
    const auto kind = PartyKind(args.at(0).toInt());
    const qint64 id = args.at(1).toLongLong();
    const auto what = Meanwhile(args.at(2).toInt());
    core::DbContext db(w.dataModule());
    const PartyPolicy &p = partyPolicy(kind);
    if (what == Meanwhile::Changed) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %2 + 5000, sisa = sisa + 5000 WHERE %3 = ?").arg(p.noteTable, p.noteTotal, p.noteKey),
                {id});
    } else {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2, sisa FROM %3 WHERE %4 = ?").arg(p.noteNumber, p.partyKey, p.noteTable, p.noteKey),
                              {id});
        q.next();
        const QString number = q.value(0).toString();
        const qint64 party = q.value(1).toLongLong();
        const qint64 sisa = qRound64(q.value(2).toDouble());
        q.finish();
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(p.noteTable, p.noteKey), {id});
        if (what == Meanwhile::StoredAgain)
            addNote(db, kind, party, number, sisa);
    }
    w.report(QStringLiteral("done"));
    return 0;
});

} // namespace

Q_DECLARE_METATYPE(PartyKind)
Q_DECLARE_METATYPE(Meanwhile)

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

    // The form lists the notes; another workstation edits or deletes one of them; the payment
    // of the listed note is refused with what happened, the form is to list the notes again,
    // and nothing is paid.
    void noteChangedSinceListed_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<PartyKind>("kind");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("deleted");
        for (const auto &[mariadb, engine] : {std::pair{false, "sqlite"}, {true, "mariadb"}}) {
            QTest::addRow("sale stored again by its edit, %s", engine) << mariadb << PartyKind::Customer << Meanwhile::StoredAgain << false;
            QTest::addRow("sale deleted, %s", engine) << mariadb << PartyKind::Customer << Meanwhile::Deleted << true;
            QTest::addRow("purchase changed by its edit, %s", engine) << mariadb << PartyKind::Supplier << Meanwhile::Changed << false;
            QTest::addRow("purchase deleted, %s", engine) << mariadb << PartyKind::Supplier << Meanwhile::Deleted << true;
        }
    }
    void noteChangedSinceListed()
    {
        QFETCH(bool, mariadb);
        QFETCH(PartyKind, kind);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, deleted);
        if (!rowBackendReady())
            return;
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const PartyPolicy &p = partyPolicy(kind);
        const qint64 party = addParty(db, kind, QStringLiteral("Budi Santoso"));
        const qint64 id = addNote(db, kind, party, QStringLiteral("7000001.24"), 17500);
        const QList<OpenNote> listed = openNotes(db, kind, QStringLiteral("Kredit"), party);
        QCOMPARE(listed.size(), 1);

        const QList<workers::Result> other = workers::run(QStringLiteral("changeNote"), 1, fixture->env(),
                                                          QStringLiteral("%1 %2 %3").arg(int(kind)).arg(id).arg(int(meanwhile)));
        QVERIFY2(other.value(0).ok(), qPrintable(workers::describe(other)));

        const PostingContext context = kind == PartyKind::Customer ? menuReceivableSettlement() : menuPayableSettlement();
        const SettlementSaved saved = saveSettlement(db, settlement(kind, context, PayWay::Cash, party, listed), QStringLiteral("0"));
        QVERIFY(saved.save.refused());
        QCOMPARE(saved.save.message, deleted ? noteDeletedElsewhereText(QStringLiteral("7000001.24"))
                                             : noteChangedElsewhereText(QStringLiteral("7000001.24")));
        QVERIFY(saved.listAgain);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(p.paymentTable)), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 0);
        if (!deleted) {
            const QList<OpenNote> now = openNotes(db, kind, QStringLiteral("Kredit"), party);
            QCOMPARE(now.size(), 1);
            QCOMPARE(now.first().outstanding, rp(meanwhile == Meanwhile::Changed ? 22500 : 17500));
            QCOMPARE(now.first().paymentNo, 1);
        }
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
