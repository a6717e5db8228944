/*
 * Seals and opens short texts with libsodium's secretbox, using one key kept in a file of its own.
 * Both encrypt() and decrypt() get the key through loadKey(), but only encrypt() lets it make a
 * new one. Key problems are sorted into separate cases so that the user is told the cause, and so
 * that a key which may still have passwords sealed with it is never replaced. Nothing is cached:
 * each call reads the key file again.
 */
#include "shell/core/secrets.h"

#include "shell/core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

#include <cerrno>

namespace {

// Marks a stored value as sealed; isEncrypted() looks at nothing else, so a clear text that starts
// with it would be taken for a sealed one.
const QLatin1String kPrefix("enc:");

// sodium_init() returns 0 the first time, 1 when it was already done and -1 on failure, so
// repeated calls are fine.
bool initSodium() { return sodium_init() >= 0; }

enum class Read { Key, Missing, Empty, Damaged, Unreadable };

Read readKey(const QString &path, QByteArray *key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return f.exists() ? Read::Unreadable : Read::Missing;
    *key = f.readAll();
    // The file holds the raw key bytes and nothing more, so a length other than the key's means it
    // was cut short or altered, for example by an editor adding a line end.
    if (key->size() == crypto_secretbox_KEYBYTES)
        return Read::Key;
    return key->isEmpty() ? Read::Empty : Read::Damaged;
}

// The workstation's key; without it, the cause in `failure` when given.
std::optional<QByteArray> loadKey(bool create, QString *failure = nullptr)
{
    const auto fail = [failure](const QString &text) -> std::optional<QByteArray> {
        if (failure)
            *failure = text;
        return std::nullopt;
    };
    if (!initSodium())
        return fail(QStringLiteral("pustaka sandi tidak dapat dijalankan"));
    const QString path = secrets::keyFilePath();
    const QString shown = QDir::toNativeSeparators(path);
    QByteArray key;
    // Turns a read result into the key or into the message for its cause. It reads `key` by
    // reference, so it must be called after readKey() has filled it.
    const auto told = [&](Read r) {
        switch (r) {
        case Read::Key:
            return std::optional<QByteArray>(key);
        case Read::Missing:
            return fail(QStringLiteral("file kunci sandi \"%1\" tidak ada").arg(shown));
        case Read::Unreadable:
            return fail(QStringLiteral("file kunci sandi \"%1\" tidak dapat dibaca").arg(shown));
        case Read::Empty:
        case Read::Damaged:
            break;
        }
        return fail(QStringLiteral("file kunci sandi \"%1\" rusak").arg(shown));
    };
    const Read found = readKey(path, &key);
    // An empty file is what an earlier program left of a key it could not write on a full
    // disk: no password was ever sealed with it, so a new key takes its place.
    if (!create || (found != Read::Missing && found != Read::Empty))
        return told(found);
    // The write below keeps an existing file, so the empty one has to go first or it would stand
    // in the new key's way.
    if (found == Read::Empty)
        QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    key.resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    // Whole or not at all: a key file cut short would be called damaged at every later start,
    // and a password sealed with a key that is not stored can never be read again.
    QString why;
    int code = 0;
    // Keep decides a race between two programs: the first to store its key wins, and the other
    // gets EEXIST and takes up the stored key instead of overwriting it.
    if (wholefile::write(path, key, &why, {wholefile::Existing::Keep, QFileDevice::ReadOwner | QFileDevice::WriteOwner}, &code))
        return key;
    // Another program of this user made it meanwhile: its key is the one.
    if (code == EEXIST)
        return told(readKey(path, &key));
    return fail(QStringLiteral("file kunci sandi \"%1\" tidak dapat dibuat (%2)").arg(shown, why));
}

} // namespace

namespace secrets {

QString keyFilePath()
{
    const QByteArray env = qgetenv("INVENTORY_KEY_FILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/inventory/secret.key");
}

bool isEncrypted(const QString &stored) { return stored.startsWith(kPrefix); }

QString encrypt(const QString &clear, QString *failure)
{
    // An empty result can only mean failure, because even an empty text seals to the prefix, a
    // nonce and a tag.
    const std::optional<QByteArray> key = loadKey(true, failure);
    if (!key)
        return QString();
    const QByteArray plain = clear.toUtf8();
    // Layout: nonce (24 bytes), tag (16), then as many bytes as the text. "abc" gives 24 + 16 + 3
    // = 43 bytes, 60 characters in base64 and 64 with the prefix.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    // A nonce must not be used twice with the same key. A random one of this length makes a repeat
    // practically impossible and needs no stored counter.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), quint64(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key->constData()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

std::optional<QString> decrypt(const QString &stored, QString *failure)
{
    // `failure` is left untouched here: a value without the prefix is not sealed, which is not a
    // key problem.
    if (!isEncrypted(stored))
        return std::nullopt;
    // No key is created for reading: a new one could not open a value sealed earlier and would
    // hide that the old file is missing.
    const std::optional<QByteArray> key = loadKey(false, failure);
    if (!key)
        return std::nullopt;
    const auto sealedWithAnother = [failure]() -> std::optional<QString> {
        if (failure)
            *failure = QStringLiteral("password tersandi itu tidak dapat dibuka dengan file kunci sandi \"%1\" (file "
                                      "kunci itu diganti, atau password disalin dari komputer lain)")
                           .arg(QDir::toNativeSeparators(keyFilePath()));
        return std::nullopt;
    };
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // Anything shorter has no room for nonce and tag, and the lengths computed below would go
    // negative.
    if (raw.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return sealedWithAnother();
    const auto *nonce = reinterpret_cast<const unsigned char *>(raw.constData());
    // Still includes the tag: for the 43 bytes of "abc" it is 19, which leaves 3 for the text.
    const qsizetype cipherLen = raw.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherLen - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // Checks the tag before it decrypts, so a wrong key or a changed byte gives an error and not
    // garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherLen), nonce, reinterpret_cast<const unsigned char *>(key->constData()))
        != 0)
        return sealedWithAnother();
    return QString::fromUtf8(plain);
}

} // namespace secrets
