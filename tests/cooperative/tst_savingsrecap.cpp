// The savings recap and monitor on two members' accounts with deposits, interest and
// withdrawals across a month end and a year end: the figures per day, month, year, account
// and savings type on both backends, the order of a title click, the printed account
// statement against its golden text, both windows offscreen, and the monitor docked in the
// accounting window.

#include "cooperative/core/savingsrecap.h"
#include "cooperative/ui/frmbelitemposimp.h"
#include "cooperative/ui/frmdaftarsimprekap.h"

#include "app/registerall.h"
#include "ledger/ui/fexcelkedbgridgl.h"
#include "schema/cooperativeseed.h"
#include "shell/core/dminventory.h"
#include "shell/core/textprint.h"
#include "shell/core/windowregistry.h"
#include "tests/support/backendfixture.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace coop::savings;

namespace {

// The id written to idtabungan; the recap tests expect the seeded name "Simpanan Wajib" to come
// back for it.
constexpr int Wajib = 2;   // "Simpanan Wajib"
constexpr int HariRaya = cooperativeid::HolidaySavingsType;

// Takes plain notation with a dot for the decimals, so "270250.5" is 270,250 and a half. The
// result is dereferenced unchecked, so the literal must be one that fromPlain accepts.
Money rp(const char *plain) { return *Money::fromPlain(QString::fromLatin1(plain)); }

// Siti (A01) saves compulsory savings from December 2023, is credited interest at the end of
// January and withdraws on 1 February; Budi (B02) opens holiday savings on 31 January and a
// compulsory account, still empty, on 29 February.
void addFixture(TDMInventory &dm)
{
    // An UPDATE adds no row: without a row already in G1_X, the shop's name, address and years
    // would silently be left out.
    dm.exec(QStringLiteral("UPDATE G1_X SET namatoko = 'KOPERASI SEJAHTERA', alamat = 'Jl. Melati 5', notelp = '0274-555123', "
                           "alamat2 = 'Yogyakarta', awaltahun = 2023, tahun = 2024"));
    // Reads the generated idanggota back by the member's code, because account and movement rows
    // refer to members by that id. The codes must differ, or the lookup could return another
    // member.
    const auto member = [&](const char *code, const char *name) {
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES (?, ?, 0)"),
                {QString::fromLatin1(code), QString::fromLatin1(name)});
        return dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {QString::fromLatin1(code)}).toLongLong();
    };
    const qint64 siti = member("A01", "Siti Aminah");
    const qint64 budi = member("B02", "Budi Santoso");
    // The closing balance is stored as given and not summed from movements, so every call has to
    // agree with the last movement booked further down.
    const auto account = [&](const char *number, qint64 who, int type, QDate opened, QDate last, const char *balance) {
        dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan, tgldaftar, tglsbl, saldoakhir) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(number), who, type, opened, last, rp(balance).toVariant()});
    };
    // 50000 deposited + 250.5 interest - 30000 withdrawn + 250000 deposited = 270250.5, the
    // balance of movement 4.
    account("SW-0001", siti, Wajib, QDate(2023, 12, 29), QDate(2024, 2, 29), "270250.5");
    account("SHR-0001", budi, HariRaya, QDate(2024, 1, 31), QDate(2024, 2, 1), "1600000");
    // Has no movements at all. It proves that an empty account is still listed and still counted,
    // giving compulsory savings two accounts although only one holds money.
    account("SW-0002", budi, Wajib, QDate(2024, 2, 29), QDate(2024, 2, 29), "0");
    const auto move = [&](const char *number, int no, QDate day, QTime at, const char *code, const char *in, const char *out,
                          const char *balance, const char *text) {
        // The number's prefix alone decides owner and type: "SHR" books for Budi on holiday
        // savings, anything else for Siti on compulsory savings. A movement on SW-0002 would
        // therefore be booked under Siti, although the account is Budi's.
        const bool holiday = QLatin1String(number).startsWith(QLatin1String("SHR"));
        dm.exec(QStringLiteral("INSERT INTO G13_transaksitabungan (nomertabungan, idanggota, idtabungan, tanggal, jam, sandi, keterangan, "
                               "setoran, pengambilan, saldo, no, posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {QString::fromLatin1(number), holiday ? budi : siti, holiday ? HariRaya : Wajib, day, at, QString::fromLatin1(code),
                 QString::fromLatin1(text), rp(in).toVariant(), rp(out).toVariant(), rp(balance).toVariant(), no});
    };
    // Stored out of booking order: the lists put them in order themselves.
    move("SW-0001", 1, QDate(2023, 12, 29), QTime(9, 0), "01", "50000", "0", "50000", "Setoran Awal");
    // Number 4 goes in before 2 and 3, so a list that merely follows insertion order fails the
    // test.
    move("SW-0001", 4, QDate(2024, 2, 29), QTime(11, 0), "01", "250000", "0", "270250.5", "Setoran");
    // Interest is stored in the setoran column under its own code. That is why the recap for 31
    // January shows 1500000 + 250.5 = 1500250.5 as money in.
    move("SW-0001", 2, QDate(2024, 1, 31), QTime(16, 0), "03", "250.5", "0", "50250.5", "Bunga");
    // Inserted before the 09:00 deposit of the same day but timed at 10:00, so the list for 1
    // February must place it second.
    move("SW-0001", 3, QDate(2024, 2, 1), QTime(10, 0), "02", "0", "30000", "20250.5", "Pengambilan");
    move("SHR-0001", 1, QDate(2024, 1, 31), QTime(8, 0), "01", "1500000", "0", "1500000", "Setoran Awal");
    move("SHR-0001", 2, QDate(2024, 2, 1), QTime(9, 0), "01", "100000", "0", "1600000", "Setoran");
}

// A comparable and printable copy of a recap row. Amounts are kept as plain text, so a failing
// comparison shows exact digits and no rounding can hide a difference.
struct Recap {
    QDate tanggal;
    int bulan, tahun;
    QString setoran, ambil, saldo;
    // Compares member by member; QList needs it to compare whole lists in QCOMPARE.
    bool operator==(const Recap &) const = default;
};

// Keeps the order of the rows, so comparing the result checks the sorting as well as the figures.
QList<Recap> plain(const QList<RecapRow> &rows)
{
    QList<Recap> out;
    for (const RecapRow &r : rows)
        out << Recap{r.tanggal, r.bulan, r.tahun, r.setoran.toPlain(), r.ambil.toPlain(), r.saldo.toPlain()};
    return out;
}

// Returns one text per row, top to bottom. A cell without an item becomes an empty string, so an
// unfilled cell shows up as a difference and the list's length is still the row count.
QStringList column(const QTableWidget *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// Reads the titles in logical column order, which is the numbering the tests use for cells. Each
// column must have a header item, since it is dereferenced without a check.
QStringList titles(const QTableWidget *grid)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << grid->horizontalHeaderItem(c)->text();
    return out;
}

} // namespace

// The specialisation has to live in the QTest namespace, inside Qt's own namespace where Qt was
// built with one; these macros cover both cases.
QT_BEGIN_NAMESPACE
namespace QTest {
// Must be declared before the test class uses it in a comparison. QCOMPARE on two lists calls it
// for the first pair of elements that differ.
template <>
char *toString(const Recap &r)
{
    // QTest frees the returned text with delete[], so it has to be a qstrdup copy. A row without a
    // date leaves its place blank: February 2024 prints as "{ 2/2024 350000 30000 320000}".
    return qstrdup(qPrintable(QStringLiteral("{%1 %2/%3 %4 %5 %6}").arg(r.tanggal.toString(Qt::ISODate)).arg(r.bulan).arg(r.tahun).arg(r.setoran, r.ambil, r.saldo)));
}
} // namespace QTest
QT_END_NAMESPACE

class TestSavingsRecap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the other tests. Creating a window by its class name, as the
    // last test does, depends on the registry filled here.
    void initTestCase() { registerAllWindows(); }

    // Supplies the "mariadb" column that figures() fetches, so the whole set of figures is checked
    // once per backend.
    void figures_data() { BackendFixture::addBackendColumn(); }

    // Every figure of both windows on one fixture, on each backend.
    void figures()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        addFixture(session.dm());
        const core::DbContext db(session.dm());

        // Per day, newest first; the interest counts as money in, 1 February nets 70000.
        QCOMPARE(plain(recapPerDay(db, QDate(2024, 1, 1), QDate(2024, 2, 29))),
                 (QList<Recap>{{QDate(2024, 2, 29), 0, 0, "250000", "0", "250000"},
                               {QDate(2024, 2, 1), 0, 0, "100000", "30000", "70000"},
                               {QDate(2024, 1, 31), 0, 0, "1500250.5", "0", "1500250.5"}}));
        // A period without movements gives no rows, not rows of zeros.
        QVERIFY(recapPerDay(db, QDate(2024, 3, 1), QDate(2024, 3, 31)).isEmpty());
        // Per month of the year asked for only; per year over everything.
        QCOMPARE(plain(recapPerMonth(db, 2024)), (QList<Recap>{{{}, 1, 2024, "1500250.5", "0", "1500250.5"},
                                                               {{}, 2, 2024, "350000", "30000", "320000"}}));
        // December 2023 stands alone: the rows of 2024 must not leak into another year's months.
        QCOMPARE(plain(recapPerMonth(db, 2023)), (QList<Recap>{{{}, 12, 2023, "50000", "0", "50000"}}));
        // Month 0 marks a row that covers a whole year. 1500250.5 + 350000 = 1850250.5 in, less
        // 30000 out, leaves 1820250.5. The last figure is the net of that year only; the 50000
        // from 2023 is not carried over.
        QCOMPARE(plain(recapPerYear(db)), (QList<Recap>{{{}, 0, 2023, "50000", "0", "50000"},
                                                        {{}, 0, 2024, "1850250.5", "30000", "1820250.5"}}));

        // The day's movements with their members, in booking order.
        const QList<DayMovement> day = movementsOfDay(db, QDate(2024, 2, 1));
        // Both members' movements are in one list ordered by time: Budi's at 09:00, then Siti's at
        // 10:00.
        QCOMPARE(day.size(), 2);
        QCOMPARE(day.at(0).nomertabungan, QStringLiteral("SHR-0001"));
        QCOMPARE(day.at(0).kode, QStringLiteral("B02"));
        QCOMPARE(day.at(0).setoran, rp("100000"));
        QCOMPARE(day.at(1).nama, QStringLiteral("Siti Aminah"));
        QCOMPARE(day.at(1).pengambilan, rp("30000"));
        QCOMPARE(day.at(1).jam, QTime(10, 0));

        // Accounts, per type and overall: each account counted once.
        const QList<AccountBalance> accounts = accountBalances(db);
        // Three accounts, the empty SW-0002 included.
        QCOMPARE(accounts.size(), 3);
        QCOMPARE(accounts.at(0).nomertabungan, QStringLiteral("SHR-0001"));
        QCOMPARE(accounts.at(0).namatabungan, QStringLiteral("Simpanan Hari Raya"));
        QCOMPARE(accounts.at(0).nama, QStringLiteral("Budi Santoso"));
        QCOMPARE(accounts.at(1).saldoakhir, rp("270250.5"));
        QCOMPARE(accounts.at(1).tgldaftar, QDate(2023, 12, 29));
        // Holiday savings hold one account of 1600000. Compulsory savings hold two, 270250.5 + 0,
        // so the count is of accounts and not of movements, of which there are four.
        const QList<TypeBalance> types = typeBalances(db);
        QCOMPARE(types.size(), 2);
        QCOMPARE(types.at(0).namatabungan, QStringLiteral("Simpanan Hari Raya"));
        QCOMPARE(types.at(0).saldo, rp("1600000"));
        QCOMPARE(types.at(0).norec, 1);
        QCOMPARE(types.at(1).namatabungan, QStringLiteral("Simpanan Wajib"));
        QCOMPARE(types.at(1).saldo, rp("270250.5"));
        QCOMPARE(types.at(1).norec, 2);
        const TypeBalance all = allBalances(db);
        // 1600000 + 270250.5 + 0 over the three accounts, the sum of the two type rows above.
        QCOMPARE(all.saldo, rp("1870250.5"));
        QCOMPARE(all.norec, 3);

        // One account's movements in booking order, whatever order they were stored in.
        QStringList codes;
        // Code and date are joined into one text, so a single comparison checks both the order and
        // which movement stands where.
        for (const AccountMovement &m : accountMovements(db, QStringLiteral("SW-0001")))
            codes << m.sandi + QLatin1Char('@') + m.tanggal.toString(Qt::ISODate);
        QCOMPARE(codes, (QStringList{"01@2023-12-29", "03@2024-01-31", "02@2024-02-01", "01@2024-02-29"}));
    }

    void titleOrder_data()
    {
        // Each row names a field and a direction, with the account numbers expected from top to
        // bottom.
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("accounts");
        // The balances are 1600000, 270250.5 and 0.
        QTest::newRow("balance down") << "saldoakhir" << true << QStringList{"SHR-0001", "SW-0001", "SW-0002"};
        QTest::newRow("balance up") << "saldoakhir" << false << QStringList{"SW-0002", "SW-0001", "SHR-0001"};
        // The opening dates are 29 February 2024, 31 January 2024 and 29 December 2023.
        QTest::newRow("opened down") << "tgldaftar" << true << QStringList{"SW-0002", "SHR-0001", "SW-0001"};
        // Budi owns two accounts, so the name alone leaves a tie; SHR-0001 is expected to stay
        // ahead of SW-0002.
        QTest::newRow("member up") << "nama" << false << QStringList{"SHR-0001", "SW-0002", "SW-0001"};
        // Only the grid's own fields reach the statement; anything else keeps its order.
        QTest::newRow("not a field") << "saldoakhir; DROP TABLE G12_anggota" << true << QStringList{"SHR-0001", "SW-0001", "SW-0002"};
    }

    void titleOrder()
    {
        QFETCH(QString, field);
        QFETCH(bool, descending);
        QFETCH(QStringList, accounts);
        // A fresh session for every data row, so the fixture is never inserted twice into one
        // database.
        TestEnv env;
        addFixture(env.dm());
        QStringList numbers;
        for (const AccountBalance &a : accountBalances(core::DbContext(env.dm()), {field, descending}))
            numbers << a.nomertabungan;
        QCOMPARE(numbers, accounts);
        QStringList types;
        // Sorts the types by their number of accounts, 2 for compulsory and 1 for holiday savings.
        // With two types, checking the first name settles the whole order.
        for (const TypeBalance &t : typeBalances(core::DbContext(env.dm()), {QStringLiteral("norec"), descending}))
            types << t.namatabungan;
        QCOMPARE(types.first(), descending ? QStringLiteral("Simpanan Wajib") : QStringLiteral("Simpanan Hari Raya"));
    }

    void statementFitsThirtyTwoColumns()
    {
        // A line whose figures are too wide for the narrow columns shows them in full below.
        Statement s;
        // The statement is built by hand and needs no database. A fixed print time keeps its lines
        // the same on every run.
        s.head.printedAt = QDateTime(QDate(2024, 3, 5), QTime(10, 15));
        // The three rows are chosen for the width of their figures, not as a running balance. Date
        // and code with their blanks take 14 characters. "250.000" and "20.250" add 13 and fit in
        // 32; "12.500.000" and "123.456.789" add 21 and do not.
        s.movements << AccountMovement{QDate(2024, 2, 1), {}, QStringLiteral("02"), {}, {}, rp("250000"), rp("20250")}
                    << AccountMovement{QDate(2024, 2, 2), {}, QStringLiteral("01"), {}, rp("12500000"), {}, rp("123456789")}
                    << AccountMovement{QDate(2024, 2, 3), {}, QStringLiteral("01"), {}, rp("1234567890123"), {}, rp("9876543210987")};
        const QStringList lines = statementLines(s);
        // Holds for every line, the closing control sequence included.
        for (const QString &line : lines)
            QVERIFY2(line.size() <= 32, qPrintable(line));
        // The withdrawal shows the amount taken, not a negative number.
        QVERIFY(lines.contains(QStringLiteral("01/02/2024 02 250.000     20.250")));
        const qsizetype wide = lines.indexOf(QStringLiteral("02/02/2024 01"));
        // indexOf gives -1 when the line is absent; the check also keeps the index used next
        // within the list.
        QVERIFY(wide > 0);
        QCOMPARE(lines.at(wide + 1), QStringLiteral("     12.500.000      123.456.789"));
        // Figures too wide for one line side by side take a line each, every digit kept.
        const qsizetype wider = lines.indexOf(QStringLiteral("03/02/2024 01"));
        QVERIFY(wider > 0);
        // Each of these figures is 17 characters wide, so the pair would need 34 of the 32
        // columns. The amount comes first, then the balance, both set flush right.
        QCOMPARE(lines.at(wider + 1), PadLeft(QStringLiteral("1.234.567.890.123"), 32));
        QCOMPARE(lines.at(wider + 2), PadLeft(QStringLiteral("9.876.543.210.987"), 32));
        // The last line is the two characters ESC and "i", a control sequence for the printer and
        // not text of the statement.
        QCOMPARE(lines.last(), QString(QChar(27)) + QLatin1Char('i'));
    }

    void recapWindow()
    {
        TestEnv env;
        // Has to come before the window is constructed, because its date pickers start on the
        // clock's day. 29 February also makes the month end a leap day.
        env.clock.set(QDateTime(QDate(2024, 2, 29), QTime(17, 0)));
        addFixture(env.dm());
        TfrmDaftarSimpRekap w;
        w.show();
        QVERIFY(!w.FoldPanel1->isVisible());
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 29));
        // Opening the window loads no days; the grids wait for the refresh action.
        QCOMPARE(w.dbgrdHari->rowCount(), 0);
        QCOMPARE(titles(w.dbgrdTransaksi), (QStringList{"Tgl Bayar", "Pukul", "No Simpanan", "Setoran", "Ambil", "Saldo", "Kode", "Anggota"}));

        // "Hari ini": today's one row; no year chosen yet, so no months.
        w.mniE1->trigger();
        QCOMPARE(column(w.dbgrdHari, 0), QStringList{"29/02/2024"});
        QCOMPARE(w.dbgrdBulan->rowCount(), 0);
        // The years do not depend on the chosen period or year, so both appear although the
        // pickers cover one day only.
        QCOMPARE(column(w.dbgrdTahun, 0), (QStringList{"2023", "2024"}));
        // Column 3 is the net per year. Whole amounts are shown without decimals, others with two:
        // 1820250.5 becomes "1.820.250,50".
        QCOMPARE(column(w.dbgrdTahun, 3), (QStringList{"50.000", "1.820.250,50"}));
        QCOMPARE(column(w.dbgrdJenis, 0), (QStringList{"Simpanan Hari Raya", "Simpanan Wajib"}));
        // The refreshed day grid has 29 February as its current row, so the movement grid lists
        // the single deposit of that day.
        QCOMPARE(column(w.dbgrdTransaksi, 2), QStringList{"SW-0001"});

        // The tree sets the period and the year, and reads nothing until "Refresh".
        QTreeWidgetItem *year2024 = w.tv1->findItems(QStringLiteral("2024"), Qt::MatchExactly).value(0);
        // findItems searches the top level here, and value(0) yields null when nothing matches;
        // without this check the next line would dereference it.
        QVERIFY(year2024);
        w.tv1->setCurrentItem(year2024->child(0));   // Januari
        // Choosing a month under a year sets both pickers to its first and last day.
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 1, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2024, 1, 31));
        QCOMPARE(w.chosenYear(), 2024);
        QCOMPARE(w.chosenMonth(), 1);
        QCOMPARE(w.dbgrdHari->rowCount(), 1);
        w.mniE1->trigger();
        QCOMPARE(column(w.dbgrdHari, 0), QStringList{"31/01/2024"});
        // The months appear now that a year is chosen. They cover all of 2024 although the pickers
        // are on January.
        QCOMPARE(column(w.dbgrdBulan, 0), (QStringList{"1", "2"}));
        QCOMPARE(column(w.dbgrdBulan, 4), (QStringList{"1.500.250,50", "320.000"}));

        // "Filter Per Bulan" on February: the whole month, newest day first; moving in the
        // day grid shows that day's movements.
        w.dbgrdBulan->setCurrentCell(1, 0);
        // The filter works on the current row of the month grid, so row 1, February, must be made
        // current first.
        w.mniD1->trigger();
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2024, 2, 29));
        QCOMPARE(column(w.dbgrdHari, 0), (QStringList{"29/02/2024", "01/02/2024"}));
        QCOMPARE(column(w.dbgrdHari, 1), (QStringList{"250.000", "100.000"}));
        QCOMPARE(column(w.dbgrdHari, 2), (QStringList{"0", "30.000"}));
        QCOMPARE(column(w.dbgrdHari, 3), (QStringList{"250.000", "70.000"}));
        // Moving to row 1, 1 February, is enough to reload the movement grid; no refresh is
        // triggered.
        w.dbgrdHari->setCurrentCell(1, 0);
        QCOMPARE(column(w.dbgrdTransaksi, 7), (QStringList{"Budi Santoso", "Siti Aminah"}));
        QCOMPARE(column(w.dbgrdTransaksi, 6), (QStringList{"B02", "A01"}));

        // "Filter Per Tahun" on 2023: its months, the pickers on the whole year.
        w.dbgrdTahun->setCurrentCell(0, 0);
        // Row 0 of the year grid is 2023.
        w.mniF1->trigger();
        QCOMPARE(w.dtpTanggal1->date(), QDate(2023, 1, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2023, 12, 31));
        QCOMPARE(column(w.dbgrdBulan, 0), QStringList{"12"});
        // The day grid still shows February 2024: this filter moves the pickers and rereads the
        // months, but leaves the days until the next refresh.
        QCOMPARE(column(w.dbgrdHari, 0), (QStringList{"29/02/2024", "01/02/2024"}));

        // "Bulan ini" and "Hari ini" move the pickers on the clock.
        w.rb2->click();
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 1));
        QVERIFY(w.dtpTanggal1->isEnabled());
        w.rb1->click();
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 29));
        // With "Hari ini" the day is fixed to the clock, so the picker is locked; "Bulan ini"
        // leaves it open for editing.
        QVERIFY(!w.dtpTanggal1->isEnabled());
        QVERIFY(env.messages.texts().isEmpty());
    }

    void monitorWindowAndStatement_data()
    {
        // The row is a position in the account grid's default order, so each golden file belongs
        // to the account standing there: 0 is SHR-0001, 1 is SW-0001.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("goldenFile");
        QTest::newRow("holiday savings") << 0 << "riwayatsimpanan-SHR-0001.txt";
        QTest::newRow("compulsory savings") << 1 << "riwayatsimpanan-SW-0001.txt";
    }

    void monitorWindowAndStatement()
    {
        QFETCH(int, row);
        QFETCH(QString, goldenFile);
        TestEnv env;
        addFixture(env.dm());
        TfrmBeliTempoSimp w;
        w.show();
        // Nothing is read before "Refresh", and nothing is printed without an account.
        QCOMPARE(w.dbgrdSaldo->rowCount(), 0);
        // Triggered on an empty grid. The job count of exactly 1 further down also relies on this
        // attempt leaving nothing behind.
        w.mnip1->trigger();
        QVERIFY(env.printer.jobs.isEmpty());

        w.mniE1->trigger();
        QCOMPARE(column(w.dbgrdSaldo, 4), (QStringList{"SHR-0001", "SW-0001", "SW-0002"}));
        QCOMPARE(column(w.dbgrdSaldo, 6), (QStringList{"1.600.000", "270.250,50", "0"}));
        QCOMPARE(column(w.dbgrdJenis, 2), (QStringList{"1", "2"}));
        // The two trailing blanks belong to the label's text and have to be matched.
        QCOMPARE(w.lblTotalSaldo->text(), QStringLiteral("1.870.250,50  "));
        QCOMPARE(w.lblTotalNomer->text(), QStringLiteral("3"));
        // The refresh makes the first account current, SHR-0001, and loads its two movements.
        QCOMPARE(w.dbgrdTransaksi->rowCount(), 2);

        w.dbgrdSaldo->setCurrentCell(row, 0);
        // SHR-0001 has two movements and SW-0001 four, which shows that the lower grid follows the
        // chosen row.
        QCOMPARE(w.dbgrdTransaksi->rowCount(), row == 0 ? 2 : 4);
        w.mnip1->trigger();
        QVERIFY(env.messages.texts().isEmpty());
        QCOMPARE(env.printer.jobs.size(), 1);
        QCOMPARE(env.printer.jobs.first().jobName, QStringLiteral("Print "));
        // Compares the raw bytes sent to the printer, so control codes and padding count as much
        // as the wording.
        golden::compare(env.printer.jobs.first().bytes(), QStringLiteral("tests/cooperative/golden"), goldenFile);

        // A printer that refuses says so.
        env.printer.offline = QStringLiteral("Printer tidak siap");
        w.mnip1->trigger();
        // The refused print adds no job; the one counted is still the earlier success.
        QCOMPARE(env.printer.jobs.size(), 1);
        QVERIFY(!env.messages.texts().isEmpty());
        QVERIFY(env.messages.texts().last().contains(QStringLiteral("Printer tidak siap")));
    }

    void monitorTitleClicks()
    {
        TestEnv env;
        addFixture(env.dm());
        TfrmBeliTempoSimp w;
        w.show();
        w.mniE1->trigger();
        // The sort arrow lives on the header, not in the cells, so it is read separately from the
        // order of the rows.
        QHeaderView *h = w.dbgrdSaldo->horizontalHeader();
        // Descending on the first click of a column, then alternating; the title marked blue.
        w.dbgrdSaldoTitleClick(6);
        // This order equals the default one, so only the arrow and the blue title checked next
        // prove that the click took effect.
        QCOMPARE(column(w.dbgrdSaldo, 4), (QStringList{"SHR-0001", "SW-0001", "SW-0002"}));
        QCOMPARE(h->sortIndicatorSection(), 6);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(w.dbgrdSaldo->horizontalHeaderItem(6)->foreground().color(), QColor(Qt::blue));
        w.dbgrdSaldoTitleClick(6);
        QCOMPARE(column(w.dbgrdSaldo, 4), (QStringList{"SW-0002", "SW-0001", "SHR-0001"}));
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
        // The movements follow the account now current.
        QCOMPARE(w.dbgrdTransaksi->rowCount(), 0);
        // A column not clicked before starts descending again, although the last click on column 6
        // had turned to ascending. Siti therefore comes before Budi.
        w.dbgrdSaldoTitleClick(3);
        QCOMPARE(column(w.dbgrdSaldo, 3), (QStringList{"Siti Aminah", "Budi Santoso", "Budi Santoso"}));
        // Only the column sorted last stays blue, so the mark must have left column 6.
        QVERIFY(w.dbgrdSaldo->horizontalHeaderItem(6)->foreground().color() != QColor(Qt::blue));
        // The type grid keeps its own sorting state: its first click is descending too, with
        // 1600000 before 270250.5, and the second reverses it.
        w.dbgrdJenisTitleClick(1);
        QCOMPARE(column(w.dbgrdJenis, 0), (QStringList{"Simpanan Hari Raya", "Simpanan Wajib"}));
        w.dbgrdJenisTitleClick(1);
        QCOMPARE(column(w.dbgrdJenis, 0), (QStringList{"Simpanan Wajib", "Simpanan Hari Raya"}));
    }

    void unreadableLedgerIsShownOnce()
    {
        TestEnv env;
        addFixture(env.dm());
        TfrmBeliTempoSimp monitor;
        TfrmDaftarSimpRekap recap;
        monitor.mniE1->trigger();
        recap.mniE1->trigger();
        // The quiet first refresh of both windows shows that the messages counted later come from
        // the dropped tables alone.
        QVERIFY(env.messages.texts().isEmpty());
        env.dm().exec(QStringLiteral("DROP TABLE G13_saldoakhittabungan"));
        env.dm().exec(QStringLiteral("DROP TABLE G13_transaksitabungan"));
        // A grid that cannot be read is emptied and says why, once per refresh.
        monitor.mniE1->trigger();
        // Several grids lose their tables at once, yet a single message is shown for the whole
        // refresh.
        QCOMPARE(env.messages.texts().size(), 1);
        QCOMPARE(monitor.dbgrdSaldo->rowCount(), 0);
        QCOMPARE(monitor.dbgrdTransaksi->rowCount(), 0);
        recap.mniE1->trigger();
        // The second window reports for itself, which makes two in all.
        QCOMPARE(env.messages.texts().size(), 2);
        QCOMPARE(recap.dbgrdHari->rowCount(), 0);
    }

    void dockedInTheAccountingWindow()
    {
        TestEnv env;
        addFixture(env.dm());
        TFExcelKeDBGridGL gl;
        gl.show();
        QTabWidget *tabs = gl.PageControl1;
        // Finds the page by its object name, so the test does not depend on the order of the tabs.
        tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tsSimpanan"))));
        auto *monitor = qobject_cast<TfrmBeliTempoSimp *>(gl.docked(QStringLiteral("tsSimpanan")));
        // The cast gives null both when nothing is docked on the page and when it is a window of
        // another class.
        QVERIFY(monitor);
        QVERIFY(!monitor->isWindow());
        QVERIFY(monitor->isVisible());
        monitor->mniE1->trigger();
        QCOMPARE(monitor->dbgrdSaldo->rowCount(), 3);
        // Shown again, the page keeps its one monitor and its rows.
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tsSimpanan"))));
        // Comparing pointers proves that returning to the tab reuses the same window and does not
        // build a second one.
        QCOMPARE(gl.docked(QStringLiteral("tsSimpanan")), monitor);
        QCOMPARE(monitor->dbgrdSaldo->rowCount(), 3);
        QVERIFY(env.messages.texts().isEmpty());
    }

    void windowsDockInAnyParent()
    {
        TestEnv env;
        // Both stand as child widgets of a host's panel.
        QWidget host;
        for (const char *name : {"TfrmDaftarSimpRekap", "TfrmBeliTempoSimp"}) {
            // The host becomes the parent and thereby the owner, so nothing is deleted here.
            QWidget *w = windows::create(QString::fromLatin1(name), &host);
            QVERIFY(w);
            QCOMPARE(w->parentWidget(), &host);
            QVERIFY(!w->isWindow());
        }
        host.resize(1024, 700);
        // Shown after both children exist, since Qt shows a parent's existing children along with
        // it.
        host.show();
        // The object name is the class name without its leading "T", while the registry uses the
        // full class name.
        QVERIFY(host.findChild<TfrmDaftarSimpRekap *>(QStringLiteral("frmDaftarSimpRekap")));
        QVERIFY(host.findChild<TfrmBeliTempoSimp *>(QStringLiteral("frmBeliTempoSimp")));
    }
};

QTEST_MAIN(TestSavingsRecap)
#include "tst_savingsrecap.moc"
