/*
 * Works out a monthly salary slip, stores it and prepares its printing. compute() turns pay
 * components and attendance into figures without touching the database; saveSlip() runs
 * writeSlip() inside the save path, which recomputes those figures, checks them and writes the
 * slip and, if the posting mode asks for it, a journal. The employee's row is locked before the
 * check for an existing slip, and this order is what keeps slips unique per month. Printing is
 * separate: slipData() asks a callback for the amounts, and registerLayouts() describes the page
 * that shows them.
 */
#include "cooperative/core/payroll.h"
#include "shell/core/rights.h"

#include "journals/core/postingroles.h"
#include "ledger/core/journalwriter.h"
#include "shell/core/datetexts.h"
#include "shell/core/helpers.h"
#include "shell/core/likepattern.h"
#include "shell/core/reportregistry.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"

namespace payroll {

const QString NoEmployeeText = QStringLiteral("Karyawan belum dipilih");
const QString NoCashAccountText = QStringLiteral("Akun Kas/Bank belum dipilih");
const QString NothingToPayText = QStringLiteral("Total bersih harus lebih dari nol");

// Shows the month and year alone, since that is the period that must be unique: 15 March 2024
// reads "03/2024".
QString slipExistsText(const QString &nama, const QDate &slipDate)
{
    return QStringLiteral("Slip gaji %1 periode %2 sudah disimpan").arg(nama.trimmed(), slipDate.toString(QStringLiteral("MM/yyyy")));
}

// With a basic salary of 3,100,000, 31 working days of 8 hours, 30 days present, 2 overtime hours
// and nothing else, the day rate is 100,000 and the hour rate 12,500. Overtime adds 37,500 and no
// bonus is paid, so receipts are 3,137,500; one missed day takes off 100,000, leaving 3,037,500
// net.
Slip compute(const Inputs &in)
{
    const Components &p = in.pay;
    // The lower bound of 1 keeps the divisions below from dividing by zero.
    const int days = std::max(in.workingDays, 1);
    const int hours = std::max(in.hoursPerDay, 1);
    Slip s;
    // Rounded before it is used again, so the hour rate derives from the whole-rupiah day rate.
    // 5,000,000 over 31 days gives 161,290, and over 8 hours 20,161.
    s.dayRate = (p.gajipokok / days).rounded();
    s.hourRate = (s.dayRate / hours).rounded();
    s.lembur = s.hourRate * (in.overtimeHours * 1.5);
    // Unlike the two rates above, these daily shares are not explicitly rounded here before they
    // are multiplied by the days present. A monthly 310,000 over 31 days is 10,000 a day, so 30
    // days present earn 300,000.
    s.komestikHari = p.tunjangankomestik / days;
    s.transportHari = p.tunjangantransport / days;
    s.makanHari = p.tunjanganmakan / days;
    s.tunjanganKomestik = s.komestikHari * in.daysPresent;
    s.tunjanganTransport = s.transportHari * in.daysPresent;
    s.tunjanganMakan = s.makanHari * in.daysPresent;
    // All or nothing: one day short of the working days loses the whole bonus.
    s.absen = in.daysPresent == in.workingDays ? Money::fromRupiah(AttendanceBonus) : Money();
    // The basic salary enters in full even when days were missed; their cost is taken off once,
    // through `potCuti` below. The work, sales and health allowances do not depend on attendance
    // either.
    s.totalPenerimaan = p.gajipokok + s.absen + s.lembur + p.tunjangankerja + p.tunjangansales + s.tunjanganKomestik
                        + s.tunjanganTransport + s.tunjanganMakan + p.tunjangankesehatan;
    // Two days missed at a day rate of 100,000 cost 200,000. The attendance-based allowances have
    // already shrunk by themselves and are not deducted again here.
    s.potCuti = s.dayRate * double(in.workingDays - in.daysPresent);
    s.potTerlambat = s.hourRate * in.lateHours;
    s.totalPotongan = s.potCuti + s.potTerlambat + p.iuranpensiun + p.danakesehatan + in.pph21 + in.potonganLain;
    s.gajiBersih = s.totalPenerimaan - s.totalPotongan;
    return s;
}

// Turns a range error into an empty result, so a save can refuse instead of letting the exception
// escape. Other exceptions pass through.
std::optional<Slip> computeInRange(const Inputs &in)
{
    try {
        return compute(in);
    } catch (const MoneyRangeError &) {
        return std::nullopt;
    }
}

QList<Employee> employees(const core::DbContext &db, const QString &nameText)
{
    QString sql = QStringLiteral("SELECT idsalesman, kode, nama, jabatan, departemen, telpon, gajipokok, tunjangankerja, "
                                 "tunjangansales, tunjangankomestik, tunjangantransport, tunjanganmakan, "
                                 "tunjangankesehatan, iuranpensiun, danakesehatan FROM %1")
                      .arg(db.names().Tbl_G2_salesman);
    QVariantList params;
    // A filter of blanks counts as no filter and lists everybody. The text is trimmed before the
    // match, so stray spaces around a name do not hide it.
    if (!nameText.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE ") + likepattern::containsCondition(QStringLiteral("nama"));
        params << likepattern::containsPattern(nameText.trimmed());
    }
    // The key settles the order between employees of the same name, so the list does not shuffle
    // between calls.
    sql += QStringLiteral(" ORDER BY nama, idsalesman");
    QSqlQuery q = db.exec(sql, params);
    RowReader r(q);
    QList<Employee> list;
    // Fields are read by column name, so one added here must also be added to the SELECT above.
    while (r.next()) {
        Employee e;
        e.id = r.integer(QStringLiteral("idsalesman"));
        e.kode = r.text(QStringLiteral("kode"));
        e.nama = r.text(QStringLiteral("nama"));
        e.jabatan = r.text(QStringLiteral("jabatan"));
        e.departemen = r.text(QStringLiteral("departemen"));
        e.telpon = r.text(QStringLiteral("telpon"));
        e.pay.gajipokok = r.money(QStringLiteral("gajipokok"));
        e.pay.tunjangankerja = r.money(QStringLiteral("tunjangankerja"));
        e.pay.tunjangansales = r.money(QStringLiteral("tunjangansales"));
        e.pay.tunjangankomestik = r.money(QStringLiteral("tunjangankomestik"));
        e.pay.tunjangantransport = r.money(QStringLiteral("tunjangantransport"));
        e.pay.tunjanganmakan = r.money(QStringLiteral("tunjanganmakan"));
        e.pay.tunjangankesehatan = r.money(QStringLiteral("tunjangankesehatan"));
        e.pay.iuranpensiun = r.money(QStringLiteral("iuranpensiun"));
        e.pay.danakesehatan = r.money(QStringLiteral("danakesehatan"));
        list << e;
    }
    return list;
}

// The picture table keeps the employee's key in `idanggota`. A null result converts to an empty
// array, so the caller needs no separate check for a missing row.
QByteArray employeePicture(const core::DbContext &db, int employeeId)
{
    return db.scalar(QStringLiteral("SELECT foto FROM %1 WHERE idanggota = ?").arg(db.names().Tbl_G2_anggotafoto), {employeeId})
        .toByteArray();
}

namespace {

// Meant to run inside saveSlip()'s transaction. The checks come first and the writes last, so the
// refusals before the insert leave nothing to undo. `saved` is filled on success alone.
SaveResult writeSlip(const core::DbContext &db, const SlipSave &in, SavedSlip *saved)
{
    const schema::TableNames &n = db.names();
    // The employee's row stays locked until the commit, so that two workstations saving the
    // same month's slip take turns and the second sees the first one's slip.
    const QString lock = db.dialect().forUpdate();
    // A key of zero or less is refused without a query. For others the lookup does two jobs: it
    // proves that the employee exists and takes the lock, so it has to stay ahead of the check for
    // an existing slip.
    if (in.employeeId <= 0
        || !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE idsalesman = ?").arg(n.Tbl_G2_salesman) + lock, {in.employeeId})
                .isValid())
        return SaveResult::refusal(NoEmployeeText, QStringLiteral("SadrimoEdit1"));
    // The figures are computed again from the inputs, so what is stored follows from them and not
    // from amounts shown on a form.
    const std::optional<Slip> computed = computeInRange(in.inputs);
    if (!computed)
        return SaveResult::refusal(moneyRangeRefusal());
    const Slip &s = *computed;
    // A net of exactly zero is refused too, so a journal written below has a positive amount.
    if (s.gajiBersih <= Money())
        return SaveResult::refusal(NothingToPayText);
    // Looks by year and month, not by the exact date: a slip dated the 5th blocks another on the
    // 25th of the same month.
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE idkaryawan = ? AND tahun = ? AND bulan = ?").arg(n.Tbl_G2_gaji),
                  {in.employeeId, in.slipDate.year(), in.slipDate.month()})
            .isValid())
        return SaveResult::refusal(slipExistsText(in.nama, in.slipDate));

    // Both accounts are settled before the first insert. Without a journal this stays 0 and is not
    // used.
    int salaryAccount = 0;
    if (in.posting.writesJournal()) {
        // An account qualifies as cash or bank when its `kasbank` text is not blank. An unknown
        // account gives an empty text and is refused the same way.
        if (in.cashAccount <= 0
            || db.scalar(QStringLiteral("SELECT kasbank FROM %1 WHERE idakungl = ?").arg(n.Tbl_glakun), {in.cashAccount})
                   .toString()
                   .trimmed()
                   .isEmpty())
            return SaveResult::refusal(NoCashAccountText, QStringLiteral("cbKasBank"));
        const journals::RoleValue role = journals::postingRole(db, journals::Role::Salaries);
        if (!role.ok())
            return role.refusal;
        salaryAccount = role.id;
    }

    // Amounts that depend on attendance or hours come from the computed slip `s`, the fixed ones
    // from the components `p`. `tunjanganmakan`, for example, stores what the days present earned
    // and not the monthly total.
    const Components &p = in.inputs.pay;
    const qint64 idgaji = RowWriter(db, n.Tbl_G2_gaji)
                              .set(QStringLiteral("tglgaji"), in.slipDate.toString(QStringLiteral("yyyy-MM-dd")))
                              .set(QStringLiteral("jam"), db.clock().time().toString(QStringLiteral("hh:mm:ss")))
                              .set(QStringLiteral("gajikotor"), s.totalPenerimaan)
                              .set(QStringLiteral("potongan"), s.totalPotongan)
                              .set(QStringLiteral("gajibersih"), s.gajiBersih)
                              .set(QStringLiteral("gajipokok"), p.gajipokok)
                              .set(QStringLiteral("absen"), s.absen)
                              .set(QStringLiteral("lembur"), s.lembur)
                              .set(QStringLiteral("tunjangankerja"), p.tunjangankerja)
                              .set(QStringLiteral("tunjangansales"), p.tunjangansales)
                              .set(QStringLiteral("tunjangankomestik"), s.tunjanganKomestik)
                              .set(QStringLiteral("tunjangantransport"), s.tunjanganTransport)
                              .set(QStringLiteral("tunjanganmakan"), s.tunjanganMakan)
                              .set(QStringLiteral("tunjangankesehatan"), p.tunjangankesehatan)
                              .set(QStringLiteral("potongancuti"), s.potCuti)
                              .set(QStringLiteral("potonganterlambat"), s.potTerlambat)
                              .set(QStringLiteral("potonganpensiun"), p.iuranpensiun)
                              .set(QStringLiteral("potongankesehatan"), p.danakesehatan)
                              .set(QStringLiteral("potonganpph21"), in.inputs.pph21)
                              .set(QStringLiteral("potonganlain"), in.inputs.potonganLain)
                              .set(QStringLiteral("bulan"), in.slipDate.month())
                              .set(QStringLiteral("tahun"), in.slipDate.year())
                              .set(QStringLiteral("idkaryawan"), in.employeeId)
                              .insert();
    db.noteChange(n.Tbl_G2_gaji, core::ChangeKind::Insert, idgaji);
    // A journal key of 0 and an empty number tell the caller that no journal was written.
    SavedSlip result{idgaji, 0, {}};

    // Must test the same condition as the account checks above, because `salaryAccount` is
    // resolved only there.
    if (in.posting.writesJournal()) {
        ledger::JournalDraft d;
        d.transtype = QStringLiteral("Gaji");
        d.keterangan = in.nama.trimmed() + QStringLiteral(" (") + in.jabatan.trimmed() + QLatin1Char(')');
        d.nota = QStringLiteral("GAJI");
        d.memo = in.memo;
        d.tanggal = in.slipDate;
        d.gltahun = in.slipDate.year();
        d.glperiode = in.slipDate.month();
        // Ties the journal to its slip, which is why the slip has to be inserted first to have a
        // key.
        d.idtrans = idgaji;
        d.urut = 1;
        d.labelledLines = true;
        const QString label = QStringLiteral("Gaji ") + in.nama.trimmed();
        // The two lines cancel out: a net of 3,037,500 is posted as +3,037,500 on the salary
        // account and -3,037,500 on the cash account. Deductions are not posted separately.
        d.lines = {{1, salaryAccount, s.gajiBersih, label}, {2, in.cashAccount, -s.gajiBersih, label}};
        const ledger::WrittenJournal j = ledger::writeJournal(db, d, db.settings().journalPrefix);
        // The slip row is already inserted at this point. The result must be a refusal and not a
        // saved one, so that the slip does not stay behind without its journal.
        if (!j.ok())
            return SaveResult::refusal(j.refusal);
        result.idjv = j.idjv;
        result.nomorjv = j.nomorjv;
    }
    // The pointer is optional. It is filled before runSave() has finished, so a caller should look
    // at the returned result before using it.
    if (saved)
        *saved = result;
    return SaveResult::saved(idgaji);
}

} // namespace

SaveResult saveSlip(const core::DbContext &db, const SlipSave &slip, SavedSlip *saved)
{
    return runSave(db, rights::command::Payroll, [&] { return writeSlip(db, slip, saved); });
}

QString dateCaption(const QDate &date)
{
    return QStringLiteral("Penggajian :: %1 %2 ::  Minggu ke %3 :: %4 Hijriah")
        .arg(datetexts::dayName(date), date.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(ledger::journalWeek(date))
        .arg(HijriDateCaption(GregorianToHijri(0, date)));
}

// The inner join leaves out slips whose employee row no longer exists. `idgaji` orders slips with
// equal net pay in the same month.
QList<HistoryRow> history(const core::DbContext &db)
{
    const schema::TableNames &n = db.names();
    QSqlQuery q = db.exec(QStringLiteral("SELECT g.tahun, g.bulan, g.tglgaji, g.gajikotor, g.potongan, g.gajibersih, s.kode, "
                                         "s.nama, s.telpon FROM %1 g JOIN %2 s ON s.idsalesman = g.idkaryawan "
                                         "ORDER BY g.tahun, g.bulan, g.gajibersih, g.idgaji")
                              .arg(n.Tbl_G2_gaji, n.Tbl_G2_salesman));
    RowReader r(q);
    QList<HistoryRow> rows;
    while (r.next()) {
        HistoryRow h;
        h.tahun = r.integer(QStringLiteral("tahun"));
        h.bulan = r.integer(QStringLiteral("bulan"));
        h.tglgaji = r.text(QStringLiteral("tglgaji"));
        h.gajikotor = r.money(QStringLiteral("gajikotor"));
        h.potongan = r.money(QStringLiteral("potongan"));
        h.gajibersih = r.money(QStringLiteral("gajibersih"));
        h.kode = r.text(QStringLiteral("kode"));
        h.nama = r.text(QStringLiteral("nama"));
        h.telpon = r.text(QStringLiteral("telpon"));
        rows << h;
    }
    return rows;
}

// The order here is the print order, with each total after the lines it sums. `variable` is the
// name handed to the callback in slipData(), so it must match what that callback answers; the
// label is free text.
const QList<SlipLine> &slipLines()
{
    static const QList<SlipLine> lines{
        {QStringLiteral("Gaji Pokok"), QStringLiteral("GAJI")},
        {QStringLiteral("Target Absen"), QStringLiteral("ABSEN")},
        {QStringLiteral("Lembur"), QStringLiteral("LEMBUR")},
        {QStringLiteral("Tunjangan Kerja"), QStringLiteral("KERJA")},
        {QStringLiteral("Tunjangan Sales"), QStringLiteral("SALES")},
        {QStringLiteral("Tunjangan Komestik"), QStringLiteral("KOSMETIK")},
        {QStringLiteral("Tunjangan Transport"), QStringLiteral("TRANSPORT")},
        {QStringLiteral("Tunjangan Makan"), QStringLiteral("MAKAN")},
        {QStringLiteral("Tunjangan Kesehatan"), QStringLiteral("KESEHATAN")},
        {QStringLiteral("TOTAL PENERIMAAN"), QStringLiteral("TERIMA")},
        {QStringLiteral("Cuti"), QStringLiteral("CUTI")},
        {QStringLiteral("Terlambat"), QStringLiteral("TERLAMBAT")},
        {QStringLiteral("Iuran Pensiun"), QStringLiteral("PENSIUN")},
        {QStringLiteral("PPH 21"), QStringLiteral("PPH")},
        {QStringLiteral("Dana Kesehatan"), QStringLiteral("DANASEHAT")},
        {QStringLiteral("Lain - Lain"), QStringLiteral("LAINNYA")},
        {QStringLiteral("TOTAL POTONGAN"), QStringLiteral("POTONGAN")},
        {QStringLiteral("TOTAL BERSIH"), QStringLiteral("BERSIH")},
    };
    return lines;
}

// Calls `variable` once per line, giving 18 rows, and takes the totals from it as well instead of
// adding them up. The column names have to match the fields that registerLayouts() binds.
reports::ReportData slipData(const std::function<QVariant(const QString &)> &variable)
{
    QList<QVariantList> rows;
    for (const SlipLine &l : slipLines())
        rows << QVariantList{l.label, variable(l.variable)};
    return reports::ReportData({QStringLiteral("keterangan"), QStringLiteral("jumlah")}, rows);
}

void registerLayouts()
{
    // Registers a function that builds a new report when called, under the template's name. It
    // captures nothing, so it can outlive this call.
    reports::registerLayout(QString::fromLatin1(SlipTemplate), [] {
        reports::Report r(QStringLiteral("SLIP GAJI KARYAWAN"));
        r.setPage(QPageSize(QPageSize::A5), QPageLayout::Portrait);
        r.addShopPageHeader();
        // The bracketed names are placeholders for values supplied at print time, apart from the
        // rows of slipData().
        r.addHeaderField(QStringLiteral("Nama"), QStringLiteral("[Nama]"));
        r.addHeaderField(QStringLiteral("Jabatan"), QStringLiteral("[Jabatan]"));
        r.addColumn(reports::fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("keterangan")));
        reports::Column amount = reports::fieldColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 40);
        amount.align = Qt::AlignRight;
        r.addColumn(amount);
        r.setSignatures({QStringLiteral("Penerima"), QStringLiteral("Bagian Keuangan")});
        return r;
    });
}

} // namespace payroll
