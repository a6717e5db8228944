/*
 * Checks how operators, their passwords and their rights are edited, listed and deleted, and which
 * refusals the user then sees. Each test builds its own TestEnv, whose database starts with the
 * single operator ADMIN (id 1), then drives the rights dialog, the list window or the functions
 * beneath them. It compares the messages recorded in env.messages with the rows read back through
 * env.dm(). Answers to questions are queued before the click or key that raises them, and a dialog
 * opened by another window runs through the modal runner, which cleanup() empties again after
 * every test.
 */
#include "shell/ui/frminventory.h"
#include "shell/ui/frmoperator.h"
#include "shell/ui/frmsecurity.h"
#include "shell/core/loginlogic.h"
#include "shell/core/operators.h"
#include "shell/core/passwordhash.h"
#include "shell/core/session.h"
#include "shell/ui/registeradmin.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/heldlock.h"
#include "tests/support/testenv.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <future>
#include <thread>

namespace {

// The session of operator `id`, as a login leaves it.
Session loggedInAs(int id)
{
    // Only the id is filled in; the other members of the session keep their defaults. Id 0 is used
    // by the callers for nobody logged in.
    Session s;
    s.operatorId = id;
    return s;
}

// These texts are compared character by character, so the lone \r between the two halves is part
// of what is expected; a \n or \r\n in its place would fail the comparison.
const QString AdminText = QStringLiteral("Operator ini satu-satunya yang memiliki hak 'Hak Akses User',\r"
                                         "jadi tidak dapat dihapus");
const QString OnlyText = QStringLiteral("Operator ini satu-satunya operator yang terdaftar,\r"
                                        "jadi tidak dapat dihapus");
const QString AdminRightText = QStringLiteral("Operator ini satu-satunya yang memiliki hak 'Hak Akses User',\r"
                                              "jadi hak tersebut tidak dapat dicabut");

// An operator stored the way an older version or another tool may have left it.
int addOperator(TestEnv &env, const QString &user, bool admin, const QVariant &pwd = QStringLiteral("abc"))
{
    // The password goes in exactly as given, without hashing, which a save through the dialog
    // would not do. The name is the user name in small letters ("KASIR" gets the name "kasir"),
    // and the returned value is the id of the new row.
    return int(env.dm().insert(QStringLiteral("INSERT INTO G1_op (Nama, Username, Pwd, AturHakAkses, MasterBarang) "
                                              "VALUES (?, ?, ?, ?, 1)"),
                               {user.toLower(), user, pwd, admin ? 1 : 0}));
}

int operatorCount(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_op")).toInt(); }

QVariant column(TestEnv &env, const QString &user, const QString &col)
{
    // A placeholder can stand for a value but not for a column name, so the column is put into the
    // SQL text and only the user name is bound. Callers pass column names written in the code or
    // listed by operators::rightColumns().
    return env.dm().scalar(QStringLiteral("SELECT %1 FROM G1_op WHERE Username = ?").arg(col), {user});
}

int idOf(TestEnv &env, const QString &user) { return column(env, user, QStringLiteral("IDOperator")).toInt(); }

void typeUsername(TfrmSecurity &d, const QString &text)
{
    // Real key events are sent instead of setText so that the box treats the text as typed input:
    // "budi" arrives as "BUDI". An empty text just leaves the box cleared.
    d.edtUsername->clear();
    QTest::keyClicks(d.edtUsername, text);
}

void selectUser(TfrmOperator &w, const QString &user)
{
    // Looks the user up in column 2 but makes the cell in column 1 current, since column 0 is
    // hidden in the grid. A user who is not listed leaves the current row as it was.
    for (int r = 0; r < w.qrySecurity->rowCount(); ++r)
        if (w.qrySecurity->index(r, 2).data().toString() == user)
            w.DBGrid1->setCurrentIndex(w.qrySecurity->index(r, 1));
}

QByteArray pngBytes(Qt::GlobalColor colour)
{
    // Builds a small picture of one colour in memory. The buffer has to be open for writing before
    // the save, and the format is named because a buffer has no file extension to take it from.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and fetches its columns by name.
class TestOperators : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test and every data row, failed ones included. The runner set by the list
    // test captures local variables by reference, so it must not outlive that test.
    void cleanup() { openers::setModalRunner({}); }

    // Each refusal of the editor: its message in the application's error box, nothing stored,
    // the dialog still open.
    void saveRefused_data()
    {
        // The number is a case, not always an id: 0 and 1 are passed on as they are, while 2 is
        // exchanged for the real id of "kasir" once that row exists.
        QTest::addColumn<int>("edit");          // 0 new operator, 1 ADMIN, 2 the legacy operator "kasir"
        QTest::addColumn<QString>("username");  // typed; null keeps the stored one
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("dropAdminRight");
        QTest::addColumn<QString>("message");
        const QString user = QStringLiteral("Field 'User Name' tidak boleh kosong");
        const QString name = QStringLiteral("Field 'Nama' tidak boleh kosong");
        const QString pwd = QStringLiteral("Field 'Password' tidak boleh kosong");
        const QString taken = QStringLiteral("Username sudah ada");
        // QString("") is empty but not null, so the test clears the box and types nothing; a null
        // QString() would leave the stored user name in place.
        QTest::newRow("empty user name") << 0 << QString("") << "Budi" << "b1" << false << user;
        QTest::newRow("blank user name") << 0 << QString("   ") << "Budi" << "b1" << false << user;
        // All three fields are empty here and only the user name message is expected, which fixes
        // the order of the checks.
        QTest::newRow("user name checked before name") << 0 << QString("") << "" << "" << false << user;
        QTest::newRow("empty name") << 0 << QString("BUDI") << "" << "b1" << false << name;
        QTest::newRow("blank name") << 0 << QString("BUDI") << "  " << "b1" << false << name;
        QTest::newRow("new operator without password") << 0 << QString("BUDI") << "Budi" << "" << false << pwd;
        // An empty password box normally means "keep the stored one", but this operator has none
        // stored, so the save has to be refused.
        QTest::newRow("stored without password, box untouched") << 2 << QString() << "Kasir" << "" << false << pwd;
        QTest::newRow("user name taken") << 0 << QString("ADMIN") << "Budi" << "b1" << false << taken;
        QTest::newRow("typed in small letters, taken") << 0 << QString("admin") << "Budi" << "b1" << false << taken;
        // The stored name is "kasir" and the typed one "KASIR": two user names that differ only in
        // case count as the same.
        QTest::newRow("taken by a name in small letters") << 0 << QString("KASIR") << "Budi" << "b1" << false << taken;
        QTest::newRow("renamed onto another") << 1 << QString("KASIR") << "Administrator" << "" << false << taken;
        // ADMIN is the only operator with AturHakAkses in this set-up, as "kasir" is stored
        // without it, so unticking the box would leave nobody holding the right.
        QTest::newRow("last administrator loses the right") << 1 << QString() << "Administrator" << "" << true
                                                             << AdminRightText;
    }

    void saveRefused()
    {
        QFETCH(int, edit);
        QFETCH(QString, username);
        QFETCH(QString, nama);
        QFETCH(QString, password);
        QFETCH(bool, dropAdminRight);
        QFETCH(QString, message);
        TestEnv env;
        // The legacy operator is stored for every row, not just for case 2, because other rows
        // need its user name to collide with. The count before the save is therefore 2.
        const int kasir = addOperator(env, QStringLiteral("kasir"), false, QString());
        const int before = operatorCount(env);
        const QString adminPwd = column(env, QStringLiteral("ADMIN"), QStringLiteral("Pwd")).toString();

        TfrmSecurity d(nullptr, edit == 2 ? kasir : edit);
        d.show();
        // Tests for null and not for empty, so that the rows with QString("") do reach the box and
        // empty it.
        if (!username.isNull())
            typeUsername(d, username);
        d.edtNama->setText(nama);
        d.edtPassword->setText(password);
        if (dropAdminRight)
            d.checks.value(QStringLiteral("AturHakAkses"))->setChecked(false);
        // The save runs inside the click, so its message and its effect on the database can be
        // examined on the next lines.
        d.btnOk->click();

        // Exactly one message: a refusal stops at the first fault and does not go on to report the
        // next.
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text, message);
        QCOMPARE(env.messages.shown.first().caption, seams::applicationTitle());
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY(d.isVisible());
        // An unchanged count shows that no operator was added; the ADMIN columns read below show
        // that a refused edit did not write part of its values either.
        QCOMPARE(operatorCount(env), before);
        QCOMPARE(column(env, QStringLiteral("ADMIN"), QStringLiteral("Nama")).toString(), QStringLiteral("Administrator"));
        QCOMPARE(column(env, QStringLiteral("ADMIN"), QStringLiteral("AturHakAkses")).toInt(), 1);
        QCOMPARE(column(env, QStringLiteral("ADMIN"), QStringLiteral("Pwd")).toString(), adminPwd);
        // A refusal has to end the transaction it was made in. One left open would keep later work
        // in this connection from being committed on its own.
        QVERIFY(!env.dm().inTransaction());
    }

    void newOperatorStoresHashAndCapitals()
    {
        TestEnv env;
        TfrmSecurity d;
        d.show();
        d.edtNama->setText(QStringLiteral("Budi Santoso"));
        typeUsername(d, QStringLiteral("budi"));
        // Small letters were typed, so the capitals come from the box itself. The password box
        // below must not do the same, as a password is compared with its case.
        QCOMPARE(d.edtUsername->text(), QStringLiteral("BUDI"));
        QTest::keyClicks(d.edtPassword, QStringLiteral("rahasia12345"));
        QCOMPARE(d.edtPassword->text(), QStringLiteral("rahasia12345"));
        QCOMPARE(d.edtPassword->echoMode(), QLineEdit::Password);
        // Two rights are ticked and AturHakAkses is left alone, so the checks further down can
        // tell a stored tick from a column that is simply set for everyone.
        d.checks.value(QStringLiteral("JualCatat"))->setChecked(true);
        d.checks.value(QStringLiteral("LapLaba"))->setChecked(true);
        d.btnOk->click();

        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        const int id = idOf(env, QStringLiteral("BUDI"));
        // The dialog was opened for a new operator; after the save it must report the id the
        // database gave, which the list window can use to find the new row.
        QCOMPARE(d.operatorId(), id);
        const QString stored = column(env, QStringLiteral("BUDI"), QStringLiteral("Pwd")).toString();
        // Three separate points: the value has the form of a hash, it does not hold the typed
        // text, and it verifies against that text. Any one of them alone could hold for a wrongly
        // stored password.
        QVERIFY(passwordhash::isHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("rahasia")));
        QVERIFY(passwordhash::verify(stored, QStringLiteral("rahasia12345")));
        QCOMPARE(column(env, QStringLiteral("BUDI"), QStringLiteral("Nama")).toString(), QStringLiteral("Budi Santoso"));
        QCOMPARE(column(env, QStringLiteral("BUDI"), QStringLiteral("JualCatat")).toInt(), 1);
        QCOMPARE(column(env, QStringLiteral("BUDI"), QStringLiteral("LapLaba")).toInt(), 1);
        QCOMPARE(column(env, QStringLiteral("BUDI"), QStringLiteral("AturHakAkses")).toInt(), 0);
        // Goes through the login check as well, so that what the dialog writes and what the login
        // reads are shown to agree.
        QCOMPARE(login::check(env.db(), QStringLiteral("BUDI"), QStringLiteral("rahasia12345")).outcome, login::Outcome::Ok);
    }

    void editKeepsOrReplacesPassword_data()
    {
        QTest::addColumn<QString>("typed");
        // The null text becomes an empty box when set, which is the same state as a box the user
        // never touched.
        QTest::newRow("box untouched keeps the stored hash") << QString();
        QTest::newRow("typed password replaces it") << QStringLiteral("baru123");
    }

    void editKeepsOrReplacesPassword()
    {
        QFETCH(QString, typed);
        TestEnv env;
        const QString before = column(env, QStringLiteral("ADMIN"), QStringLiteral("Pwd")).toString();
        TfrmSecurity d(nullptr, 1);
        d.show();
        // The box starts empty even though a hash is stored, which is why an empty box at saving
        // time has to mean "unchanged".
        QVERIFY(d.edtPassword->text().isEmpty());   // the stored hash is never shown
        QCOMPARE(d.edtUsername->text(), QStringLiteral("ADMIN"));
        d.edtNama->setText(QStringLiteral("Kepala Toko"));
        d.edtPassword->setText(typed);
        d.btnOk->click();
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(column(env, QStringLiteral("ADMIN"), QStringLiteral("Nama")).toString(), QStringLiteral("Kepala Toko"));
        const QString after = column(env, QStringLiteral("ADMIN"), QStringLiteral("Pwd")).toString();
        const auto outcome = [&](const QString &pw) { return login::check(env.db(), QStringLiteral("ADMIN"), pw).outcome; };
        if (typed.isEmpty()) {
            // The stored value must be identical, not merely valid for the same password: the save
            // may not hash anything anew when nothing was typed.
            QCOMPARE(after, before);
            QCOMPARE(outcome(TestEnv::adminPassword()), login::Outcome::Ok);
        } else {
            QVERIFY(passwordhash::isHash(after));
            QCOMPARE(outcome(typed), login::Outcome::Ok);
            // After a replacement the old password has to stop working, which a check of the new
            // one alone would not show.
            QCOMPARE(outcome(TestEnv::adminPassword()), login::Outcome::WrongPassword);
        }
    }

    // The All and None buttons set every column of their group, those without a check box too.
    void groupButtons_data()
    {
        QTest::addColumn<int>("group");
        // One row per group, named after its All button, so a group added to
        // operators::rightGroups() is tested without a change here.
        for (int i = 0; i < operators::rightGroups().size(); ++i)
            QTest::newRow(qPrintable(operators::rightGroups().at(i).allButton)) << i;
    }

    void groupButtons()
    {
        QFETCH(int, group);
        const operators::RightGroup &g = operators::rightGroups().at(group);
        TestEnv env;

        // None on the administrator, who holds every right.
        TfrmSecurity admin(nullptr, 1);
        admin.show();
        admin.findChild<QPushButton *>(g.noneButton)->click();
        // A column without a check box gives a null pointer and is skipped; it is covered by the
        // database comparison after the save.
        for (const QString &c : g.columns)
            if (QCheckBox *box = admin.checks.value(c))
                QVERIFY(!box->isChecked());
        admin.btnOk->click();
        // Goes through all right columns, not only those of the group: the group's must be 0 and
        // the others must still be 1, so a button that reaches into another group is noticed too.
        for (const QString &c : operators::rightColumns())
            QCOMPARE(column(env, QStringLiteral("ADMIN"), c).toInt(), g.columns.contains(c) ? 0 : 1);

        // All on a new operator, who holds none.
        TfrmSecurity fresh;
        // The mirror image of the first half: everything starts at 0, and after All just the
        // columns of this group may be 1. Name, user name and password are filled in because the
        // save would be refused without them.
        fresh.show();
        fresh.edtNama->setText(QStringLiteral("Budi"));
        typeUsername(fresh, QStringLiteral("BUDI"));
        fresh.edtPassword->setText(QStringLiteral("b1"));
        fresh.findChild<QPushButton *>(g.allButton)->click();
        fresh.btnOk->click();
        QVERIFY(env.messages.shown.isEmpty());
        for (const QString &c : operators::rightColumns())
            QCOMPARE(column(env, QStringLiteral("BUDI"), c).toInt(), g.columns.contains(c) ? 1 : 0);
    }

    void noneOnReportsClearsHiddenRights()
    {
        // The columns are written out here instead of taken from the group. groupButtons() derives
        // its expectation from the group's own list, so a column missing from that list would go
        // unnoticed there but fails here.
        TestEnv env;
        TfrmSecurity d(nullptr, 1);
        d.show();
        d.findChild<QPushButton *>(QStringLiteral("btnGeneralNone"))->click();
        d.btnOk->click();
        for (const char *c : {"Giro", "LapPiutang", "LapHutang", "LapHistoris", "LapDeviasi"})
            QCOMPARE(column(env, QStringLiteral("ADMIN"), QString::fromLatin1(c)).toInt(), 0);
    }

    void closingWithChanges_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("answer");   // empty: no question expected
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("unchanged closes silently") << false << QString() << false << "Administrator";
        // The answers are the button texts as the dialog passes them, including the & that marks
        // the shortcut key.
        QTest::newRow("No drops the change") << true << "&No" << false << "Administrator";
        QTest::newRow("Cancel keeps the dialog") << true << "Cancel" << true << "Administrator";
        QTest::newRow("Yes saves and closes") << true << "&Yes" << false << "Kepala";
    }

    void closingWithChanges()
    {
        QFETCH(bool, change);
        QFETCH(QString, answer);
        QFETCH(bool, open);
        QFETCH(QString, storedName);
        TestEnv env;
        TfrmSecurity d(nullptr, 1);
        d.show();
        if (change)
            d.edtNama->setText(QStringLiteral("Kepala"));
        // The answer is queued first because the question is asked while the Escape key is still
        // being handled, before keyClick returns.
        if (!answer.isEmpty())
            env.messages.answer(answer);
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(env.messages.shown.size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            QCOMPARE(env.messages.shown.first().text, QStringLiteral("Anda ingin menyimpan perubahan?"));
            QCOMPARE(env.messages.shown.first().caption, seams::applicationTitle());
            QCOMPARE(env.messages.shown.first().icon, MsgIcon::Warning);
        }
        QCOMPARE(d.isVisible(), open);
        // The stored name separates the ways of closing: only Yes writes "Kepala", while No and
        // Cancel leave "Administrator" although the box held the new name.
        QCOMPARE(column(env, QStringLiteral("ADMIN"), QStringLiteral("Nama")).toString(), storedName);
    }

    void closeButtonDropsWithoutQuestion()
    {
        // Unlike Escape in the test above, this button discards a changed form without asking. The
        // count of 1 is ADMIN alone, so the typed operator was not stored.
        TestEnv env;
        TfrmSecurity d;
        d.show();
        d.edtNama->setText(QStringLiteral("Budi"));
        d.btnBatal->click();
        QVERIFY(!d.isVisible());
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(operatorCount(env), 1);
    }

    void deleteRules_data()
    {
        QTest::addColumn<bool>("withBudi");
        QTest::addColumn<bool>("budiHasSales");
        QTest::addColumn<QString>("loggedIn");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("deleted");
        const QString question = QStringLiteral("Anda ingin dan yakin ingin menghapus data BUDI\r\npada tabel operator ??\r\n"
                                                "Tekan Ya Untuk Melanjutkan");
        QTest::newRow("only operator") << false << false << "" << "ADMIN" << "" << QStringList{OnlyText} << false;
        // ADMIN is both the only operator and the one logged in, and the text about the only
        // operator is expected: that rule is checked before the one about being in use.
        QTest::newRow("only operator, logged in") << false << false << "ADMIN" << "ADMIN" << "" << QStringList{OnlyText}
                                                  << false;
        QTest::newRow("logged in") << true << false << "BUDI" << "BUDI" << ""
                                   << QStringList{QStringLiteral("Data ini sedang digunakan,\rjadi tidak dapat dihapus")}
                                   << false;
        // BUDI exists and is the one logged in, so neither of the first two rules applies to ADMIN
        // and the protection of the last administrator is what remains.
        QTest::newRow("last administrator") << true << false << "BUDI" << "ADMIN" << "" << QStringList{AdminText} << false;
        // Two texts in this order: the sale is noticed only after the question was answered with
        // Ya, whereas the refusals above come without a question.
        QTest::newRow("with sales") << true << true << "ADMIN" << "BUDI" << "Ya"
                                    << QStringList{question, QStringLiteral("Data ini tidak boleh dihapus")} << false;
        QTest::newRow("answered Tidak") << true << false << "ADMIN" << "BUDI" << "Tidak" << QStringList{question} << false;
        QTest::newRow("deleted") << true << false << "ADMIN" << "BUDI" << "Ya" << QStringList{question} << true;
    }

    void deleteRules()
    {
        QFETCH(bool, withBudi);
        QFETCH(bool, budiHasSales);
        QFETCH(QString, loggedIn);
        QFETCH(QString, target);
        QFETCH(QString, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, deleted);
        TestEnv env;
        if (withBudi)
            addOperator(env, QStringLiteral("BUDI"), false);
        // One sale that names BUDI is enough to make the operator undeletable; its other columns
        // are left out.
        if (budiHasSales)
            env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, idoperator) VALUES ('70001', ?)"),
                          {idOf(env, QStringLiteral("BUDI"))});
        TfrmInventory main;
        // With no login given the session carries id 0, which matches no operator. The main window
        // is declared before the list window and so is destroyed after it.
        main.setSession(loggedInAs(loggedIn.isEmpty() ? 0 : idOf(env, loggedIn)));
        TfrmOperator w;
        selectUser(w, target);
        const int before = operatorCount(env);
        if (!answer.isEmpty())
            env.messages.answer(answer);
        w.BitBtn3->click();

        // Compares the whole list, so an extra message or a changed order fails as much as a
        // missing one.
        QCOMPARE(env.messages.texts(), texts);
        if (!answer.isEmpty())
            QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Konfirmasi"));
        QCOMPARE(operatorCount(env), deleted ? before - 1 : before);
        // The list on screen has to follow the table: after a deletion it must have been read
        // again, and after a refusal it must still show every operator.
        QCOMPARE(w.qrySecurity->rowCount(), operatorCount(env));
        QVERIFY(!env.dm().inTransaction());
    }

    // Deleting the only operator is refused with its reason, in the window as the user sees it.
    void onlyOperatorIsToldWhy()
    {
        // The same refusal as in deleteRules(), but with both windows shown and a real mouse click
        // at the button's place, so a button that is covered or disabled would make the test fail.
        TestEnv env;
        TfrmInventory main;
        main.resize(1366, 768);
        main.show();
        main.setSession(loggedInAs(1));
        TfrmOperator w(&main);
        w.show();
        // The click is sent only after the window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        selectUser(w, QStringLiteral("ADMIN"));
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text, OnlyText);
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Warning);
        QVERIFY(env.messages.shown.first().buttons.isEmpty());
        QCOMPARE(operatorCount(env), 1);
        QVERIFY(w.isVisible());
        QVERIFY(!env.dm().inTransaction());
    }

    // The refusals look different by kind: an operator in use gives an error under the application
    // title, the last administrator a warning under "Peringatan". BUDI is logged in, so the first
    // click meets the former and the second, on ADMIN, the latter.
    void refusalsCarryTheirCaptions()
    {
        TestEnv env;
        addOperator(env, QStringLiteral("BUDI"), false);
        TfrmInventory main;
        main.setSession(loggedInAs(idOf(env, QStringLiteral("BUDI"))));
        TfrmOperator w;
        selectUser(w, QStringLiteral("BUDI"));
        w.BitBtn3->click();
        selectUser(w, QStringLiteral("ADMIN"));
        w.BitBtn3->click();
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown.at(0).caption, seams::applicationTitle());
        QCOMPARE(env.messages.shown.at(0).icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.at(1).caption, QStringLiteral("Peringatan"));
        QCOMPARE(env.messages.shown.at(1).icon, MsgIcon::Warning);
    }

    // Another workstation takes the operator's password away while this one saves the
    // operator with the password box untouched. The save's check reads the stored password
    // inside its transaction, after the other's write: it refuses instead of storing an
    // account that anybody knowing the user name could open.
    void passwordTakenAwayWhileSaving()
    {
        TestEnv env;
        const int id = addOperator(env, QStringLiteral("KASIR"), false);
        // Loaded before the other write, so this copy still belongs to a time when a password was
        // stored. The save may not rely on it.
        operators::Operator op = *operators::load(env.db(), id);
        op.nama = QStringLiteral("Kasir Baru");
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        // Declared outside the block because the result is examined after the lock object has been
        // destroyed at the block's end.
        SaveResult r;
        {
            // Long enough for the save to have read, were its check outside its transaction.
            const HeldLock other(file, 400, QStringLiteral("UPDATE G1_op SET Pwd = '' WHERE IDOperator = %1").arg(id), true);
            // The empty last argument is the untouched password box, which asks the save to keep
            // whatever is stored; by the time it can read, that is the empty password.
            r = operators::save(env.dm(), Session(), op, QString());
        }
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("Field 'Password' tidak boleh kosong"));
        // The result names the box at fault as well as the text, using the name the dialog's own
        // member has.
        QCOMPARE(r.field, QStringLiteral("edtPassword"));
        // addOperator() stored the name as "kasir"; had the save gone through, it would read
        // "Kasir Baru".
        QCOMPARE(column(env, QStringLiteral("KASIR"), QStringLiteral("Nama")).toString(), QStringLiteral("kasir"));
    }

    // A second administrator lifts the protection of the first.
    void secondAdministratorAllowsChange()
    {
        TestEnv env;
        addOperator(env, QStringLiteral("KEPALA"), true);
        // KEPALA also holds AturHakAkses, so removing ADMIN would still leave one administrator.
        QCOMPARE(operators::checkDelete(env.db(), 1, 0), operators::Fault::None);
        operators::Operator admin = *operators::load(env.db(), 1);
        // insert() replaces the value already kept for this key, so the right is switched off in
        // the copy and the save writes it.
        admin.rights.insert(QStringLiteral("AturHakAkses"), false);
        const SaveResult saved = operators::save(env.dm(), Session(), admin, QString());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(column(env, QStringLiteral("ADMIN"), QStringLiteral("AturHakAkses")).toInt(), 0);
        // Now KEPALA is the last one.
        QCOMPARE(operators::checkDelete(env.db(), idOf(env, QStringLiteral("KEPALA")), 0),
                 operators::Fault::LastAdministratorDelete);
    }

    void listAddsAndEditsThroughTheRightsDialog()
    {
        TestEnv env;
        TfrmOperator w;
        QCOMPARE(w.qrySecurity->rowCount(), 1);
        QVERIFY(w.DBGrid1->isColumnHidden(0));
        QCOMPARE(w.qrySecurity->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nama"));
        QCOMPARE(w.qrySecurity->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Username"));
        int opened = 0;
        // Takes the place of the modal loop, which would otherwise wait for a user. It fills in
        // the dialog, presses OK and returns the dialog's result, as the loop would; any window of
        // another class is answered with 0, the value of QDialog::Rejected.
        openers::setModalRunner([&](QWidget *window) {
            auto *d = qobject_cast<TfrmSecurity *>(window);
            if (!d)
                return 0;
            ++opened;
            d->show();
            // Id 0 marks a dialog opened for a new operator; any other id is an edit, where the
            // text already in the box is extended to show that the stored name was loaded.
            if (d->operatorId() == 0) {
                d->edtNama->setText(QStringLiteral("Budi"));
                d->edtUsername->setText(QStringLiteral("BUDI"));
                d->edtPassword->setText(QStringLiteral("b1"));
            } else {
                d->edtNama->setText(d->edtNama->text() + QStringLiteral(" Baru"));
            }
            d->btnOk->click();
            return d->result();
        });
        w.BitBtn1->click();
        QCOMPARE(opened, 1);
        QCOMPARE(w.qrySecurity->rowCount(), 2);
        // After adding, the new row has to be the current one. The edit below depends on it, as it
        // opens whichever operator is current.
        QCOMPARE(w.currentId(), idOf(env, QStringLiteral("BUDI")));
        w.btnEdit->click();
        QCOMPARE(opened, 2);
        QCOMPARE(column(env, QStringLiteral("BUDI"), QStringLiteral("Nama")).toString(), QStringLiteral("Budi Baru"));
        QCOMPARE(w.currentId(), idOf(env, QStringLiteral("BUDI")));
    }

    void employeePhotoAndName()
    {
        TestEnv env;
        const int sari = int(env.dm().insert(QStringLiteral("INSERT INTO G2_salesman (kode, nama) VALUES ('S1', 'Sari')")));
        env.dm().insert(QStringLiteral("INSERT INTO G2_salesman (kode, nama) VALUES ('A1', 'Anto')"));
        // Only Sari gets a picture, so the photo has to appear for one person and disappear for
        // another.
        env.dm().exec(QStringLiteral("INSERT INTO G2_anggotafoto (idanggota, foto) VALUES (?, ?)"), {sari, pngBytes(Qt::red)});

        TfrmSecurity d;
        d.show();
        QCOMPARE(d.dblkcbbSalesman->count(), 2);
        QCOMPARE(d.dblkcbbSalesman->itemData(0).toInt(), sari + 1);   // ordered by name: Anto first
        d.dblkcbbSalesman->setCurrentIndex(1);
        // Changing the index from code does not count as a choice by the user, so the handler is
        // called directly. It copies the employee's name and shows the photo.
        d.dblkcbbSalesmanClick();
        QCOMPARE(d.edtNama->text(), QStringLiteral("Sari"));
        QVERIFY(!d.img2->pixmap().isNull());
        typeUsername(d, QStringLiteral("SARI"));
        d.edtPassword->setText(QStringLiteral("s1"));
        d.btnOk->click();
        QCOMPARE(column(env, QStringLiteral("SARI"), QStringLiteral("id_karyawan")).toInt(), sari);

        // Created after the save, so that its list already contains SARI.
        TfrmOperator w;
        selectUser(w, QStringLiteral("SARI"));
        QVERIFY(!w.img2->pixmap().isNull());
        selectUser(w, QStringLiteral("ADMIN"));
        // An operator without a photo must clear the picture of the one selected before.
        QVERIFY(w.img2->pixmap().isNull());

        // An unreadable picture clears the photo.
        env.dm().exec(QStringLiteral("UPDATE G2_anggotafoto SET foto = ? WHERE idanggota = ?"), {QByteArray("no picture"), sari});
        // ADMIN was current until here, so this is a real change of row and the picture is read
        // again, now with bytes that are no image.
        selectUser(w, QStringLiteral("SARI"));
        QVERIFY(w.img2->pixmap().isNull());
    }

    // The main menu and the exit question open these windows by class name.
    void adminWindowsAreRegistered()
    {
        TestEnv env;
        registerAdminWindows();
        for (const char *name : {"TfrmOperator", "TfrmSecurity", "TfrmSettingProgram", "TfrmTambahMasterShift", "TfrmBackUp",
                                 "TfrmPathDBSalin", "TfrmPathDBSalinCasche"}) {
            // The pointer owns each window and destroys it before the next is made. The class name
            // comes from the meta-object, so a window class without its own Q_OBJECT would report
            // its base class and fail.
            std::unique_ptr<QWidget> w(windows::create(QString::fromLatin1(name)));
            QVERIFY2(w, name);
            QCOMPARE(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(name));
        }
    }

    void focusColourOfTheEdits()
    {
        TestEnv env;
        TfrmSecurity d;
        for (TSadrimoEdit *e : {d.edtNama, d.edtUsername, d.edtPassword}) {
            // The dialog is never shown here, so no box has the focus and each must have its
            // resting colour.
            QCOMPARE(e->color(), QColor(Qt::white));
            // In hexadecimal the number is 8DFCC1, with blue in the highest byte: blue 8D, green
            // FC, red C1. QColor takes red first, hence the reversed order.
            QCOMPARE(e->warnaOnEnter(), QColor(0xC1, 0xFC, 0x8D));   // 9305281 as 00BBGGRR
        }
    }
};

QTEST_MAIN(TestOperators)
#include "tst_operators.moc"
