/*
 * Turns stored values into display text, choosing the form by column name first and by value type
 * second. The schema catalogue is folded once into lookup maps by type, which the column tests and
 * cellText share. cellText tries money, then date, then year, then plain fraction, and the first
 * match decides. A null result means no special text applies, while an empty non-null one means
 * the cell should be blank.
 */
#include "shell/core/cellformat.h"

#include "schema/schema.h"
#include "shell/core/writtenfigure.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace cellformat {

namespace {

// Column name (lower case) -> whether every table keeps it as `type`.
QHash<QString, bool> columnsOfType(schema::ColType type)
{
    QHash<QString, bool> out;
    for (const schema::Table &t : schema::catalogue()) {
        for (const schema::Column &c : t.columns) {
            const QString name = c.name.toLower();
            const bool ofType = c.type == type;
            const auto it = out.constFind(name);
            // A name typed differently in two tables ends up false: Currency then Double gives
            // true && false, and no later table can turn it back.
            out.insert(name, it == out.cend() ? ofType : (*it && ofType));
        }
    }
    return out;
}

const QHash<QString, bool> &moneyColumns()
{
    // Built on first use and kept for the life of the program, so later catalogue changes would
    // not show.
    static const QHash<QString, bool> columns = columnsOfType(schema::ColType::Currency);
    return columns;
}

const QHash<QString, bool> &flagColumns()
{
    static const QHash<QString, bool> columns = columnsOfType(schema::ColType::Boolean);
    return columns;
}

const QHash<QString, bool> &dateColumns()
{
    static const QHash<QString, bool> columns = columnsOfType(schema::ColType::Date);
    return columns;
}

// The date an empty one is stored as ("1899-12-30", day 0 of the original's calendar) or any
// other before 1900: no day to show.
bool isNoDate(const QVariant &value)
{
    // Cutting to ten characters drops a time part, so "1899-12-30T00:00:00" still reads as a date.
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                          : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() && date < QDate(1900, 1, 1);
}

bool isFraction(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

// A number, or a text that is one (a driver may hand a decimal column over as text).
bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Parsed with a decimal point whatever the locale: "12.50" passes, "12,50" and empty text
        // do not.
        value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

} // namespace

// Whole amounts show no decimals, others two: 1500 gets none, 1500.5 gets two.
QString moneyText(Money amount) { return amount.toDisplay(amount.units() % Money::Scale == 0 ? 0 : 2); }

QString figureText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Read as the nearest 1/10000, as every figure is kept.
        const std::optional<Money> m = Money::tryFromDouble(value.toDouble());
        return m ? m->toDisplay(writtenfigure::decimalsOf(*m)) : QStringLiteral("terlalu besar");
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.typeId() == qMetaTypeId<Money>() ? moneyText(value.value<Money>()) : QString();
    }
}

bool isMoneyColumn(const QString &field) { return moneyColumns().value(field.toLower(), false); }

bool isFlagColumn(const QString &field) { return flagColumns().value(field.toLower(), false); }

bool isYearField(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n.endsWith(QLatin1String("tahun")) || n == QLatin1String("thn") || n.endsWith(QLatin1String("year"));
}

// Keep the year test ahead of the fraction branch: 2024.0 must give "2024", while the Indonesian
// locale would group it as "2.024".
QString cellText(const QString &field, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (isMoneyColumn(field)) {
        if (!isNumeric(value))
            return {};
        try {
            return moneyText(Money::fromVariant(value));
        } catch (const MoneyRangeError &) {
            // An amount outside Money's range yields null, so the exception never reaches the
            // caller.
            return {};
        }
    }
    if (dateColumns().value(field.toLower(), false))
        return isNoDate(value) ? QStringLiteral("") : QString();
    if (isYearField(field) && isNumeric(value))
        return QString::number(qint64(std::llround(value.toDouble())));
    // Integers and texts outside the money and year columns stop here with null.
    if (!isFraction(value))
        return {};
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return {};
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(d, 'f', QLocale::FloatingPointShortest);
}

// Follows cellText, so a blanked date and a null result both count as false.
bool isNumber(const QString &field, const QVariant &value) { return !cellText(field, value).isEmpty(); }

} // namespace cellformat
