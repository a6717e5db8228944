// Stocks a new shop for the end-to-end run, through the same record code as the item dialog:
// the test goods with stock in the sales warehouse, the member "M001" with money in her
// wallet, the wallet as a payment means, and a promotion of the general supplier that gives
// a gift from 50.000 rupiah of the television. Usage: e2eshop PROGRAM_FOLDER (the folder of "Dravo 2010.ini").

#include "tests/pos/salefixtures.h"

#include "shell/core/apppaths.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: e2eshop PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    apppaths::setAppFolder(QString::fromLocal8Bit(argv[1]));
    try {
        TDMInventory dm;
        salefixtures::addGoods();
        dm.exec(QStringLiteral("UPDATE G6_mbarang_1 SET idgudang = ?"),
                {dm.scalar(QStringLiteral("SELECT idgudang FROM G6_gudang ORDER BY defaultjual DESC, idgudang"))});
        dm.exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES ('SLD', 'saldo')"));
        const int member = int(dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status, simpanan, "
                                                        "poin_nota_rp) VALUES ('M001', 'Ani', 0, 0, 0)")));
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 75600, 0, 75600)"),
                {member});
        posfixtures::addPromo(dm, 1, QStringLiteral("Promo Umum"), 50000, QStringLiteral("Payung"));
        dm.exec(QStringLiteral("UPDATE G5_barang SET promo_idsup = 1 WHERE kode = 'BRG104'"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "e2eshop: %s\n", e.what());
        return 1;
    }
    return 0;
}
