#include "tests/support/backendfixture.h"

#include "shell/core/databasecreator.h"
#include "shell/core/settings.h"

#include <QSqlQuery>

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
    const QString setup = QStringLiteral("loco-setup");
    {
        QSqlDatabase admin = freshDatabase(m_name, setup);
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE %1").arg(m_name));
        admin.close();
    }
    QSqlDatabase::removeDatabase(setup);
    const CreateResult made = dbcreate::createRemote(host(), port(), user(), password(), TestEnv::adminPassword());
    if (!made.ok)
        qFatal("remote database not made: %s", qPrintable(made.message));
    const Settings s = m_env->settings();
    s.write(keys::Localremote, 1);
    s.write(keys::RemoteHost, QStringLiteral("%1:%2").arg(host()).arg(port()));
    s.write(keys::RemoteUser, user());
    if (!s.writeSecret(keys::RemotePassword, password()))
        qFatal("the server's password was not stored");
    if (!m_env->startDataModule().isConnected())
        qFatal("remote session not started: %s", qPrintable(m_env->messages.texts().join(QLatin1Char('\n'))));
    m_db = m_env->db();
}
