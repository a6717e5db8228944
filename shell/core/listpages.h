#pragma once
// The further pages of a transaction list ("Barang No Seri", "Grafik", "Top Rangking") show
// windows of other subsystems. The subsystem that owns such a window names the list and page
// it goes to at start; the list shows the page enabled only when a window is named for it.

#include <QString>

namespace listpages {

void setHostedWindow(const QString &listClass, const QString &page, const QString &windowClass);
// The window class of that page; empty when none is named.
QString hostedWindow(const QString &listClass, const QString &page);

} // namespace listpages
