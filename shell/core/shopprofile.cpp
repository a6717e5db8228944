/*
 * Reads and writes the shop's profile row, its logo and a text note kept as a file. The list in
 * fields() pairs columns with Profile members and drives load(), flag() and save() alike, so these
 * agree on names and conversions; reportHeading() has its own column list. The database reads that
 * run often go through the connection's StatementCache. readNote() and writeNote() are
 * counterparts that work on the file alone and touch no table.
 */
#include "shell/core/shopprofile.h"
#include "shell/core/rights.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/statementcache.h"
#include "shell/core/systemerrors.h"
#include "shell/core/wholefile.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringDecoder>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace shopprofile {

namespace {

// The profile's columns of G1_X and the members they fill.
using Member = std::variant<QString Profile::*, int Profile::*, bool Profile::*>;
struct Field {
    QString column;
    Member member;
};

// A column added here is selected, read and written without further change. The variant admits
// QString, int and bool members; another type needs a branch in assign() as well.
const QList<Field> &fields()
{
    static const QList<Field> f{
        {QStringLiteral("namatoko"), &Profile::namaToko},
        {QStringLiteral("tahun"), &Profile::tahun},
        {QStringLiteral("alamat"), &Profile::alamat},
        {QStringLiteral("alamat2"), &Profile::alamat2},
        {QStringLiteral("notelp"), &Profile::noTelp},
        {QStringLiteral("edithargajual"), &Profile::editHargaJual},
        {QStringLiteral("lansungpostingjual"), &Profile::langsungPostingJual},
        {QStringLiteral("langsungpostingbeli"), &Profile::langsungPostingBeli},
        {QStringLiteral("nota"), &Profile::nota},
        {QStringLiteral("nota1"), &Profile::nota1},
        {QStringLiteral("nota2"), &Profile::nota2},
        {QStringLiteral("pesan"), &Profile::pesan},
    };
    return f;
}

QStringList columns()
{
    QStringList out;
    for (const Field &f : fields())
        out << f.column;
    return out;
}

// The profile's columns, set on the row writer with the members' values.
void setColumns(RowWriter &row, const Profile &p)
{
    for (const Field &f : fields())
        std::visit([&](auto member) { row.set(f.column, p.*member); }, f.member);
}

// The member's own type picks the conversion, so a NULL column becomes an empty text, 0 or false.
void assign(Profile &p, const Member &member, const QVariant &v)
{
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(p.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                p.*m = v.toString();
            else if constexpr (std::is_same_v<T, int>)
                p.*m = v.toInt();
            else
                p.*m = v.toBool();
        },
        member);
}

} // namespace

Profile load(const QSqlDatabase &db)
{
    // Every sale reads it inside its transaction: the statement is kept.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(columns().join(QStringLiteral(", ")), schema::tableNames().Tbl_G1_x);
    return core::StatementCache::of(db).run(sql, {}, [](QSqlQuery &q) {
        Profile p;
        if (!q.next())
            return p;
        // Value i belongs to field i because columns() built the select list by walking the same
        // fields() in the same order.
        for (int i = 0; i < fields().size(); ++i)
            assign(p, fields().at(i).member, q.value(i));
        return p;
    });
}

bool flag(const QSqlDatabase &db, bool Profile::*member)
{
    // get_if gives null for the text and number fields, so only bool entries are compared with the
    // member asked for.
    const auto field = std::find_if(fields().cbegin(), fields().cend(), [member](const Field &f) {
        const auto *m = std::get_if<bool Profile::*>(&f.member);
        return m && *m == member;
    });
    // Reached when a bool member of Profile has no entry in fields(); throwing keeps a forgotten
    // entry from reading as a switch that is off.
    if (field == fields().cend())
        throw schema::DbError(QStringLiteral("Kolom profil toko tidak dikenal"));
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(field->column, schema::tableNames().Tbl_G1_x);
    return core::StatementCache::of(db).run(sql, {}, [&](QSqlQuery &q) {
        // Without a row the default member value is returned, so the switch reads as false, the
        // same as from load().
        Profile p;
        if (q.next())
            assign(p, field->member, q.value(0));
        return p.*member;
    });
}

QVariantHash reportHeading(const QSqlDatabase &db)
{
    QVariantHash v;
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT namatoko, usaha, alamat, alamat2, notelp FROM %1")
                                       .arg(schema::tableNames().Tbl_G1_x));
    if (!q.next())
        return v;
    // Matched to the select list by position, so both must change together; the column alamat is
    // handed out under the name alamattoko.
    const QStringList names{QStringLiteral("namatoko"), QStringLiteral("usaha"), QStringLiteral("alamattoko"),
                            QStringLiteral("alamat2"), QStringLiteral("notelp")};
    for (int i = 0; i < names.size(); ++i)
        v.insert(names.at(i), q.value(i).toString());
    return v;
}

QByteArray loadLogo(const QSqlDatabase &db)
{
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT logo FROM %1").arg(schema::tableNames().Tbl_G1_logo));
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

SaveResult save(TDMInventory &dm, const Profile &profile, const QByteArray &logo)
{
    if (const auto no = rights::refused(dm, rights::command::ShopSettings))
        return *no;
    const schema::TableNames &t = schema::tableNames();
    return runSave(dm, rights::command::ShopSettings, [&] {
        const QSqlDatabase db = dm.db();
        // Deleting first serves both cases: an empty logo ends here with no row, and a new one can
        // take id 1 again without clashing with the old row.
        schema::exec(db, QStringLiteral("DELETE FROM %1").arg(t.Tbl_G1_logo));
        if (!logo.isEmpty())
            schema::exec(db, QStringLiteral("INSERT INTO %1 (id, logo) VALUES (?, ?)").arg(t.Tbl_G1_logo), {1, logo});

        RowWriter row(dm, t.Tbl_G1_x);
        setColumns(row, profile);
        // The table is used without a key, so the mere presence of a row decides between update
        // and insert.
        if (schema::exists(db, QStringLiteral("SELECT namatoko FROM %1").arg(t.Tbl_G1_x)))
            row.updateAll();
        else
            row.insert();
        dm.touch(t.Tbl_G1_logo);
        dm.touch(t.Tbl_G1_x);
        return SaveResult::saved();
    });
}

QString noteFile(const QString &printFolder) { return QDir(printFolder).filePath(QStringLiteral("pesannota.txt")); }

std::optional<QString> readNote(const QString &printFolder, QString *error)
{
    QFile f(noteFile(printFolder));
    if (!f.exists())
        return QString();
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = systemerrors::translated(f.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    // Notes written by older versions are in the Windows code page, not UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Errors are known only after decoding, so the whole text is decoded again from the bytes if
    // one turns up. Latin-1 gives every byte a character and cannot fail: a 0xE9 followed by a
    // space is broken UTF-8 but reads as é.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // The pairs go first; replacing single "\r" before them would turn each "\r\n" into two line
    // ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Takes off the one line end writeNote() puts after the last line. Only one goes, so a closing
    // blank line survives: "a\n" is written as "a\r\n\r\n" and comes back as "a\n".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool writeNote(const QString &printFolder, const QString &text, QString *error)
{
    QByteArray bytes;
    // Splitting an empty text still yields one empty line, which would write a lone "\r\n";
    // skipping it leaves the file with zero bytes.
    if (!text.isEmpty()) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            bytes += line.toUtf8() + "\r\n";
    }
    return wholefile::write(noteFile(printFolder), bytes, error);
}

} // namespace shopprofile
