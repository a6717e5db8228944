#pragma once
// The shop profile: the single row of G1_X (name, address, receipt lines, company year,
// switches of the sales and purchase screens), the logo in G1_logo and the invoice note
// "pesannota.txt" of the print folder.

#include "shell/core/saveresult.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariantHash>
#include <optional>

class TDMInventory;

namespace shopprofile {

struct Profile {
    QString namaToko;
    int tahun = 0;
    QString alamat;
    QString alamat2;   // "Kota"
    QString noTelp;
    bool editHargaJual = false;
    bool langsungPostingJual = false;
    bool langsungPostingBeli = false;
    QString nota;
    QString nota1;
    QString nota2;
    QString pesan;

    bool operator==(const Profile &) const = default;
};

// The stored profile; an empty profile (year 0) when G1_X has no row.
Profile load(const QSqlDatabase &db);
// One switch of the stored profile (a bool member of Profile) read alone, as load() reads it:
// every save reads its posting switch.
bool flag(const QSqlDatabase &db, bool Profile::*member);
// The shop's heading as the reports name it (namatoko, usaha, alamattoko, alamat2, notelp);
// empty when G1_X has no row.
QVariantHash reportHeading(const QSqlDatabase &db);
// The stored logo's bytes; empty when there is none.
QByteArray loadLogo(const QSqlDatabase &db);

// Writes the profile's columns (the other columns of G1_X keep their values; a missing row
// is made) and replaces the logo: G1_logo ends with the single row id 1 holding `logo`, or
// with no row when `logo` is empty. One transaction of `dm` (runSave()): a database failure
// keeps the stored profile and logo whole and is returned with the engine's message.
SaveResult save(TDMInventory &dm, const Profile &profile, const QByteArray &logo);

// The invoice note file in `printFolder`.
QString noteFile(const QString &printFolder);
// The note's text, lines joined by "\n". A missing file is an empty note (a new
// installation has none); nullopt with `error` set when the file exists but cannot be read.
std::optional<QString> readNote(const QString &printFolder, QString *error = nullptr);
// Replaces the note file with `text`, every line ended by "\r\n". The old file stays whole
// until the new one is complete. False with `error` set when it cannot be written.
[[nodiscard]] bool writeNote(const QString &printFolder, const QString &text, QString *error = nullptr);

} // namespace shopprofile
