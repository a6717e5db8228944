#pragma once
// The values of the settings file "Dravo 2010.ini" that the logic works with, read once by the
// data module when it starts (TDMInventory::DataModuleCreate) and handed to core functions in
// their DbContext. The data module's old public fields (RekapJual, AwalanNota, ...) are names
// of these same values, so setting one of them changes what the logic reads.

#include <QString>

namespace core {

struct AppSettings {
    QString appFolder;        // the program folder, with trailing "/"
    QString dbFolder;         // [Setting] Db
    QString backupFolder;     // [Setting] DbCadangan
    QString privFolder;       // [Setting] Priv
    QString receiptPrefix;    // [Setting] Awalan: the letters before sale and order numbers
    QString journalPrefix;    // [Setting] Awalan of the journal numbers
    int sessionMode = 0;      // [Setting] Localremote: 1 a server session, else a local one
    QString remoteHost;       // [Setting] RemoteHost, "host" or "host:port"
    QString printFolder;      // [Setting] letakprog: where printed texts are written
    int branch = 1;           // [Setting] cabang
    int branchOnline = 1;     // [Setting] cabetosa
    int online = 1;           // [Setting] myon
    QString loginLogKey;      // [Setting] MyLogQuorvin
    int circulation = 1;      // [Setting] Sirkulasi
    int stockCard = 1;        // [Setting] KartuStok
    int salesSummary = 1;     // [Setting] RekapJual

    bool isRemote() const { return sessionMode == 1; }
    // Each stock movement writes its line of the stock card.
    bool keepsStockCard() const { return stockCard == 1; }
    // Each stock movement adds to the item's circulation of the month.
    bool keepsCirculation() const { return circulation == 1; }
    // Each sale adds to the sales summary of its day.
    bool keepsSalesSummary() const { return salesSummary == 1; }
};

} // namespace core
