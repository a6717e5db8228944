/*
 * Turns an item model into a one-sheet workbook: bold column titles in row 0, then one sheet row
 * per model row, with each cell written by the type of its value so that numbers and dates stay
 * usable in calculations. The result is known only when the workbook is closed; on failure the
 * function returns false and fills the error text, which is otherwise left untouched.
 */
#include "xlsxexport.h"

#include "money.h"

#include <QAbstractItemModel>
#include <QDate>
#include <xlsxwriter.h>

bool writeXlsx(const QString &path, const QAbstractItemModel &model, QString *error)
{
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        *error = QStringLiteral("File \"%1\" tidak dapat dibuat").arg(path);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "dd/mm/yyyy");

    const int cols = model.columnCount();
    for (int c = 0; c < cols; ++c) {
        const QByteArray title = model.headerData(c, Qt::Horizontal).toString().toUtf8();
        worksheet_write_string(ws, 0, lxw_col_t(c), title.constData(), bold);
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const QVariant v = model.data(model.index(r, c), Qt::EditRole);
            // Row 0 holds the titles, so model row 0 goes to sheet row 1.
            const auto row = lxw_row_t(r + 1);
            const auto col = lxw_col_t(c);
            // A null value leaves its cell empty instead of writing 0 or an empty text.
            if (v.isNull() || !v.isValid())
                continue;
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float:
                worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
                break;
            case QMetaType::Bool:
                worksheet_write_boolean(ws, row, col, v.toBool(), nullptr);
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, dateFormat);
                break;
            }
            default:
                // Money gets its type id at run time, so it cannot be a case label. Types not
                // handled above are written as text.
                if (v.typeId() == qMetaTypeId<Money>()) {
                    worksheet_write_number(ws, row, col, v.value<Money>().toDouble(), nullptr);
                } else {
                    const QByteArray text = v.toString().toUtf8();
                    worksheet_write_string(ws, row, col, text.constData(), nullptr);
                }
            }
        }
    }
    // Closing writes the file and frees the workbook with its sheet and formats, so none of them
    // may be used afterwards.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    return true;
}
