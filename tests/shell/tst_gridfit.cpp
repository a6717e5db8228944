// Columns fitted to their values (ui::fitColumns): no value of the rows a grid measures is cut,
// wherever it lies in the list, and a grid fitted again after its rows changed measures the
// new values.

#include "shell/ui/readonlygrid.h"
#include "shell/ui/widgethelpers.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

constexpr int Rows = 800;

// Names "Barang n" and amounts 1000 in `Rows` rows.
void fillRows(QStandardItemModel &model)
{
    model.setColumnCount(2);
    model.setHorizontalHeaderLabels({QStringLiteral("Nama"), QStringLiteral("Harga")});
    for (int r = 0; r < Rows; ++r) {
        QList<QStandardItem *> row{new QStandardItem(QStringLiteral("Barang %1").arg(r)), new QStandardItem};
        row.at(1)->setData(1000, Qt::DisplayRole);
        model.appendRow(row);
    }
}

struct Grid {
    QStandardItemModel model;
    std::unique_ptr<QTableView> view;

    Grid()
    {
        fillRows(model);
        view.reset(ui::rowGrid(nullptr, "grid", &model));
        view->resize(700, 300);
        view->show();
    }
    // Every column at least as wide as its values, measured as Qt measures them: every row.
    QString cutColumn() const
    {
        for (int c = 0; c < model.columnCount(); ++c) {
            const int needed = static_cast<const QAbstractItemView *>(view.get())->sizeHintForColumn(c);
            if (view->horizontalHeader()->sectionSize(c) < needed)
                return QStringLiteral("column %1: %2 of %3").arg(c).arg(view->horizontalHeader()->sectionSize(c)).arg(needed);
        }
        return {};
    }
};

} // namespace

class TestGridFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A "|" in a column title breaks its line in every grid: titles given when the grid is
    // made, titles a list sets on its model later, and titles changed afterwards.
    void titlesBreakAtTheBar()
    {
        std::unique_ptr<QTableWidget> made(ui::readOnlyGrid(nullptr, "grid", {QStringLiteral("Item|Kode"), QStringLiteral("Nota")}));
        QCOMPARE(made->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Item\nKode"));
        QCOMPARE(made->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nota"));

        QStandardItemModel model(1, 2);
        QTableView later;
        later.setModel(&model);
        ui::keepTitlesWhole(&later);
        model.setHorizontalHeaderLabels({QStringLiteral("Jumlah|Sisa Piutang"), QStringLiteral("Periode|Tanggal")});
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Jumlah\nSisa Piutang"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Periode\nTanggal"));
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Jumlah|Masuk"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Jumlah\nMasuk"));
    }

    void noValueIsCut_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("in view") << 2;
        QTest::newRow("far below the view") << 600;
        QTest::newRow("last row") << Rows - 1;
    }
    void noValueIsCut()
    {
        QFETCH(int, row);
        Grid g;
        QVERIFY(QTest::qWaitForWindowExposed(g.view.get()));
        g.model.item(row, 0)->setText(QStringLiteral("Barang dengan nama yang jauh lebih panjang dari semua"));
        g.model.item(row, 1)->setData(123456789, Qt::DisplayRole);
        ui::fitColumns(g.view.get(), -1);
        QVERIFY2(g.cutColumn().isEmpty(), qPrintable(g.cutColumn()));
        // The long value made the column wider than the short names need.
        QVERIFY(g.view->horizontalHeader()->sectionSize(0) > g.view->fontMetrics().horizontalAdvance(QStringLiteral("Barang 000")));
    }

    void changedRowsAreMeasuredAgain_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("a row added") << true;
        QTest::newRow("a value changed") << false;
    }
    void changedRowsAreMeasuredAgain()
    {
        QFETCH(bool, added);
        Grid g;
        QVERIFY(QTest::qWaitForWindowExposed(g.view.get()));
        ui::fitColumns(g.view.get(), -1);
        const int before = g.view->horizontalHeader()->sectionSize(0);
        // Fitted again for another width of the grid, nothing changes.
        g.view->resize(650, 300);
        ui::fitColumns(g.view.get(), -1);
        QCOMPARE(g.view->horizontalHeader()->sectionSize(0), before);
        const QString longer = QStringLiteral("Barang baru dengan nama yang jauh lebih panjang");
        if (added)
            g.model.appendRow({new QStandardItem(longer), new QStandardItem(QStringLiteral("1"))});
        else
            g.model.item(400, 0)->setText(longer);
        ui::fitColumns(g.view.get(), -1);
        QVERIFY(g.view->horizontalHeader()->sectionSize(0) > before);
        QVERIFY2(g.cutColumn().isEmpty(), qPrintable(g.cutColumn()));
    }
};

QTEST_MAIN(TestGridFit)
#include "tst_gridfit.moc"
