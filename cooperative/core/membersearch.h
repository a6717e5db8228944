#pragma once
// The member searches of the cooperative's entry forms: members alone ("Pinjam"), members
// with their open loans ("Angsur") and members with their savings accounts ("Simpan"). The
// search caption names the searched column; the typed text is matched literally anywhere in
// it and always bound.

#include "shell/core/liststatement.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace coop::membersearch {

enum class Mode { Pinjam, Angsur, Simpan };

// "Pinjam", "Angsur", "Simpan"; an unknown text gives nullopt.
std::optional<Mode> modeOf(const QString &text);

// The searched column for a caption ("Cari Kode Anggota", "Cari NK", ...); nullopt where the
// mode does not offer the caption.
std::optional<QString> searchedColumn(Mode mode, const QString &caption);

struct Request {
    Mode mode = Mode::Pinjam;
    QString caption;
    QString text;
    int status = 0;        // 0 members, 1 non-members
    int savingsKind = 0;   // "Simpan": the kind searched while typing
    bool enter = false;    // "Simpan": Enter lists accounts of every kind
};

// The statement of a search; nullopt when the caption is not offered in the mode. Result
// columns: idanggota, nama, kode, alamat1, pekerjaan, sim, ktp, status, [nomerkartu,]
// nopegawai; ordered by the searched column.
std::optional<BoundStatement> statement(const Request &request);

// The window caption after a search.
QString resultCaption(int rows);

// The search-field choices of the dialogs and the captions they set, in the same order.
QStringList memberFieldItems();      // the member search
QStringList memberFieldCaptions();
QStringList accountFieldItems();     // the member-with-loan-or-account search
QStringList accountFieldCaptions();

} // namespace coop::membersearch
