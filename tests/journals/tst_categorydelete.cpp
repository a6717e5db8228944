// The delete of the cash pos category list ("Perkiraan Pos Kas", "&Hapus", Ya): a category
// that a cash book, the cash flow or a settings row names (every column of the default
// accounts and posting roles that holds a category), or one the program books on by its id,
// stays, refused "Data ini tidak boleh dihapus"; one nothing names goes; one another
// workstation deleted meanwhile is told gone. On both engines.

#include "journals/core/cashcategories.h"
#include "journals/ui/frmmasterperkiraan.h"
#include "schema/ledgerids.h"
#include "schema/schema.h"
#include "shell/core/references.h"
#include "tests/masters/partytestsupport.h"
#include "tests/support/backendfixture.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString Refused = s("Data ini tidak boleh dihapus");

// The settings columns that hold a cash pos category's number, as the default-account form and
// the posting-role map name them: the cash ("kas_") and cash-flow ("ct_") columns and the
// cashier's capital in and out.
QList<std::pair<QString, QString>> categorySettings()
{
    static const QRegularExpression category(s("^(kas_|ct_)|^(setor_modal|tarik_modal)$"), QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QString, QString>> out;
    for (const char *table : {"glsetting", "gl_setting_new"})
        for (const schema::Column &c : schema::findTable(s(table))->columns)
            if (category.match(c.name).hasMatch())
                out.append({s(table), c.name});
    return out;
}

} // namespace

class TestCategoryDelete : public QObject {
    Q_OBJECT

    BackendSessions sessions;

private Q_SLOTS:
    void listDelete_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("naming");   // "?" the category's key; empty: nothing names it
        QTest::addColumn<QString>("told");     // after the question; empty: deleted
        for (const auto &[mariadb, engine] : {std::pair{false, "sqlite"}, {true, "mariadb"}}) {
            for (const auto &[table, column] : categorySettings())
                QTest::addRow("%s.%s, %s", qPrintable(table), qPrintable(column), engine)
                    << mariadb << QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column) << Refused;
            QTest::addRow("cash book, %s", engine)
                << mariadb << s("INSERT INTO G9_kaskeluar (tanggal, keterangan, gl) VALUES ('2024-03-05', 'Kas', ?)") << Refused;
            QTest::addRow("ledger cash book, %s", engine)
                << mariadb << s("INSERT INTO G9_kaskeluar_GL (tanggal, keterangan, gl) VALUES ('2024-03-05', 'Kas', ?)") << Refused;
            QTest::addRow("cash flow, %s", engine)
                << mariadb << s("INSERT INTO G9_cashflow (tanggal, nama_poskas, id_poskas) VALUES ('2024-03-05', 'Kas', ?)")
                << Refused;
            QTest::addRow("booked on by its id, %s", engine) << mariadb << s("fixed") << Refused;
            QTest::addRow("named by nothing, %s", engine) << mariadb << QString() << QString();
            QTest::addRow("deleted meanwhile elsewhere, %s", engine) << mariadb << s("gone") << references::GoneText;
        }
    }
    void listDelete()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(QString, naming);
        QFETCH(QString, told);
        BackendFixture &session = sessions(mariadb);
        TestEnv &env = session.env();
        TDMInventory &dm = env.dm();
        env.messages.shown.clear();
        qint64 id = ledgerid::CategoryPayableSettlement;
        if (naming != QLatin1String("fixed")) {
            static int made = 0;
            const QString code = QStringLiteral("ZZ%1").arg(++made);
            const SaveResult r = journals::saveCategory(core::DbContext(dm), journals::CashCategory{code, QStringLiteral("Pos Uji %1").arg(made), s("Keluar"), 5});
            QVERIFY2(r.ok(), qPrintable(r.message));
            id = r.id.toLongLong();
        }
        // The settings column as it was, put back for the rows after this one.
        QVariant before;
        const bool setting = naming.startsWith(QLatin1String("UPDATE"));
        if (setting) {
            const QString table = naming.section(QLatin1Char(' '), 1, 1);
            const QString column = naming.section(QLatin1Char(' '), 3, 3);
            before = dm.scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        }
        if (!naming.isEmpty() && naming != QLatin1String("fixed") && naming != QLatin1String("gone"))
            dm.exec(naming, {id});

        TfrmMasterPerkiraan list;
        list.show();
        QVERIFY(selectRow(*list.grd1, *list.qryMaster, s("idperkiraan"), id));
        if (naming == QLatin1String("gone"))
            dm.exec(s("DELETE FROM G9_perkiraan WHERE idperkiraan = ?"), {id});
        env.messages.answer(s("Ya"));
        list.btnHapus->click();

        QVERIFY2(env.messages.texts().value(0).endsWith(s("\r\npada tabel Perkiraan Pos Kas ??\r\nTekan Ya Untuk Melanjutkan")),
                 qPrintable(env.messages.texts().value(0)));
        QCOMPARE(env.messages.texts().mid(1), told.isEmpty() ? QStringList{} : QStringList{told});
        const bool kept = !told.isEmpty() && naming != QLatin1String("gone");
        QCOMPARE(dm.scalar(s("SELECT count(*) FROM G9_perkiraan WHERE idperkiraan = ?"), {id}).toInt(), kept ? 1 : 0);
        QCOMPARE(rowWith(*list.qryMaster, s("idperkiraan"), id) >= 0, kept);

        if (setting)
            dm.exec(naming, {before});
    }

    void cleanupTestCase() { sessions.clear(); }
};

QTEST_MAIN(TestCategoryDelete)
#include "tst_categorydelete.moc"
