/*
 * Collects the filter choices for a stock report, reads its rows and leaves the printing to the
 * base dialog. Each time the window is shown by the program, the boxes are refilled from the
 * database with nothing chosen. The print button checks the boxes, turns the widgets into one
 * options value, and sets the template, the rows and the consignment label before the base click
 * runs. The report is looked up from the title label each time it is needed, so the title has to
 * be written before the window is shown. The supplier variant replaces only what fills the first
 * box.
 */
#include "stock/ui/frmprintbarang.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/widgethelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSqlRecord>

using namespace stock;

namespace {

// A checked "Semua" disables its box and paints it in the button face; unchecked it is white.
void followSemua(QCheckBox *semua, QComboBox *box)
{
    box->setEnabled(!semua->isChecked());
    ui::setColorRole(box, QPalette::Base, semua->isChecked() ? box->palette().color(QPalette::Button) : QColor(Qt::white));
}

// No value stands both for a checked "Semua" and for a box with nothing chosen. The two look alike
// in options(), which is why btnCetakClick refuses the second case before it builds them.
std::optional<int> chosen(const QComboBox *box, const QCheckBox *semua)
{
    if (semua->isChecked() || box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toInt();
}

} // namespace

TfrmPrintBarang::TfrmPrintBarang(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmPrintBarang"));
    auto *grid = new QGridLayout;
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, pnl2);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto box = [this](const char *name) {
        auto *b = new QComboBox(pnl2);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(240);
        return b;
    };
    const auto semua = [this](const char *name, bool checked) {
        auto *c = new QCheckBox(QStringLiteral("Semua"), pnl2);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(checked);
        return c;
    };
    lbl4 = label("lbl4", QStringLiteral("Kategori"));
    dblkcbb1 = box("dblkcbb1");
    chkSemua = semua("chkSemua", false);
    ui::setColorRole(chkSemua, QPalette::Window, Settings().color(keys::PrintPanel2, QColor()));
    lbl2 = label("lbl2", QStringLiteral("Kategori"));
    dblkcbb2 = box("dblkcbb2");
    // This row starts hidden with its check set, so the category stays unfiltered and the print
    // check passes. An opener that shows the row lets the user clear the check and choose.
    chk2 = semua("chk2", true);
    grid->addWidget(lbl4, 0, 0);
    grid->addWidget(dblkcbb1, 0, 1);
    grid->addWidget(chkSemua, 0, 2);
    grid->addWidget(lbl2, 1, 0);
    grid->addWidget(dblkcbb2, 1, 1);
    grid->addWidget(chk2, 1, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{lbl2, dblkcbb2, chk2})
        w->hide();

    const auto group = [this](const char *name, const QString &title, const QStringList &items, int preset) {
        auto *g = new TRadioGroup(title, pnl2);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(int(items.size()));
        g->setItems(items);
        g->setItemIndex(preset);
        return g;
    };
    // Hiding a group does not take it out of options(): its preset is still read, so RadioGroup1
    // passes Negative on until something else is selected.
    RadioGroup2 = group("RadioGroup2", QStringLiteral("Konsinyasi"), consignmentCaptions(), int(ConsignmentChoice::NotConsigned));
    RadioGroup1 = group("RadioGroup1", QStringLiteral("stok"), stockChoiceCaptions(), int(StockChoice::Negative));
    rg1 = group("rg1", QStringLiteral("Pajak"), taxCaptions(), int(TaxChoice::All));
    RadioGroup1->hide();
    rg1->hide();
    grid->addWidget(RadioGroup2, 2, 0, 1, 3);
    grid->addWidget(RadioGroup1, 3, 0, 1, 3);
    grid->addWidget(rg1, 4, 0, 1, 3);

    lbl3 = label("lbl3", QStringLiteral("Urut"));
    cbbUrut = new QComboBox(pnl2);
    cbbUrut->setObjectName(QStringLiteral("cbbUrut"));
    cbbUrut->addItems(sortCaptions());
    cbbUrut->setCurrentIndex(int(SortChoice::Code));
    grid->addWidget(lbl3, 5, 0);
    grid->addWidget(cbbUrut, 5, 1);
    body()->addLayout(grid);

    connect(chkSemua, &QCheckBox::toggled, this, &TfrmPrintBarang::chkSemuaClick);
    connect(chk2, &QCheckBox::toggled, this, &TfrmPrintBarang::chk2Click);
    // The check states were set before the signals were connected, so both handlers run once by
    // hand to bring the boxes in line with them.
    chkSemuaClick();
    chk2Click();
}

void TfrmPrintBarang::chkSemuaClick() { followSemua(chkSemua, dblkcbb1); }

void TfrmPrintBarang::chk2Click() { followSemua(chk2, dblkcbb2); }

std::optional<StockReport> TfrmPrintBarang::report() const { return stockReportByTitle(lbl1->text()); }

StockReportOptions TfrmPrintBarang::options() const
{
    StockReportOptions o;
    o.first = chosen(dblkcbb1, chkSemua);
    o.category = chosen(dblkcbb2, chk2);
    // The index is cast straight to the enum, so the captions must stand in the order of the enum
    // values. With nothing selected the index is -1, which max turns into 0, the first choice.
    o.consignment = ConsignmentChoice(std::max(0, RadioGroup2->itemIndex()));
    o.stock = StockChoice(std::max(0, RadioGroup1->itemIndex()));
    o.tax = TaxChoice(std::max(0, rg1->itemIndex()));
    o.sort = SortChoice(std::max(0, cbbUrut->currentIndex()));
    return o;
}

// Column 0 of a row is the id kept as item data and column 1 is the text shown; chosen() later
// reads the id back.
void TfrmPrintBarang::fillBox(QComboBox *box, const QList<QSqlRecord> &rows)
{
    box->clear();
    for (const QSqlRecord &r : rows)
        box->addItem(r.value(1).toString(), r.value(0).toInt());
    // Adding to an empty box selects its first entry by itself. Resetting to -1 forces a
    // deliberate choice, since printing is refused until one is made or "Semua" is checked.
    box->setCurrentIndex(-1);
}

void TfrmPrintBarang::fillFirstBox()
{
    TDMInventory &dm = *TDMInventory::instance();
    // An unknown title gives no report, which compares unequal here, so the box then gets the
    // categories.
    if (report() == StockReport::PerLocation) {
        lbl4->setText(QStringLiteral("Lokasi"));
        fillBox(dblkcbb1, warehouseChoices(dm));
    } else {
        fillBox(dblkcbb1, categoryChoices(dm));
    }
}

void TfrmPrintBarang::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window.
    // Refilling then would throw away the choices already made.
    if (event->spontaneous())
        return;
    // A failed read for the first box also skips the second. The rows are read before fillBox
    // clears anything, so the box whose read failed keeps its entries.
    try {
        fillFirstBox();
        fillBox(dblkcbb2, categoryChoices(*TDMInventory::instance()));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

QVariant TfrmPrintBarang::frReport1GetValue(const QString &name) const
{
    // Filled by btnCetakClick from the chosen consignment; empty until a print has got past its
    // checks.
    if (name == QLatin1String("ket"))
        return m_ket;
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintBarang::btnCetakClick()
{
    if (dblkcbb1->currentIndex() < 0 && !chkSemua->isChecked()) {
        seams::messages().show(QStringLiteral("Pilih salah satu"), QStringLiteral("Informasi"), MsgIcon::Question);
        dblkcbb1->setFocus();
        return;
    }
    if (dblkcbb2->currentIndex() < 0 && !chk2->isChecked()) {
        seams::messages().show(QStringLiteral("Pilih Kategori"), QStringLiteral("Informasi"), MsgIcon::Question);
        dblkcbb2->setFocus();
        return;
    }
    const std::optional<StockReport> chosenReport = report();
    if (!chosenReport)
        return;
    const StockReportOptions o = options();
    // Set before the base click, so the label belongs to the same choices as the rows.
    m_ket = consignmentLabel(o.consignment);
    TemplateName = stockReportTemplate(*chosenReport);
    try {
        // The cursor lives only inside the try block, so it is gone before the error box or the
        // base's print step appears.
        const ui::WaitCursor wait;
        printData = stockReportRows(*TDMInventory::instance(), *chosenReport, o);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    TfrmPrintGL::btnCetakClick();
}

TfrmPrintBarangSup::TfrmPrintBarangSup(QWidget *parent) : TfrmPrintBarang(parent)
{
    setObjectName(QStringLiteral("frmPrintBarangSup"));
    lbl4->setText(QStringLiteral("Supplier"));
    // The two groups and the sort box keep their presets, and options() goes on reading them while
    // they are hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{RadioGroup1, rg1, lbl3, cbbUrut})
        w->hide();
}

// Does not ask for the report, so the "Supplier" caption from the constructor stays. The id that
// options() passes as its first choice is then a supplier's.
void TfrmPrintBarangSup::fillFirstBox() { fillBox(dblkcbb1, supplierChoices(*TDMInventory::instance())); }
