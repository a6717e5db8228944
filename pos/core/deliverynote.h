#pragma once
// The delivery note ("Surat Jalan") of a branch transfer: the layout registered under the
// template name the transfer list asks for, filled with the transfer's number and date, the
// sending shop and the receiving store, the salesman, and the transfer's lines (code, name,
// quantity, unit), closed by the signatures of sender, carrier and receiver.

#include "shell/core/dbcontext.h"
#include "shell/core/report.h"

#include <QString>
#include <optional>

namespace deliverynote {

inline const QString TemplateName = QStringLiteral("Report Kestu\\fr_Surat_Jalan_Besar.frf");

// Registers the layout with the report registry.
void registerLayout();

// The note of stored transfer `id`; nothing when the transfer is gone. A transfer without
// lines prints its header and signatures only.
std::optional<reports::Report> report(core::DbContext db, qint64 id);

} // namespace deliverynote
