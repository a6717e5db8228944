// The cooperative's members, savings and loan types and member searches, without windows: the
// member picture's fitting, the member code as one code in any letter case (on both backends
// and with two programs saving at once), the delete guard, the type editors' checks in their
// order, the delivered savings types, and the member searches of every mode.

#include "cooperative/core/members.h"
#include "cooperative/core/membersearch.h"
#include "cooperative/core/types.h"

#include "schema/cooperativeseed.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// A fixed moment passed to save() as its clock, so the stored dates can be compared with exact
// values: 5 March 2024 for a first save, and 6 March for an edit made with Now.addDays(1).
const QDateTime Now(QDate(2024, 3, 5), QTime(10, 15, 30));

// Fills in just the code and the name, keyed by their column names sandi and nama. The other
// texts, the picture and the shop customer stay at their defaults, so a test that needs them sets
// them on the returned value.
coop::members::Input member(const QString &code, const QString &name)
{
    coop::members::Input in;
    in.texts.insert(QStringLiteral("sandi"), code);
    in.texts.insert(QStringLiteral("nama"), name);
    return in;
}

// The part each worker plays in programsSavingTheSameMemberCodes. The argument is the number of
// codes. Every worker walks the same codes in the same order, so they meet on each one, and a code
// that was taken is reported, not treated as a failure of the worker.
const workers::Worker saveMembers(QStringLiteral("saveMembers"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const int codes = w.argument().toInt();
    // Reported only after the data module is at hand and the argument is read, so none of that
    // preparation falls into the stretch where the workers compete.
    w.ready();
    for (int i = 0; i < codes; ++i) {
        QString code = QStringLiteral("KSP%1").arg(i, 3, 10, QLatin1Char('0'));
        // Workers with an odd index write the code in small letters: worker 0 saves KSP007 while
        // worker 1 saves ksp007. A duplicate check or unique key that told letter case apart would
        // let both through.
        if (w.index() % 2)
            code = code.toLower();
        const SaveResult r = coop::members::save(dm, Session(), member(code, QStringLiteral("Anggota %1").arg(w.index())),
                                                 QVariant(), w.clock.now());
        // The code is reported in capitals whatever was saved, so the lines of both workers fall
        // under one key. It must be followed by a single space, because the test splits the line
        // at the first one: "KSP007 saved" or "KSP007 Kode sudah ada".
        w.report(code.toUpper() + (r.ok() ? QStringLiteral(" saved") : QStringLiteral(" ") + r.message));
    }
    return 0;
});

// Reads the first value of a query as a number. Besides real counts it also fetches single columns
// such as counter or idpelanggan_toko. toInt() turns NULL into 0, so an expected 0 is met by a
// NULL as well.
int count(TDMInventory &dm, const QString &sql, const QVariantList &values = {})
{
    return dm.scalar(sql, values).toInt();
}

// The fill is needed because a new QImage holds undefined pixels. Black is chosen so that the
// picture stands out against the white border that fitPicture() leaves around it.
QImage solid(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A savings type that passes every check. Tests start from it and take parts away, so a refusal
// can only come from what they removed. The account columns are read from the definition itself,
// so an account added there is filled in here without a change.
coop::types::Input fullSavingsType(const QString &name)
{
    coop::types::Input in;
    in.name = name;
    in.prefix = QStringLiteral("SK");
    for (const coop::types::AccountChoice &a : coop::types::savingsTypes().accounts)
        in.accounts.insert(a.column, 2);
    // Columns that are neither name, prefix nor account go in as pairs of column and value; here
    // an interest of 1.5 and savings kind 2.
    in.others = {{QStringLiteral("bunga"), 1.5}, {QStringLiteral("jenissimp"), 2}};
    return in;
}

} // namespace

// QTest runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. Tests that use a database open their own environment inside the slot, so no test or
// row depends on what another has saved.
class TestCooperativeCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The picture is scaled to fit a box of 150 x 200 with its proportions kept, then centred. For
    // 300 x 100 the width decides: the factor is 0.5, the height becomes 50 and the top (200 - 50)
    // / 2 = 75. For 100 x 400 the height decides: the width becomes 50 and the left edge (150 -
    // 50) / 2 = 50. The 7 x 4 and 4 x 1 rows show that small pictures are enlarged too.
    void pictureFitting_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        QTest::newRow("square") << QSize(400, 400) << QRect(0, 25, 150, 150);
        QTest::newRow("wide") << QSize(300, 100) << QRect(0, 75, 150, 50);
        QTest::newRow("high") << QSize(100, 400) << QRect(50, 0, 50, 200);
        // 4 x 150 / 7 = 85.7: rounded, not cut off.
        QTest::newRow("rounded") << QSize(7, 4) << QRect(0, 57, 150, 86);
        // 1 x 150 / 4 = 37.5: halves go to the even number.
        QTest::newRow("half to even") << QSize(4, 1) << QRect(0, 81, 150, 38);
    }

    // Checks the computed rectangle first and then the pixels of the fitted image, so that both
    // functions have to agree on where the picture goes. The fitted image is 150 x 200 whatever
    // the shape of the source.
    void pictureFitting()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        QCOMPARE(coop::members::pictureRect(picture), drawn);
        const QImage fitted = coop::members::fitPicture(solid(picture.width(), picture.height()));
        QCOMPARE(fitted.size(), QSize(150, 200));
        // Inside the drawn rectangle dark, outside white (JPEG leaves a little noise).
        QVERIFY(qGray(fitted.pixel(drawn.center())) < 40);
        // A border is looked for only where the rectangle leaves one of more than two pixels. The
        // wide picture has its top at 75 and is checked above, while the high one has its left
        // edge at 50 and is checked at the side.
        if (drawn.top() > 2)
            QVERIFY(qGray(fitted.pixel(75, 1)) > 215);
        if (drawn.left() > 2)
            QVERIFY(qGray(fitted.pixel(1, 100)) > 215);
    }

    void memberCodeIgnoresCase_data() { BackendFixture::addBackendColumn(); }

    // Follows one member through a first save, a clash in the other letter case, and an edit. A
    // null id passed to save() means a new member; an id means that this row is changed.
    void memberCodeIgnoresCase()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        const SaveResult first = coop::members::save(dm, Session(), member(QStringLiteral("A01"), QStringLiteral("Ani")),
                                                     QVariant(), Now);
        QVERIFY2(first.ok(), qPrintable(first.message));
        // The same code in small letters, with a null id, so it counts as a second new member. The
        // refusal carries the message and also the name of the input field it belongs to.
        const SaveResult second = coop::members::save(dm, Session(), member(QStringLiteral("a01"), QStringLiteral("Budi")),
                                                      QVariant(), Now);
        QVERIFY(second.refusedAsTaken());
        QCOMPARE(second.message, QStringLiteral("Kode sudah ada"));
        QCOMPARE(second.field, QStringLiteral("edtKode"));
        // The refused save must not have left a row behind.
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_anggota")), 1);

        // Keeping its own code is accepted; taking another member's is not.
        const SaveResult other = coop::members::save(dm, Session(), member(QStringLiteral("B02"), QStringLiteral("Budi")),
                                                     QVariant(), Now);
        QVERIFY(other.ok());
        // The code differs from the stored A01 in letter case only. The save has to pass because
        // the duplicate check must leave out the row being edited, which it knows by first.id.
        coop::members::Input edited = member(QStringLiteral("a01"), QStringLiteral("Ani Lestari"));
        edited.texts.insert(QStringLiteral("desa"), QStringLiteral("Sukamaju"));
        edited.texts.insert(QStringLiteral("kota"), QStringLiteral("Bandung"));
        edited.texts.insert(QStringLiteral("kecamatan"), QStringLiteral("Coblong"));
        edited.texts.insert(QStringLiteral("kodepos"), QStringLiteral("40132"));
        QVERIFY(coop::members::save(dm, Session(), edited, first.id, Now.addDays(1)).ok());
        // Here the id is still that of A01 but the code belongs to the other member, B02. Leaving
        // out the edited row must not switch the check off for the rest of the table.
        QCOMPARE(coop::members::save(dm, Session(), member(QStringLiteral("b02"), QStringLiteral("Ani")), first.id, Now).message,
                 QStringLiteral("Kode sudah ada"));
        QSqlQuery q = dm.exec(QStringLiteral("SELECT desa, kota, kecamatan, kodepos, tglinput, tgledit, idpelanggan_toko "
                                             "FROM G12_anggota WHERE idanggota = ?"),
                              {first.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Sukamaju"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Bandung"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Coblong"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("40132"));
        // The edit was made one day later, so the two dates tell the columns apart: tglinput keeps
        // the day of the first save, and tgledit moves on to 6 March.
        QCOMPARE(q.value(4).toDate(), Now.date());
        QCOMPARE(q.value(5).toDate(), Now.date().addDays(1));
        // No shop customer was given in either save, which reads back as 0.
        QCOMPARE(q.value(6).toInt(), 0);
        // An audit row per save.
        QVERIFY(count(dm, QStringLiteral("SELECT count(*) FROM G1_myvandupesan")) >= 3);
    }

    // The picture is kept in a table of its own, G12_anggotafoto, beside the member row. A save
    // makes that table match the input, so a null picture means that the stored one is removed and
    // not that it is left alone. An edit that should keep the picture therefore has to pass it
    // again.
    void pictureRowFollowsTheSave()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        coop::members::Input in = member(QStringLiteral("F1"), QStringLiteral("Foto"));
        in.picture = coop::members::fitPicture(solid(300, 100));
        in.shopCustomerId = 1;
        const SaveResult saved = coop::members::save(dm, Session(), in, QVariant(), Now);
        QVERIFY(saved.ok());
        QCOMPARE(coop::members::picture(dm.db(), saved.id.toLongLong()).size(), QSize(150, 200));
        QCOMPARE(count(dm, QStringLiteral("SELECT idpelanggan_toko FROM G12_anggota")), 1);
        // Saved again without a picture: no picture row is left.
        in.picture = QImage();
        QVERIFY(coop::members::save(dm, Session(), in, saved.id, Now).ok());
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_anggotafoto")), 0);
        QVERIFY(coop::members::picture(dm.db(), saved.id.toLongLong()).isNull());
    }

    // A code of blanks alone counts as not filled in, just like a null name. Each row leaves out
    // one of the two, so each message is reached by its own cause.
    void requiredTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << QStringLiteral("  ") << QStringLiteral("Ani") << QStringLiteral("Kode Pelanggan KSP belum diisi");
        QTest::newRow("no name") << QStringLiteral("A1") << QString() << QStringLiteral("Nama Pelanggan KSP belum diisi");
    }

    void requiredTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env;
        const SaveResult r = coop::members::save(env.dm(), Session(), member(code, name), QVariant(), Now);
        QCOMPARE(r.message, message);
        // The check comes before any writing, so the member table is still empty.
        QCOMPARE(count(env.dm(), QStringLiteral("SELECT count(*) FROM G12_anggota")), 0);
    }

    // The column holds the statement that gives the member something to lose, with a placeholder
    // for the id. An empty text stands for a member who has nothing and may be deleted.
    void deleteRefusedWhileSavingsOrLoansExist_data()
    {
        QTest::addColumn<QString>("held");
        QTest::newRow("nothing") << QString();
        QTest::newRow("savings account") << QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota) VALUES ('7SK0001', ?)");
        QTest::newRow("loan") << QStringLiteral("INSERT INTO G12_transaksipeminjman (nomerkartu, idanggota) VALUES ('PJ7240001', ?)");
    }

    // One savings account or one loan is enough to refuse the delete. Either everything goes, the
    // member and the picture, or nothing does: a refusal that had already removed the picture
    // would show in the last count.
    void deleteRefusedWhileSavingsOrLoansExist()
    {
        QFETCH(QString, held);
        TestEnv env;
        TDMInventory &dm = env.dm();
        coop::members::Input in = member(QStringLiteral("D1"), QStringLiteral("Dewi"));
        // The picture is there so that both outcomes can be checked on G12_anggotafoto as well as
        // on the member table.
        in.picture = coop::members::fitPicture(solid(10, 10));
        const qint64 id = coop::members::save(dm, Session(), in, QVariant(), Now).id.toLongLong();
        if (!held.isEmpty())
            dm.exec(held, {id});
        const SaveResult r = coop::members::remove(dm, Session(), id);
        if (held.isEmpty()) {
            QVERIFY(r.ok());
            QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_anggota")), 0);
            QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_anggotafoto")), 0);
        } else {
            QCOMPARE(r.message, coop::members::deleteRefusedText());
            QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_anggota")), 1);
            QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_anggotafoto")), 1);
        }
    }

    void programsSavingTheSameMemberCodes_data() { BackendFixture::addBackendColumn(); }

    // Two workers each try the same 30 codes, one in capitals and one in small letters. For every
    // code exactly one may win and the other must get the ordinary refusal, not a database error.
    // Which of them wins is left open.
    void programsSavingTheSameMemberCodes()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        const int codes = 30;
        const QList<workers::Result> results = workers::run(QStringLiteral("saveMembers"), 2, session.env(), QString::number(codes));
        // A worker that failed is caught first, with the description of all results as the
        // message, since its missing reports would otherwise show up only as odd outcomes further
        // down.
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        QHash<QString, QStringList> outcomes;
        // Section 0 is the code and everything from section 1 on is the outcome, so a message with
        // spaces such as "Kode sudah ada" stays whole. The 60 lines end up under 30 keys with two
        // outcomes each.
        for (const QString &line : workers::allReports(results))
            outcomes[line.section(QLatin1Char(' '), 0, 0)] << line.section(QLatin1Char(' '), 1);
        QCOMPARE(outcomes.size(), codes);
        for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
            // Sorted in a copy because the reports may come in either order. The capital K sorts
            // before the small s, so the refusal always stands first in the expected list.
            QStringList got = it.value();
            got.sort();
            QCOMPARE(got, (QStringList{QStringLiteral("Kode sudah ada"), QStringLiteral("saved")}));
        }
        // Both counts are needed. The first shows that no code was lost, the second that none was
        // stored twice: KSP007 beside ksp007 would leave the first at 30 but raise the second to
        // 31.
        QCOMPARE(count(session.dm(), QStringLiteral("SELECT count(DISTINCT lower(sandi)) FROM G12_anggota")), codes);
        QCOMPARE(count(session.dm(), QStringLiteral("SELECT count(*) FROM G12_anggota")), codes);
    }

    // The column "missing" lists what is taken out of a complete type: "name", "prefix", or an
    // account by its column name. Most rows remove something checked later as well, so they show
    // which message comes first: name, then prefix, then the member accounts, then those for
    // non-members.
    void savingsTypeChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("name first") << QStringList{QStringLiteral("name"), QStringLiteral("prefix"), QStringLiteral("idakun")}
                                    << QStringLiteral("Nama Simpanan belum diisi") << QStringLiteral("edtKode");
        QTest::newRow("prefix") << QStringList{QStringLiteral("prefix"), QStringLiteral("idakun")}
                                << QStringLiteral("Awalan No Simpanan belum diisi") << QStringLiteral("edtformat");
        QTest::newRow("member cash") << QStringList{QStringLiteral("idakun"), QStringLiteral("idkasnona")}
                                     << QStringLiteral("Pilih salah satu Perkiraan Kas (Anggota)") << QStringLiteral("dblkcbb1");
        // The blank at the end of the message belongs to the text and is compared with it; the
        // message for non-members has none.
        QTest::newRow("member interest") << QStringList{QStringLiteral("idakunbebanbunga"), QStringLiteral("idkasnona")}
                                         << QStringLiteral("Pilih salah satu Perkiraan Beban Bunga (Anggota) ")
                                         << QStringLiteral("dblkcbb4");
        QTest::newRow("non-member savings") << QStringList{QStringLiteral("idsimpnona"), QStringLiteral("idbunganona")}
                                            << QStringLiteral("Pilih salah satu Perkiraan Simpanan (Non Anggota)")
                                            << QStringLiteral("dblkcbb2a");
        QTest::newRow("non-member interest") << QStringList{QStringLiteral("idbunganona")}
                                             << QStringLiteral("Pilih salah satu Perkiraan Beban Bunga (Non Anggota)")
                                             << QStringLiteral("dblkcbb4a");
    }

    // check() works on the definition and the input alone, so no database is opened here.
    void savingsTypeChecksInOrder()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, message);
        QFETCH(QString, field);
        coop::types::Input in = fullSavingsType(QStringLiteral("Sukarela"));
        for (const QString &m : missing) {
            // The name is set to a blank and the prefix is emptied; the name check must treat a
            // blank as nothing entered.
            if (m == QLatin1String("name"))
                in.name = QStringLiteral(" ");
            else if (m == QLatin1String("prefix"))
                in.prefix.clear();
            else
                in.accounts.remove(m);
        }
        const std::optional<coop::types::Problem> p = coop::types::check(coop::types::savingsTypes(), in);
        // Has to stand before the comparisons: QVERIFY leaves the test when no problem was found,
        // and reading through an empty optional would be undefined.
        QVERIFY(p);
        QCOMPARE(p->message, message);
        QCOMPARE(p->field, field);
    }

    // Reads the texts straight from the definition, because the order of its accounts is the order
    // in which they are asked for. Seven member accounts come first, and index 7 starts the ones
    // for non-members again with cash.
    void loanTypeChecksInOrder()
    {
        const coop::types::Definition &d = coop::types::loanTypes();
        QStringList texts;
        for (const coop::types::AccountChoice &a : d.accounts)
            texts << a.missing;
        QCOMPARE(texts.mid(0, 7),
                 (QStringList{QStringLiteral("Pilih salah satu Perkiraan Kas (Anggota)"),
                              QStringLiteral("Pilih salah satu Perkiraan Piutang Pinjaman (Anggota)"),
                              QStringLiteral("Pilih salah satu Perkiraan Pendapatan Jasa Pinjaman (Anggota)"),
                              QStringLiteral("Pilih salah satu Perkiraan Provisi Pinjaman (Anggota)"),
                              QStringLiteral("Pilih salah satu Perkiraan Pendapatan Denda Pinjaman (Anggota)"),
                              QStringLiteral("Pilih salah satu Perkiraan Cadangan Resiko Kredit (Anggota)"),
                              QStringLiteral("Pilih salah satu Perkiraan Administrasi (Anggota)")}));
        QCOMPARE(texts.at(7), QStringLiteral("Pilih salah satu Perkiraan Kas (Non Anggota)"));
        // Without a rounding account the type is refused before anything is written.
        coop::types::Input in;
        in.name = QStringLiteral("Harian");
        in.prefix = QStringLiteral("PJ");
        // Every account except akunstatus is filled, so the rounding account is the only thing
        // left for check() to complain about.
        for (const coop::types::AccountChoice &a : d.accounts)
            if (a.column != QLatin1String("akunstatus"))
                in.accounts.insert(a.column, 2);
        QCOMPARE(coop::types::check(d, in)->message, QStringLiteral("Pilih salah satu Perkiraan Pembulatan"));
        // With nothing filled in at all, the name is asked for before any account.
        QCOMPARE(coop::types::check(d, coop::types::Input{})->message, QStringLiteral("Nama Pinjaman belum diisi"));
    }

    // Unlike member codes, type names are compared with their letter case: a second "Qurban" is
    // refused while "qurban" is accepted beside it. Editing a type under its unchanged name passes
    // because the id tells save() which row is its own.
    void typeNamesCompareExactly()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const coop::types::Definition &d = coop::types::savingsTypes();
        const SaveResult first = coop::types::save(dm, Session(), d, fullSavingsType(QStringLiteral("Qurban")), QVariant());
        QVERIFY2(first.ok(), qPrintable(first.message));
        const SaveResult again = coop::types::save(dm, Session(), d, fullSavingsType(QStringLiteral("Qurban")), QVariant());
        QCOMPARE(again.message, QStringLiteral("Nama Simpanan sudah ada"));
        QVERIFY(coop::types::save(dm, Session(), d, fullSavingsType(QStringLiteral("qurban")), QVariant()).ok());
        // An edit keeps its own name; the counter is left as it is.
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET counter = 41 WHERE idtabungan = ?"), {first.id});
        QVERIFY(coop::types::save(dm, Session(), d, fullSavingsType(QStringLiteral("Qurban")), first.id).ok());
        // The counter gives the last number handed out. Had the edit put it back to 0, the next
        // account would get a number that is already in use.
        QCOMPARE(count(dm, QStringLiteral("SELECT counter FROM G13_tabungan WHERE idtabungan = ?"), {first.id}), 41);
    }

    // Checks what a fresh database contains before anyone has entered a type: the four savings
    // types, their accounts in the ledger, and the defaults of the loan tables. The account check
    // also wants each of the six accounts to have the same type as the sub-type it sits in.
    void deliveredSavingsTypes()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        QSqlQuery q = dm.exec(QStringLiteral("SELECT idtabungan, namatabungan, jenissimp, idakun, idakunsimpanan "
                                             "FROM G13_tabungan ORDER BY idtabungan"));
        QStringList rows;
        while (q.next()) {
            rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toInt());
            // The cash account only has to be set, while the savings account must also exist in
            // glakun exactly once.
            QVERIFY(q.value(3).toInt() > 0);
            QVERIFY(count(dm, QStringLiteral("SELECT count(*) FROM glakun WHERE idakungl = ?"), {q.value(4)}) == 1);
        }
        // Each text is id, name and kind. Ids and kinds do not run alike: id 3 has kind 3, but id
        // 7 has kind 2. searchModes relies on ids 1 and 7 having kinds 0 and 2.
        QCOMPARE(rows, (QStringList{QStringLiteral("1 Simpanan Pokok 0"), QStringLiteral("2 Simpanan Wajib 1"),
                                    QStringLiteral("3 Simpanan Berjangka 3"), QStringLiteral("7 Simpanan Hari Raya 2")}));
        // The delivered accounts sit in the cooperative's own sub-types of their type, so the
        // shop's sub-types go on numbering their next account from the shop's accounts.
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM glakun a JOIN glsub s ON s.idsubperkiraan = a.idsub "
                                          "WHERE a.idakungl BETWEEN ? AND ? AND s.idsubperkiraan BETWEEN ? AND ? "
                                          "AND s.idjenis = a.tipeakun"),
                       {cooperativeid::AccountVoluntarySavings, cooperativeid::AccountSavingsInterest,
                        cooperativeid::SubTypeMemberSavings, cooperativeid::SubTypeCooperativeExpenses}),
                 6);
        // Seeding again adds nothing.
        QCOMPARE(schema::seedCooperative(dm.db(), schema::Backend::SQLite), 0);
        // A new loan is open with nothing paid; a new loan type starts its counter at 0.
        dm.exec(QStringLiteral("INSERT INTO G12_transaksipeminjman (nomerkartu) VALUES ('X')"));
        // The insert names only nomerkartu, so the column defaults decide. A column left NULL
        // would fail the comparison with 0 and bring the count down to 0.
        QCOMPARE(count(dm, QStringLiteral("SELECT count(*) FROM G12_transaksipeminjman WHERE sudahlunas = 0 AND sdhangsur = 0 "
                                          "AND yangsudah_diangsur = 0")),
                 1);
        dm.exec(QStringLiteral("INSERT INTO G12_periode (keterangan) VALUES ('X')"));
        QCOMPARE(count(dm, QStringLiteral("SELECT counter FROM G12_periode")), 0);
    }

    // The counter passed in is the last one used, so 41 gives 0042, padded to four digits. A
    // savings number is type id, prefix, counter; a loan number is prefix, type id, the last two
    // digits of the year, counter: PJ, 7, 24, 0042. The previews put xxxx in place of the counter.
    void numberFormats()
    {
        QCOMPARE(coop::types::savingsNumber(QStringLiteral("7"), QStringLiteral("SK"), 41), QStringLiteral("7SK0042"));
        QCOMPARE(coop::types::savingsNumberPreview(QStringLiteral("7"), QStringLiteral("SK")), QStringLiteral("7SKxxxx"));
        QCOMPARE(coop::types::loanNumber(QStringLiteral("PJ"), QStringLiteral("7"), 2024, 41), QStringLiteral("PJ7240042"));
        QCOMPARE(coop::types::loanNumberPreview(QStringLiteral("PJ"), QStringLiteral("7"), 2024), QStringLiteral("PJ724xxxx"));
        // The kinds do not follow the length of the period: 14 days is kind 0, 7 days is kind 1
        // and 30 days is kind 2.
        QCOMPARE(coop::types::scheduleKindOfDays(14), 0);
        QCOMPARE(coop::types::scheduleKindOfDays(7), 1);
        QCOMPARE(coop::types::scheduleKindOfDays(30), 2);
        QCOMPARE(coop::types::daysOfScheduleKind(2), 30);
    }

    // Each row is one search over the same small set of members, loans and accounts that
    // searchModes inserts. An expected entry is the member code, a slash, and the loan or account
    // number, which stays empty when members alone are searched.
    void searchModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QStringList>("found");   // kode/nomerkartu
        // "an" is found inside Ani, Tanti and Nano in any letter case, but Nano has status 1 and
        // is not a member. Tanti has a NULL status, which must count the same as 0.
        QTest::newRow("members by name") << "Pinjam" << "Cari Nama Anggota" << "an" << 0 << 0 << false
                                         << QStringList{"A1/", "A2/"};
        QTest::newRow("members, blank") << "Pinjam" << "Cari Kode Anggota" << "" << 0 << 0 << false
                                        << QStringList{"A1/", "A2/"};
        QTest::newRow("non-members") << "Pinjam" << "Cari Kode Anggota" << "" << 1 << 0 << false << QStringList{"N1/"};
        QTest::newRow("members by SIM") << "Pinjam" << "Cari SIM" << "55" << 0 << 0 << false << QStringList{"A2/"};
        // The percent sign is taken as a character to look for. As a wildcard it would match every
        // name and return both members.
        QTest::newRow("literal percent") << "Pinjam" << "Cari Nama Anggota" << "%" << 0 << 0 << false << QStringList{};
        // A1 has two unpaid loans and appears once for each. PJ3 of A2 is paid off and must stay
        // out.
        QTest::newRow("open loans") << "Angsur" << "Cari Kode Anggota" << "" << 0 << 0 << false
                                    << QStringList{"A1/PJ1", "A1/PJ2"};
        QTest::newRow("loan number") << "Angsur" << "Cari NK" << "PJ2" << 0 << 0 << false << QStringList{"A1/PJ2"};
        // A blank text normally lists everything, so the empty result shows that this mode does
        // not offer the caption at all.
        QTest::newRow("loans: no address") << "Angsur" << "Cari Alamat" << "" << 0 << 0 << false << QStringList{};
        QTest::newRow("voluntary accounts") << "Simpan" << "Cari Kode Anggota" << "" << 0 << 2 << false
                                            << QStringList{"A2/7SHR0001"};
        QTest::newRow("principal accounts") << "Simpan" << "Cari Kode Anggota" << "" << 0 << 0 << false
                                            << QStringList{"A1/7SP0001"};
        // The same request as for the voluntary accounts, but with enter set: the kind is then
        // left out of account and both savings accounts come back.
        QTest::newRow("enter: every kind") << "Simpan" << "Cari Kode Anggota" << "" << 0 << 2 << true
                                           << QStringList{"A1/7SP0001", "A2/7SHR0001"};
        QTest::newRow("member search: no NK") << "Pinjam" << "Cari NK" << "" << 0 << 0 << false << QStringList{};
    }

    void searchModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(bool, enter);
        QFETCH(QStringList, found);
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (idanggota, sandi, nama, sim, status) VALUES "
                               "(1, 'A1', 'Ani', '11', 0), (2, 'A2', 'Tanti', '55', NULL), (3, 'N1', 'Nano', '', 1)"));
        dm.exec(QStringLiteral("INSERT INTO G12_transaksipeminjman (nomerkartu, idanggota, sudahlunas) VALUES "
                               "('PJ1', 1, 0), ('PJ2', 1, 0), ('PJ3', 2, 1)"));
        dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan) VALUES "
                               "('7SP0001', 1, 1), ('7SHR0001', 2, 7)"));
        coop::membersearch::Request r;
        r.mode = *coop::membersearch::modeOf(mode);
        r.caption = caption;
        r.text = text;
        r.status = status;
        r.savingsKind = kind;
        r.enter = enter;
        // A mode that cannot search by the given caption may yield no statement. That counts as an
        // empty result here, not as an error.
        const std::optional<BoundStatement> statement = coop::membersearch::statement(r);
        QStringList got;
        if (statement) {
            QSqlQuery q = dm.exec(statement->sql, statement->values);
            while (q.next())
                got << q.value(QStringLiteral("kode")).toString() + QLatin1Char('/')
                           + (q.record().indexOf(QStringLiteral("nomerkartu")) >= 0 ? q.value(QStringLiteral("nomerkartu")).toString()
                                                                                    : QString());
        }
        // The order of the rows is not part of this test, so it is evened out before the
        // comparison.
        got.sort();
        QCOMPARE(got, found);
        QCOMPARE(coop::membersearch::resultCaption(int(got.size())), QStringLiteral("Hasil Pencarian %1").arg(got.size()));
    }
};

// The main function comes from the workers' macro because this program also registers a worker.
// The include after it is needed since a class with Q_OBJECT is defined in a .cpp file.
WORKERS_TEST_MAIN(TestCooperativeCore)
#include "tst_cooperativecore.moc"
