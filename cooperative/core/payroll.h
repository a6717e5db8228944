#pragma once
// Payroll: the salary slip of one employee for one month. The figures are a pure function of
// the employee's stored pay components and what the clerk types; the save stores the slip
// (G2_gaji) and, when the form was opened for the ledger, a journal of the net pay, in one
// transaction.

#include "journals/core/postingcontext.h"
#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include "shell/core/report.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace payroll {

// The monthly pay components stored with the employee (G2_salesman).
struct Components {
    Money gajipokok, tunjangankerja, tunjangansales;
    Money tunjangankomestik, tunjangantransport, tunjanganmakan;   // monthly totals
    Money tunjangankesehatan, iuranpensiun, danakesehatan;
};

struct Employee {
    int id = 0;
    QString kode, nama, jabatan, departemen, telpon;
    Components pay;
};

// What the clerk sets on the slip besides the components.
struct Inputs {
    Components pay;
    int workingDays = 31;      // days of the month that count
    int hoursPerDay = 8;
    int daysPresent = 31;
    double overtimeHours = 0;  // one decimal
    double lateHours = 0;      // one decimal
    Money pph21, potonganLain;
};

inline constexpr qint64 AttendanceBonus = 50000;

struct Slip {
    Money dayRate, hourRate;
    Money absen, lembur;
    Money komestikHari, transportHari, makanHari;
    Money tunjanganKomestik, tunjanganTransport, tunjanganMakan;
    Money totalPenerimaan;
    Money potCuti, potTerlambat;
    Money totalPotongan;
    Money gajiBersih;
};

// The slip's figures: the day rate is the basic salary over the working days and the hour
// rate the day rate over the hours, each to a whole rupiah (a half to the even neighbour);
// overtime is paid at one and a half times the hour rate; the bonus is paid for full
// attendance; every missed day costs a day rate and every late hour an hour rate.
Slip compute(const Inputs &in);
// The same, or nothing where the figures add up past any amount.
std::optional<Slip> computeInRange(const Inputs &in);

// Every employee, or those whose name holds `nameText`; by name.
QList<Employee> employees(const core::DbContext &db, const QString &nameText = QString());
// The employee's picture; empty when there is none.
QByteArray employeePicture(const core::DbContext &db, int employeeId);

// What the save needs besides the figures.
struct SlipSave {
    int employeeId = 0;
    QString nama, jabatan;
    QDate slipDate;
    Inputs inputs;
    QString memo;
    int cashAccount = 0;                // the "Kas/Bank" account the net pay leaves from
    journals::PostingContext posting;   // the opener's posting mode
};

extern const QString NoEmployeeText;       // "Karyawan belum dipilih"
extern const QString NoCashAccountText;
extern const QString NothingToPayText;
QString slipExistsText(const QString &nama, const QDate &slipDate);

struct SavedSlip {
    qint64 idgaji = 0;
    qint64 idjv = 0;
    QString nomorjv;
};

// Stores the slip and, for the ledger opener, its journal (the salary account of the
// posting roles debited, the chosen cash or bank account credited) in one transaction.
// One slip per employee and month: a second is refused, checked inside the transaction.
SaveResult saveSlip(const core::DbContext &db, const SlipSave &slip, SavedSlip *saved = nullptr);

// The caption of the slip date: "Penggajian :: <day> <date> ::  Minggu ke <week> :: <Hijri> Hijriah".
QString dateCaption(const QDate &date);

// One stored slip with its employee, for the history.
struct HistoryRow {
    int tahun = 0, bulan = 0;
    QString tglgaji;
    Money gajikotor, potongan, gajibersih;
    QString kode, nama, telpon;
};
// By year and month, then net pay ascending.
QList<HistoryRow> history(const core::DbContext &db);

// The slip as a printed note ("Report Kestu\fr_Nota_SlipGaji.frf"); its variables are
// answered by the form.
inline constexpr const char *SlipTemplate = "Report Kestu\\fr_Nota_SlipGaji.frf";
void registerLayouts();
// The slip's lines in print order: the caption and the variable that answers its amount.
struct SlipLine {
    QString label;
    QString variable;
};
const QList<SlipLine> &slipLines();
// The slip's rows, each amount answered by `variable`.
reports::ReportData slipData(const std::function<QVariant(const QString &)> &variable);

} // namespace payroll
