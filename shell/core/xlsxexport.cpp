#include "shell/core/xlsxexport.h"

#include "shell/core/systemerrors.h"
#include "shell/core/wholefile.h"

#include "shell/core/money.h"

#include "schema/schema.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <xlsxwriter.h>

namespace {

using Kind = XlsxKind;

Kind kindOf(schema::ColType type)
{
    switch (type) {
    case schema::ColType::Date: return Kind::Date;
    case schema::ColType::Time: return Kind::Time;
    case schema::ColType::DateTime: return Kind::DateTime;
    case schema::ColType::Boolean: return Kind::Boolean;
    case schema::ColType::Currency: return Kind::Amount;
    default: return Kind::Plain;
    }
}

// The stored types of the catalogues' columns: by table and column, and by column name alone
// where every table that has a column of that name gives it the same type.
struct StoredTypes {
    QHash<QString, schema::ColType> byTableColumn;   // "table.column", lower case
    QHash<QString, std::optional<schema::ColType>> byColumn;
};

const StoredTypes &storedTypes()
{
    static const StoredTypes types = [] {
        StoredTypes out;
        for (const QList<schema::Table> *tables : {&schema::catalogue(), &schema::remoteCatalogue()}) {
            for (const schema::Table &table : *tables) {
                for (const schema::Column &c : table.columns) {
                    const QString column = c.name.toLower();
                    out.byTableColumn.insert(table.name.toLower() + QLatin1Char('.') + column, c.type);
                    const auto found = out.byColumn.find(column);
                    if (found == out.byColumn.end())
                        out.byColumn.insert(column, c.type);
                    else if (found.value() != c.type)
                        found.value() = std::nullopt;
                }
            }
        }
        return out;
    }();
    return types;
}

// The type of `column` in the list's own tables, where those that have it agree.
std::optional<schema::ColType> typeInTables(const QStringList &tables, const QString &column)
{
    std::optional<schema::ColType> found;
    for (const QString &table : tables) {
        const auto stored = storedTypes().byTableColumn.constFind(table.toLower() + QLatin1Char('.') + column);
        if (stored == storedTypes().byTableColumn.constEnd())
            continue;
        if (found && *found != stored.value())
            return std::nullopt;
        found = stored.value();
    }
    return found;
}

Kind columnKind(const QSqlField &field, const XlsxColumns &list)
{
    const StoredTypes &types = storedTypes();
    const QString column = field.name().toLower();
    if (const auto own = list.kinds.constFind(column); own != list.kinds.constEnd())
        return own.value();
    if (const std::optional<schema::ColType> type = typeInTables(list.tables, column))
        return kindOf(*type);
    const auto stored = types.byTableColumn.constFind(field.tableName().toLower() + QLatin1Char('.') + column);
    if (stored != types.byTableColumn.constEnd())
        return kindOf(stored.value());
    // A column the list renamed, or one of a joined table the driver names by its alias.
    if (const std::optional<schema::ColType> type = types.byColumn.value(column))
        return kindOf(*type);
    switch (field.metaType().id()) {
    case QMetaType::QDate: return Kind::Date;
    case QMetaType::QTime: return Kind::Time;
    case QMetaType::QDateTime: return Kind::DateTime;
    case QMetaType::Bool: return Kind::Boolean;
    default: return Kind::Plain;
    }
}

// The kind of each column of a list over an SQL query; plain (each value by its own type)
// for other models.
QList<Kind> columnKinds(const QAbstractItemModel &model, const XlsxColumns &list)
{
    const QAbstractItemModel *source = &model;
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(source))
        source = proxy->sourceModel();
    const auto *sql = qobject_cast<const QSqlQueryModel *>(source);
    QList<Kind> kinds(model.columnCount(), Kind::Plain);
    if (!sql || sql->columnCount() != model.columnCount())
        return kinds;
    const QSqlRecord record = sql->record();
    for (int c = 0; c < kinds.size(); ++c)
        kinds[c] = columnKind(record.field(c), list);
    return kinds;
}

bool isNumber(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A value of a date, time or date-time column as the spreadsheet's date-time. The database
// gives a QDate, QTime or QDateTime, or its stored text ("2024-03-11", "13:45:30",
// "2024-03-11 13:45:30", "2024-03-11T13:45:30.000").
struct When {
    enum { Empty, Value, Text } state = Empty;
    lxw_datetime value{};
};

When whenOf(const QVariant &v, Kind kind)
{
    QDate date;
    QTime time;
    QString text;
    switch (v.typeId()) {
    case QMetaType::QDate: date = v.toDate(); break;
    case QMetaType::QTime: time = v.toTime(); break;
    case QMetaType::QDateTime: date = v.toDateTime().date(); time = v.toDateTime().time(); break;
    default:
        text = v.toString().trimmed();
        if (kind == Kind::Time) {
            time = QTime::fromString(text, Qt::ISODateWithMs);
        } else {
            date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            if (date.isValid() && text.size() > 11)
                time = QTime::fromString(text.mid(11), Qt::ISODateWithMs);
        }
    }
    When w;
    const bool timeOnly = kind == Kind::Time;
    if (timeOnly ? !time.isValid() : !date.isValid()) {
        // A zero date ("0000-00-00") is no date; any other text is kept as it is.
        const bool zero = text.isEmpty() || text.startsWith(QLatin1String("0000-00-00"));
        w.state = zero ? When::Empty : When::Text;
        return w;
    }
    // A spreadsheet counts days from 1900-01-01; an older date is the placeholder of an
    // empty one ("1899-12-30"), not a day to show.
    if (!timeOnly && date < QDate(1900, 1, 1))
        return w;
    w.state = When::Value;
    if (!timeOnly)
        w.value = {date.year(), date.month(), date.day(), 0, 0, 0};
    if (kind != Kind::Date && time.isValid()) {
        w.value.hour = time.hour();
        w.value.min = time.minute();
        w.value.sec = time.second() + time.msec() / 1000.0;
    }
    return w;
}

class Sheet {
public:
    explicit Sheet(const QString &path) : m_wb(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!m_wb)
            return;
        m_ws = workbook_add_worksheet(m_wb, nullptr);
        m_bold = workbook_add_format(m_wb);
        format_set_bold(m_bold);
        m_date = numberFormat("dd/mm/yyyy");
        m_time = numberFormat("hh:mm:ss");
        m_dateTime = numberFormat("dd/mm/yyyy hh:mm:ss");
        m_amount = numberFormat("#,##0.00");
    }

    bool created() const { return m_wb != nullptr; }
    lxw_error failure() const { return m_failure; }
    int cutTexts() const { return m_cut; }

    void setWidth(int col, Kind kind)
    {
        const double width = kind == Kind::Date ? 11 : kind == Kind::DateTime ? 19 : kind == Kind::Time ? 9 : 0;
        if (width > 0)
            check(worksheet_set_column(m_ws, lxw_col_t(col), lxw_col_t(col), width, nullptr));
    }

    // After the rows: a column of amounts as wide as its longest figure or its title, with
    // room for the spreadsheet's margins.
    void setAmountWidths()
    {
        for (auto it = m_figureWidth.cbegin(); it != m_figureWidth.cend(); ++it) {
            const double width = std::max<double>(std::max(it.value(), m_titleWidth.value(it.key())) + 2, LXW_DEF_COL_WIDTH);
            check(worksheet_set_column(m_ws, lxw_col_t(it.key()), lxw_col_t(it.key()), width, nullptr));
        }
    }

    void title(int col, const QString &text)
    {
        m_titleWidth.insert(col, int(text.size()));
        string(0, col, text, m_bold);
    }

    void cell(int row, int col, Kind kind, const QVariant &v, const QVariant &shown)
    {
        if (!v.isValid() || v.isNull())
            return;
        if (kind == Kind::Plain) {
            switch (v.typeId()) {
            case QMetaType::QDate: kind = Kind::Date; break;
            case QMetaType::QTime: kind = Kind::Time; break;
            case QMetaType::QDateTime: kind = Kind::DateTime; break;
            case QMetaType::Bool: kind = Kind::Boolean; break;
            default: break;
            }
        }
        switch (kind) {
        case Kind::Date:
        case Kind::Time:
        case Kind::DateTime: {
            When w = whenOf(v, kind);
            if (w.state == When::Value)
                check(worksheet_write_datetime(m_ws, lxw_row_t(row), lxw_col_t(col), &w.value, format(kind)));
            else if (w.state == When::Text)
                string(row, col, v.toString(), nullptr);
            return;
        }
        case Kind::Boolean:
            // A list that shows its own words for a flag ("Ya") is exported with them.
            if (shown.typeId() == QMetaType::QString && shown.toString() != v.toString())
                string(row, col, shown.toString(), nullptr);
            else
                check(worksheet_write_boolean(m_ws, lxw_row_t(row), lxw_col_t(col), v.toBool(), nullptr));
            return;
        case Kind::Amount:
            if (const std::optional<double> figure = amountOf(v)) {
                amount(row, col, *figure);
                return;
            }
            break;
        case Kind::Plain:
            break;
        }
        if (v.typeId() == qMetaTypeId<Money>())
            amount(row, col, v.value<Money>().toDouble());
        else if (isNumber(v.typeId()))
            check(worksheet_write_number(m_ws, lxw_row_t(row), lxw_col_t(col), v.toDouble(), nullptr));
        else
            string(row, col, v.toString(), nullptr);
    }

    // Writes the file and frees the workbook.
    lxw_error close()
    {
        const lxw_error rc = workbook_close(m_wb);
        m_wb = nullptr;
        return rc;
    }

private:
    // An amount column's value as a number: the drivers give a number, or the server's
    // exact decimal text.
    static std::optional<double> amountOf(const QVariant &v)
    {
        if (v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>().toDouble();
        if (isNumber(v.typeId()))
            return v.toDouble();
        bool ok = false;
        const double figure = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(figure) ? std::optional<double>(figure) : std::nullopt;
    }

    void amount(int row, int col, double figure)
    {
        // As the format shows it: the sign, the whole part with a separator every three
        // digits, the point and two decimals.
        const QString whole = QString::number(std::abs(std::trunc(std::round(figure * 100) / 100)), 'f', 0);
        const int shown = int(whole.size() + (whole.size() - 1) / 3 + 3 + (figure < 0 ? 1 : 0));
        int &widest = m_figureWidth[col];
        widest = std::max(widest, shown);
        check(worksheet_write_number(m_ws, lxw_row_t(row), lxw_col_t(col), figure, m_amount));
    }

    lxw_format *numberFormat(const char *pattern)
    {
        lxw_format *f = workbook_add_format(m_wb);
        format_set_num_format(f, pattern);
        return f;
    }

    lxw_format *format(Kind kind) const
    {
        return kind == Kind::Date ? m_date : kind == Kind::Time ? m_time : m_dateTime;
    }

    void string(int row, int col, QString text, lxw_format *f)
    {
        if (text.size() > XlsxCellTextLimit) {
            // A cell takes no more; the spreadsheet program would refuse the whole file.
            qsizetype keep = XlsxCellTextLimit;
            if (text.at(keep - 1).isHighSurrogate())
                --keep;
            text.truncate(keep);
            ++m_cut;
        }
        check(worksheet_write_string(m_ws, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), f));
    }

    void check(lxw_error rc)
    {
        if (rc != LXW_NO_ERROR && m_failure == LXW_NO_ERROR)
            m_failure = rc;
    }

    lxw_workbook *m_wb = nullptr;
    lxw_worksheet *m_ws = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_time = nullptr;
    lxw_format *m_dateTime = nullptr;
    lxw_format *m_amount = nullptr;
    QHash<int, int> m_figureWidth;   // by column: the characters of its widest amount
    QHash<int, int> m_titleWidth;
    lxw_error m_failure = LXW_NO_ERROR;
    int m_cut = 0;
};

} // namespace

XlsxResult writeXlsx(const QString &path, QAbstractItemModel &model, const XlsxColumns &columns)
{
    XlsxResult result;
    // An SQL model hands its rows out in portions; the file wants all of them.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    const int rows = model.rowCount();
    const int cols = model.columnCount();
    if (rows + 1 > int(LXW_ROW_MAX)) {
        result.error = QStringLiteral("Data terlalu banyak untuk satu lembar Excel: %1 baris, paling banyak %2 baris.")
                           .arg(rows)
                           .arg(int(LXW_ROW_MAX) - 1);
        return result;
    }
    // The library writes the file by name when it closes the workbook: under a temporary name
    // beside it, which takes the file's name once the workbook is whole.
    wholefile::Writer file(path);
    const QString written = file.handOver();
    if (written.isEmpty()) {
        result.error = QStringLiteral("File \"%1\" tidak dapat dibuat: %2").arg(path, file.errorText());
        return result;
    }
    Sheet sheet(written);
    if (!sheet.created()) {
        result.error = QStringLiteral("File \"%1\" tidak dapat dibuat").arg(path);
        return result;
    }
    const QList<Kind> kinds = columnKinds(model, columns);
    for (int c = 0; c < cols; ++c) {
        sheet.title(c, model.headerData(c, Qt::Horizontal).toString());
        sheet.setWidth(c, kinds.at(c));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QModelIndex index = model.index(r, c);
            sheet.cell(r + 1, c, kinds.at(c), model.data(index, Qt::EditRole), model.data(index, Qt::DisplayRole));
        }
    }
    sheet.setAmountWidths();
    const lxw_error failure = sheet.failure();
    // The library tells a failed write of its file only as its own error; the system's reason
    // (a full disk, as every other write of the program tells it) is what the user acts on.
    errno = 0;
    const lxw_error closed = sheet.close();
    const int writeErrno = errno;
    if (failure != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        // Half a list is worse than none: a file that misses rows is not left behind, and an
        // older file of the name stays as it was.
        const lxw_error cause = failure != LXW_NO_ERROR ? failure : closed;
        const bool fileWrite = cause == LXW_ERROR_ZIP_FILE_OPERATION || cause == LXW_ERROR_ZIP_CLOSE
                               || cause == LXW_ERROR_CREATING_XLSX_FILE || cause == LXW_ERROR_ZIP_FILE_ADD;
        const bool systemReason = writeErrno == ENOSPC || writeErrno == EDQUOT || writeErrno == EFBIG
                                  || writeErrno == EIO || writeErrno == EROFS;
        result.error = fileWrite && systemReason
                           ? QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(path, systemerrors::text(writeErrno))
                           : QString::fromUtf8(lxw_strerror(cause));
        return result;
    }
    if (!file.commit()) {
        result.error = QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(path, file.errorText());
        return result;
    }
    result.ok = true;
    result.cutTexts = sheet.cutTexts();
    return result;
}
