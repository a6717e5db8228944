#include "shell/core/cellformat.h"

#include "shell/core/money.h"

#include "schema/schema.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace cellformat {

namespace {

// Column name (lower case) -> whether every table keeps it as currency.
const QHash<QString, bool> &moneyColumns()
{
    static const QHash<QString, bool> columns = [] {
        QHash<QString, bool> out;
        for (const schema::Table &t : schema::catalogue()) {
            for (const schema::Column &c : t.columns) {
                const QString name = c.name.toLower();
                const bool money = c.type == schema::ColType::Currency;
                const auto it = out.constFind(name);
                out.insert(name, it == out.cend() ? money : (*it && money));
            }
        }
        return out;
    }();
    return columns;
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
        value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

} // namespace

bool isMoneyColumn(const QString &field) { return moneyColumns().value(field.toLower(), false); }

QString cellText(const QString &field, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (isMoneyColumn(field)) {
        if (!isNumeric(value))
            return {};
        try {
            const Money m = Money::fromVariant(value);
            return m.toDisplay(m.units() % Money::Scale == 0 ? 0 : 2);
        } catch (const MoneyRangeError &) {
            return {};
        }
    }
    if (!isFraction(value))
        return {};
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return {};
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(d, 'f', QLocale::FloatingPointShortest);
}

bool isNumber(const QString &field, const QVariant &value) { return !cellText(field, value).isNull(); }

} // namespace cellformat
