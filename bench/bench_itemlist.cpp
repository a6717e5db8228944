// Speed of the item list ("Barang") on a database the size of a large shop: 50,000 items in
// 20 categories, two tier rows for every other item. The window (offscreen) opens, is
// refreshed (F5), then runs every grouping, a price filter, a day filter and a search; each
// is timed beside the bare query that returns the same rows (the same statement run and
// walked, every column read).
//
//   bench/run [items] [rounds]
//
// Prints per path the median of `rounds` runs of the window and of the bare query, the two
// called in turns, then
// "ratio item-list <x>": the window's total time over the bare queries' total. The same runs
// on the MariaDB server bench/run starts (bench/benchsetup.h), where there is one, and print
// "ratio item-list-mariadb <x>".

#include "masters/core/itemlist.h"
#include "masters/ui/frmmasterbarang.h"
#include "shell/ui/formwidgets.h"

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/settings.h"
#include "shell/ui/sadrimoedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QStringList Kinds = {"Sabun", "Sampo", "Pasta Gigi", "Deterjen", "Minyak", "Gula", "Kopi", "Teh"};
const QStringList Taxes = {"PPn", "Non PPn", "Cukai"};

void fill(TDMInventory &dm, int items)
{
    const schema::TableNames &names = schema::tableNames();
    QSqlDatabase db = dm.db();
    db.transaction();
    QSqlQuery category(db);
    category.prepare(QStringLiteral("INSERT INTO %1 (namakategori, kdkat) VALUES (?, ?)").arg(names.Tbl_G5_kategori));
    for (int c = 1; c <= 20; ++c) {
        category.addBindValue(QStringLiteral("Kategori %1").arg(c, 2, 10, QLatin1Char('0')));
        category.addBindValue(QStringLiteral("K%1").arg(c));
        if (!category.exec())
            qFatal("category not stored");
    }
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO %1 (kode, namabarang, satuan, jenis, non_cukai_ppn, hpokok, hbeli, hbelippn, "
                                "hjual, hjual2, hjualplga, hjualplgb, idkategori, idsupplierutama, suspend, konsi, noseri, "
                                "tglakhirjual, kemasan_qty_total) "
                                "VALUES (?, ?, 'Pcs', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(names.Tbl_G5_barang));
    QSqlQuery price(db);
    price.prepare(QStringLiteral("INSERT INTO %1 (idbarang, kode, namabarang, satuan, isi_satuan, nourut, jumlah1, jumlah2, "
                                 "hargajual1, markup) VALUES (?, ?, ?, 'Pcs', 1, ?, ?, ?, ?, ?)")
                      .arg(names.Tbl_G5_hjual));
    for (int n = 1; n <= items; ++n) {
        const QString code = QStringLiteral("899%1").arg(n, 7, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("%1 %2").arg(Kinds.at(n % Kinds.size())).arg(n, 5, 10, QLatin1Char('0'));
        const double cost = 1000 + (n % 500) * 100;
        const double average = n % 3 == 0 ? cost + 50 : cost;
        const double sell = cost * 1.25;
        item.addBindValue(code);
        item.addBindValue(name);
        item.addBindValue(n % 10 == 0 ? QStringLiteral("Jasa") : QStringLiteral("Barang"));
        item.addBindValue(Taxes.at(n % Taxes.size()));
        item.addBindValue(cost);
        item.addBindValue(average);
        item.addBindValue(cost);
        item.addBindValue(sell);
        item.addBindValue(sell);
        item.addBindValue(n % 4 == 0 ? sell - 100 : 0.0);
        item.addBindValue(1 + n % 19);
        item.addBindValue(1 + n % 10);
        item.addBindValue(int(n % 7 == 0));
        item.addBindValue(int(n % 11 == 0));
        item.addBindValue(int(n % 13 == 0));
        item.addBindValue(n % 2 == 0 ? QVariant(QStringLiteral("2024-03-0%1").arg(1 + n % 5)) : QVariant());
        item.addBindValue(double(n % 40));
        if (!item.exec())
            qFatal("item not stored");
        const int id = item.lastInsertId().toInt();
        for (int t = 1; t <= (n % 2 == 0 ? 2 : 1); ++t) {
            price.addBindValue(id);
            price.addBindValue(code);
            price.addBindValue(name);
            price.addBindValue(t);
            price.addBindValue(t == 1 ? 0 : 11);
            price.addBindValue(t == 1 ? 10 : 100);
            price.addBindValue(sell - (t - 1) * 100);
            price.addBindValue(n % 17 == 0 ? 0.0 : 25.0);
            if (!price.exec())
                qFatal("price row not stored");
        }
    }
    db.commit();
    if (dm.dialect().isSQLite())
        dm.exec(QStringLiteral("ANALYZE"));
    else
        dm.exec(QStringLiteral("ANALYZE TABLE %1, %2, %3").arg(names.Tbl_G5_barang, names.Tbl_G5_hjual, names.Tbl_G5_kategori));
}

// The statement the window ran last, run bare: every row walked, every column read.
int bareRows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = liststatement::run(TDMInventory::mainDb(), sql, values);
    q.setForwardOnly(true);
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

// What the window and the bare queries sent over every path, as the ratio sums their times.
struct PathsSent {
    bench::Sent window;
    bench::Sent bare;
};

// Every path of the window on the database of the data module now connected; returns the
// window's total time over the bare queries' total.
double runPaths(TDMInventory &dm, int items, int rounds, PathsSent &sent)
{
    fill(dm, items);
    std::printf("%d items in 20 categories (%s); median of %d runs\n\n", items,
                dm.dialect().isSQLite() ? "SQLite, file in a temporary folder" : "MariaDB, the run's private server",
                rounds);

    TfrmMasterBarang *window = nullptr;
    double windowTotal = 0;
    double bareTotal = 0;
    const auto path = [&](const QString &what, const std::function<void()> &run) {
        run();   // the window's statement, for its bare run
        const QString sql = window->CurrentSql;
        const QVariantList values = window->CurrentValues;
        int rows = 0;
        const auto [inWindow, bare] =
            bench::measureInTurns(rounds, [&](int) { run(); }, [&](int) { rows = bareRows(sql, values); });
        sent.window += bench::sentBy(run);
        sent.bare += bench::sentBy([&] { bareRows(sql, values); });
        const double w = inWindow.medianUs / 1000;
        const double b = bare.medianUs / 1000;
        windowTotal += w;
        bareTotal += b;
        std::printf("%-52s %6d rows  window %8.1f ms  bare %8.1f ms  x%.2f\n", qPrintable(what), rows, w, b, b > 0 ? w / b : 0);
    };

    path(QStringLiteral("open (first category's goods)"), [&] {
        delete window;
        window = new TfrmMasterBarang;
        window->show();
    });
    path(QStringLiteral("refresh (F5) of the open list"), [&] { window->RefreshClick(); });
    const QStringList groupings = itemlist::groupingCaptions();
    for (int g = 0; g < groupings.size(); ++g)
        path(QStringLiteral("grouping \"%1\", state \"Semua\"").arg(groupings.at(g)), [&] {
            window->rg5->setItemIndex(int(itemlist::State::Semua));
            window->rg2->setItemIndex(g);
            Q_EMIT window->rg2->itemClicked(g);
        });
    path(QStringLiteral("price filter \"Harga Beli Terakhir < Harga Rata-Rata\""), [&] {
        window->rg4->setItemIndex(int(itemlist::PriceFilter::BeliKurangRata));
        Q_EMIT window->rg4->itemClicked(int(itemlist::PriceFilter::BeliKurangRata));
    });
    path(QStringLiteral("day filter \"Belum Laku\""), [&] {
        window->rg1->setItemIndex(int(itemlist::Day::BelumLaku));
        Q_EMIT window->rg1->itemClicked(int(itemlist::Day::BelumLaku));
    });
    path(QStringLiteral("name search \"kopi 1\""), [&] {
        window->edtNama->setText(QStringLiteral("kopi 1"));
        Q_EMIT window->edtNama->returnPressed();
    });
    path(QStringLiteral("code search \"0042\""), [&] {
        window->edtkode->setText(QStringLiteral("0042"));
        Q_EMIT window->edtkode->returnPressed();
    });
    delete window;
    return bareTotal > 0 ? windowTotal / bareTotal : 0;
}

// The paths on a new local database, or on a new database on the run's MariaDB server.
double onNewDatabase(bool remote, int items, int rounds, PathsSent &sent)
{
    QTemporaryDir dir;
    if (remote)
        bench::prepareRemoteDatabase(dir);
    else
        bench::prepareLocalDatabase(dir);
    TDMInventory dm;
    if (!dm.isConnected())
        qFatal("database not connected");
    return runPaths(dm, items, rounds, sent);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;

    PathsSent local;
    std::printf("\nratio item-list %.2f\n", onNewDatabase(false, items, rounds, local));
    bench::reportSent("item-list", "", local.window, local.bare);
    if (bench::remoteServerNamed()) {
        std::printf("\n");
        PathsSent remote;
        std::printf("\nratio item-list-mariadb %.2f\n", onNewDatabase(true, items, rounds, remote));
        bench::reportSent("item-list", "-mariadb", remote.window, remote.bare);
    } else {
        std::printf("\n(no private MariaDB server named: item-list-mariadb is left out)\n");
    }
    return 0;
}
