/*
 * Answers the journal group with a fixed list in which several entries share one window class and
 * differ only in title, so changing a title can change which report the window prints.
 */
#include "reports/core/ledgerpicker.h"

namespace analysis {

QList<PickerEntry> pickerEntries(const QString &group)
{
    if (group != QLatin1String(JournalGroup))
        return {};
    const auto e = [](const char *text, const char *cls, const char *title) {
        return PickerEntry{QString::fromUtf8(text), QString::fromLatin1(cls), QString::fromUtf8(title)};
    };
    // The empty titles become empty strings; those windows have a class of their own and need no
    // title to choose a report.
    return {
        e("Daftar Perkiraan", "TfrmPrintJurnal", "Daftar Perkiraan"),
        e("Transaksi Jurnal", "TfrmPrintJurnal", "Transaksi Jurnal"),
        e("Buku Besar (General Ledger)", "TfrmPrintGLBesar", ""),
        e("Neraca Saldo (Trial Balance)", "TfrmNeracaPercobaan", ""),
        e("Laba Rugi per Bulan (Income Statement)", "TfrmPrintLabaGL", "Laba Rugi Per Bulan"),
        e("Laba Rugi per Tahun (Income Statement)", "TfrmPrintLabaGLThn", "Laba Rugi Per Tahun"),
        e("Perubahan Modal (Capital Statement)", "TfrmPrintLabaGL", "Perubahan Modal"),
        e("Neraca (Balance)", "TfrmPrintLabaGL", "Neraca"),
    };
}

} // namespace analysis
