// The catalogue's table of the columns that name a master record: every column of the
// catalogue that names one by its usual name is in it, as a check of the master's delete or
// with the reason why it holds nothing; each check reads on both engines; and an employee
// whose salary slips name him stays, on both engines.

#include "masters/core/employeelogic.h"
#include "schema/masterreferences.h"
#include "schema/schema.h"
#include "shell/core/dminventory.h"
#include "shell/core/references.h"
#include "shell/core/session.h"
#include "tests/support/backendfixture.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using schema::Master;

namespace {

// The names under which a column names a master, as the tables of this shop spell them: a key
// in an integer column, or a service place by its name.
struct Naming {
    Master master;
    QRegularExpression names;
};
const QList<Naming> &namings()
{
    static const QList<Naming> rows{
        {Master::Item, QRegularExpression(QStringLiteral("^(idbarang|idbarang_\\d|id_barang)$"))},
        {Master::Customer, QRegularExpression(QStringLiteral("^(idpembeli|id_pembeli|idpembelidet|idpelanggan\\w*)$"))},
        {Master::Supplier, QRegularExpression(QStringLiteral("^(idsupplier|idsuplier|idsupplierutama|id_supplier)$"))},
        {Master::Employee, QRegularExpression(QStringLiteral("^(idsalesman|idkaryawan|id_karyawan)$"))},
        {Master::Member, QRegularExpression(QStringLiteral("^(idanggota|id_anggota)$"))},
        {Master::Category, QRegularExpression(QStringLiteral("^(idkategori|id_kategori)$"))},
        {Master::Warehouse, QRegularExpression(QStringLiteral("^(idgudang|id_gudang|idlokasi)$"))},
        {Master::Account, QRegularExpression(QStringLiteral(
                              "^id\\w*akun|^akun|^id_gl$|^id_kas_bank$|^idkas$|^id\\w*nona$|glaccntid|^(shu|tutup)(anggota|nona)$"))},
        {Master::Bank, QRegularExpression(QStringLiteral("^(idbank|id_bank)$"))},
        {Master::SerialUnit, QRegularExpression(QStringLiteral("^(jd_seri|idseri|id_seri)$"))},
        {Master::ServicePlace, QRegularExpression(QStringLiteral("^(idmeja|id_meja|mejapesan)$"))},
        {Master::CashCategory, QRegularExpression(QStringLiteral("^(gl|id_poskas|idperkiraan|id_perkiraan)$"))},
    };
    return rows;
}

// The rows the program reads its defaults from: the default accounts, the posting roles and
// the company row.
const QStringList &settingsRows()
{
    static const QStringList rows{QStringLiteral("glsetting"), QStringLiteral("gl_setting_new"), QStringLiteral("G1_company")};
    return rows;
}

// The company row's whole numbers that are figures, no master's number.
bool companyFigure(const QString &column)
{
    static const QRegularExpression figures(
        QStringLiteral("^(CompanyNo|FiscalYear|periode|tahun|awaltahun|DefaultPeriod\\w+|[WE]Period\\w+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return figures.match(column).hasMatch();
}

bool isSettingsRow(const QString &table)
{
    return table.compare(QLatin1String("glsetting"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("gl_setting_new"), Qt::CaseInsensitive) == 0;
}

const schema::Reference *find(const QString &table, const QString &column)
{
    for (const schema::Reference &r : schema::references())
        if (r.table.compare(table, Qt::CaseInsensitive) == 0 && r.column.compare(column, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// "table.column" of each column of `tables` that names a master and that the table of
// references leaves out: neither checked nor passed with a reason.
QStringList uncovered(const QList<schema::Table> &tables)
{
    QStringList out;
    for (const schema::Table &t : tables)
        for (const schema::Column &c : t.columns) {
            if (c.type == schema::ColType::AutoInc)
                continue;   // a table's own key
            const QString name = c.name.toLower();
            const bool whole = c.type == schema::ColType::Integer || c.type == schema::ColType::SmallInt;
            bool names = isSettingsRow(t.name) && whole;
            for (const Naming &n : namings()) {
                if (!whole && n.master != Master::ServicePlace)
                    continue;
                const schema::MasterTable &m = schema::masterRecord(n.master);
                const bool ownKey = m.table.compare(t.name, Qt::CaseInsensitive) == 0 && m.key.compare(c.name, Qt::CaseInsensitive) == 0;
                if (!ownKey && n.names.match(name).hasMatch())
                    names = true;
            }
            if (names && !find(t.name, c.name))
                out << t.name + QLatin1Char('.') + c.name;
        }
    return out;
}

QString describe(const schema::Reference &r)
{
    QString out = r.table + QLatin1Char('.') + r.column;
    if (!r.checked())
        return out + QStringLiteral(" (no check: ") + r.unchecked + QLatin1Char(')');
    if (!r.condition.isEmpty())
        out += QStringLiteral(" [") + r.condition + QLatin1Char(']');
    if (!r.book.isEmpty())
        out += QStringLiteral(" \"") + r.book + QLatin1Char('"');
    return out;
}

qint64 addEmployee(TDMInventory &dm, const QString &kode)
{
    return dm.insert(QStringLiteral("INSERT INTO G2_salesman (kode, nama, jeniskelamin) VALUES (?, ?, 0)"),
                     {kode, QStringLiteral("Karyawan ") + kode});
}

bool employeeExists(TDMInventory &dm, qint64 id)
{
    return dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G2_salesman WHERE idsalesman = ?"), {id}).toInt() == 1;
}

const QString Refused = QStringLiteral("Data ini tidak boleh dihapus");

} // namespace

class TestMasterReferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every column of the catalogue that names a master is in the table, and every row of the
    // table is a column of the catalogue.
    void everyNamingColumnIsCheckedOrPassedWithAReason()
    {
        const QStringList missing = uncovered(schema::catalogue());
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("named by no check and no reason: ") + missing.join(QStringLiteral(", "))));
        for (const schema::Reference &r : schema::references()) {
            const schema::Table *t = schema::findTable(r.table);
            QVERIFY2(t && t->column(r.column), qPrintable(r.table + QLatin1Char('.') + r.column));
            QVERIFY2(r.checked() || (r.header.isEmpty() && r.condition.isEmpty()), qPrintable(describe(r)));
        }
    }

    // Every whole-number column of the settings rows names a master (the company row's figures
    // aside), and each keeps it as a document's column does: checked, under the master whose
    // record the new shop's settings name in it. Found by the seeded values, not by the
    // columns' names.
    void everySettingsColumnKeepsWhatItNames_data() { BackendFixture::addBackendColumn(); }
    void everySettingsColumnKeepsWhatItNames()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        QStringList wrong;
        int named = 0;
        for (const QString &row : settingsRows()) {
            const schema::Table *t = schema::findTable(row);
            QVERIFY2(t, qPrintable(row));
            QSqlQuery stored = dm.exec(QStringLiteral("SELECT * FROM %1").arg(t->name));
            QVERIFY2(stored.next(), qPrintable(row));
            for (const schema::Column &c : t->columns) {
                if (c.type != schema::ColType::Integer && c.type != schema::ColType::SmallInt)
                    continue;
                const QString where = t->name + QLatin1Char('.') + c.name;
                const schema::Reference *r = find(t->name, c.name);
                const qint64 value = stored.value(c.name).toLongLong();
                if (!r) {
                    if (!(t->name == QLatin1String("G1_company") && companyFigure(c.name)))
                        wrong << where + QStringLiteral(" (not in the table)");
                    continue;
                }
                if (!r->checked())
                    wrong << where + QStringLiteral(" (not kept: ") + r->unchecked + QLatin1Char(')');
                if (value <= 0)
                    continue;
                ++named;
                const schema::MasterTable &m = schema::masterRecord(r->master);
                if (dm.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(m.table, m.key), {value}).toInt() != 1)
                    wrong << where + QStringLiteral(" = %1, no %2").arg(value).arg(m.noun);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
        // The new shop's settings name its accounts and categories.
        QVERIFY2(named > 40, qPrintable(QString::number(named)));
    }

    // A document table added to the catalogue whose columns name an item and a customer fails
    // the walk until the table of references takes them.
    void aNewColumnNamingAMasterIsFound()
    {
        QList<schema::Table> tables = schema::catalogue();
        tables << schema::Table{QStringLiteral("G8_jual_baru"),
                                {schema::autoinc(QStringLiteral("idbaru")), schema::integer(QStringLiteral("idbarang")),
                                 schema::integer(QStringLiteral("idpembeli")), schema::integer(QStringLiteral("jml"))},
                                {}};
        QCOMPARE(uncovered(tables), (QStringList{QStringLiteral("G8_jual_baru.idbarang"), QStringLiteral("G8_jual_baru.idpembeli")}));
    }

    // Each master's check reads every book the table names for it, on both engines: a table,
    // column, header or condition the engine does not know fails here. The table, master by
    // master, is printed for the reader.
    void everyCheckReads_data() { BackendFixture::addBackendColumn(); }
    void everyCheckReads()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        for (const schema::MasterTable &m : schema::masterRecords()) {
            const references::Kind kind = references::masterKind(m.master, Refused);
            QCOMPARE(kind.rules.size(), schema::checksOf(m.master).size());
            for (const references::Rule &rule : kind.rules)
                QVERIFY2(!dm.exec(rule.query, {-1}).next(), qPrintable(rule.query));
            QVERIFY(!references::refusal(dm, kind, -1, references::Use::Delete));
            if (mariadb)
                continue;
            QStringList rows;
            for (const schema::Reference &r : schema::references())
                if (r.master == m.master)
                    rows << QStringLiteral("    ") + describe(r);
            qInfo().noquote() << m.noun + QStringLiteral(" (") + m.table + QLatin1Char('.') + m.key + QStringLiteral("):\n")
                                     + (rows.isEmpty() ? QStringLiteral("    (no column names it)") : rows.join(QLatin1Char('\n')));
        }
    }

    // An employee stays while a sale, another document of the sales family or his salary slips
    // name him; one nothing names goes; one another workstation deleted meanwhile is told gone.
    void employeeDelete_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("naming");   // "?" the employee's key
        QTest::addColumn<QString>("refusal");  // empty: deleted
        for (const auto &[mariadb, engine] : {std::pair{false, "sqlite"}, {true, "mariadb"}}) {
            QTest::addRow("salary slip, %s", engine)
                << mariadb << QStringLiteral("INSERT INTO G2_gaji (tglgaji, bulan, tahun, idkaryawan) VALUES ('2024-03-25', 3, 2024, ?)")
                << Refused + QStringLiteral("\r\nmasih dipakai pada slip gaji");
            QTest::addRow("sale, %s", engine)
                << mariadb << QStringLiteral("INSERT INTO G8_jual_1 (nojual, idsalesman) VALUES ('7000001.24', ?)") << Refused;
            QTest::addRow("sales order, %s", engine)
                << mariadb << QStringLiteral("INSERT INTO G8_jual_o (nojual, idsalesman) VALUES ('7000002.24', ?)")
                << Refused + QStringLiteral("\r\nmasih dipakai pada order penjualan");
            QTest::addRow("nothing, %s", engine) << mariadb << QString() << QString();
        }
    }
    void employeeDelete()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(QString, naming);
        QFETCH(QString, refusal);
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        const qint64 id = addEmployee(dm, QStringLiteral("K70"));
        const qint64 other = addEmployee(dm, QStringLiteral("K71"));
        if (!naming.isEmpty())
            dm.exec(naming, {id});
        const SaveResult r = employee::remove(dm, Session(), id);
        if (refusal.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.message));
            QVERIFY(!employeeExists(dm, id));
            // Deleted meanwhile elsewhere: told, nothing else removed.
            const SaveResult again = employee::remove(dm, Session(), id);
            QVERIFY(again.refusedAsGone());
            QCOMPARE(again.message, references::GoneText);
        } else {
            QVERIFY(r.refused());
            QCOMPARE(r.message, refusal);
            QVERIFY(employeeExists(dm, id));
        }
        QVERIFY(employeeExists(dm, other));
    }
};

QTEST_MAIN(TestMasterReferences)
#include "tst_masterreferences.moc"
