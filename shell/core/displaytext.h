#pragma once
// Texts as a screen or a printed page shows them. The system's messages break their lines
// with a lone carriage return ("Tutup tahun\rselesai di proses"), as the boxes of its first
// platform did; a Qt box, label or page shows that on one line. Every place that shows a
// message, a label text or a printed text passes it through here.

#include <QString>

namespace displaytext {

// `text` with each line break ("\r\n", or a lone "\r") as "\n".
QString withLineBreaks(const QString &text);

} // namespace displaytext
