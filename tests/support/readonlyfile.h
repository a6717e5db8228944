#pragma once
// A file made read-only, or the folder that holds it, for as long as the value lives; the
// permissions are given back at its end, so that the test's folder can be removed. The bits
// hold only for a user other than root (asnobody.h).

#include <QFile>
#include <QFileInfo>

class ReadOnlyFile {
public:
    enum class Part { File, Folder };

    ReadOnlyFile(const QString &file, Part part)
        : m_path(part == Part::File ? file : QFileInfo(file).absolutePath()), m_before(QFile::permissions(m_path))
    {
        const QFile::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        m_set = QFile::setPermissions(m_path, part == Part::File ? read : read | enter);
    }
    ~ReadOnlyFile() { QFile::setPermissions(m_path, m_before); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    bool isSet() const { return m_set; }

private:
    QString m_path;
    QFile::Permissions m_before;
    bool m_set = false;
};
