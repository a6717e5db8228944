#include "shell/core/rowwriter.h"

#include "shell/core/dminventory.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "tests/support/backendfixture.h"

#include <QTest>

namespace {

const QStringList Tables{QStringLiteral("G5_barang"), QStringLiteral("G4_pembeli_1"), QStringLiteral("G2_anggotafoto")};

// A stored value as comparable text, whatever type the driver hands back.
QString stored(const QVariant &v, const QString &column)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (column.startsWith(QLatin1String("hjual")))
        return QString::number(Money::fromVariant(v).units());
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    default:
        return v.toString();
    }
}

} // namespace

class TestRowWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storesWhatTheColumnTypeSays_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");

        const QByteArray picture("\x00\x01\xff\x7f", 4);
        for (const bool server : {false, true}) {
            const QByteArray b = server ? "mariadb: " : "sqlite: ";
            auto row = [&](const char *name, const char *table, const char *column, const QVariant &value,
                           const QString &expected) {
                QTest::newRow((b + name).constData()) << server << QString::fromLatin1(table) << QString::fromLatin1(column)
                                        << value << expected;
            };
            row("text", "G5_barang", "kode", QStringLiteral("BRG-01 é"), QStringLiteral("BRG-01 é"));
            row("null text", "G5_barang", "namabarang", QVariant(QString()), QStringLiteral("<null>"));
            row("empty text", "G5_barang", "kodeplu", QVariant(QStringLiteral("")), QString());
            row("money", "G5_barang", "hjual", QVariant::fromValue(Money::fromUnits(12345678)), QStringLiteral("12345678"));
            row("double to money rounds to 4 decimals", "G5_barang", "hjual", 1234.56786, QStringLiteral("12345679"));
            row("whole rupiah to money", "G5_barang", "hjual2", 5000, QStringLiteral("50000000"));
            row("negative money", "G5_barang", "hjualplga", QVariant::fromValue(Money::fromUnits(-15)), QStringLiteral("-15"));
            row("null money", "G5_barang", "hjualplgb", QVariant(), QStringLiteral("<null>"));
            row("float", "G5_barang", "diskonpromo", 12.5, QStringLiteral("12.5"));
            row("money into float", "G5_barang", "ppnpct", QVariant::fromValue(Money::fromUnits(25000)), QStringLiteral("2.5"));
            row("integer", "G5_barang", "stokmin", qint64(42), QStringLiteral("42"));
            row("bool into integer", "G5_barang", "idkategori", true, QStringLiteral("1"));
            row("true", "G5_barang", "suspend", true, QStringLiteral("1"));
            row("false", "G5_barang", "konsi", false, QStringLiteral("0"));
            row("number into boolean", "G5_barang", "pecah", 7, QStringLiteral("1"));
            row("date", "G5_barang", "tglinputbrg", QDate(2026, 2, 3), QStringLiteral("2026-02-03"));
            row("date of a moment", "G5_barang", "tglinputbrg", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
                QStringLiteral("2026-12-31"));
            row("invalid date", "G5_barang", "tglinputbrg", QDate(), QStringLiteral("<null>"));
            row("time", "G4_pembeli_1", "jam_input", QTime(7, 5, 9), QStringLiteral("07:05:09"));
            row("time of a moment", "G4_pembeli_1", "jam_edit", QDateTime(QDate(2026, 1, 1), QTime(18, 0, 1)),
                QStringLiteral("18:00:01"));
            row("bytes", "G2_anggotafoto", "foto", picture, QString::fromLatin1(picture.toHex()));
            if (server) // DECIMAL(19,4) keeps an amount a double cannot hold to the unit
                row("large money exact", "G5_barang", "hjual", QVariant::fromValue(Money::fromUnits(9007199254740993)),
                    QStringLiteral("9007199254740993"));
        }
    }

    void storesWhatTheColumnTypeSays()
    {
        QFETCH(bool, mariadb);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("rowwriter"), Tables);

        RowWriter w(f.context(), table);
        const schema::Table *t = schema::findTable(table);
        const schema::Column *c = t->column(column);
        // One path for every overload: the variant goes through the same conversion.
        const QVariant bound = RowWriter::bindValue(*t, *c, value, f.dialect().backend());
        QString key = QStringLiteral("idbarang");
        if (table == QLatin1String("G4_pembeli_1"))
            key = QStringLiteral("idpembeli");
        qint64 id = 0;
        if (table == QLatin1String("G2_anggotafoto")) {
            key = QStringLiteral("idanggota");
            id = 9;
            w.set(key, id);
        }
        switch (value.typeId()) {
        case QMetaType::QString: w.set(column, value.toString()); break;
        case QMetaType::Int: w.set(column, value.toInt()); break;
        case QMetaType::LongLong: w.set(column, value.toLongLong()); break;
        case QMetaType::Double: w.set(column, value.toDouble()); break;
        case QMetaType::Bool: w.set(column, value.toBool()); break;
        case QMetaType::QDate: w.set(column, value.toDate()); break;
        case QMetaType::QTime: w.set(column, value.toTime()); break;
        case QMetaType::QDateTime: w.set(column, value.toDateTime()); break;
        case QMetaType::QByteArray: w.set(column, value.toByteArray()); break;
        case QMetaType::UnknownType: w.set(column, nullptr); break;
        default: w.set(column, value.value<Money>()); break;
        }
        QCOMPARE(w.values().constLast(), bound);
        const qint64 made = w.insert();
        if (id == 0)
            id = made;
        // Amounts read back as the server's exact text: the driver's double would round them.
        const QString read = mariadb && c->type == schema::ColType::Currency
                                 ? QStringLiteral("CAST(%1 AS CHAR)").arg(column)
                                 : column;
        const QVariant got = f.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(read, table, key), {id});
        QCOMPARE(stored(got, column), expected);
    }

    void momentsAreWrittenAsText()
    {
        const schema::Table t{QStringLiteral("t"), {schema::datetime(QStringLiteral("saat"))}, {}};
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(RowWriter::bindValue(t, t.columns.first(), at, schema::Backend::SQLite).toString(),
                 QStringLiteral("2026-03-04 05:06:07"));
        QCOMPARE(RowWriter::bindValue(t, t.columns.first(), QDate(2026, 3, 4), schema::Backend::MariaDB).toString(),
                 QStringLiteral("2026-03-04 00:00:00"));
        QVERIFY(RowWriter::bindValue(t, t.columns.first(), QDateTime(), schema::Backend::SQLite).isNull());
    }

    void namesAreSpelledAsTheCatalogueDoes()
    {
        TestEnv env;
        RowWriter w(env.dm(), QStringLiteral("g5_BARANG"));
        QCOMPARE(w.table(), QStringLiteral("G5_barang"));
        w.set(QStringLiteral("KODE"), QStringLiteral("A")).set(QStringLiteral("NamaBarang"), QStringLiteral("B"));
        QCOMPARE(w.columns(), (QStringList{QStringLiteral("kode"), QStringLiteral("namabarang")}));
        // A later value of a column replaces the earlier one in its place.
        w.set(QStringLiteral("Kode"), nullptr);
        QCOMPARE(w.columns(), (QStringList{QStringLiteral("kode"), QStringLiteral("namabarang")}));
        QCOMPARE(w.values(), (QVariantList{QVariant(), QStringLiteral("B")}));
        // A literal finds its column the same way, in either spelling, and an unknown one is
        // named as written.
        w.set("NAMABARANG", QStringLiteral("C")).set("kode", QStringLiteral("D"));
        QCOMPARE(w.columns(), (QStringList{QStringLiteral("kode"), QStringLiteral("namabarang")}));
        QCOMPARE(w.values(), (QVariantList{QStringLiteral("D"), QStringLiteral("C")}));
        for (const char *unknown : {"kodex", "kodé"}) {
            try {
                w.set(unknown, 1);
                QFAIL("set");
            } catch (const RowWriterError &e) {
                QCOMPARE(e.message(), QStringLiteral("Kolom \"%1\" tidak ada di tabel G5_barang").arg(QString::fromUtf8(unknown)));
            }
        }
    }

    // Nothing reaches the database when a name or a value does not fit the catalogue.
    void refusesBeforeAnyStatement_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown table") << QStringLiteral("G5_tidakada") << QStringLiteral("kode")
                                       << QVariant(QStringLiteral("A")) << QStringLiteral("Tabel \"G5_tidakada\" tidak dikenal");
        QTest::newRow("unknown column") << QStringLiteral("G5_barang") << QStringLiteral("kodex")
                                        << QVariant(QStringLiteral("A"))
                                        << QStringLiteral("Kolom \"kodex\" tidak ada di tabel G5_barang");
        QTest::newRow("text into money") << QStringLiteral("G5_barang") << QStringLiteral("hjual")
                                         << QVariant(QStringLiteral("10"))
                                         << QStringLiteral("Nilai \"10\" tidak dapat disimpan di kolom G5_barang.hjual");
        QTest::newRow("double into integer") << QStringLiteral("G5_barang") << QStringLiteral("stokmin")
                                             << QVariant(1.5)
                                             << QStringLiteral("Nilai \"1.5\" tidak dapat disimpan di kolom G5_barang.stokmin");
        QTest::newRow("number into date") << QStringLiteral("G5_barang") << QStringLiteral("tglinputbrg")
                                          << QVariant(20260101)
                                          << QStringLiteral("Nilai \"20260101\" tidak dapat disimpan di kolom G5_barang.tglinputbrg");
    }

    void refusesBeforeAnyStatement()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const int before = dm.scalar(QStringLiteral("SELECT count(*) FROM G5_barang")).toInt();
        try {
            RowWriter w(dm, table);
            w.set(QStringLiteral("kode"), QStringLiteral("SUDAH"));
            switch (value.typeId()) {
            case QMetaType::QString: w.set(column, value.toString()); break;
            case QMetaType::Double: w.set(column, value.toDouble()); break;
            default: w.set(column, value.toInt()); break;
            }
            w.insert();
            QFAIL("written");
        } catch (const RowWriterError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G5_barang")).toInt(), before);
    }

    void updateChecksItsKeyColumns()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const qint64 id = RowWriter(dm, QStringLiteral("G5_barang")).set(QStringLiteral("kode"), QStringLiteral("A")).insert();
        RowWriter w(dm, QStringLiteral("G5_barang"));
        w.set(QStringLiteral("kode"), QStringLiteral("B"));
        QVERIFY_THROWS_EXCEPTION(RowWriterError, w.update(QStringLiteral("idbarangx"), id));
        QVERIFY_THROWS_EXCEPTION(RowWriterError, w.update(QStringList{QStringLiteral("idbarang"), QStringLiteral("kode")},
                                                          QVariantList{id}));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT kode FROM G5_barang WHERE idbarang = ?"), {id}).toString(),
                 QStringLiteral("A"));
    }

    // A text is held to its column's width on both backends: the widest fits, one character
    // more is refused with the column named and nothing written, whether SQLite would have
    // stored it or MariaDB refused it with its own message. Characters beyond the basic
    // plane count once, as the server counts them.
    void textsAreHeldToTheirWidth_data()
    {
        BackendFixture::addBackendColumn();
    }
    void textsAreHeldToTheirWidth()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("rowwriter"), Tables);
        const int width = schema::textLength(QStringLiteral("G5_barang"), QStringLiteral("namabarang"));
        QVERIFY(width > 0);
        QCOMPARE(schema::textLength(QStringLiteral("G5_barang"), QStringLiteral("hjual")), 0);
        const auto save = [&](const QString &name) {
            return runSave(f.context(), rights::command::ItemSave, [&] {
                RowWriter(f.context(), QStringLiteral("G5_barang")).set(QStringLiteral("namabarang"), name).insert();
                return SaveResult::saved();
            });
        };
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QVERIFY(save(QString(width, QLatin1Char('N'))).ok());
        QVERIFY(save(QString(width - 1, QLatin1Char('N')) + emoji).ok());
        for (const QString &tooLong : {QString(width + 1, QLatin1Char('N')), QString(10000, QLatin1Char('N'))}) {
            const SaveResult r = save(tooLong);
            QVERIFY(r.refused());
            QCOMPARE(r.message, QStringLiteral("Isian namabarang terlalu panjang: paling banyak %1 karakter.").arg(width));
        }
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM G5_barang")).toInt(), 2);
    }

    void insertGivesTheKeyAndUpdateTouchesOnlyItsRows_data() { BackendFixture::addBackendColumn(); }

    void insertGivesTheKeyAndUpdateTouchesOnlyItsRows()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("rowwriter"), Tables);
        qint64 ids[3];
        f.transaction([&] {
            for (int i = 0; i < 3; ++i)
                ids[i] = RowWriter(f.context(), QStringLiteral("G5_barang"))
                             .set(QStringLiteral("kode"), QStringLiteral("K%1").arg(i))
                             .set(QStringLiteral("hjual"), Money::fromRupiah(100 * (i + 1)))
                             .insert();
        });
        QCOMPARE(ids[1], ids[0] + 1);
        QCOMPARE(ids[2], ids[1] + 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT kode FROM G5_barang WHERE idbarang = ?"), {ids[2]}).toString(),
                 QStringLiteral("K2"));

        QCOMPARE(RowWriter(f.context(), QStringLiteral("G5_barang"))
                     .set(QStringLiteral("namabarang"), QStringLiteral("SATU"))
                     .set(QStringLiteral("suspend"), true)
                     .update(QStringLiteral("IDBARANG"), ids[0]),
                 1);
        RowWriter(f.context(), QStringLiteral("G5_barang"))
            .set(QStringLiteral("namabarang"), QStringLiteral("DUA"))
            .update(QStringList{QStringLiteral("kode"), QStringLiteral("hjual")},
                    QVariantList{QStringLiteral("K1"), QVariant::fromValue(Money::fromRupiah(200))});
        RowWriter(f.context(), QStringLiteral("G5_barang"))
            .set(QStringLiteral("namabarang"), QStringLiteral("TIDAK"))
            .update(QStringList{QStringLiteral("kode"), QStringLiteral("hjual")},
                    QVariantList{QStringLiteral("K2"), QVariant::fromValue(Money::fromRupiah(200))});
        QSqlQuery q = f.exec(QStringLiteral("SELECT kode, namabarang, suspend FROM G5_barang ORDER BY idbarang"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/')
                        + q.value(2).toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("K0/SATU/1"), QStringLiteral("K1/DUA/0"), QStringLiteral("K2//0")}));

        // The statement a write ran, as the audit log keeps it: its text and bound values.
        RowWriter inserted(f.context(), QStringLiteral("G5_barang"));
        QVERIFY(inserted.written().sql.isEmpty());
        inserted.set(QStringLiteral("kode"), QStringLiteral("K3")).insert();
        // The code's stored key goes with it (schema/namekey.h).
        QCOMPARE(inserted.written().sql, QStringLiteral("INSERT INTO G5_barang (kode, kode_kunci) VALUES (?, ?)"));
        QCOMPARE(inserted.written().values, (QVariantList{QStringLiteral("K3"), QStringLiteral("k3")}));
        QCOMPARE(inserted.columns(), QStringList{QStringLiteral("kode")});
        QCOMPARE(inserted.values(), QVariantList{QStringLiteral("K3")});

        // A one-row table's update without a condition reaches every row.
        RowWriter all(f.context(), QStringLiteral("G5_barang"));
        all.set(QStringLiteral("suspend"), false).set(QStringLiteral("satuan"), QStringLiteral("Box"));
        all.updateAll();
        QCOMPARE(all.written().sql, QStringLiteral("UPDATE G5_barang SET suspend = ?, satuan = ?"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE satuan = 'Box' AND suspend = 0")).toInt(), 4);
    }

    // One writer serves many rows: each write takes the columns as they stand then, a column
    // set anew joins the next statement, and an insert, an update and an update on other key
    // columns each run their own statement.
    void oneWriterWritesManyRows_data() { BackendFixture::addBackendColumn(); }

    void oneWriterWritesManyRows()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("rowwriter"), Tables);
        RowWriter w(f.context(), QStringLiteral("G5_barang"));
        f.transaction([&] {
            for (int i = 0; i < 3; ++i)
                w.set(QStringLiteral("kode"), QStringLiteral("K%1").arg(i))
                    .set(QStringLiteral("hjual"), Money::fromRupiah(100 * (i + 1)))
                    .insert();
            w.set(QStringLiteral("namabarang"), QStringLiteral("EMPAT")).set(QStringLiteral("kode"), QStringLiteral("K3")).insert();
        });
        QCOMPARE(w.written().sql, QStringLiteral("INSERT INTO G5_barang (kode, kode_kunci, hjual, namabarang, "
                                                 "namabarang_kunci) VALUES (?, ?, ?, ?, ?)"));

        w.set(QStringLiteral("kode"), QStringLiteral("K0")).set(QStringLiteral("namabarang"), QStringLiteral("SATU"));
        w.update(QStringLiteral("kode"), QStringLiteral("K0"));
        QCOMPARE(w.written().sql, QStringLiteral("UPDATE G5_barang SET kode = ?, kode_kunci = ?, hjual = ?, namabarang = ?, "
                                                 "namabarang_kunci = ? WHERE kode = ?"));
        RowWriter names(f.context(), QStringLiteral("G5_barang"));
        names.set(QStringLiteral("satuan"), QStringLiteral("Box")).update(QStringLiteral("kode"), QStringLiteral("K1"));
        names.set(QStringLiteral("satuan"), QStringLiteral("Dus")).update(QStringLiteral("kode"), QStringLiteral("K2"));
        names.set(QStringLiteral("satuan"), QStringLiteral("Lsn"))
            .update(QStringList{QStringLiteral("kode"), QStringLiteral("hjual")},
                    QVariantList{QStringLiteral("K3"), QVariant::fromValue(Money::fromRupiah(300))});
        QCOMPARE(names.written().sql, QStringLiteral("UPDATE G5_barang SET satuan = ? WHERE kode = ? AND hjual = ?"));

        QSqlQuery q = f.exec(QStringLiteral("SELECT kode, namabarang, hjual, satuan FROM G5_barang ORDER BY idbarang"));
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), QString::number(Money::fromVariant(q.value(2)).units()),
                                q.value(3).toString()}
                        .join(QLatin1Char('/'));
        // K0's update took the writer's columns as they stood after the last insert.
        QCOMPARE(rows, (QStringList{QStringLiteral("K0/SATU/3000000/Pcs"), QStringLiteral("K1//2000000/Box"),
                                    QStringLiteral("K2//3000000/Dus"), QStringLiteral("K3/EMPAT/3000000/Lsn")}));
    }

    // Rows written together are stored in their order with their own values, whatever runs
    // of equal columns they come in and however many rows exceed one statement.
    void rowsWrittenTogether_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QList<int>>("runs"); // rows of alternately (kode, hjual) and (kode, namabarang)
        for (const bool server : {false, true}) {
            const QByteArray b = server ? "mariadb: " : "sqlite: ";
            QTest::newRow(b + "none") << server << QList<int>{};
            QTest::newRow(b + "one row") << server << QList<int>{1};
            QTest::newRow(b + "runs of other columns") << server << QList<int>{3, 1, 2, 2};
            QTest::newRow(b + "more than a statement takes")
                << server << QList<int>{RowWriter::RowsPerStatement * 2 + 3, 1, RowWriter::RowsPerStatement};
        }
    }

    void rowsWrittenTogether()
    {
        QFETCH(bool, mariadb);
        QFETCH(QList<int>, runs);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("rowwriter"), Tables);
        QList<RowWriter> rows;
        QStringList expected;
        for (qsizetype run = 0; run < runs.size(); ++run)
            for (int i = 0; i < runs.at(run); ++i) {
                const QString kode = QStringLiteral("K%1-%2").arg(run).arg(i);
                RowWriter w(f.context(), QStringLiteral("G5_barang"));
                w.set(QStringLiteral("kode"), kode);
                if (run % 2 == 0) {
                    w.set(QStringLiteral("hjual"), Money::fromRupiah(i + 1));
                    expected << QStringLiteral("%1//%2").arg(kode).arg(i + 1);
                } else {
                    w.set(QStringLiteral("namabarang"), QStringLiteral("N") + kode);
                    expected << QStringLiteral("%1/N%1/0").arg(kode);
                }
                rows << w;
            }
        f.transaction([&] { RowWriter::insertTogether(rows); });
        QSqlQuery q = f.exec(QStringLiteral("SELECT kode, namabarang, hjual FROM G5_barang ORDER BY idbarang"));
        QStringList stored;
        while (q.next())
            stored << QStringList{q.value(0).toString(), q.value(1).toString(),
                                  QString::number(Money::fromVariant(q.value(2)).units() / 10000)}
                          .join(QLatin1Char('/'));
        QCOMPARE(stored, expected);
    }
};

QTEST_GUILESS_MAIN(TestRowWriter)
#include "tst_rowwriter.moc"
