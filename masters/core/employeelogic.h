#pragma once
// Employees (G2_salesman, also the salesmen of sales documents) with their photo
// (G2_anggotafoto): what the dialog edits, the save, the statements of the list and the rules
// of its delete.
//
// A save is one transaction: the checks that read stored rows, the employee row, its photo
// row and the audit record. A refused save writes nothing; a failing statement takes the
// whole save back.

#include "shell/core/lookups.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/references.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class TDMInventory;
struct Session;

namespace employee {

// A text box of the dialog and the column of the employee table it edits, as many
// characters as that holds; `label` is the box's caption.
struct Box {
    QString name;
    QString column;
    QString label;
};

// An amount of the dialog and its column.
struct Amount {
    QString name;
    QString column;
    QString label;
};

// The text boxes the dialog saves, in the order of their captions.
const QList<Box> &boxes();
// The amounts (salary, allowances, deductions).
const QList<Amount> &amounts();
// The linked customer code: shown in the dialog (box "edtkarya"), never written by it.
inline constexpr const char *CustomerCodeColumn = "kdpelanggan";
// The gender radio: 0 "Laki-Laki", 1 "Perempuan", -1 none.
QStringList genders();

struct Employee {
    qint64 id = 0;                     // idsalesman; 0 for a new employee
    QHash<QString, QString> texts;     // by column
    QHash<QString, Money> amounts;     // by column
    QDate birthDate;                   // null: not known
    int gender = -1;
    // The photo as the dialog holds it; a null image stores no photo.
    QImage photo;

    QString code() const { return texts.value(QStringLiteral("kode")); }
    QString name() const { return texts.value(QStringLiteral("nama")); }
};

// The action under which the audit log records a save.
QString auditAction();

// Saves `e` (a new employee when its id is 0) with its photo, stamped with the clock's time,
// in one transaction of `dm`; the checks, the rows and the audit record commit together or not
// at all. The result carries the employee's id; a code another employee holds is refused
// with SaveResult::Reason::Taken; a database failure comes back with the engine's message.
SaveResult save(TDMInventory &dm, const Session &session, const Employee &e);

// The photo of employee `id`; a null image when there is none or it cannot be read.
QImage photo(const QSqlDatabase &db, qint64 id);

// Lists.
enum class SearchField { Kode, Nama };
BoundStatement allRows();
// Employees whose code or name contains `text` as typed; an empty text lists every one.
BoundStatement search(SearchField field, const QString &text, schema::Backend backend = lookups::sessionBackend());
// The employees with this code, compared without regard to letter case.
BoundStatement withCode(const QString &code, schema::Backend backend = lookups::sessionBackend());
// The listed columns with their two-level titles, in their order; the others are hidden.
QList<QPair<QString, QString>> listColumns();

// Delete: the table caption of the question.
QString tableCaption();
// What keeps an employee, the catalogue's checks of him: a sale (the list's own check, whose
// refusal is the head alone "Data ini tidak boleh dihapus"), another document of the sales
// family, an order board's order, and his salary slips, whose history would lose them.
const references::Kind &referencedBy();
// The delete of employee `id` in one transaction behind the employee list's door: refused
// while referencedBy() names him, and as gone when another workstation deleted him meanwhile;
// the photo row stays.
SaveResult remove(TDMInventory &dm, const Session &session, qint64 id);

} // namespace employee
