#include "shell/core/secrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

namespace {

const QLatin1String kPrefix("enc:");

bool initSodium() { return sodium_init() >= 0; }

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
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        return fail(QStringLiteral("file kunci sandi \"%1\" rusak").arg(shown));
    }
    if (f.exists())
        return fail(QStringLiteral("file kunci sandi \"%1\" tidak dapat dibaca").arg(shown));
    if (!create)
        return fail(QStringLiteral("file kunci sandi \"%1\" tidak ada").arg(shown));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("file kunci sandi \"%1\" tidak dapat dibuat").arg(shown));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A full disk shows at the flush, not at the write into the file's buffer: a key that is
    // not stored would encrypt a password no later start can read.
    if (f.write(key) != key.size() || !f.flush())
        return fail(QStringLiteral("file kunci sandi \"%1\" tidak dapat ditulis").arg(shown));
    return key;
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
    const std::optional<QByteArray> key = loadKey(true, failure);
    if (!key)
        return QString();
    const QByteArray plain = clear.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), quint64(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key->constData()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

std::optional<QString> decrypt(const QString &stored)
{
    if (!isEncrypted(stored))
        return std::nullopt;
    const std::optional<QByteArray> key = loadKey(false);
    if (!key)
        return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    if (raw.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(raw.constData());
    const qsizetype cipherLen = raw.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherLen - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherLen), nonce, reinterpret_cast<const unsigned char *>(key->constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace secrets
