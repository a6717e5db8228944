// The sale detail: a view of the open basket with serial numbers, warranty, operator,
// points, voucher and gift, through which the basket itself is edited.

#include "tests/pos/posfixtures.h"

#include "pos/core/saledetail.h"

#include <QTest>
#include <memory>

using posfixtures::rp;
using Col = basket::Column;

// The detail model is built on the basket by reference. The tests therefore make an edit on one
// side and look for its effect on the other.
class TestSaleDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<posfixtures::BasketFixture> m_f;
    // Points into the fixture held by m_f, so it is valid from init() to cleanup(). The detail
    // models are locals of their tests and are gone before cleanup() frees the basket.
    BasketModel *m_basket = nullptr;

private Q_SLOTS:
    void init()
    {
        m_f = std::make_unique<posfixtures::BasketFixture>(2);
        m_basket = &m_f->basket;
    }
    void cleanup() { m_f.reset(); }

    // The other tests here address columns by number, so the order matters to them: 1 is the name,
    // 2 the quantity, 3 the serial number and 5 the operator.
    void columns()
    {
        SaleDetailModel detail(*m_basket);
        QStringList titles;
        for (int c = 0; c < detail.columnCount(); ++c)
            titles << detail.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Kode Brg & Jasa", "Nama Barang & Jasa", "Qty", "No Seri - Imei", "Garansi",
                                      "Operator", "No", "Poin", "Poin Rp", "Total Poin", "Voucher", "Hadiah"}));
        QCOMPARE(SaleDetailModel::operatorNote(), QStringLiteral("Operator = Reseller,Pelayan Toko,Teknisi"));
        QVERIFY(SaleDetailModel::picksSerialUnit(detail.index(0, 0)));
        QVERIFY(!SaleDetailModel::picksSerialUnit(detail.index(0, 1)));
    }

    // What is shown and typed is the basket's.
    void editsTheBasket()
    {
        SaleDetailModel detail(*m_basket);
        QVERIFY(m_basket->enterCode(0, QStringLiteral("2*BRG006")).ok);
        QCOMPARE(detail.rowCount(), 2);
        QCOMPARE(detail.data(detail.index(0, 1)).toString(), QStringLiteral("Telepon Genggam"));
        QCOMPARE(detail.data(detail.index(0, 2)).toDouble(), 2.0);
        QVERIFY(detail.setData(detail.index(0, 3), QStringLiteral("356938035643809")));
        QVERIFY(detail.setData(detail.index(0, 5), QStringLiteral("Teknisi Budi")));
        QCOMPARE(m_basket->line(0).no_seri, QStringLiteral("356938035643809"));
        QCOMPARE(m_basket->line(0).operator_var, QStringLiteral("Teknisi Budi"));
        // The quantity runs the basket's rules.
        QVERIFY(detail.setData(detail.index(0, 2), 1.0));
        // One unit is left of the two entered, so the line amount is 1,500,000. The quantity of 0
        // tried next is refused: setData() returns false.
        QCOMPARE(m_basket->line(0).HJual2, rp(1500000));
        QVERIFY(!detail.setData(detail.index(0, 2), 0.0));
        QVERIFY(!(detail.flags(detail.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(detail.flags(detail.index(0, 3)) & Qt::ItemIsEditable);

        m_basket->appendBlankLine();
        QCOMPARE(detail.rowCount(), 3);
        // Removing the filled line leaves the two blank ones, and the basket's net sum falls back
        // to zero with it.
        detail.removeLine(0);
        QCOMPARE(detail.rowCount(), 2);
        QCOMPARE(m_basket->filledLineCount(), 0);
        QCOMPARE(m_basket->totals().net, Money());
    }

    // The unit brings its own prices, 1,450,000 for selling and 1,200,000 for buying, which give
    // the line a profit of 250,000. Its nourut, 17, ends up in jd_seri, and the quantity is 1
    // without being typed.
    void serialUnitOnABlankLine()
    {
        SaleDetailModel detail(*m_basket);
        SerialUnit unit;
        unit.kode = QStringLiteral("BRG006");
        unit.idbarang = m_f->items.hp;
        unit.namabarang = QStringLiteral("Telepon Genggam");
        unit.imeinoseri = QStringLiteral("IMEI-0001");
        unit.nourut = 17;
        unit.hjual = rp(1450000);
        unit.hbeli = rp(1200000);
        detail.applySerialUnit(1, unit);
        const BasketLine &l = m_basket->line(1);
        QCOMPARE(l.IDBarang, m_f->items.hp);
        QCOMPARE(l.KdBarang, QStringLiteral("BRG006"));
        QCOMPARE(l.no_seri, QStringLiteral("IMEI-0001"));
        QCOMPARE(l.jd_seri, 17);
        QVERIFY(l.noseri);
        QCOMPARE(l.Jml, 1.0);
        QCOMPARE(l.jml_isi_2, 1.0);
        QCOMPARE(l.HJual2, rp(1450000));
        QCOMPARE(l.Laba, rp(250000));
        QCOMPARE(m_basket->totals().net, rp(1450000));
        QCOMPARE(detail.data(detail.index(1, 3)).toString(), QStringLiteral("IMEI-0001"));
    }

    void removeOnAnEmptyBasket()
    {
        // reset(0) leaves no line at all, so row 0 lies past the end and removeLine() must do
        // nothing.
        m_basket->reset(0);
        SaleDetailModel detail(*m_basket);
        detail.removeLine(0);
        QCOMPARE(detail.rowCount(), 0);
    }
};

QTEST_MAIN(TestSaleDetail)
#include "tst_saledetail.moc"
