#pragma once
// The version of a stored document that a window opened for editing: a digest of its header
// row and of its lines as the window read them. Its save compares it, under the document's
// lock, with what is stored then, so that a document another workstation posted, edited or
// removed meanwhile is never replaced by an edit of what it no longer is. The digest needs no
// column of its own: every save and posting of a document changes a value of its rows.

#include "pos/core/postingeffects.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;
class QSqlRecord;
class TDMInventory;

namespace storedversion {

// The digest of one document's rows: each column the catalogue gives the header or line table,
// by name, as the record holds it (the columns a join adds are passed over); the lines in any
// order, since windows and saves read them in orders of their own. The lines of one digest
// come from one query.
class Digest {
public:
    Digest(const QString &headerTable, const QString &lineTable);
    void header(const QSqlRecord &row);
    void line(const QSqlRecord &row);
    // The current line of `query`, the same as line(query.record()).
    void line(const QSqlQuery &query);
    QByteArray result() const;

private:
    QStringList m_headerColumns;
    QStringList m_lineColumns;
    QList<int> m_linePlaces;
    QByteArray m_header;
    QList<QByteArray> m_lines;
};

// The version of document `id` (the tables and keys of `kind`) as it is stored now; empty when
// no header has that key.
QByteArray stored(TDMInventory &dm, const posting::Effects &kind, qint64 id);

// Inside the edit's transaction, before anything else of it is read: holds the stored header
// and lines of `id` for the rest of the transaction and tells why the edit of the version
// `loaded` may not replace them: posted (posting::AlreadyPosted) or edited (EditedElsewhere)
// since. Nothing when they are still the version loaded, or when no header has the key any
// more: the save's own check of a removed document tells that, after the checks of what the
// window holds.
std::optional<QString> refusal(TDMInventory &dm, const posting::Effects &kind, qint64 id, const QByteArray &loaded);

// Whether refusal() compares at all: always, but for a measurement of what the comparing costs an
// edit's save (bench/bench_editcheck.cpp), which turns it off around the save beside.
void setCompared(bool on);

inline const QString EditedElsewhere = QStringLiteral("Transaksi ini sudah diedit oleh user lain");

} // namespace storedversion
