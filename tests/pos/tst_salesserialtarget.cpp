// Serial-numbered units handed to the basket of a sales document: blank lines go first, each
// unit is a line of its own with its key and its own prices, also two units of one item.

#include "tests/pos/posfixtures.h"

#include "masters/core/serialunits.h"
#include "pos/core/salesdocument.h"
#include "pos/core/salesserialtarget.h"
#include "shell/core/session.h"

#include <QTest>

using posfixtures::rp;

class TestSalesSerialTarget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unitsBecomeOneLineEach()
    {
        TestEnv env;
        const posfixtures::Items items = posfixtures::addItems();
        SalesDocument doc(env.dm());
        Session s;
        s.operatorId = 1;
        s.userName = QStringLiteral("kasir");
        // A name of the fixture, no operator of the database: its saves are setup work.
        s.setupWork = true;
        doc.open(s, 3);
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("BRG001")).ok);

        serial::Unit first{11, items.hp, QStringLiteral("BRG006"), QStringLiteral("Telepon Genggam"),
                           QStringLiteral("IMEI-1"), rp(1100000), rp(1450000)};
        serial::Unit second = first;
        second.nourut = 12;
        second.imeinoseri = QStringLiteral("IMEI-2");
        second.hjual = rp(1400000);
        SalesSerialTarget target(doc);
        serial::pushUnits(target, {first, second});

        const BasketModel &b = doc.basket();
        // The typed line stays, the blank lines are gone, each unit has its own line.
        QCOMPARE(b.rowCount(), 3);
        QCOMPARE(b.line(0).KdBarang, QStringLiteral("BRG001"));
        for (int row : {1, 2}) {
            const serial::Unit &u = row == 1 ? first : second;
            QCOMPARE(b.line(row).KdBarang, QStringLiteral("BRG006"));
            QCOMPARE(b.line(row).IDBarang, items.hp);
            QCOMPARE(b.line(row).no_seri, u.imeinoseri);
            QCOMPARE(qint64(b.line(row).jd_seri), u.nourut);
            QVERIFY(b.line(row).noseri);
            QCOMPARE(b.line(row).HSatuan, u.hjual);
            QCOMPARE(b.line(row).HBeli, u.hbeli);
            QCOMPARE(b.line(row).Jml, 1.0);
        }
    }
};

QTEST_MAIN(TestSalesSerialTarget)
#include "tst_salesserialtarget.moc"
