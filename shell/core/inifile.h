#pragma once
// A settings file of sections and "key=value" lines. Section and key names match without
// regard to letter case; every call reads (and a write rewrites) the file afresh, so a value
// written by one window is what the next reader sees. A write changes only its own line. The
// file is UTF-8, Latin-1 (an older workstation's) or UTF-16 after a byte-order mark.

#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }

    // Missing file, section or key: the default. Values are trimmed; surrounding double
    // quotes are removed.
    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    // Decimal text, or hexadecimal after "0x"; anything else: the default.
    int readInteger(const QString &section, const QString &key, int def) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList keys(const QString &section) const;

    // Why the file cannot be read (a form of text this reader does not know), to be told
    // before any of its values is used; empty when it can, or when there is no such file.
    // Such a file reads as empty and takes no write.
    QString unreadableText() const;

    // Creates the file or section as needed. False when the file could not be written. The
    // value is stored exactly: a file in Latin-1 that cannot hold it is rewritten in UTF-8.
    [[nodiscard]] bool writeString(const QString &section, const QString &key, const QString &value) const;
    [[nodiscard]] bool writeInteger(const QString &section, const QString &key, int value) const;

    // The integer form of a text as read by readInteger; nullopt when it is not a number.
    static std::optional<int> parseInteger(const QString &text);

private:
    struct Content;
    Content load() const;

    QString m_path;
};
