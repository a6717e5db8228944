#pragma once
// The keys of the workstation's settings file "Dravo 2010.ini" with their value forms and
// defaults, and typed access to them. Every access opens the file afresh (IniFile).

#include "shell/core/inifile.h"

#include <QColor>
#include <QString>

struct TextKey {
    const char *section;
    const char *key;
    const char *def;
};

struct IntKey {
    const char *section;
    const char *key;
    int def;
};

// A password kept in the settings file only in encrypted form.
struct SecretKey {
    const char *section;
    const char *key;
};

namespace keys {
// [Setting]
inline constexpr TextKey Db{"Setting", "db", "Error"};
inline constexpr TextKey Priv{"Setting", "priv", "Error"};
inline constexpr TextKey AwalanNota{"Setting", "Awalan", "7"};
inline constexpr TextKey AwalanJurnal{"Setting", "Awalan", "0"};
inline constexpr IntKey Localremote{"Setting", "Localremote", 0};
inline constexpr TextKey RemoteHost{"Setting", "RemoteHost", ""};
inline constexpr TextKey LetakProg{"Setting", "letakprog", "Error"};
inline constexpr IntKey Cabang{"Setting", "cabang", 1};
inline constexpr IntKey Cabetosa{"Setting", "cabetosa", 1};
inline constexpr IntKey MyOn{"Setting", "myon", 1};
inline constexpr TextKey MyLogQuorvin{"Setting", "mylogquorvin", "Error"};
inline constexpr IntKey Sirkulasi{"Setting", "Sirkulasi", 1};
inline constexpr IntKey KartuStok{"Setting", "KartuStok", 1};
inline constexpr IntKey RekapJual{"Setting", "RekapJual", 1};
inline constexpr IntKey Xl{"Setting", "xl", 0};
inline constexpr IntKey Reverse{"Setting", "Reverse", 0};
inline constexpr IntKey Laci{"Setting", "laci", 0};
inline constexpr IntKey Style{"Setting", "Style", 0};
inline constexpr IntKey Style2{"Setting", "style2", 0};
inline constexpr IntKey Drawer1{"Setting", "drawer1", 0};
inline constexpr TextKey Drawer{"Setting", "drawer", ""};
inline constexpr TextKey Cutter{"Setting", "cutter", "0"};
inline constexpr IntKey Cutter1{"Setting", "cutter1", 0};
inline constexpr IntKey ComDisplay{"Setting", "COMDISPLAY", 0};
inline constexpr IntKey Auto{"Setting", "auto", 0};
inline constexpr TextKey LetakCom{"Setting", "LetakCOM", "COM1"};
// The cash drawer's serial port (always "COM22" before it became a setting).
inline constexpr TextKey DrawerPort{"Setting", "DrawerPort", "COM22"};
inline constexpr TextKey DbBackup{"Setting", "dbbackup", "Error"};
inline constexpr TextKey DbBackup2{"Setting", "dbbackup2", "Error"};
inline constexpr TextKey DbLokal{"Setting", "dblokal", ""};
inline constexpr TextKey UploadNota{"Setting", "UploadNota", ""};
// The print queue that stands for the receipt printer "Generic / Text Only".
inline constexpr TextKey PrinterQueue{"Setting", "PrinterQueue", "Generic_Text_Only"};
// The warehouse received branch transfers are applied to where no selling warehouse is chosen
// (always 2 before it became a setting).
inline constexpr IntKey GudangMutasi{"Setting", "GudangMutasi", 2};

// Account of a remote session (database "LOCO" on the server at RemoteHost).
inline constexpr TextKey RemoteUser{"Setting", "RemoteUser", ""};
inline constexpr SecretKey RemotePassword{"Setting", "RemotePassword"};
// The remote online-data account (products, price tiers, categories, transfers).
inline constexpr TextKey OnlineHost{"Online", "Host", ""};
inline constexpr IntKey OnlinePort{"Online", "Port", 3306};
inline constexpr TextKey OnlineDatabase{"Online", "Database", ""};
inline constexpr TextKey OnlineUser{"Online", "User", ""};
inline constexpr SecretKey OnlinePassword{"Online", "Password"};
// How long, in seconds, a connect to the online database may take before the server counts
// as unreachable.
inline constexpr IntKey OnlineTimeout{"Online", "Timeout", 5};
// This store's ids in the remote databases.
inline constexpr TextKey IdToko{"Online", "IdToko", ""};
inline constexpr TextKey IdPendaftar{"Online", "IdPendaftar", ""};
inline constexpr TextKey IdServer{"Online", "IdServer", ""};

// [Backup]
inline constexpr TextKey DbCadangan{"Backup", "dbcadangan", "Error"};

// [Web]: the pages the Web Tools menu and the about box open; an empty address leaves the
// item unavailable.
inline constexpr TextKey WebKomunitas{"Web", "Komunitas", ""};
inline constexpr TextKey WebIpPublic{"Web", "IpPublic", "https://www.whatismyip.com/"};
inline constexpr TextKey WebAntiVirus{"Web", "AntiVirus", "https://www.avg.com/"};
inline constexpr TextKey WebRemoteDesktop{"Web", "RemoteDesktop", "https://anydesk.com/download"};
inline constexpr TextKey WebProduk{"Web", "Produk", ""};
// The support address named before a year-end close.
inline constexpr TextKey WebEmail{"Web", "Email", ""};

// [View]: colour texts; empty keeps the design colour.
inline constexpr TextKey ViewStyle{"View", "style", ""};
inline constexpr TextKey Grid{"View", "Grid", ""};
inline constexpr TextKey GridColorFrom{"View", "GridColorFrom", ""};
inline constexpr TextKey GridColorTo{"View", "GridColorTo", ""};
inline constexpr TextKey GridKasir1{"View", "GridKasir1", ""};
inline constexpr TextKey PanelKasir1{"View", "PanelKasir1", ""};
inline constexpr TextKey PanelKasir2{"View", "PanelKasir2", ""};
inline constexpr TextKey PanelMaster{"View", "PanelMaster", ""};
inline constexpr TextKey PanelDetail{"View", "paneldetail", ""};
inline constexpr TextKey Panel2Master{"View", "panel2master", ""};
inline constexpr TextKey Panel3Master{"View", "panel3master", ""};
inline constexpr TextKey PilihGrd{"View", "pilihgrd", ""};
inline constexpr TextKey Pnl1{"View", "Pnl1", ""};
inline constexpr TextKey Pnl6{"View", "Pnl6", ""};
inline constexpr TextKey FontMaster{"View", "fontmaster", ""};
inline constexpr TextKey FontPanel{"View", "fontpanel", ""};
inline constexpr TextKey PrintPanel1{"View", "printpanel1", ""};
inline constexpr TextKey PrintPanel2{"View", "printpanel2", ""};
inline constexpr TextKey PanelBarang{"View", "panelbarang", ""};
} // namespace keys

class Settings {
public:
    // The settings file of the program folder.
    Settings();
    explicit Settings(const QString &path);

    const IniFile &file() const { return m_file; }

    QString text(const TextKey &k) const;
    QString text(const TextKey &k, const QString &def) const;
    int integer(const IntKey &k) const;
    // A colour text of the file, or `fallback` when it is empty or not a colour.
    QColor color(const TextKey &k, const QColor &fallback) const;
    // The clear value of a secret; a value found in clear is encrypted in the file at once.
    // An encrypted value that cannot be opened reads as empty, with the cause (the key file
    // and what is wrong with it) in `failure` when given; empty otherwise.
    QString secret(const SecretKey &k, QString *failure = nullptr) const;
    // What is said instead of connecting with no password when the secret `k` cannot be opened:
    // `why` as secret() gave it.
    QString secretUnreadableText(const SecretKey &k, const QString &why) const;

    [[nodiscard]] bool write(const TextKey &k, const QString &value) const;
    [[nodiscard]] bool write(const IntKey &k, int value) const;
    // False when the value could not be encrypted or the file takes no write; the cause, in
    // words that follow "masih tertulis terbaca: ", in `failure` when given.
    [[nodiscard]] bool writeSecret(const SecretKey &k, const QString &clearValue, QString *failure = nullptr) const;

    // What a window says when a write was refused: "<what> tidak dapat disimpan: file setting
    // "<path>" tidak dapat ditulis.", or why the file cannot be read.
    QString notWrittenText(const QString &what) const;

private:
    IniFile m_file;
};
