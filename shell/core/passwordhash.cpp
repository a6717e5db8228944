/*
 * Turns a password into a self-describing Argon2 text, which carries its own salt and cost limits,
 * and checks a typed password against such a text.
 */
#include "shell/core/passwordhash.h"

#include <sodium.h>

namespace passwordhash {

QString hash(const QString &password)
{
    // Repeated calls are harmless: sodium_init() returns 1 once initialised, and only a negative
    // value is a failure.
    if (sodium_init() < 0)
        return QString();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &password)
{
    // A stored value that is no hash matches no password.
    if (sodium_init() < 0 || !isHash(storedHash))
        return false;
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
}

bool isHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

} // namespace passwordhash
