/*
 * Reads and writes typed values of the settings file, addressed by key constants that carry
 * section, name and, for text and numbers, a default. Passwords take their own path: secret()
 * opens a sealed value, and one found in clear text is sealed in the file through writeSecret()
 * while the caller still gets it. The two text functions at the end build the messages for a
 * failed write and for a password that cannot be opened.
 */
#include "shell/core/settings.h"

#include "shell/core/apppaths.h"
#include "shell/core/colortext.h"
#include "shell/core/seams.h"
#include "shell/core/secrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSet>
#include <QThread>

static QString s(const char *c) { return QString::fromLatin1(c); }

Settings::Settings() : m_file(apppaths::settingsFile()) {}
Settings::Settings(const QString &path) : m_file(path) {}

QString Settings::text(const TextKey &k) const { return m_file.readString(s(k.section), s(k.key), s(k.def)); }

// The caller's default takes the place of the one in the key, for defaults known only at run time.
QString Settings::text(const TextKey &k, const QString &def) const
{
    return m_file.readString(s(k.section), s(k.key), def);
}

int Settings::integer(const IntKey &k) const { return m_file.readInteger(s(k.section), s(k.key), k.def); }

QColor Settings::color(const TextKey &k, const QColor &fallback) const { return colorOr(text(k), fallback); }

// An empty result means either that no password is stored or that it could not be opened; only
// `failure`, cleared at the start, tells the two apart.
QString Settings::secret(const SecretKey &k, QString *failure) const
{
    if (failure)
        failure->clear();
    const QString stored = m_file.readString(s(k.section), s(k.key));
    if (stored.isEmpty())
        return QString();
    if (secrets::isEncrypted(stored))
        return secrets::decrypt(stored, failure).value_or(QString());
    // Typed in by hand: keep using it, but do not leave it readable in the file. A file that
    // takes no write keeps it readable: said once a run, not at every read.
    if (QString why; !writeSecret(k, stored, &why)) {
        // Static, so shared by every Settings object: they are made freely, and a record in the
        // object would repeat the message with each new one. The mutex is there because secrets
        // may be read from several threads.
        static QMutex guard;
        static QSet<QString> told;
        // The path is part of the entry, so the same key in another settings file gets its own
        // message.
        const QString key = m_file.path() + QLatin1Char('/') + s(k.key);
        const QMutexLocker lock(&guard);
        if (!told.contains(key)) {
            told.insert(key);
            const QString text = QStringLiteral("Password %1 di file setting \"%2\" masih tertulis terbaca: %3, sehingga "
                                                "password tidak dapat disandikan.")
                                     .arg(s(k.key), QDir::toNativeSeparators(m_file.path()), why);
            // A box only from the windows' thread; work running elsewhere leaves it to the log.
            const QCoreApplication *app = QCoreApplication::instance();
            if (app && QThread::currentThread() == app->thread())
                seams::error(text);
            else
                qWarning("%s", qPrintable(text));
        }
    }
    // Returned even when sealing failed: the password itself is usable, only its storage is not.
    return stored;
}

bool Settings::write(const TextKey &k, const QString &value) const
{
    return m_file.writeString(s(k.section), s(k.key), value);
}

bool Settings::write(const IntKey &k, int value) const { return m_file.writeInteger(s(k.section), s(k.key), value); }

bool Settings::writeSecret(const SecretKey &k, const QString &clearValue, QString *failure) const
{
    // An empty value is stored as empty and not sealed, so that secret() reads it as no password
    // and no key file is made for it.
    const QString enc = clearValue.isEmpty() ? QString() : secrets::encrypt(clearValue, failure);
    // encrypt() has already put the cause in `failure`. Returning before the write leaves the old
    // value in the file.
    if (!clearValue.isEmpty() && enc.isEmpty())
        return false;
    if (m_file.writeString(s(k.section), s(k.key), enc))
        return true;
    if (failure)
        *failure = QStringLiteral("file itu tidak dapat ditulis");
    return false;
}

QString Settings::notWrittenText(const QString &what) const
{
    // A file in a form the reader does not know refuses every write: that is its cause.
    if (const QString unreadable = m_file.unreadableText(); !unreadable.isEmpty())
        return what + QStringLiteral(" tidak dapat disimpan. ") + unreadable;
    return QStringLiteral("%1 tidak dapat disimpan: file setting \"%2\" tidak dapat ditulis.")
        .arg(what, QDir::toNativeSeparators(m_file.path()));
}

QString Settings::secretUnreadableText(const SecretKey &k, const QString &why) const
{
    // `why` is the cause that secret() reported. The advice to set the key file aside matters
    // because a damaged one is never replaced, while a missing one is made anew at the next
    // sealing.
    return QStringLiteral("Password %1 di file setting \"%2\" tidak dapat dibuka: %3. Program tidak tersambung tanpa "
                          "password. Berikan hak baca atas file kunci itu kepada pengguna yang menjalankan program; bila "
                          "file kunci itu rusak atau hilang, sisihkan file itu dan tulis ulang password di file setting, "
                          "program menyandikannya lagi dengan kunci baru.")
        .arg(s(k.key), QDir::toNativeSeparators(m_file.path()), why);
}
