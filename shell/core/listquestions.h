#pragma once
// The questions the sales and purchase lists ask before posting and unposting, worded once;
// `family` names the document family in the unposting question ("penjualan", "pembelian").

#include <QString>

namespace lists {

QString postQuestion(const QString &number);
QString postAllQuestion();
QString unpostQuestion(const QString &number, const QString &family);

} // namespace lists
