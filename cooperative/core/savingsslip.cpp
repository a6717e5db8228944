/*
 * Turns one savings movement into a receipt in two forms. The text form runs from slipLines
 * through slipHead, amountRow and endSlip to printLines, which saves the lines and sends them to
 * the printer. The page form runs through note, which fetches a layout by its template name and
 * binds it to the slip, so that noteVariable answers the bracketed names in the layout. Both forms
 * read the same Slip.
 */
#include "cooperative/core/savingsslip.h"

#include "shell/core/reportregistry.h"
#include "shell/core/textprint.h"

namespace coop::savings {

namespace {

constexpr int Width = 32;

QString dashes() { return RepeatChar(QLatin1Char('-'), Width); }

// The parts add up to Width: 13 for the label, 3 for the separator and 16 for the value make 32.
// "NAMA SIMPANAN" already fills its 13 columns, so a longer label has no room.
QString labelled(const QString &label, const QString &value) { return PadRight(label, 13) + QStringLiteral(" : ") + PadRight(value, 16); }

// An amount keeps every digit; a row too wide for the paper gives way.
QStringList amountRow(const QString &label, Money amount)
{
    return PrintRow(Width).text(label, 13).literal(QStringLiteral(" : "), 0).figure(amount.toDisplay(0), 16).lines();
}

QString transText(Kind kind)
{
    // Withdrawal leaves the switch for the last return, which also gives a value outside the enum
    // a text. Without a default case a compiler can point out a kind added later.
    switch (kind) {
    case Kind::Opening:
        return QStringLiteral("Setoran Awal");
    case Kind::Deposit:
        return QStringLiteral("Setoran");
    case Kind::Withdrawal:
        break;
    }
    return QStringLiteral("Pengambilan");
}

} // namespace

QString slipTitle(Kind kind)
{
    switch (kind) {
    case Kind::Opening:
        return QStringLiteral("SLIP SIMPANAN DAN SETORAN AWAL");
    case Kind::Deposit:
        return QStringLiteral("SLIP SETORAN");
    case Kind::Withdrawal:
        break;
    }
    return QStringLiteral("SLIP PENGAMBILAN");
}

QStringList slipHead(const SlipHead &h)
{
    QStringList lines{PadCenter(QStringLiteral("NOTA SIMPANAN"), Width)};
    // An empty shop field still takes its line, so the head is 13 lines long whatever the shop has
    // filled in.
    for (const QString &line : {h.shopName, h.shopAddress, h.shopPhone, h.shopAddress2})
        lines << PadCenter(line, Width);
    lines << dashes()
          << PadRight(h.printedAt.date().toString(QStringLiteral("dd/MM/yyyy")), 16)
                 + PadLeft(h.printedAt.time().toString(QStringLiteral("hh:mm:ss")), 16)
          << dashes() << labelled(QStringLiteral("KODE ANGGOTA"), h.memberCode)
          << labelled(QStringLiteral("NAMA ANGGOTA"), h.memberName) << labelled(QStringLiteral("NO SIMPANAN"), h.number)
          << labelled(QStringLiteral("NAMA SIMPANAN"), h.typeName) << dashes();
    return lines;
}

void endSlip(QStringList &lines)
{
    lines << dashes();
    // The blank lines come before the cut command so that the paper is cut below the last printed
    // row. With the dashes and the cut, endSlip adds 7 lines.
    for (int i = 0; i < 5; ++i)
        lines << QString();
    lines << QString(QChar(27)) + QLatin1Char('i');
}

bool printLines(const QStringList &lines, QString *error)
{
    // These calls pass no document between them, so they work on shared state: keep them in this
    // order and start no other print job in between. Sending waits for a successful save.
    PrepareDotMatrixPrint();
    for (const QString &line : lines)
        DotMatrixAddLine(line);
    if (!DotMatrixSaveFile(error))
        return false;
    return SendPrintFile(QStringLiteral("Print "), error);
}

QStringList slipLines(const Slip &s)
{
    // The head is filled by position and nearly all its fields are strings, so a changed field
    // order in SlipHead would still compile and print values under the wrong labels.
    QStringList lines = slipHead({s.shopName, s.shopAddress, s.shopPhone, s.shopAddress2, s.printedAt, s.memberCode, s.memberName,
                                  s.number, s.typeName});
    // An opening has no earlier balance to show, so it prints one amount row and comes to 21
    // lines; the other kinds print three and come to 23.
    if (s.kind == Kind::Opening) {
        lines << amountRow(QStringLiteral("SETORAN"), s.total);
    } else {
        // The balances are the account's own around the movement, whatever the fee.
        lines << amountRow(QStringLiteral("SALDO AWAL"), s.before)
              << amountRow(s.kind == Kind::Deposit ? QStringLiteral("SETORAN") : QStringLiteral("AMBIL"), s.total)
              << amountRow(QStringLiteral("SALDO AKHIR"), s.after);
    }
    endSlip(lines);
    return lines;
}

QVariant noteVariable(const Slip &s, const QString &name)
{
    // Lowercased once, so the names compared below must be written in lower case to match.
    const QString n = name.toLower();
    if (n == QLatin1String("noanggota"))
        return s.memberCode;
    if (n == QLatin1String("nama"))
        return s.memberName;
    if (n == QLatin1String("alamat"))
        return s.address;
    if (n == QLatin1String("kerja"))
        return s.job;
    if (n == QLatin1String("nokartu"))
        return s.number;
    if (n == QLatin1String("setoran"))
        return QVariant::fromValue(s.amount);
    if (n == QLatin1String("administrasi"))
        return QVariant::fromValue(s.fee);
    if (n == QLatin1String("total"))
        return QStringLiteral("0");
    // An opening works its balance out here: a total of 100000 with a fee of 5000 shows 95000. The
    // other kinds show the stored balance after the movement.
    if (n == QLatin1String("saldo"))
        return QVariant::fromValue(s.kind == Kind::Opening ? s.total - s.fee : s.after);
    if (n == QLatin1String("trans"))
        return transText(s.kind);
    if (n == QLatin1String("tanggal"))
        return s.tanggal;
    if (n == QLatin1String("slip"))
        return slipTitle(s.kind);
    if (n == QLatin1String("angka"))
        return s.choice == Fee::Minus ? QStringLiteral("(-)") : QStringLiteral("(+)");
    // An unknown name gives an invalid QVariant and not an error, so a misspelt name in the layout
    // goes unnoticed here.
    return {};
}

void registerSavingsLayouts()
{
    // What is registered is a builder and not a finished report. It captures nothing, so the
    // layout holds no member's data; the bracketed names get their values once note sets the
    // resolver.
    reports::registerLayout(QString::fromLatin1(NoteTemplate), [] {
        reports::Report r(QStringLiteral("[slip]"));
        r.addShopPageHeader();
        r.addHeaderField(QStringLiteral("Tanggal"), QStringLiteral("[tanggal]"));
        r.addHeaderField(QStringLiteral("No Anggota"), QStringLiteral("[noanggota]"));
        r.addHeaderField(QStringLiteral("Nama"), QStringLiteral("[nama]"));
        r.addHeaderField(QStringLiteral("Alamat"), QStringLiteral("[alamat]"));
        r.addHeaderField(QStringLiteral("Pekerjaan"), QStringLiteral("[kerja]"));
        r.addHeaderField(QStringLiteral("No Simpanan"), QStringLiteral("[nokartu]"));
        r.addSummaryField(QStringLiteral("[trans]"), QStringLiteral("[setoran]"));
        r.addSummaryField(QStringLiteral("Administrasi [angka]"), QStringLiteral("[administrasi]"));
        r.addSummaryField(QStringLiteral("Saldo"), QStringLiteral("[saldo]"));
        r.setSignatures({QStringLiteral("Anggota"), QStringLiteral("Petugas")});
        return r;
    });
}

reports::Report note(const Slip &s)
{
    // Registers on first use, so a caller need not have called registerSavingsLayouts before.
    if (!reports::hasLayout(QString::fromLatin1(NoteTemplate)))
        registerSavingsLayouts();
    reports::Report r = reports::layout(QString::fromLatin1(NoteTemplate));
    // The slip is captured by copy because the report may ask for its variables after the caller's
    // Slip is gone.
    r.setVariableResolver([s](const QString &name) { return noteVariable(s, name); });
    return r;
}

bool printSlip(const Slip &s, QString *error) { return printLines(slipLines(s), error); }

} // namespace coop::savings
