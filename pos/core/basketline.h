#pragma once
// One line of the sales basket: the columns of the cashier's work table `JualTemp`, named as
// the table names them, and the values derived from them.

#include "shell/core/money.h"

#include <QDate>
#include <QString>
#include <QVariant>

struct BasketLine {
    int Posisi = 0;
    int IDBarang = 0;          // 0: no item (a blank line, or a typed code that found none)
    QString KdBarang;          // the code as typed or picked
    QString NamaBarang;
    Money HSatuan;             // unit price of the line's unit
    double JmlLama = 0;        // quantity before editing (stored documents)
    double Jml = 0;            // quantity in the line's unit
    double Berat = 0;
    Money HJual1;              // gross line amount
    double DiscPct = 0;        // line discount in percent
    Money DiscRp;
    Money HJual2;              // net line amount: HJual1 − DiscRp2
    Money TotalLaba;           // line profit after the line discount
    Money DiscRp2;             // line discount in rupiah
    int JmlMinDisc = 0;
    double MinDiscPct = 0;
    QString Jenis;             // item kind; "Jasa" for services
    int IDKodeHarga = 0;       // the price row (G5_hjual.idhargajual) the line is priced from
    int JmlKodeHarga = 0;
    QString KodeHarga;
    double JmlCariHarga = 0;
    int IDSupir = 0;
    Money HBeli;               // unit cost
    bool suspend = false;
    QString kdsup;
    int idsup = 0;             // supplier whose promotion the line counts towards
    Money hargasatu;           // the item's reference price per base unit ("Harga Hemat")
    Money diskontotal;
    int point = 0;             // points of the line's quantity band
    Money pointrupiah;         // value of one point
    Money voucher;
    QString hadiah;            // gift text
    QString no_seri;           // serial or IMEI number of the unit sold
    int jd_seri = 0;           // row (nourut) of that serial unit
    double isi_var = 0;
    QString satuan_var;        // unit name
    QString operator_var;
    QString garansi;
    QDate tgl_garansi;
    QDate tgl_exp;
    bool noseri = false;       // the item is sold by serial number
    double jml_isi_1 = 0;      // base units per line unit
    int id_onbrg = 0;
    double stokonhand = 0;     // stock on hand when the line was entered

    // Derived values, kept by derive(): never assigned by a rule.
    int No = 0;                // record number, from 1
    double JumlahTotal = 0;    // JmlKodeHarga × JmlCariHarga + Jml
    Money Laba;                // (HSatuan − HBeli) × JumlahTotal
    Money pointrupiah2;        // point × pointrupiah
    double jml_isi_2 = 0;      // jml_isi_1 × Jml: quantity in base units
    Money hargasatutotal;      // hargasatu × jml_isi_2

    bool hasItem() const { return IDBarang != 0; }
    // Nothing typed or picked on it.
    bool isEmpty() const { return IDBarang == 0 && KdBarang.isEmpty(); }
    // Suspended items and lines given away whole are drawn in red.
    bool drawnRed() const { return suspend || DiscPct == 100.0; }

    void derive(int recordNumber);
    // Gross, discount (from the percent), net and profit after discount, each rounded to the
    // whole rupiah.
    void recomputeAmounts();
};

namespace basket {

// The columns of the basket model: the work table's columns in its order, then the row
// number and the unit shown in the grid.
enum Column {
    Posisi, IDBarang, KdBarang, NamaBarang, HSatuan, JmlLama, Jml, Berat, HJual1, DiscPct, DiscRp, HJual2, Laba,
    TotalLaba, DiscRp2, JmlMinDisc, MinDiscPct, Jenis, IDKodeHarga, JmlKodeHarga, KodeHarga, JmlCariHarga,
    JumlahTotal, IDSupir, HBeli, Suspend, Kdsup, Idsup, Hargasatu, Hargasatutotal, Diskontotal, Point,
    Pointrupiah, Pointrupiah2, Voucher, Hadiah, NoSeri, JdSeri, IsiVar, SatuanVar, OperatorVar, Garansi,
    TglGaransi, TglExp, Noseri, JmlIsi1, JmlIsi2, IdOnbrg, Stokonhand, No, Satuanezko, ColumnCount
};

// The work table's name of a column ("KdBarang", "satuan_var").
QString columnName(int column);
// The basket grid's title, or the column name where the grid has none.
QString columnTitle(int column);
// Derived columns are never assigned.
bool isDerived(int column);
QVariant value(const BasketLine &line, int column);
// Stores a value without any rule; false for a derived column.
bool setValue(BasketLine &line, int column, const QVariant &value);

} // namespace basket
