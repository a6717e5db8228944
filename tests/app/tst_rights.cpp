// The operators' rights in every door: who may log in as an administrator, which windows an
// account opens through the real main menu, the accounting window and around them, and which
// writing commands it may run, with the refusal it is told.

#include "app/registerall.h"
#include "cooperative/core/interestrun.h"
#include "cooperative/core/payroll.h"
#include "ledger/core/journalbook.h"
#include "ledger/core/yearend.h"
#include "ledger/ui/fexcelkedbgridgl.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "shell/core/dbcopy.h"
#include "shell/core/operators.h"
#include "shell/core/passwordhash.h"
#include "shell/core/rights.h"
#include "shell/core/shopprofile.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/mainmenu.h"
#include "shell/ui/frmpathdbsalin.h"
#include "shell/ui/windowopeners.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/testenv.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

const QString Password = QStringLiteral("rahasia-99");

const QString &passwordHash()
{
    static const QString hash = passwordhash::hash(Password);
    return hash;
}

// An operator `user` holding exactly `rights`.
void addOperator(TestEnv &env, const QString &user, const QStringList &rights)
{
    QStringList columns{QStringLiteral("Nama"), QStringLiteral("Username"), QStringLiteral("Pwd")};
    QVariantList values{user.toLower(), user, passwordHash()};
    for (const QString &r : operators::rightColumns()) {
        columns << r;
        values << (rights.contains(r) ? 1 : 0);
    }
    env.dm().exec(QStringLiteral("INSERT INTO G1_op (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  values);
}

// Answers the modal windows as a user would: the login dialog gets the user name and password
// typed and Login pressed; any other window is recorded by class and closed.
struct Desk {
    QString user;
    QStringList shown;
    Desk()
    {
        openers::setModalRunner([this](QWidget *w) {
            if (auto *login = qobject_cast<TfrmLogin *>(w)) {
                login->show();
                QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("edtNama")), user);
                QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("edtPwd")), Password);
                QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
                const int result = login->result();
                login->hide();
                return result;
            }
            shown << QString::fromLatin1(w->metaObject()->className());
            return int(QDialog::Rejected);
        });
    }
    ~Desk() { openers::setModalRunner({}); }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;
};

// Logs `user` in through the start menu's item for `role` ("Admin" or "Kasir").
void logIn(TfrmInventory &main, Desk &desk, const QString &user, const QString &role)
{
    desk.user = user;
    main.runMenuItem(role == QLatin1String("Admin") ? QStringLiteral("Login2") : QStringLiteral("mniL1"));
}

// What openers::create() says of `className` for `feature`; empty when it made the window.
QString refusalOf(QWidget *parent, const QString &className, const QString &feature)
{
    try {
        delete openers::create(className, parent, feature);
    } catch (const rights::Refused &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QString windowRefusalText(const QString &right, const QString &feature)
{
    return QStringLiteral("Anda tidak memiliki hak akses \"%1\", jadi \"%2\" tidak dapat dibuka.").arg(right, feature);
}

bool listOpen(TfrmInventory &main, const QString &className)
{
    return openers::findChildWindow(main.mdiArea(), openers::instanceName(className)) != nullptr;
}

} // namespace

class TestRights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }
    void cleanup() { windows::setContext(AppContext{TDMInventory::instance(), Session(), {}}); }

    // The administrator login needs an account the rights let into the back office; the
    // cashier login takes any account.
    void administratorLogin_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("sale only") << QStringList{QStringLiteral("JualCatat")} << false;
        QTest::newRow("no right at all") << QStringList{} << false;
        QTest::newRow("money") << QStringList{QStringLiteral("JurnalDetail")} << true;
        QTest::newRow("items") << QStringList{QStringLiteral("JualCatat"), QStringLiteral("MasterBarang")} << true;
        QTest::newRow("sales reports") << QStringList{QStringLiteral("LapPenjualan")} << true;
    }
    void administratorLogin()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, admitted);
        TestEnv env;
        addOperator(env, QStringLiteral("BUDI"), rights);
        Desk desk;
        TfrmInventory main;
        logIn(main, desk, QStringLiteral("BUDI"), QStringLiteral("Admin"));
        QCOMPARE(main.isMainMenuShown(), admitted);
        QCOMPARE(main.session().userName, admitted ? QStringLiteral("BUDI") : QString());
        QCOMPARE(env.messages.texts(), admitted ? QStringList() : QStringList{rights::NotAdminText});
        if (admitted)
            return;
        // Refused as an administrator, he works as a cashier, without the back office.
        logIn(main, desk, QStringLiteral("BUDI"), QStringLiteral("Kasir"));
        QVERIFY(main.isMainMenuShown());
        QCOMPARE(main.session().role, QStringLiteral("Kasir"));
        for (const char *item : {"GeneralLedger", "mniDaftarJurnal", "DaftarSimpanan", "mniTutupTahun", "Operator1"})
            QVERIFY2(!main.isItemEnabled(QString::fromLatin1(item)), item);
    }

    // An account's rights against the windows of the main menu: the item is usable and opens
    // its window, or it is disabled, does nothing when run, and the window's opener reached
    // any other way refuses the account with the right it lacks.
    void windowsOfTheMainMenu_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("refusal");   // empty: the window opens
        const QStringList cashier{QStringLiteral("JualCatat")};
        const QStringList money{QStringLiteral("JurnalDetail")};
        const QStringList items{QStringLiteral("MasterBarang")};
        const QString keuangan = QStringLiteral("Keuangan");
        const auto kasir = QStringLiteral("Kasir");
        const auto admin = QStringLiteral("Admin");
        QTest::newRow("cashier, accounting") << cashier << kasir << "GeneralLedger"
                                             << windowRefusalText(keuangan, QStringLiteral("Akuntansi (General Ledger)"));
        QTest::newRow("cashier, accounting of Akuntansi") << cashier << kasir << "mniDaftarJurnal"
                                                          << windowRefusalText(keuangan, QStringLiteral("Akuntansi (General Ledger)"));
        QTest::newRow("cashier, savings list") << cashier << kasir << "DaftarSimpanan"
                                               << windowRefusalText(keuangan, QStringLiteral("Daftar Simpanan Hari Raya"));
        QTest::newRow("cashier, year-end close") << cashier << kasir << "mniTutupTahun"
                                                 << windowRefusalText(keuangan, QStringLiteral("Tutup Tahun"));
        QTest::newRow("cashier, operators") << cashier << kasir << "Operator1"
                                            << windowRefusalText(QStringLiteral("Hak Akses User"), QStringLiteral("Hak Akses User"));
        QTest::newRow("cashier, items") << cashier << kasir << "Barang"
                                        << windowRefusalText(QStringLiteral("Master Barang"), QStringLiteral("Barang & Jasa"));
        QTest::newRow("money, accounting") << money << admin << "GeneralLedger" << QString();
        QTest::newRow("money, savings list") << money << admin << "DaftarSimpanan" << QString();
        QTest::newRow("money, year-end close") << money << admin << "mniTutupTahun" << QString();
        QTest::newRow("money, items") << money << admin << "Barang"
                                      << windowRefusalText(QStringLiteral("Master Barang"), QStringLiteral("Barang & Jasa"));
        QTest::newRow("items, items") << items << admin << "Barang" << QString();
        QTest::newRow("items, accounting") << items << admin << "GeneralLedger"
                                           << windowRefusalText(keuangan, QStringLiteral("Akuntansi (General Ledger)"));
        QTest::newRow("items, savings list") << items << admin << "DaftarSimpanan"
                                             << windowRefusalText(keuangan, QStringLiteral("Daftar Simpanan Hari Raya"));
        QTest::newRow("items, purchase") << items << admin << "Pembelian"
                                         << windowRefusalText(QStringLiteral("Catat Pembelian"), QStringLiteral("Pembelian"));
    }
    void windowsOfTheMainMenu()
    {
        QFETCH(QStringList, rights);
        QFETCH(QString, role);
        QFETCH(QString, item);
        QFETCH(QString, refusal);
        TestEnv env;
        addOperator(env, QStringLiteral("BUDI"), rights);
        Desk desk;
        TfrmInventory main;
        logIn(main, desk, QStringLiteral("BUDI"), role);
        QVERIFY(main.isMainMenuShown());
        const mainmenu::Row *row = mainmenu::find(item);
        QVERIFY(row);
        const bool opens = refusal.isEmpty();

        QCOMPARE(main.isItemEnabled(item), opens);
        main.runMenuItem(item);
        const bool opened = row->act == mainmenu::Act::List ? listOpen(main, row->className) : desk.shown.contains(row->className);
        QCOMPARE(opened, opens);
        QVERIFY2(env.messages.texts().isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        // Past the menu, straight at the window's door.
        QCOMPARE(refusalOf(&main, row->className, row->caption), refusal);
        if (!opens) {
            QVERIFY_THROWS_EXCEPTION(rights::Refused, windows::create(row->className, nullptr));
            QVERIFY(main.mdiArea()->subWindowList().isEmpty());
        }
    }

    // The accounting window, left open while another account logged in: each of its entries
    // asks for the right of its window, and a refused one is told and opens nothing.
    void entriesOfTheAccountingWindow_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refusal");
        const QStringList money{QStringLiteral("JurnalDetail")};
        const QStringList reports{QStringLiteral("LapLaba")};
        const QStringList cashier{QStringLiteral("JualCatat")};
        const QString keuangan = QStringLiteral("Keuangan");
        QTest::newRow("money, general journal") << money << "btnJurnalUmum" << "TfrmTambahMasterJV" << QString();
        QTest::newRow("money, interest run") << money << "mniJasaSimpanan" << "TfrmTambahBeriBunga" << QString();
        QTest::newRow("money, payroll") << money << "mniGaji" << "TfrmJurnalGaji" << QString();
        QTest::newRow("money, balance sheet") << money << "mniNeraca" << "TfrmPrintLabaGL" << QString();
        QTest::newRow("reports, balance sheet") << reports << "mniNeraca" << "TfrmPrintLabaGL" << QString();
        QTest::newRow("reports, general journal") << reports << "btnJurnalUmum" << "TfrmTambahMasterJV"
                                                  << windowRefusalText(keuangan, QStringLiteral("JURNAL UMUM"));
        QTest::newRow("reports, interest run") << reports << "mniJasaSimpanan" << "TfrmTambahBeriBunga"
                                               << windowRefusalText(keuangan, QStringLiteral("Pemberian Jasa Simpanan"));
        QTest::newRow("cashier, payroll") << cashier << "mniGaji" << "TfrmJurnalGaji"
                                          << windowRefusalText(keuangan, QStringLiteral("Gaji Karyawan"));
        QTest::newRow("cashier, balance sheet") << cashier << "mniNeraca" << "TfrmPrintLabaGL"
                                                << windowRefusalText(QStringLiteral("Keuangan\" atau \"Laporan Keuangan"),
                                                                     QStringLiteral("Neraca (Balance)"));
        QTest::newRow("cashier, setting") << cashier << "btnSetting" << "TfrmTambahMasterSettingAkun"
                                          << windowRefusalText(keuangan, QStringLiteral("SETTING"));
    }
    void entriesOfTheAccountingWindow()
    {
        QFETCH(QStringList, rights);
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, refusal);
        TestEnv env;
        addOperator(env, QStringLiteral("BUDI"), rights);
        Desk desk;
        TfrmInventory main;
        TFExcelKeDBGridGL gl;
        logIn(main, desk, QStringLiteral("BUDI"), QStringLiteral("Kasir"));
        QVERIFY(main.isMainMenuShown());
        gl.run(entry);
        QCOMPARE(desk.shown.contains(window), refusal.isEmpty());
        QCOMPARE(env.messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    }

    // The writing commands ask for their right themselves, whatever window called them: an
    // account without it is refused with the right it lacks and nothing is written; with it,
    // the command goes on to its own checks.
    void commandsNeedTheirRight_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("allowed");
        const QStringList money{QStringLiteral("JurnalDetail")};
        const QStringList everythingElse{QStringLiteral("JualCatat"), QStringLiteral("MasterBarang"), QStringLiteral("LapLaba"),
                                         QStringLiteral("BeliCatat")};
        for (const QString &c : {rights::command::PostJournals, rights::command::UnpostJournal, rights::command::DeleteJournal,
                                 rights::command::CloseYear, rights::command::InterestRun, rights::command::Payroll}) {
            QTest::addRow("%s with the right", qPrintable(c)) << money << c << true;
            QTest::addRow("%s without", qPrintable(c)) << everythingElse << c << false;
        }
        QTest::newRow("settings with the right") << QStringList{QStringLiteral("SettingProgram")} << rights::command::ShopSettings
                                                 << true;
        QTest::newRow("settings without") << money << rights::command::ShopSettings << false;
        QTest::newRow("operators with the right") << QStringList{QStringLiteral("AturHakAkses")} << rights::command::Operators
                                                  << true;
        QTest::newRow("operators without") << money << rights::command::Operators << false;
    }
    void commandsNeedTheirRight()
    {
        QFETCH(QStringList, rights);
        QFETCH(QString, command);
        QFETCH(bool, allowed);
        TestEnv env;
        TDMInventory &dm = env.dm();
        addOperator(env, QStringLiteral("BUDI"), rights);
        Session budi;
        budi.userName = QStringLiteral("BUDI");
        const core::DbContext db = core::DbContext(dm).withSession(budi);
        const qint64 journal = ledgerfixtures::write(
            core::DbContext(dm), ledgerfixtures::draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        // The commands that take no session work for the account logged in here.
        windows::setContext(AppContext{&dm, budi, {}});
        const auto unposted = [&] { return dm.scalar(QStringLiteral("SELECT COUNT(*) FROM jv WHERE posted = 0")).toInt(); };

        SaveResult r;
        if (command == rights::command::PostJournals)
            r = ledger::postAll(db).save;
        else if (command == rights::command::UnpostJournal)
            r = ledger::unpostJournal(db, journal);
        else if (command == rights::command::DeleteJournal)
            r = ledger::deleteJournal(db, journal).save;
        else if (command == rights::command::CloseYear)
            r = ledger::closeYear(db, 2024).save;
        else if (command == rights::command::InterestRun)
            r = coop::interest::run(db, coop::interest::Run{}).save;
        else if (command == rights::command::Payroll)
            r = payroll::saveSlip(db, payroll::SlipSave{});
        else if (command == rights::command::ShopSettings)
            r = shopprofile::save(dm, shopprofile::load(dm.db()), QByteArray());
        else if (command == rights::command::Operators)
            r = operators::save(dm, budi, operators::blank(), QStringLiteral("baru"));
        else
            QFAIL(qPrintable(command));

        const QString refusal = rights::refusalText(command);
        QVERIFY(refusal.startsWith(QStringLiteral("Anda tidak memiliki hak akses \"")));
        QVERIFY(refusal.endsWith(QStringLiteral("\"%1\" tidak dapat dijalankan.").arg(command)));
        if (!allowed) {
            QVERIFY(r.refused());
            QCOMPARE(r.message, refusal);
            QCOMPARE(r.caption, QStringLiteral("Peringatan"));
            QCOMPARE(unposted(), 1);
            QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM jv")).toInt(), 1);
            return;
        }
        QVERIFY2(r.message != refusal, qPrintable(r.message));
        if (command == rights::command::PostJournals) {
            QVERIFY2(r.ok(), qPrintable(r.message));
            QCOMPARE(unposted(), 0);
        }
        if (command == rights::command::DeleteJournal) {
            QVERIFY2(r.ok(), qPrintable(r.message));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM jv")).toInt(), 0);
        }
    }

    // A command called with no operator of its own works for the one logged in here.
    void commandWithoutSessionWorksForTheLoggedInAccount()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addOperator(env, QStringLiteral("KASIR"), {QStringLiteral("JualCatat")});
        Desk desk;
        TfrmInventory main;
        logIn(main, desk, QStringLiteral("KASIR"), QStringLiteral("Kasir"));
        const ledger::PostResult r = ledger::postAll(core::DbContext(dm));
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, rights::refusalText(rights::command::PostJournals));
    }

    // The cashier's own paths that reach the back office, walked through their windows: the
    // item list of each service board, the item editor's "Stok Opname" and the till's
    // "Simpan Setting Folder" with the copies beside it. The cashier is told he lacks the right
    // and nothing opens or is written; the administrator goes through.
    void cashierPathsToTheBackOffice_data()
    {
        QTest::addColumn<bool>("allowed");   // the administrator; else the cashier
        QTest::newRow("cashier") << false;
        QTest::newRow("administrator") << true;
    }
    void cashierPathsToTheBackOffice()
    {
        QFETCH(bool, allowed);
        const QString user = allowed ? QStringLiteral("ADMIN") : QStringLiteral("KASIR");
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The database the till's window copies into, which knows no cashier.
        const QString other = env.root() + QStringLiteral("/client");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::copy(env.dbFolder() + QStringLiteral("/inventory.db"), other + QStringLiteral("/inventory.db")));
        addOperator(env, QStringLiteral("KASIR"), {QStringLiteral("JualCatat")});
        // A program that has operators: the fixture's setup work is off from here.
        rights::setSetupWork(false);
        const auto setupAgain = qScopeGuard([] { rights::setSetupWork(true); });
        Session session;
        session.userName = user;
        session.role = user == QLatin1String("KASIR") ? QStringLiteral("Kasir") : QStringLiteral("Admin");
        windows::setContext(AppContext{&dm, session, {}});
        Desk desk;

        for (const auto &[board, caption] : {std::pair{"TfrmCariPaketResto", "Cafe Resto"},
                                             std::pair{"TfrmCariPaketBengkel", "Bengkel"},
                                             std::pair{"TfrmCariPaketSalon", "Barbershop && Salon"}}) {
            env.messages.clear();
            desk.shown.clear();
            const std::unique_ptr<QWidget> w(openers::create(QString::fromLatin1(board), nullptr, QString::fromLatin1(caption)));
            QVERIFY2(w, board);
            w->findChild<QPushButton *>(QStringLiteral("btnTambahItem"))->click();
            QCOMPARE(desk.shown.contains(QStringLiteral("TfrmMasterBarang2")), allowed);
            QCOMPARE(env.messages.texts(),
                     allowed ? QStringList() : QStringList{windowRefusalText(QStringLiteral("Master Barang"), QStringLiteral("Item Barang"))});
        }

        // The item editor, as a window opened before has it: its count goes through the door.
        env.messages.clear();
        desk.shown.clear();
        TfrmTambahMasterBarang3 editor;
        editor.btn7->click();
        QCOMPARE(desk.shown.contains(QStringLiteral("TfrmTmbBrgKlrProduksi")), allowed);
        QCOMPARE(env.messages.texts(),
                 allowed ? QStringList() : QStringList{windowRefusalText(QStringLiteral("Master Barang"), QStringLiteral("Stok Opname"))});

        env.messages.clear();
        const Settings settings = env.settings();
        const QString folder = env.root() + QStringLiteral("/sinkron");
        QVERIFY(QDir().mkpath(folder));
        const std::unique_ptr<QWidget> paths(
            openers::create(QStringLiteral("TfrmPathDBSalinCasche"), nullptr, QStringLiteral("Synchronize Harga Grosir")));
        auto *cache = qobject_cast<TfrmPathDBSalinCasche *>(paths.get());
        QVERIFY(cache);
        cache->DirectoryDownload->setText(folder);
        env.messages.answer(QStringLiteral("Ya"));
        cache->dxButton1->click();
        QCOMPARE(settings.text(keys::LetakProg), allowed ? folder : env.printFolder());
        QCOMPARE(settings.text(keys::Db), env.dbFolder());
        if (!allowed)
            QCOMPARE(env.messages.texts(),
                     QStringList{rights::refusalText(rights::command::FolderSettings)});

        // Its copies are let in by the program's operators, not by those of the database they
        // write: the master copy beside it is the settings right's, its price synchronisation
        // the till's.
        const dbcopy::Report masters = dbcopy::copyFolders(env.dbFolder(), other, dbcopy::masterTables());
        QCOMPARE(masters.ok(), allowed);
        if (!allowed)
            QCOMPARE(masters.failed.first().message, rights::refusalText(rights::command::DatabaseCopy));
        const dbcopy::Report prices = dbcopy::syncPrices(dm, session, other);
        QVERIFY2(prices.ok(), qPrintable(prices.failureText()));
    }

    // Every registered window stands in the table, with its rights or as open to every
    // operator: a window that is not there would be open to the cashier by default.
    void everyRegisteredWindowIsADoor()
    {
        QStringList missing;
        for (const QString &name : windows::names()) {
            const rights::Door *d = rights::findDoor(name);
            if (!d || d->command || (d->rights.isEmpty() != d->everyone))
                missing << name;
        }
        for (const QString &name : std::as_const(missing))
            qWarning("not in the table: %s", qPrintable(name));
        QCOMPARE(missing.size(), 0);
    }

    // Every window of the table is a registered window, every right a right column: a typing
    // error would leave a door open.
    void tableNamesWhatExists()
    {
        const QStringList columns = operators::rightColumns();
        const QStringList registered = windows::names();
        // Windows the main menu and the hidden items name but this program does not have yet.
        const QStringList notYet{QStringLiteral("TfrmTambahMasterPerkiraanGL2"), QStringLiteral("TfrmDaftarJual_Batal")};
        for (const rights::Door &d : rights::doors()) {
            QVERIFY2(d.rights.isEmpty() == d.everyone, qPrintable(d.name));
            for (const QString &r : d.rights)
                QVERIFY2(columns.contains(r), qPrintable(d.name + QLatin1Char(' ') + r));
            if (!d.command && !notYet.contains(d.name))
                QVERIFY2(registered.contains(d.name), qPrintable(d.name));
        }
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
