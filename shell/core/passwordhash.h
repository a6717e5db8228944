#pragma once
// Operator passwords are stored only as salted libsodium hashes (crypto_pwhash_str).

#include <QString>

namespace passwordhash {

// Empty on failure (out of memory).
QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);
// True when a stored value is a hash and not a password kept as typed by an older version.
bool isHash(const QString &stored);

} // namespace passwordhash
