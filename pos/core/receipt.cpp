/*
 * Reads a stored sale, return or transfer back from the database and turns it into a receipt,
 * either as text for the printer or as data for the installed report sink. loadWhere() fills one
 * Data from the header, the lines and the supplier promotions, and Builder then formats it without
 * touching the database. The text collects in the print buffer behind the DotMatrix functions:
 * buildText() fills it, and PrintReceipt() saves it to a file and sends that file, so no other
 * print may start between these steps. PrintReceipt() reports failures in its PrintResult, while
 * load() and loadStored() let exceptions through.
 */
#include "pos/core/receipt.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/saletexts.h"
#include "shell/core/settings.h"
#include "shell/core/textprint.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <cmath>
#include <exception>

namespace receipt {

namespace {

// Not owned here: setReportSink() just stores the pointer, so the sink has to live as long as it
// is set. Null makes the report layouts fail with an error text.
ReportSink *g_reportSink = nullptr;

const QString None = QStringLiteral("none");   // the save's text for a line without a gift

// Whole-rupiah amount with thousands separators.
QString thousands(Money m) { return wholeRupiah(m).toDisplay(0); }
// For the service charge alone; the other amounts go through thousands() and lose their decimals.
QString twoDecimals(Money m) { return m.toDisplay(2); }
// The shortest decimal text of a number.
QString plain(double v)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3", and a whole 2 gives "2"
    // without decimals. QString::number() writes no thousands separators, so the point replaced
    // below can be only the decimal one.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString timeText(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// Collects the lines of one layout into the print buffer.
class Builder {
public:
    Builder(const Data &d, int layout) : d(d), layout(layout) {}

    // The order of the calls is the order on the paper. The drawer code goes in ahead of the text,
    // and the blank lines come before the cut so that the last printed lines have passed the
    // cutter.
    void build(const Codes &codes)
    {
        PrepareDotMatrixPrint();
        const QByteArray drawer = drawerCode(codes.drawer);
        if (!drawer.isEmpty())
            DotMatrixAddBytes(drawer);
        if (layout != TwoLine75)
            shopHeader();
        head();
        items();
        totals();
        // The loop runs one time more than the setting says: 0 gives one blank line, 3 gives four,
        // and a negative value gives none.
        if (codes.blankLines >= 0)
            for (int i = 0; i <= codes.blankLines; ++i)
                add(QString());
        if (codes.cut) {
            const QByteArray cut = cutterCode(codes.cutter);
            if (!cut.isEmpty())
                DotMatrixAddBytes(cut);
        }
        // After the cut, so that it heads the next receipt on the paper.
        if (layout == TwoLine75)
            shopHeader();
    }

private:
    // Characters per line; the columns of each row are chosen to add up to it. In the totals the
    // label of width a(), the five characters of ": Rp." and the 16 of the amount fill the line:
    // 17 + 5 + 16 = 38, 19 + 5 + 16 = 40, 11 + 5 + 16 = 32. Changing one of these numbers means
    // changing the others with it.
    int width() const { return layout == OneLine75 ? 38 : layout == TwoLine75 ? 40 : 32; }
    // The label width of the totals.
    int a() const { return layout == OneLine75 ? 17 : layout == TwoLine75 ? 19 : 11; }
    // Widths that differ per layout: {layout 0, layout 1, layout 2}.
    int pick(int l0, int l1, int l2) const { return layout == OneLine75 ? l0 : layout == TwoLine75 ? l1 : l2; }

    // Takes the line as it is, without a check of its width, so callers that pass a plain string
    // pad it to its columns themselves.
    void add(const QString &line) { DotMatrixAddLine(line); }
    // Numbers never lose digits, and no line is wider than the paper: the row gives way.
    void add(const PrintRow &row)
    {
        for (const QString &line : row.lines())
            add(line);
    }
    PrintRow row() const { return PrintRow(width()); }
    void dash() { add(RepeatChar(QLatin1Char('-'), width())); }
    void blank() { add(RepeatChar(QLatin1Char(' '), width())); }
    // A blank text adds no line at all, so shop fields left unfilled leave no gap in the header or
    // the footer.
    void centred(const QString &text)
    {
        if (!text.trimmed().isEmpty())
            add(PadCenter(text, width()));
    }

    void shopHeader()
    {
        centred(d.shop.namaToko);
        centred(d.shop.alamat);
        centred(d.shop.alamat2);
        centred(d.shop.noTelp);
    }

    // Texts that share a line split it into fixed parts: 19 + 19 and 20 + 20 in the wide layouts,
    // 16 + 16 in the narrow one, whose date line is 10 + 10 + 2 + 10.
    void head()
    {
        const QString date = dateText(d.date);
        const QString time = timeText(d.time);
        const QString kasir = QStringLiteral("Kasir :") + d.userName;
        switch (layout) {
        case OneLine75:
        case TwoLine75: {
            const int h = width() / 2;
            add(PadRight(d.nojual, h) + PadLeft(d.customerName, h));
            add(PadRight(date, h) + PadLeft(time, h));
            add(PadRight(kasir, h) + PadLeft(d.saleType, h));
            break;
        }
        default:
            add(PadRight(QStringLiteral("PLG:") + d.customerCode, 16) + PadLeft(d.customerName, 16));
            add(PadRight(date, 10) + PadCenter(d.saleType, 10) + QStringLiteral("  ") + PadLeft(time, 10));
            add(PadRight(QStringLiteral(",") + d.userName, 16) + PadLeft(d.nojual, 16));
            break;
        }
        dash();
        // The headings with their separating blanks fill the line: 17 + 1 + 4 + 1 + 6 + 1 + 8 =
        // 38, 11 + 1 + 7 + 1 + 7 + 1 + 12 = 40 and 7 + 1 + 5 + 1 + 6 + 1 + 11 = 32.
        switch (layout) {
        case OneLine75:
            add(PadRight(QStringLiteral("Nama Brg"), 17) + QLatin1Char(' ') + PadRight(QStringLiteral("Qty"), 4) +
                QLatin1Char(' ') + PadRight(QStringLiteral("Harga"), 6) + QLatin1Char(' ') +
                PadLeft(QStringLiteral("Ttl Hrg"), 8));
            break;
        case TwoLine75:
            add(PadRight(QStringLiteral("Brg  Qty"), 11) + QLatin1Char(' ') + PadRight(QStringLiteral("@Harga"), 7) +
                QLatin1Char(' ') + PadLeft(QStringLiteral("Disc %"), 7) + QLatin1Char(' ') +
                PadLeft(QStringLiteral("Ttl Harga"), 12));
            break;
        default:
            add(PadRight(QStringLiteral("Qty"), 7) + QLatin1Char(' ') + PadRight(QStringLiteral("Harga"), 5) +
                QLatin1Char(' ') + PadRight(QStringLiteral("Disc"), 6) + QLatin1Char(' ') +
                PadLeft(QStringLiteral("Ttl Harga"), 11));
            break;
        }
        dash();
    }

    // Prints each line of the sale in one or two rows by layout, with rows for a gift and a
    // voucher where there is one, then the counts and the salesman.
    void items()
    {
        for (const Line &l : d.lines) {
            switch (layout) {
            case OneLine75:
                // 17 + 1 + 4 + 1 + 6 + 9 = 38. The amount has nine columns under a heading of
                // eight, because the blank before it is part of its column here.
                add(row().text(l.name, 17, 1, true).space(1).figure(plain(l.qty), 4).space(1)
                        .figure(thousands(l.unitPrice), 6).figure(thousands(l.amount), 9));
                break;
            case TwoLine75:
                add(PadRight(l.name, 27) + QLatin1Char('-') + PadRight(l.unit, 7));
                // 1 + 5 + 3 + 9 + 1 + 6 + 2 + 13 = 40. The minus is set before the percent as
                // text, so a discount of 2.5 percent shows as "-2,5 %".
                add(row().space(1).figure(plain(l.qty), 5).literal(QStringLiteral(" x ")).figure(thousands(l.unitPrice), 9)
                        .space(1).figure(QLatin1Char('-') + plain(l.discPct), 6).literal(QStringLiteral(" %"))
                        .figure(thousands(l.amount), 13));
                break;
            default:
                add(PadRight(l.name, 27) + QLatin1Char('-') + PadRight(l.unit, 4));
                // 4 + 2 + 7 + 1 + 5 + 2 + 11 = 32. This layout shows the discount in rupiah
                // instead of percent, and through plain(), without thousands separators: 1500
                // takes four of its five columns.
                add(row().figure(plain(l.qty), 4, 1).literal(QStringLiteral("x "), 1).figure(thousands(l.unitPrice), 7)
                        .space(1).figure(plain(l.discRp.toDouble()), 5).space(2).figure(thousands(l.amount), 11));
                break;
            }
            // Two stored values mean that there is no gift: a blank text and the "none" the save
            // writes.
            if (!l.gift.trimmed().isEmpty() && l.gift != None)
                add(PadRight(QStringLiteral("Hadiah=") + l.gift, 22));
            if (!l.voucher.isZero())
                add(row().figure(QStringLiteral("Vouher=") + thousands(l.voucher), 22, 1));
        }
        dash();
        // The three columns take 8 + 10 + 14 = 32 characters, so the same row fits the narrowest
        // layout.
        add(row().figure(QStringLiteral("Item:") + QString::number(d.itemCount()), 8, 1)
                .figure(QStringLiteral("Qty:") + plain(d.qtyTotal()), 10, 1)
                .figure(QStringLiteral("TtlQty:") + plain(d.piecesTotal()), 14, 1));
        // The one-line layout has no discount column in its item rows, so it shows the sum of the
        // line discounts here.
        if (layout == OneLine75 && d.lineDiscount > Money()) {
            add(row().text(QStringLiteral("Discount Item"), 13, 0).space(1).figure(thousands(d.lineDiscount), 6));
            dash();
        }
        if (!d.salesmanName.trimmed().isEmpty())
            add(PadRight(layout == TwoLine60 ? QStringLiteral("Sales :") : QStringLiteral("Sales ="), pick(11, 11, 7)) +
                PadRight(d.salesmanName, pick(6, 7, 22)));
    }

    // label + ": Rp." + amount, the common form of the totals.
    void rp(const QString &label, int labelWidth, Money amount, int amountWidth = 16,
            const QString &rupiah = QStringLiteral(": Rp."))
    {
        add(row().text(label, labelWidth, 0).literal(rupiah).figure(thousands(amount), amountWidth));
    }
    // Fills the same width as rp(): after the label come 4 + 3 + 1 + 13 = 21 characters, as 5 + 16
    // do there. The amount arrives as finished text because the callers format it differently, the
    // discount to whole rupiah and the service charge to two decimals.
    void pct(const QString &label, double percent, const QString &amount)
    {
        add(row().text(label, a(), 0).literal(QStringLiteral(":   ")).figure(plain(percent), 3).literal(QStringLiteral("%"))
                .figure(amount, 13));
    }

    // Follows the calculation from the total over tax, discount and service to the payment, then
    // prints savings, points, means of payment, promotions and the shop's closing texts. The
    // optional rows test their own amounts, so a sale without tax or discount gets a shorter
    // receipt.
    void totals()
    {
        rp(QStringLiteral("Total"), a(), d.total);
        if (d.taxRp > Money()) {
            add(row().text(QStringLiteral("PPN"), a(), 0).space(1).figure(plain(d.taxPct), 3).literal(QStringLiteral("%"))
                    .figure(thousands(d.taxRp), 16));
            add(row().text(QStringLiteral("Total+PPn"), pick(19, 19, 11), 0).space(1).figure(thousands(d.totalAfterTax), 16));
        }
        // The sign chooses the row: a positive amount is a discount, a negative one a card
        // surcharge. The surcharge is printed with both signs turned, so -5.000 at -2.5 percent
        // shows as "2,5%" and "5.000". GrandTotal appears along with either row.
        if (d.discountRp > Money()) {
            pct(QStringLiteral("Discount"), d.discountPct, thousands(d.discountRp));
            rp(QStringLiteral("GrandTotal"), a(), d.grandTotal);
        } else if (d.discountRp < Money()) {
            pct(layout == TwoLine60 ? QStringLiteral("(+)K.Kredit") : QStringLiteral("(+)KartuKredit"), -d.discountPct,
                thousands(-d.discountRp));
            rp(QStringLiteral("GrandTotal"), a(), d.grandTotal);
        }
        // Used twice: for the row just below and, for customers with member prices, added to their
        // savings balance in "Total Simpanan".
        const Money savings = d.savings + d.payment.savingAgain;
        if (savings > Money())
            rp(QStringLiteral("Simpanan"), a(), savings);
        if (d.serviceRp > Money())
            pct(QStringLiteral("Service"), d.servicePct, twoDecimals(d.serviceRp));
        // When the split names the cash handed over, the rows "Bayar Cash" and "Kembali" further
        // down show it, and this block would print the payment a second time.
        if (d.payment.cashPaid.isZero()) {
            // Type 0 is the cash sale, with payment and change. The other types print a down
            // payment and what is still owed; d.change already holds the matching figure for both.
            if (d.saleTypeIndex == 0) {
                rp(QStringLiteral("Bayar"), a(), d.paid);
                rp(QStringLiteral("Kembali"), a(), d.change);
            } else {
                rp(QStringLiteral("Uang Muka"), pick(19, 19, 11), d.paid);
                rp(QStringLiteral("Sisa"), a(), d.change);
            }
            if (layout == TwoLine60)
                dash();
            else
                blank();
        }
        // Narrower amounts make room for these longer labels: 18 + 5 + 15 = 38, 19 + 5 + 16 = 40
        // and 19 + 5 + 8 = 32.
        const int sw = pick(18, 19, 19);
        const int aw = pick(15, 16, 8);
        rp(QStringLiteral("Diskon Promo Item"), sw, d.lineDiscount + d.discountRp, aw);
        // What the goods cost at their reference prices less what the sale came to: 120.000
        // against a grand total of 110.000 prints 10.000.
        rp(QStringLiteral("Anda Sudah Berhemat"), sw, d.savingTotal - d.grandTotal, aw);
        if (d.memberPrices)
            rp(QStringLiteral("Total Simpanan"), sw, d.customerSavings + savings, aw);
        const QString poin = layout == TwoLine60 ? QString() : QStringLiteral(" Poin");
        // Points of the sale as a whole plus those of its lines: 3 on the header and lines with 2
        // and 1 make 6. The "Total Poin" row adds this to the two balances read from the customer.
        const int pointsToday = d.points + d.basketPoints();
        add(row().text(QStringLiteral("Poin hari ini"), 19, 0).literal(QStringLiteral(": ")).figure(QString::number(pointsToday), 11)
                .literal(poin));
        // The customer is recognised by the exact name, capitals included, so renaming that record
        // would make the row appear on its receipts.
        if (d.customerName != QLatin1String("UMUM"))
            add(row().text(QStringLiteral("Total Poin"), 19, 0).literal(QStringLiteral(": "))
                    .figure(QString::number(d.customerPoinNota + d.customerPoinBarang + pointsToday), 11).literal(poin));
        dash();
        const int pw = pick(19, 19, 11);
        // Documents with this line arrive from loadWhere() with an empty split, so the four
        // payment rows below it add nothing.
        if (d.singlePaymentLine)
            centred(QStringLiteral("VRN%1 PEMBAYARAN ").arg(pick(751, 752, 602)) + d.paymentMeans);
        if (d.payment.nonCash > Money())
            rp(d.payment.meansLabel, pw, d.payment.nonCash);
        if (d.payment.cash > Money())
            rp(QStringLiteral("Cash"), pw, d.payment.cash);
        if (d.payment.cashPaid > Money())
            rp(QStringLiteral("Bayar Cash"), pw, d.payment.cashPaid);
        if (d.payment.cashChange > Money())
            rp(QStringLiteral("Kembali"), pw, d.payment.cashChange);
        if (layout == TwoLine60)
            add(PadRight(QStringLiteral("******** HADIAH BELANJA ********"), 32));
        else
            add(PadRight(QStringLiteral("************ PROMO SUPPLIER ************"), width()));
        // The figure is the sum bought of the supplier's goods, not the threshold of the
        // promotion, so several promotions of one supplier show the same amount.
        for (const Promotion &p : d.promotions) {
            add(row().text(p.nama, 17, 1, true).literal(QStringLiteral("BLJ:")).figure(thousands(p.total), 11));
            add(PadRight(p.gift, 25));
        }
        if (d.voucher > Money()) {
            // The short layout drops the colon and shortens the label to make the row fit: 16 + 4
            // + 12 = 32.
            if (layout == TwoLine60)
                rp(QStringLiteral("VOUCHER BLJ ITEM"), 16, d.voucher, 12, QStringLiteral(" Rp."));
            else
                rp(QStringLiteral("VOUCHER BELANJA ITEM"), 20, d.voucher, 12);
        }
        dash();
        centred(d.shop.nota);
        centred(d.shop.nota1);
        centred(d.shop.nota2);
    }

    // A reference, not a copy: the Data has to outlive the Builder, which holds in buildText(),
    // where the Builder is a temporary.
    const Data &d;
    const int layout;
};

// The size is passed because several codes contain a zero byte, at which a length taken from the C
// string would stop. It has to match the number of bytes written in the literal.
QByteArray bytesOf(const char *text, int size) { return QByteArray(text, size); }

} // namespace

Money wholeRupiah(Money amount)
{
    // Integer division cuts towards zero, so a negative amount is turned positive, rounded and
    // turned back: 2.5 becomes 3 and -2.5 becomes -3. Adding the half to -2.5 directly would give
    // -2.
    const qint64 half = Money::Scale / 2;
    const qint64 u = amount.units();
    return Money::fromRupiah(u < 0 ? -((-u + half) / Money::Scale) : (u + half) / Money::Scale);
}

// Adds the quantities as sold, whatever their units: 2 boxes and 3 single pieces make 5.
// piecesTotal() counts base units instead, 27 if a box holds 12.
double Data::qtyTotal() const
{
    double sum = 0;
    for (const Line &l : lines)
        sum += l.qty;
    return sum;
}

double Data::piecesTotal() const
{
    double sum = 0;
    for (const Line &l : lines)
        sum += l.pieces;
    return sum;
}

// Points earned by the lines; those of the sale itself stay apart in `points`, and totals() adds
// the two.
int Data::basketPoints() const
{
    int sum = 0;
    for (const Line &l : lines)
        sum += l.points;
    return sum;
}

namespace {

// The code of a setting "0" to "8"; any other text selects none.
QByteArray codeOf(const QString &value, const std::array<QByteArray, 9> &table)
{
    // Blanks around the value are ignored. Exactly one character from '0' to '8' passes, so the
    // index below stays within the nine entries; "", "9" and "12" give an empty array, which
    // build() leaves out.
    const QString v = value.trimmed();
    if (v.size() != 1 || v.at(0) < QLatin1Char('0') || v.at(0) > QLatin1Char('8'))
        return {};
    return table.at(std::size_t(v.at(0).unicode() - '0'));
}

} // namespace

QByteArray drawerCode(const QString &value)
{
    // The position in the table is the value stored in the settings: moving an entry would make
    // workstations send another code than the one chosen there.
    static const std::array<QByteArray, 9> table{
        bytesOf("\x07", 1),
        bytesOf("\x1b\x07\x0a\x32\x07", 5),
        bytesOf("\x1b\x70\x00\x30\x32", 5),
        bytesOf("\x1b\x70\x00\x19\xfa", 5),
        bytesOf("\x1b\x70\x20\x19", 4),
        bytesOf("\x1b\x70\x30\x37\x79", 5),
        bytesOf("\x1b\x70\x00\x32\xfa", 5),
        bytesOf("\x1b\x6e\x00\x19\xfa", 5),
        bytesOf("\x1b\x70\x00\x40\xf0", 5),
    };
    return codeOf(value, table);
}

QByteArray cutterCode(const QString &value)
{
    // Indexed by the setting in the same way as the drawer table. Entry 7 is taken from that
    // table, so a change to its entry 7 changes the cutter too.
    static const std::array<QByteArray, 9> table{
        bytesOf("\x14", 1),
        bytesOf("\x1b\x64", 2),
        bytesOf("\x1b\x69", 2),
        bytesOf("\x1b\x64\x30", 3),
        bytesOf("\x1b\x64\x33", 3),
        bytesOf("\x1b\x70\x00\x05\xfa", 5),
        bytesOf("\x1b\x70\x00\x4b\xfa", 5),
        drawerCode(QStringLiteral("7")),   // the same bytes
        bytesOf("\x1b\x79", 2),
    };
    return codeOf(value, table);
}

Codes Codes::fromSettings(const Settings &settings)
{
    // Read as texts: an empty value selects no code, it is not the code "0". A key that is
    // not there at all is its default, code 0, as the printer settings show it.
    const IniFile &f = settings.file();
    const auto code = [&f](const IntKey &k) {
        return f.readString(QString::fromLatin1(k.section), QString::fromLatin1(k.key), QString::number(k.def));
    };
    Codes c;
    c.drawer = code(keys::Drawer1);
    // Exactly the text "1" turns the cut on. The cutter code is read either way, and build()
    // ignores it while the cut is off.
    c.cut = settings.text(keys::Cutter) == QLatin1String("1");
    c.cutter = code(keys::Cutter1);
    c.blankLines = settings.integer(keys::Reverse);
    return c;
}

bool printerChosen(const Settings &settings)
{
    // Asks whether the key exists, not what it holds: 0 is a valid layout, and a value read with
    // its default could not be told apart from a choice never made.
    return settings.file().hasKey(QString::fromLatin1(keys::Xl.section), QString::fromLatin1(keys::Xl.key));
}

QString noPrinterText()
{
    return QStringLiteral("Nota tidak dicetak: printer nota belum dipilih.\rPilih di Setting Printer / Open Cashdrawer.");
}

PrintOptions PrintOptions::fromSettings(const Settings &settings)
{
    // `print` and `kind` keep their defaults, printing on and an ordinary sale, until the caller
    // changes them. The layout is taken unchecked; PrintReceipt() tests its range.
    PrintOptions o;
    o.layout = settings.integer(keys::Xl);
    o.codes = Codes::fromSettings(settings);
    return o;
}

namespace {

// The document of `k` whose `keyColumn` is `key`.
std::optional<Data> loadWhere(TDMInventory &dm, const SalesDocumentKind &k, const char *keyColumn, const QVariant &key,
                              const Moment &moment)
{
    const auto &n = dm.names();
    // The shop's own stores keep no address.
    const QString address = k.partyTable == n.Tbl_G4_pembeli_1 ? QStringLiteral("p.alamat1, p.kota, p.telpon")
                                                               : QStringLiteral("NULL AS alamat1, NULL AS kota, NULL AS telpon");
    // The party is joined with LEFT JOIN, so a document whose party record is gone is still found.
    // The address columns have the same names in both variants, which lets one piece of code read
    // them below. `keyColumn` becomes part of the SQL text and has to be a fixed column name,
    // while the key itself is bound.
    QSqlQuery h = dm.exec(QStringLiteral("SELECT j.idpenjualan, j.nojual, j.tgljual, j.jenisjual, j.totaljual, "
                                         "j.totaljual2, j.discrp, j.ppn, j.ppnrp, j.discrp3, j.uangbayar, "
                                         "j.kembalian, j.sisa, j.simpanan_belanja, j.point_belanja, "
                                         "j.voucher_belanja, j.idsalesman, p.nama, p.kode, p.simpanan, "
                                         "p.poin_nota, p.poin_barang, p.status, j.alatbayar, j.nonkas, j.kas, "
                                         "j.tgljatuhtempo, j.lunas, j.discpct, j.servicepct, %3 "
                                         "FROM %1 j LEFT JOIN %2 p ON p.idpembeli = j.idpembeli WHERE j.%4 = ?")
                              .arg(k.headerTable, k.partyTable, address, QString::fromLatin1(keyColumn)),
                          {key});
    RowReader head(h);
    if (!head.next())
        return std::nullopt;
    Data d;
    d.shop = shopprofile::load(dm.db());
    // The lines hang on the document's id, so it is needed even when the search was by receipt
    // number.
    const qint64 id = head.int64("idpenjualan");
    d.nojual = head.text("nojual");
    d.date = head.date("tgljual");
    d.saleType = head.text("jenisjual");
    // A sale type that is not recognised counts as type 0 and so prints as a cash sale, with its
    // change.
    const std::optional<SaleType> type = saleTypeFromText(d.saleType);
    d.saleTypeIndex = type ? int(*type) : 0;
    d.total = head.money("totaljual");
    d.grandTotal = head.money("totaljual2");
    d.lineDiscount = head.money("discrp");
    d.taxPct = head.money("ppn").toDouble();
    d.taxRp = head.money("ppnrp");
    d.discountRp = head.money("discrp3");
    d.paid = head.money("uangbayar");
    d.changeGiven = head.money("kembalian");
    d.rest = head.money("sisa");
    d.change = d.saleTypeIndex == 0 ? d.changeGiven : d.rest;
    d.paidInFull = head.flag("lunas");
    d.savings = head.money("simpanan_belanja");
    d.points = head.integer("point_belanja");
    d.voucher = head.money("voucher_belanja");
    const int idsalesman = head.integer("idsalesman");
    d.customerName = head.text("nama");
    d.customerCode = head.text("kode");
    d.customerSavings = head.money("simpanan");
    d.customerPoinNota = head.integer("poin_nota");
    d.customerPoinBarang = head.integer("poin_barang");
    d.memberPrices = priceLevelFromStatus(head.integer("status")) != PriceLevel::Umum;
    if (d.saleTypeIndex != 0)
        d.dueDate = head.date("tgljatuhtempo");
    d.customerAddress = head.text("alamat1");
    d.customerTown = head.text("kota");
    d.customerPhone = head.text("telpon");

    // The amounts the header does not keep follow from those it does.
    d.totalAfterTax = d.total + d.taxRp;
    // Solves grand total = total + tax - discount + service for the service. With total 100.000,
    // tax 11.000, discount 5.000 and grand total 108.000 it is 108.000 - 106.000 = 2.000. A
    // surcharge is a negative discount and so raises the sum taken off.
    d.serviceRp = d.grandTotal - (d.totalAfterTax - d.discountRp);
    // A negative remainder is no service charge; as zero it prints no row.
    if (d.serviceRp <= Money())
        d.serviceRp = Money();
    // The percents print as the cashier typed them, kept with the sale. A sale stored before
    // they were kept has only its amounts: its percents are those of the total they were
    // taken of, to two decimals.
    const auto typed = [&](const char *column, Money amount) {
        if (!head.isNull(QLatin1String(column)))
            return head.real(QLatin1String(column));
        // Multiplying by 10000, rounding and dividing by 100 keeps two decimals: 5.000 of 150.000
        // gives 333.33, then 333, then 3.33. A total of zero gives 0 rather than a division by
        // zero.
        return d.total.isZero() ? 0.0 : std::round(amount.toDouble() / d.total.toDouble() * 10000.0) / 100.0;
    };
    // Both amounts have to be set by now, as the fallback works from them, and serviceRp is itself
    // derived just above.
    d.discountPct = typed("discpct", d.discountRp);
    d.servicePct = typed("servicepct", d.serviceRp);

    if (idsalesman > 0)
        d.salesmanName =
            dm.scalar(QStringLiteral("SELECT nama FROM %1 WHERE idsalesman = ?").arg(n.Tbl_G2_salesman), {idsalesman})
                .toString();

    // A line whose item was deleted since still prints, under the name stored with it.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT d.nama_var, b.namabarang, d.satuan_var, d.jml, d.total_jml_var, "
                                         "d.hsatuan, d.discpct, d.discrp, d.hjual2, d.hadiah, d.voucher, d.point, "
                                         "b.hjual2 AS hjual2_barang, b.promo_idsup, d.kode_var "
                                         "FROM %1 d LEFT JOIN %2 b ON b.idbarang = d.idbarang "
                                         "WHERE d.idJual = ? ORDER BY d.no_urut")
                              .arg(k.lineTable, n.Tbl_G5_barang),
                          {id});
    // Line amounts summed by supplier. The map is sorted by supplier id and the query by
    // idsuppromo, so the promotions come out in the same order on each print.
    QMap<int, Money> perSupplier;
    RowReader line(q);
    while (line.next()) {
        Line l;
        l.code = line.text("kode_var");
        // The item's present name wins, so a reprint after a renaming shows the new name. The name
        // kept with the line is used when the join finds no item.
        l.name = line.isNull("namabarang") ? line.text("nama_var") : line.text("namabarang");
        l.unit = line.text("satuan_var");
        l.qty = line.real("jml");
        l.pieces = line.real("total_jml_var");
        l.unitPrice = line.money("hsatuan");
        l.discPct = line.real("discpct");
        l.discRp = line.money("discrp");
        l.amount = line.money("hjual2");
        l.gift = line.text("hadiah");
        l.voucher = line.money("voucher");
        l.points = line.integer("point");
        // The item's own hjual2, read under an alias because the line has a column of that name
        // too. It is multiplied by base units, not by the quantity sold: a box of 12 at 5.000 adds
        // 60.000.
        d.savingTotal += line.money("hjual2_barang") * l.pieces;
        if (const int idsup = line.integer("promo_idsup"); idsup != 0)
            perSupplier[idsup] += l.amount;
        d.lines << l;
    }
    for (auto it = perSupplier.cbegin(); it != perSupplier.cend(); ++it) {
        QSqlQuery p = dm.exec(QStringLiteral("SELECT nama, ket_hadiah, belanja_min FROM %1 "
                                             "WHERE belanja_min <> 0 AND idsupplier = ? ORDER BY idsuppromo")
                                  .arg(n.Tbl_G3_supplier_promo),
                              {it.key()});
        RowReader promo(p);
        // Lists each promotion whose threshold is reached, not just the highest, and reaching it
        // exactly is enough: 100.000 bought against thresholds of 50.000, 100.000 and 150.000
        // gives the first two.
        while (promo.next())
            if (it.value() >= promo.money("belanja_min"))
                d.promotions << Promotion{promo.text("nama"), it.value(), promo.text("ket_hadiah")};
    }

    d.time = moment.time;
    d.userName = moment.userName;
    d.payment = moment.payment;
    // Returns and transfers leave here: a split handed in by the caller is dropped, and the stored
    // split below is looked up for sales alone.
    if (k.kind != SalesKind::Sale) {
        d.singlePaymentLine = true;
        d.paymentMeans = head.text("alatbayar");
        d.payment = PaymentSplit();
        return d;
    }
    // Without the payment dialog's split (a reprint, a sale the dialog did not take) the
    // stored sale's own split stands in for it: the means and its part from the header, and
    // for a payment from the member's wallet the cash handed over and its change, which the
    // wallet's history keeps with the receipt number.
    if (d.payment.isEmpty()) {
        const Money nonCash = head.money("nonkas");
        // Without a non-cash part the split stays empty, and totals() prints payment and change
        // from the header's amounts instead.
        if (nonCash > Money()) {
            d.payment.meansLabel = head.text("alatbayar");
            d.payment.nonCash = nonCash;
            d.payment.cash = head.money("kas");
            const QString walletSql = QStringLiteral("SELECT uang_cash, bayar_cash, kembali_cash FROM %1 WHERE nota = ? "
                                                     "AND keluar > 0").arg(n.Tbl_G4_Dompet_History);
            // A wallet entry replaces the cash part taken from the header. Its cash handed over,
            // when not zero, also makes totals() leave out the ordinary payment rows in favour of
            // "Bayar Cash" and "Kembali".
            if (QSqlQuery w = dm.exec(walletSql, {d.nojual}); w.next()) {
                d.payment.cash = Money::fromVariant(w.value(0));
                d.payment.cashPaid = Money::fromVariant(w.value(1));
                d.payment.cashChange = Money::fromVariant(w.value(2));
            }
        }
    }
    return d;
}

} // namespace

std::optional<Data> load(TDMInventory &dm, const QString &nojual, const Moment &moment, SalesKind kind)
{
    return loadWhere(dm, SalesDocumentKind::of(kind), "nojual", nojual, moment);
}

std::optional<Data> loadStored(TDMInventory &dm, const SalesDocumentKind &kind, qint64 id, const Moment &moment)
{
    return loadWhere(dm, kind, "idpenjualan", id, moment);
}

QByteArray buildText(const Data &data, int layout, const Codes &codes)
{
    // Leaves the buffer filled after returning, which PrintReceipt() relies on. The layout is not
    // checked here; a number other than 0 or 1 is laid out in 32 columns.
    Builder(data, layout).build(codes);
    QByteArray out;
    for (const QByteArray &line : DotMatrixLines())
        out += line + "\r\n";
    return out;
}

void setReportSink(ReportSink *sink) { g_reportSink = sink; }

PrintResult PrintReceipt(TDMInventory &dm, const QString &nojual, const Moment &moment, const PrintOptions &options)
{
    PrintResult r;
    // A layout number out of range prints nothing and still returns ok, with no error text.
    if (options.layout < 0 || options.layout >= LayoutCount)
        return r;
    // Text layouts have no preview, so with printing off there is nothing to do; leaving here also
    // spares the database queries.
    if (options.layout <= TwoLine60 && !options.print)
        return r;
    try {
        const std::optional<Data> data = load(dm, nojual, moment, options.kind);
        if (!data) {
            r.ok = false;
            r.error = QStringLiteral("Nota %1 tidak ditemukan").arg(nojual);
            return r;
        }
        if (options.layout > TwoLine60) {
            if (!g_reportSink) {
                r.ok = false;
                r.error = QStringLiteral("Laporan nota tidak tersedia");
                return r;
            }
            // Set before the call, so it stays true if the sink fails or throws while printing. A
            // preview leaves both `attempted` and `printed` false.
            r.attempted = options.print;
            r.ok = g_reportSink->show(*data, options.layout, options.print, &r.error);
            r.printed = r.ok && options.print;
            return r;
        }
        // Called for its effect on the print buffer, which DotMatrixSaveFile() writes out next;
        // the returned bytes are not needed.
        buildText(*data, options.layout, options.codes);
        if (!DotMatrixSaveFile(&r.error)) {
            r.ok = false;
            return r;
        }
        // From here on a failure counts as one of the printer; until the file is saved,
        // `attempted` stays false.
        r.attempted = true;
        if (!SendPrintFile(QStringLiteral("Print nota 2"), &r.error)) {
            r.ok = false;
            return r;
        }
        r.printed = true;
    } catch (const std::exception &e) {
        // `attempted` keeps the value it had when the exception came, so the caller can still tell
        // whether the printer had been asked.
        r.ok = false;
        r.error = QString::fromLocal8Bit(e.what());
    }
    return r;
}

PrintResult printStoredSale(TDMInventory &dm, const QString &nojual, const Moment &moment, bool print, SalesKind kind)
{
    PrintOptions options = PrintOptions::fromSettings(Settings());
    options.print = print;
    options.kind = kind;
    return PrintReceipt(dm, nojual, moment, options);
}

bool printAfterSave(TDMInventory &dm, const QString &nojual, const Moment &moment, QString *error, bool print,
                    SalesKind kind)
{
    // With text layouts and `print` off this gives ok with nothing printed, so true does not prove
    // that paper came out. `error` may be null and is written on failure alone.
    const PrintResult r = printStoredSale(dm, nojual, moment, print, kind);
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

} // namespace receipt
