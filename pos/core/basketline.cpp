/*
 * Computes the amounts of a basket line and gives access to its fields by column number. One table
 * pairs each column with a name, a title and typed read and write functions, so the model can
 * handle cells as QVariant without a switch over the fields. Two steps keep a line consistent:
 * derive() for the quantities and raw profit, then recomputeAmounts(), which reads what derive()
 * left.
 */
#include "pos/core/basketline.h"

#include <array>

// The order counts: Laba needs JumlahTotal, and hargasatutotal needs jml_isi_2. With JmlKodeHarga
// 2, JmlCariHarga 12 and Jml 3 the total is 27; at a price of 5000 and a cost of 4000, Laba is
// 27000.
void BasketLine::derive(int recordNumber)
{
    No = recordNumber;
    JumlahTotal = JmlKodeHarga * JmlCariHarga + Jml;
    Laba = (HSatuan - HBeli) * JumlahTotal;
    pointrupiah2 = (pointrupiah * point).rounded();
    jml_isi_2 = jml_isi_1 * Jml;
    hargasatutotal = (hargasatu * jml_isi_2).rounded();
}

// Call derive() first, since JumlahTotal and Laba are read as they stand. For 3 at 5000 with 10
// percent, the gross is 15000, the discount 1500 and the net 13500; a Laba of 3000 leaves 1500.
// Any rupiah discount already on the line is overwritten from the percent.
void BasketLine::recomputeAmounts()
{
    HJual1 = (HSatuan * JumlahTotal).rounded();
    DiscRp2 = HJual1.percentInRupiah(DiscPct);
    HJual2 = HJual1 - DiscRp2;
    TotalLaba = (Laba - DiscRp2).rounded();
}

namespace basket {

namespace {

QVariant toVariant(int v) { return v; }
QVariant toVariant(double v) { return v; }
QVariant toVariant(bool v) { return v; }
QVariant toVariant(const QString &v) { return v; }
QVariant toVariant(const QDate &v) { return v; }
// Money travels inside the QVariant as its own type, which lets the model tell an amount from a
// plain number.
QVariant toVariant(Money v) { return QVariant::fromValue(v); }

void fromVariant(int &to, const QVariant &v) { to = v.toInt(); }
void fromVariant(double &to, const QVariant &v) { to = v.toDouble(); }
void fromVariant(bool &to, const QVariant &v) { to = v.toBool(); }
void fromVariant(QString &to, const QVariant &v) { to = v.toString(); }
void fromVariant(QDate &to, const QVariant &v) { to = v.toDate(); }
void fromVariant(Money &to, const QVariant &v) { to = Money::fromVariant(v); }

// `title` may be null, and `set` is null for derived columns, so isDerived() must be asked before
// calling it.
struct ColumnDef {
    const char *name;
    const char *title;
    bool derived;
    QVariant (*get)(const BasketLine &);
    void (*set)(BasketLine &, const QVariant &);
};

// The member pointer is a template argument, so the lambdas capture nothing and convert to the
// plain function pointers of ColumnDef.
template <auto Member>
ColumnDef stored(const char *name, const char *title = nullptr)
{
    return {name, title, false, [](const BasketLine &l) { return toVariant(l.*Member); },
            [](BasketLine &l, const QVariant &v) { fromVariant(l.*Member, v); }};
}

template <auto Member>
ColumnDef derived(const char *name, const char *title = nullptr)
{
    return {name, title, true, [](const BasketLine &l) { return toVariant(l.*Member); }, nullptr};
}

// In the order of basket::Column.
const std::array<ColumnDef, ColumnCount> &columns()
{
    // Position is the only link to the enum: a swapped entry would silently show another field,
    // and a shortfall would still compile and leave null functions at the end. Add a new column at
    // the same place in both.
    static const std::array<ColumnDef, ColumnCount> defs{
        stored<&BasketLine::Posisi>("Posisi"),
        stored<&BasketLine::IDBarang>("IDBarang"),
        stored<&BasketLine::KdBarang>("KdBarang", "Kode Brg & Jasa"),
        stored<&BasketLine::NamaBarang>("NamaBarang", "Nama Barang & Jasa"),
        stored<&BasketLine::HSatuan>("HSatuan", "Harga Jual|Harga Satuan"),
        stored<&BasketLine::JmlLama>("JmlLama"),
        stored<&BasketLine::Jml>("Jml", "Kemasan|Qty"),
        stored<&BasketLine::Berat>("Berat"),
        stored<&BasketLine::HJual1>("HJual1", "Harga Jual|Harga Total"),
        stored<&BasketLine::DiscPct>("DiscPct"),
        stored<&BasketLine::DiscRp>("DiscRp"),
        stored<&BasketLine::HJual2>("HJual2"),
        derived<&BasketLine::Laba>("Laba"),
        stored<&BasketLine::TotalLaba>("TotalLaba"),
        stored<&BasketLine::DiscRp2>("DiscRp2"),
        stored<&BasketLine::JmlMinDisc>("JmlMinDisc"),
        stored<&BasketLine::MinDiscPct>("MinDiscPct"),
        stored<&BasketLine::Jenis>("Jenis"),
        stored<&BasketLine::IDKodeHarga>("IDKodeHarga"),
        stored<&BasketLine::JmlKodeHarga>("JmlKodeHarga"),
        stored<&BasketLine::KodeHarga>("KodeHarga"),
        stored<&BasketLine::JmlCariHarga>("JmlCariHarga"),
        derived<&BasketLine::JumlahTotal>("JumlahTotal"),
        stored<&BasketLine::IDSupir>("IDSupir"),
        stored<&BasketLine::HBeli>("HBeli"),
        stored<&BasketLine::suspend>("suspend"),
        stored<&BasketLine::kdsup>("kdsup"),
        stored<&BasketLine::idsup>("idsup"),
        stored<&BasketLine::hargasatu>("hargasatu"),
        derived<&BasketLine::hargasatutotal>("hargasatutotal", "Total Hemat"),
        stored<&BasketLine::diskontotal>("diskontotal"),
        stored<&BasketLine::point>("point"),
        stored<&BasketLine::pointrupiah>("pointrupiah"),
        derived<&BasketLine::pointrupiah2>("pointrupiah2"),
        stored<&BasketLine::voucher>("voucher"),
        stored<&BasketLine::hadiah>("hadiah", "Hadiah"),
        stored<&BasketLine::no_seri>("no_seri"),
        stored<&BasketLine::jd_seri>("jd_seri"),
        stored<&BasketLine::isi_var>("isi_var"),
        stored<&BasketLine::satuan_var>("satuan_var", "Varian"),
        stored<&BasketLine::operator_var>("operator_var"),
        stored<&BasketLine::garansi>("garansi"),
        stored<&BasketLine::tgl_garansi>("tgl_garansi"),
        stored<&BasketLine::tgl_exp>("tgl_exp"),
        stored<&BasketLine::noseri>("noseri", "Unik"),
        stored<&BasketLine::jml_isi_1>("jml_isi_1", "Kemasan|Isi"),
        derived<&BasketLine::jml_isi_2>("jml_isi_2", "Kemasan|Total Qty"),
        stored<&BasketLine::id_onbrg>("id_onbrg"),
        stored<&BasketLine::stokonhand>("stokonhand", "Stok On Hand"),
        derived<&BasketLine::No>("No"),
        // The unit shown in the grid is the line's unit name.
        derived<&BasketLine::satuan_var>("Satuanezko", "Kemasan|Satuan"),
    };
    return defs;
}

bool valid(int column) { return column >= 0 && column < ColumnCount; }

} // namespace

QString columnName(int column)
{
    return valid(column) ? QString::fromLatin1(columns()[std::size_t(column)].name) : QString();
}

QString columnTitle(int column)
{
    if (!valid(column))
        return QString();
    const ColumnDef &d = columns()[std::size_t(column)];
    return QString::fromUtf8(d.title ? d.title : d.name);
}

// An unknown column counts as derived, so setValue() refuses it without a range test of its own.
bool isDerived(int column) { return !valid(column) || columns()[std::size_t(column)].derived; }

QVariant value(const BasketLine &line, int column)
{
    return valid(column) ? columns()[std::size_t(column)].get(line) : QVariant();
}

bool setValue(BasketLine &line, int column, const QVariant &v)
{
    if (isDerived(column))
        return false;
    columns()[std::size_t(column)].set(line, v);
    return true;
}

} // namespace basket
