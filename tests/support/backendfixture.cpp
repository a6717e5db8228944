#include "tests/support/backendfixture.h"

#include "shell/core/databasecreator.h"
#include "shell/core/settings.h"

#include <QSqlQuery>

namespace {

// The shop's database is made on the test server once per test program, by the program's own
// command: a password hash and some nine hundred statements, most of a second, which a test
// suite that makes a thousand of them paid again and again. It is then kept beside the shop's
// as a pattern, and every later session gets a copy: each table made like the pattern's and
// its starting rows copied, in some hundred and forty statements. Where the last session left
// the shop's database with the pattern's tables, columns, keys and nothing else, only the
// tables whose rows differ from the pattern's are filled again, and the next keys that moved
// are set back: a new table costs the server most of a millisecond, a hundred of them most of
// a session's start.
struct Pattern {
    QString name = QStringLiteral("loco_pattern");
    bool made = false;
    QString charset;
    QString collation;
    QStringList tables;
    QStringList filled;
    // Tables whose next key a copy of the rows does not give back, with that key.
    QList<QPair<QString, qint64>> nextKeys;
    // What the pattern is made of but its rows, each table's rows summed, each table's next key.
    QString shape;
    QHash<QString, QString> sums;
    QHash<QString, qint64> keys;
};

QStringList strings(QSqlQuery q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QHash<QString, qint64> nextKeysOf(const QSqlDatabase &db, const QString &database)
{
    QHash<QString, qint64> out;
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT table_name, auto_increment FROM information_schema.tables "
                                                  "WHERE table_schema = ? AND auto_increment IS NOT NULL"),
                               {database});
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toLongLong());
    return out;
}

// Everything of database `name` but its rows and next keys, as one text: its character set, its
// tables with their columns, keys and checks, and whatever else a test may have made in it.
QString shapeOf(const QSqlDatabase &db, const QString &name)
{
    schema::exec(db, QStringLiteral("SET SESSION group_concat_max_len = 67108864"));
    const QStringList parts{
        QStringLiteral("SELECT CONCAT_WS(',', default_character_set_name, default_collation_name) FROM information_schema.schemata "
                       "WHERE schema_name = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, table_type, engine, row_format, table_collation, "
                       "create_options) ORDER BY table_name SEPARATOR ';') FROM information_schema.tables WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, ordinal_position, column_name, column_type, is_nullable, "
                       "IFNULL(column_default, '-'), IFNULL(collation_name, '-'), extra, IFNULL(generation_expression, '-')) "
                       "ORDER BY table_name, ordinal_position SEPARATOR ';') FROM information_schema.columns WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, index_name, seq_in_index, column_name, non_unique, "
                       "IFNULL(sub_part, '-'), IFNULL(collation, '-'), index_type) ORDER BY table_name, index_name, seq_in_index "
                       "SEPARATOR ';') FROM information_schema.statistics WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, constraint_name, constraint_type) ORDER BY table_name, "
                       "constraint_name SEPARATOR ';') FROM information_schema.table_constraints WHERE constraint_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, constraint_name, check_clause) ORDER BY table_name, "
                       "constraint_name SEPARATOR ';') FROM information_schema.check_constraints WHERE constraint_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', trigger_name, event_object_table, action_timing, event_manipulation, "
                       "action_statement) ORDER BY trigger_name SEPARATOR ';') FROM information_schema.triggers WHERE trigger_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', routine_name, routine_type, routine_definition) ORDER BY routine_name "
                       "SEPARATOR ';') FROM information_schema.routines WHERE routine_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(event_name ORDER BY event_name SEPARATOR ';') FROM information_schema.events "
                       "WHERE event_schema = ?"),
    };
    QStringList out;
    for (const QString &sql : parts)
        out << schema::scalar(db, sql, {name}).toString();
    return out.join(QLatin1Char('\n'));
}

// Each table's rows summed by the server, by table name.
QHash<QString, QString> sumsOf(const QSqlDatabase &db, const QString &name, const QStringList &tables)
{
    QStringList named;
    for (const QString &t : tables)
        named << QStringLiteral("`%1`.`%2`").arg(name, t);
    QHash<QString, QString> out;
    QSqlQuery q = schema::exec(db, QStringLiteral("CHECKSUM TABLE ") + named.join(QStringLiteral(", ")));
    while (q.next())
        out.insert(q.value(0).toString().section(QLatin1Char('.'), 1), q.value(1).toString());
    return out;
}

// Gives `name` the pattern's rows and next keys again where its tables are the pattern's; false,
// with nothing changed, where anything else of it differs (or it is not there).
bool refillDatabase(const QSqlDatabase &db, const Pattern &p, const QString &name)
{
    if (shapeOf(db, name) != p.shape)
        return false;
    const QHash<QString, QString> sums = sumsOf(db, name, p.tables);
    for (const QString &t : p.tables) {
        if (sums.value(t) == p.sums.value(t))
            continue;
        schema::exec(db, QStringLiteral("DELETE FROM `%1`.`%2`").arg(name, t));
        if (p.filled.contains(t))
            schema::exec(db, QStringLiteral("INSERT INTO `%1`.`%2` SELECT * FROM `%3`.`%2`").arg(name, t, p.name));
    }
    const QHash<QString, qint64> keys = nextKeysOf(db, name);
    for (auto k = p.keys.cbegin(); k != p.keys.cend(); ++k)
        if (keys.value(k.key()) != k.value())
            schema::exec(db, QStringLiteral("ALTER TABLE `%1`.`%2` AUTO_INCREMENT = %3").arg(name, k.key()).arg(k.value()));
    return true;
}

// Makes `to` anew as a copy of `from`, whose tables, charset and filled tables `p` holds.
void copyDatabase(const QSqlDatabase &db, const Pattern &p, const QString &from, const QString &to)
{
    schema::exec(db, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(to));
    schema::exec(db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET %2 COLLATE %3").arg(to, p.charset, p.collation));
    for (const QString &t : p.tables)
        schema::exec(db, QStringLiteral("CREATE TABLE `%1`.`%2` LIKE `%3`.`%2`").arg(to, t, from));
    for (const QString &t : p.filled)
        schema::exec(db, QStringLiteral("INSERT INTO `%1`.`%2` SELECT * FROM `%3`.`%2`").arg(to, t, from));
}

// The shop's database `name` made on the server, from the pattern once there is one.
void makeShopDatabase(const QString &name)
{
    using namespace testmariadb;
    static Pattern pattern;
    const QString setup = QStringLiteral("loco-setup");
    if (pattern.made) {
        bool refilled = false;
        {
            QSqlDatabase admin = testmariadb::serverFor(name, setup);
            refilled = refillDatabase(admin, pattern, name);
            admin.close();
        }
        QSqlDatabase::removeDatabase(setup);
        if (refilled)
            return;
    }
    {
        QSqlDatabase admin = freshDatabase(name, setup);
        if (pattern.made) {
            copyDatabase(admin, pattern, pattern.name, name);
            for (const auto &[table, next] : std::as_const(pattern.nextKeys))
                schema::exec(admin, QStringLiteral("ALTER TABLE `%1`.`%2` AUTO_INCREMENT = %3").arg(name, table).arg(next));
            admin.close();
        } else {
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE %1").arg(name));
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(setup);
    if (pattern.made)
        return;
    const CreateResult made = dbcreate::createRemote(host(), port(), user(), password(), TestEnv::adminPassword());
    if (!made.ok)
        qFatal("remote database not made: %s", qPrintable(made.message));
    {
        QSqlDatabase admin = freshDatabase(pattern.name, setup);
        QSqlQuery s = schema::exec(admin, QStringLiteral("SELECT default_character_set_name, default_collation_name "
                                                         "FROM information_schema.schemata WHERE schema_name = ?"),
                                   {name});
        if (!s.next())
            qFatal("the shop's database is not on the server");
        pattern.charset = s.value(0).toString();
        pattern.collation = s.value(1).toString();
        pattern.tables = strings(schema::exec(
            admin, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? ORDER BY table_name"),
            {name}));
        for (const QString &t : std::as_const(pattern.tables))
            if (schema::scalar(admin, QStringLiteral("SELECT count(*) FROM `%1`.`%2`").arg(name, t)).toLongLong() > 0)
                pattern.filled << t;
        copyDatabase(admin, pattern, name, pattern.name);
        // A copy's next keys follow its rows; where the made database's do not (a row made and
        // removed while it was made), the copy is given them.
        const QHash<QString, qint64> original = nextKeysOf(admin, name);
        const QHash<QString, qint64> copied = nextKeysOf(admin, pattern.name);
        for (auto k = original.cbegin(); k != original.cend(); ++k)
            if (copied.value(k.key()) != k.value())
                pattern.nextKeys.append({k.key(), k.value()});
        for (const auto &[table, next] : std::as_const(pattern.nextKeys))
            schema::exec(admin, QStringLiteral("ALTER TABLE `%1`.`%2` AUTO_INCREMENT = %3").arg(pattern.name, table).arg(next));
        pattern.shape = shapeOf(admin, pattern.name);
        pattern.sums = sumsOf(admin, pattern.name, pattern.tables);
        pattern.keys = nextKeysOf(admin, pattern.name);
        admin.close();
    }
    QSqlDatabase::removeDatabase(setup);
    pattern.made = true;
}

} // namespace

BackendFixture::BackendFixture(bool mariadb)
    : m_name(QString::fromLatin1(TDMInventory::RemoteDatabaseName)), m_mariadb(mariadb)
{
    if (!mariadb) {
        m_env = std::make_unique<TestEnv>();
        m_db = m_env->db();
        return;
    }
    using namespace testmariadb;
    m_env = std::make_unique<TestEnv>(TestEnv::Options{.createDatabase = false, .startDataModule = false});
    makeShopDatabase(m_name);
    const Settings s = m_env->settings();
    if (!s.write(keys::Localremote, 1) || !s.write(keys::RemoteHost, QStringLiteral("%1:%2").arg(host()).arg(port()))
        || !s.write(keys::RemoteUser, user()))
        qFatal("the server's settings were not stored");
    if (!s.writeSecret(keys::RemotePassword, password()))
        qFatal("the server's password was not stored");
    if (!m_env->startDataModule().isConnected())
        qFatal("remote session not started: %s", qPrintable(m_env->messages.texts().join(QLatin1Char('\n'))));
    m_db = m_env->db();
}
