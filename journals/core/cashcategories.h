#pragma once
// The cash pos categories (G9_perkiraan): the direction ("Masuk" or "Keluar") and account
// class ("Aset" to "Biaya") of every cash-book row. The list shows the visible ones; the
// editor adds and changes them with a unique code and a unique name. A category that a book
// or a settings row names (the catalogue's table of references), or one the program names by
// its id, is not deleted.

#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/saveresult.h"

#include <QString>
#include <QStringList>

namespace journals {

// The classes by their number 1 to 5, as stored in tipeakun.
const QStringList &categoryClasses();
// The items of the editor's class choice, as captioned ("Aset " with its blank).
const QStringList &categoryClassItems();

struct CashCategory {
    QString kode;
    QString nama;
    QString tipe;              // "Masuk" or "Keluar"
    int classNumber = 5;       // tipeakun2, 1 to 5
};

// The list: the visible categories.
BoundStatement visibleCategories();
// Columns of the list as (column, title).
QList<QPair<QString, QString>> categoryListColumns();
// The code a new category is offered: one more than the highest id.
QString nextCategoryCode(const core::DbContext &db);

// Adds the category (editId 0) or changes category `editId`, with the editor's checks.
SaveResult saveCategory(core::DbContext db, const CashCategory &category, qint64 editId = 0);

// The delete of the list's category `id`, in one transaction: refused ("Data ini tidak boleh
// dihapus") while a cash book, the cash flow or a settings row (a default account's or
// posting role's category) names it, or the program books on it by its id; told gone
// ("Data sudah tidak ada") when another workstation deleted it meanwhile.
SaveResult deleteCategory(core::DbContext db, qint64 id);

// Field names the refusals put the focus on.
inline const QString FocusCategoryCode = QStringLiteral("edtKode");
inline const QString FocusCategoryName = QStringLiteral("edtNama");
inline const QString FocusCategoryType = QStringLiteral("cbbTipe");

} // namespace journals
