#pragma once
// What the report queries share: the period of a report, the conditions of a statement with
// their bound values, and the choice lists of the report dialogs.

#include "shell/core/dbcontext.h"
#include "shell/core/report.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace analysis {

// Both ends included.
struct Period {
    QDate from;
    QDate to;
};

// The conditions of a statement joined by AND, each with its bound values; no value is ever
// written into the text.
class Conditions {
public:
    Conditions &add(const QString &condition, const QVariantList &values = {});
    Conditions &period(const QString &column, const Period &period);
    QString where() const;
    const QVariantList &values() const { return m_values; }

private:
    QStringList m_parts;
    QVariantList m_values;
};

// A choice of a report dialog's list: the key and the shown name.
struct Choice {
    int key = 0;
    QString name;
};
// The rows of a two-column select (key, name) as choices.
QList<Choice> choices(const core::DbContext &db, const QString &sql);
// The item categories (idkategori, namakategori) and the suppliers (idsupplier, nama) by name.
QList<Choice> categoryChoices(const core::DbContext &db);
QList<Choice> supplierChoices(const core::DbContext &db);

// The reports of a dialog that prints several: for each, in the order of its enum, the title
// the opener writes into the dialog's title label and the template that prints it.
struct ReportName {
    QString title;
    QString templateName;
};
template <typename Report>
class ReportNames {
public:
    ReportNames(std::initializer_list<ReportName> names) : m_names(names) {}
    // The report a title names; none for any other title.
    std::optional<Report> byTitle(const QString &title) const
    {
        for (qsizetype i = 0; i < m_names.size(); ++i) {
            if (m_names.at(i).title == title)
                return Report(i);
        }
        return std::nullopt;
    }
    QString title(Report report) const { return m_names.at(qsizetype(report)).title; }
    QString templateName(Report report) const { return m_names.at(qsizetype(report)).templateName; }
    QList<Report> all() const
    {
        QList<Report> out;
        for (qsizetype i = 0; i < m_names.size(); ++i)
            out << Report(i);
        return out;
    }

private:
    QList<ReportName> m_names;
};

// Runs the select and hands every row to the report.
reports::ReportData reportRows(const core::DbContext &db, const QString &sql, const QVariantList &values);

} // namespace analysis

namespace analysis {

// The frame of every report here: the shop name at the top of each page and the period under
// the title, written with the variables that hold its two dates.
reports::Report periodLayout(const QString &title, const QString &fromVariable = QStringLiteral("tgl1"),
                             const QString &toVariable = QStringLiteral("tgl2"));
// A group of rows that breaks where `field` changes (the query gives the order), with the sums
// of `sums` under it.
reports::Group breakGroup(const QString &field, const QStringList &sums, const QString &header = QStringLiteral("[Grup]"));
// A column of money, or of a quantity, under `title`.
reports::Column moneyColumn(const QString &title, const QString &field, double width = 26);
reports::Column quantityColumn(const QString &title, const QString &field, double width = 16);

} // namespace analysis
