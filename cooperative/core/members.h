#pragma once
// Members of the cooperative (G12_anggota) and their pictures (G12_anggotafoto): what the
// member editor edits, the save with its checks, the delete, the picture fitting and the
// statements of the member lists. The member code (`sandi`) is one code whatever its letter
// case.

#include "shell/core/lookups.h"
#include "shell/core/liststatement.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDMInventory;
struct Session;

namespace coop::members {

// A text box of the member editor, the column it edits (it takes as many characters as the
// column holds) and its label: the bare label while the box is empty, the label, " :: ", the
// length and " Char" while it holds text (`counted` false: the label never counts).
struct Box {
    QString name;
    QString column;
    QString label;
    bool counted;
    bool otherPage;   // on page "Lain - Lain"
};
const QList<Box> &boxes();

// What the editor holds.
struct Input {
    QHash<QString, QString> texts;   // by column
    QDate birthDate;
    int gender = 0;                  // 0 "Laki-Laki", 1 "Perempuan"
    qint64 shopCustomerId = 0;       // the linked shop customer, 0 when none
    QImage picture;                  // null: the member has no picture
    QString code() const { return texts.value(QStringLiteral("sandi")); }
    QString name() const { return texts.value(QStringLiteral("nama")); }
};

// The save of the editor in one transaction: code and name required ("Kode Pelanggan KSP
// belum diisi", "Nama Pelanggan KSP belum diisi"), the code not held by another member in any
// letter case ("Kode sudah ada"), the member row (insert when `ownKey` is null, stamped with
// the entry date and time; else update of that member, stamped with the edit's), the audit row
// "Simpan Data Pelanggan KSP" and the picture row, which holds exactly the picture given (no
// picture: no row). The result's id is the member's key.
SaveResult save(TDMInventory &dm, const Session &session, const Input &input, const QVariant &ownKey,
                const QDateTime &now);

// Deletes a member with the picture, refused with deleteRefusedText() while the member holds
// a savings account or a loan.
SaveResult remove(TDMInventory &dm, const Session &session, qint64 id);
QString deleteRefusedText();

// The member picture's frame, 150 x 200.
inline constexpr QSize PictureFrame{150, 200};
// Where a picture of `size` is drawn in the frame: a picture at least as wide as high is drawn
// 150 wide, a higher one 200 high, the other side in proportion rounded to the nearest pixel
// (halves to even); centred at (75 - width div 2, 100 - height div 2).
QRect pictureRect(QSize size);
// The picture drawn stretched into pictureRect() on a white frame.
QImage fitPicture(const QImage &picture);
// The stored picture of a member; null when there is none or it cannot be read.
QImage picture(const QSqlDatabase &db, qint64 id);

// The photo and the signature the savings and loan forms show beside a member: both null
// when the member has no picture row or one of the two pictures it holds cannot be read.
struct PhotoAndSignature {
    QImage photo;
    QImage signature;
};
PhotoAndSignature photoAndSignature(const QSqlDatabase &db, qint64 id);

// Lists.
BoundStatement allRows();
BoundStatement ordered(const QString &column, bool descending);
// Members whose `column` (nama, sandi, telpon) contains `text` literally.
BoundStatement containing(const QString &column, const QString &text, schema::Backend backend = lookups::sessionBackend());
// The member with this code in any letter case: what the member centre shows after a save.
BoundStatement withCode(const QString &code, schema::Backend backend = lookups::sessionBackend());

} // namespace coop::members
