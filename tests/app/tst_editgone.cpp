// An edit of a master record that another workstation deleted after the editor loaded it: the
// other workstation is a program of its own, deleting through its own delete; this program's
// save of the edit is refused with "Data sudah tidak ada" and stores nothing, and the lists
// showing the record are told to read again. The deletes that find their record gone already
// say so too. Every master editor, on both engines.

#include "cashier/core/serviceplaces.h"
#include "cooperative/core/members.h"
#include "cooperative/core/types.h"
#include "journals/core/cashcategories.h"
#include "masters/core/categorylogic.h"
#include "masters/core/employeelogic.h"
#include "masters/core/partylogic.h"
#include "pos/core/payment.h"
#include "shell/core/dminventory.h"
#include "shell/core/references.h"
#include "shell/core/session.h"
#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs one scenario over a table of editors crossed with both engines. Each table row hides a
// master's save, and its delete where it has one, behind the same two signatures, so the test body
// need not know which master it drives. The body adds a record through the save with key 0, passes
// its key and the editor's name to a worker that removes it, then saves again under the same key
// and expects a refusal. Test and worker look the editor up by name in the same table. The small
// builders ahead of the table supply the saves' input, in which only the name and key differ
// between add and edit.
QString s(const char *text) { return QString::fromUtf8(text); }

// A fixed moment for the saves that take a time, so their input does not depend on the clock.
const QDateTime Now(QDate(2024, 3, 5), QTime(10, 15, 30));

party::Input partyInput(const QString &code, const QString &name)
{
    party::Input in;
    in.texts.insert(s("kode"), code);
    in.texts.insert(s("nama"), name);
    return in;
}

// The key travels inside the record here, not as a separate argument, so an id of 0 is what asks
// for a new employee.
employee::Employee employeeInput(qint64 id, const QString &name)
{
    employee::Employee e;
    e.id = id;
    e.texts.insert(s("kode"), s("KG1"));
    e.texts.insert(s("nama"), name);
    return e;
}

coop::members::Input memberInput(const QString &name)
{
    coop::members::Input in;
    in.texts.insert(s("sandi"), s("KSPG1"));
    in.texts.insert(s("nama"), name);
    return in;
}

// Serves savings and loan types alike by following the definition's own list of accounts.
coop::types::Input typeInput(const coop::types::Definition &d, const QString &name)
{
    coop::types::Input in;
    in.name = name;
    in.prefix = s("GT");
    // Every account column gets the same value: a definition with three accounts yields three
    // entries, each 2.
    for (const coop::types::AccountChoice &a : d.accounts)
        in.accounts.insert(a.column, 2);
    // The table name tells the two kinds apart; a loan type leaves these extra values empty.
    if (d.table == coop::types::savingsTypes().table)
        in.others = {{s("bunga"), 1.5}, {s("jenissimp"), 2}};
    return in;
}

serviceboard::PlaceValue place(int id, const QString &name)
{
    serviceboard::PlaceValue v;
    v.mode = serviceboard::Mode::Restaurant;
    v.id = id;
    v.meja = name;
    v.keterangan = s("Meja dekat jendela");
    return v;
}

// The save of an editor: a new record (key 0) or the edit of record `key`, with `name`.
using Save = std::function<SaveResult(TDMInventory &dm, qint64 key, const QString &name)>;
// The delete of the master's own list, where it has one.
using Remove = std::function<SaveResult(TDMInventory &dm, qint64 key)>;

struct Editor {
    // Test row label and lookup key in one, so it must be unique: the lookup returns the first
    // match. It may hold spaces, because the worker takes everything after the first one.
    const char *name;
    // Put into SQL text as it stands, like the key column below, so both must be plain
    // identifiers.
    QString table;
    QString key;
    Save save;
    // Left empty where the master has no delete of its own. Test it before calling, since calling
    // an empty std::function throws.
    Remove remove;
};

// For the saves that take their key as a variant: 0 becomes a null variant, while 7 becomes a
// variant holding 7.
QVariant keyOr(qint64 key) { return key ? QVariant(key) : QVariant(); }

SaveResult category(TDMInventory &dm, category::Table table, qint64 key, const QString &name)
{
    return category::save(dm, Session(), table, s("G1"), name, keyOr(key), QVariant());
}

SaveResult coopType(TDMInventory &dm, const coop::types::Definition &d, qint64 key, const QString &name)
{
    return coop::types::save(dm, Session(), d, typeInput(d, name), keyOr(key));
}

const QList<Editor> &editors()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const QList<Editor> rows{
        {"customer", s("G4_pembeli_1"), s("idpembeli"),
         [](TDMInventory &dm, qint64 key, const QString &name) {
             return party::save(dm, Session(), party::Kind::Customer, partyInput(s("PG1"), name), keyOr(key), Now);
         },
         [](TDMInventory &dm, qint64 key) { return party::remove(dm, Session(), party::Kind::Customer, key); }},
        {"supplier", s("G3_supplier"), s("idsupplier"),
         [](TDMInventory &dm, qint64 key, const QString &name) {
             return party::save(dm, Session(), party::Kind::Supplier, partyInput(s("SG1"), name), keyOr(key), Now);
         },
         [](TDMInventory &dm, qint64 key) { return party::remove(dm, Session(), party::Kind::Supplier, key); }},
        {"employee", s("G2_salesman"), s("idsalesman"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return employee::save(dm, Session(), employeeInput(key, name)); },
         [](TDMInventory &dm, qint64 key) { return employee::remove(dm, Session(), key); }},
        {"cooperative member", s("G12_anggota"), s("idanggota"),
         [](TDMInventory &dm, qint64 key, const QString &name) {
             return coop::members::save(dm, Session(), memberInput(name), keyOr(key), Now);
         },
         [](TDMInventory &dm, qint64 key) { return coop::members::remove(dm, Session(), key); }},
        {"payment card bank", s("G6_kartubank"), s("idbank"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return category(dm, category::Table::CardBank, key, name); },
         [](TDMInventory &dm, qint64 key) { return payment::deleteMeans(dm, Session(), payment::Means{int(key), {}, {}}); }},
        {"item category", s("G5_kategori"), s("idkategori"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return category(dm, category::Table::Category, key, name); }, {}},
        {"item sub-category", s("G5_subkategori"), s("idsubkategori"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return category(dm, category::Table::SubCategory, key, name); }, {}},
        {"department", s("G5_departemen"), s("iddepartemen"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return category(dm, category::Table::Department, key, name); }, {}},
        {"service place", s("G8_mejamakan"), s("idmeja"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return serviceboard::savePlace(dm, Session(), place(int(key), name)); },
         [](TDMInventory &dm, qint64 key) { return serviceboard::deletePlace(dm, Session(), int(key)); }},
        {"cash pos category", s("G9_perkiraan"), s("idperkiraan"),
         [](TDMInventory &dm, qint64 key, const QString &name) {
             // This save takes the plain number, so 0 goes through unchanged instead of becoming a
             // null variant.
             return journals::saveCategory(core::DbContext(dm), journals::CashCategory{s("PKG1"), name, s("Masuk"), 4}, key);
         },
         [](TDMInventory &dm, qint64 key) { return journals::deleteCategory(core::DbContext(dm), key); }},
        {"savings type", s("G13_tabungan"), s("idtabungan"),
         [](TDMInventory &dm, qint64 key, const QString &name) { return coopType(dm, coop::types::savingsTypes(), key, name); }, {}},
        {"loan type", coop::types::loanTypes().table, coop::types::loanTypes().keyColumn,
         [](TDMInventory &dm, qint64 key, const QString &name) { return coopType(dm, coop::types::loanTypes(), key, name); }, {}},
    };
    return rows;
}

const Editor &editorNamed(const QString &name)
{
    for (const Editor &e : editors())
        if (name == QLatin1String(e.name))
            return e;
    // Ends the program, so a misspelt name cannot carry on with the wrong editor. It does not
    // return, which is why no value follows.
    qFatal("no editor %s", qPrintable(name));
}

// The other workstation: deletes record "<key>" of the editor named in the rest of the
// argument through that master's own delete (a plain delete of the row where its list has
// none), reporting "deleted" or what it was told.
const workers::Worker deleteElsewhere(s("deleteElsewhere"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    // With the argument "12 cash pos category" this takes "12", and the next line takes "cash pos
    // category", inner spaces included.
    const qint64 key = w.argument().section(QLatin1Char(' '), 0, 0).toLongLong();
    const Editor &e = editorNamed(w.argument().section(QLatin1Char(' '), 1));
    w.ready();
    if (e.remove) {
        const SaveResult r = e.remove(dm, key);
        // A refusal is reported in its own words, so the comparison in the test shows why the
        // delete failed.
        w.report(r.ok() ? s("deleted") : r.message);
    } else {
        // Table and column names cannot be bound as parameters, so they are placed in the text;
        // the key is bound.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(e.table, e.key), {key});
        w.report(s("deleted"));
    }
    return 0;
});

// Counts in the table itself, without going through the master's code, so it checks independently
// what a save or delete claims.
int rowsOf(TDMInventory &dm, const Editor &e, qint64 key)
{
    return dm.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(e.table, e.key), {key}).toInt();
}

} // namespace

class TestEditGone : public QObject {
    Q_OBJECT

    BackendSessions sessions;

private Q_SLOTS:
    void editOfARecordDeletedElsewhere_data()
    {
        // The values of a row are streamed in the order the columns are added: first the engine
        // flag, then the editor's name.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("editor");
        for (const auto &[mariadb, engine] : {std::pair{false, "sqlite"}, {true, "mariadb"}})
            for (const Editor &e : editors())
                QTest::addRow("%s, %s", e.name, engine) << mariadb << s(e.name);
    }
    void editOfARecordDeletedElsewhere()
    {
        // Comes before a session is asked for, so a row whose engine is not ready ends here.
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(QString, editor);
        const Editor &e = editorNamed(editor);
        BackendFixture &session = sessions(mariadb);
        TDMInventory &dm = session.dm();

        const SaveResult added = e.save(dm, 0, s("Nama Lama"));
        QVERIFY2(added.ok(), qPrintable(added.message));
        const qint64 key = added.id.toLongLong();
        // An id that is not a number converts to 0, and the later save would then add a new record
        // instead of editing this one.
        QVERIFY(key > 0);

        // The editor holds the record; the other workstation deletes it meanwhile.
        const QList<workers::Result> other =
            workers::run(s("deleteElsewhere"), 1, session.env(), QString::number(key) + QLatin1Char(' ') + editor);
        // The size is tested first because first() must not be called on an empty list.
        QVERIFY2(other.size() == 1 && other.first().ok(), qPrintable(workers::describe(other)));
        // A worker can finish properly and still have been refused, so its report is checked as
        // well as its result.
        QCOMPARE(other.first().reports, QStringList{s("deleted")});
        QCOMPARE(rowsOf(dm, e, key), 0);

        // Delivers events already queued before the spy exists, so a notice left over from the add
        // cannot pass for one caused by the refused edit.
        QCoreApplication::processEvents();
        QSignalSpy listed(&dm, &TDMInventory::tablesChanged);
        const SaveResult edited = e.save(dm, key, s("Nama Baru"));
        QVERIFY2(edited.refusedAsGone(), qPrintable(edited.ok() ? s("told saved") : edited.message));
        QCOMPARE(edited.message, references::GoneText);
        // Catches a save that reports the refusal yet puts the record back.
        QCOMPARE(rowsOf(dm, e, key), 0);
        // The lists that show the record read again.
        const auto told = [&] {
            // One matching notice is enough, whatever other tables it names. The table name is
            // lowered before the lookup, so "G5_kategori" is sought as "g5_kategori".
            for (const QList<QVariant> &tables : std::as_const(listed))
                if (tables.first().value<QSet<QString>>().contains(e.table.toLower()))
                    return true;
            return false;
        };
        // Keeps running the event loop until the notice arrives or the wait times out, so a notice
        // sent after the save returned still counts.
        QTRY_VERIFY(told());

        // A delete from a list that still shows it says so too.
        if (e.remove) {
            // Reuses the key already shown to have no row, so success here would mean the delete
            // claimed a record it never found.
            const SaveResult removed = e.remove(dm, key);
            QVERIFY2(removed.refusedAsGone(), qPrintable(removed.ok() ? s("told deleted") : removed.message));
            QCOMPARE(removed.message, references::GoneText);
        }
    }

    // Runs once after the last row, so the sessions are shared by the rows before it.
    void cleanupTestCase() { sessions.clear(); }
};

WORKERS_TEST_MAIN(TestEditGone)
#include "tst_editgone.moc"
