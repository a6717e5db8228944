#pragma once
// Secrets (passwords of remote accounts) in settings files are stored encrypted with a key
// that lives outside the program folder, readable by the workstation's user only.

#include <QString>
#include <optional>

namespace secrets {

// File of the key: $INVENTORY_KEY_FILE, else "inventory/secret.key" in the user's
// configuration folder. Created on first use with owner-only permissions.
QString keyFilePath();

bool isEncrypted(const QString &stored);
// "enc:" followed by base64 of nonce and cipher text; empty on failure, with its cause in
// `failure` when given (the key file cannot be read or made, or is damaged).
QString encrypt(const QString &clear, QString *failure = nullptr);
// nullopt when the value cannot be decrypted with this workstation's key, with the cause in
// `failure` when given (the key file is missing, cannot be read or is damaged, or the value was
// sealed with another key).
std::optional<QString> decrypt(const QString &stored, QString *failure = nullptr);

} // namespace secrets
