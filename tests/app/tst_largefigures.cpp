// The windows where a shop reads the largest figures, on both till screens, with figures of
// 10 to 12 digits: the till with an item of 9.876.543.210 in a basket of 233.086.418.631, a
// purchase of an item bought for 98.765.432.109 and the purchase list showing it, a loan of
// 233.086.418.631. Each window fits its screen; every figure box, every figure cell of a grid
// and every large figure display shows its figure whole, the display beside no picture frame
// it covers; every box has room for the largest figure it takes. A box that was too narrow showed the end of the figure ("33.086.418.631") as if
// it were all of it; a cell showed "9…".
//
// The settlement with a note of 233.086.418.631 among the notes chosen, and the unit variants
// of an item bought for 123.456.789.012: their grids showed "233.086.418.…" and
// "123.456.789.…".
//
// Every other registered window, on both screens, with every amount, percent and quantity box
// holding the largest figure a shop writes in it, every total shown as text holding the
// largest of its form, and every figure column of a grid (the columns of the figure editor,
// and every column showing a figure) measured against the largest figure it holds: the text
// painted is the text held, with no "…", and the window still fits. A total under a grid cut
// the front off a twelve-digit sum; a grid of unit variants painted "123.456.789.…".

#include "app/registerall.h"
#include "cooperative/ui/frmtambahpinjaman.h"
#include "journals/ui/frm2022.h"
#include "masters/ui/frmtambahvarianbarang.h"
#include "pos/ui/frmjual2.h"
#include "purchasing/ui/frmbeli1.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"
#include "tests/journals/settlementfixtures.h"
#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/registeredwindow.h"
#include "tests/support/tillscreens.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

enum class Scene { Till, Purchase, PurchaseList, Loan, Settlement, Variants };

constexpr qint64 Price = 9'876'543'210;
constexpr qint64 Basket = 233'086'418'631;
constexpr qint64 Cost = 98'765'432'109;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The goods of the scenes: an item of `Price` and one that brings the basket to `Basket`,
// in stock, and one bought for `Cost`.
void addGoods()
{
    const auto costly = [](Item &item) { item.hbeli = item.hbelippn = item.hpokok = Money::fromRupiah(Cost); };
    for (const int id : {fixtures::addItem(QStringLiteral("BRG901"), QStringLiteral("Mesin Besar"), {{Price, 10000}}),
                         fixtures::addItem(QStringLiteral("BRG902"), QStringLiteral("Gedung"), {{Basket - Price, 10000}})})
        TDMInventory::instance()->exec(
            QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) VALUES (2, ?, 10, 10, 0)"),
            {id});
    fixtures::addItem(QStringLiteral("BRG903"), QStringLiteral("Kapal"), {{Basket, 10000}}, 1, costly);
}

QStringList cellsCuttingLargest(const QTableView *grid);

// What of `window` does not show its figure whole; with `largestWhole`, every box that does not
// show the largest figure of its type (a window that holds them, ui::holdLargestFigures()).
QStringList cutFigures(const QWidget *window, bool largestWhole = true)
{
    QStringList out;
    for (const QTableView *grid : window->findChildren<QTableView *>())
        if (grid->isVisible())
            out << cellsCuttingLargest(grid);
    // What a box shows now, and the largest figure it takes.
    for (const TSadrimoCurrencyEdit *box : window->findChildren<TSadrimoCurrencyEdit *>()) {
        if (!box->isVisible())
            continue;
        if (!tillscreens::showsWhole(box))
            out << box->objectName() + QStringLiteral(" shows \"") + box->text() + QStringLiteral("\" cut");
        if (largestWhole && !tillscreens::showsWhole(box, ui::largestFigure(box)))
            out << box->objectName() + QStringLiteral(" cuts ") + ui::largestFigure(box);
    }
    for (const QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() == 0)
            continue;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QVariant v = grid->model()->index(0, c).data(Qt::EditRole);
            const bool figure = v.typeId() == qMetaTypeId<Money>() || v.typeId() == QMetaType::Double;
            if (grid->isColumnHidden(c) || !figure)
                continue;
            const int needed = static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(c);
            if (grid->horizontalHeader()->sectionSize(c) < needed)
                out << QStringLiteral("%1 column \"%2\": %3 of %4 dots")
                           .arg(grid->objectName(), grid->model()->headerData(c, Qt::Horizontal).toString())
                           .arg(grid->horizontalHeader()->sectionSize(c))
                           .arg(needed);
        }
    }
    for (const ui::FigureLabel *display : window->findChildren<ui::FigureLabel *>()) {
        if (!display->isVisible())
            continue;
        if (QFontMetrics(display->shownFont()).horizontalAdvance(display->text()) > display->contentsRect().width())
            out << display->objectName() + QStringLiteral(" cuts ") + display->text();
        const QRect at(display->mapTo(window, QPoint()), display->size());
        for (const QLabel *frame : window->findChildren<QLabel *>())
            if (frame != display && frame->isVisible() && frame->frameShape() != QFrame::NoFrame
                && at.intersects(QRect(frame->mapTo(window, QPoint()), frame->size())))
                out << display->objectName() + QStringLiteral(" over ") + frame->objectName();
    }
    return out;
}

// A figure as a window writes it, with what stands around it: "Rp 1.234,00", "0,00  ".
const QRegularExpression WrittenFigure(QStringLiteral("^(\\D*?)(-?)(\\d{1,3}(?:\\.\\d{3})*)(?:,(\\d+))?(\\s*)$"));

// The largest figure of the form of `text` (its decimals, its sign, the words around it), or
// nothing where `text` is no figure: a figure has decimals or groups of thousands, so that a
// code or a count of rows is not taken for one.
std::optional<QString> largestOfForm(const QString &text)
{
    const QRegularExpressionMatch m = WrittenFigure.match(text);
    if (!m.hasMatch() || (m.captured(4).isEmpty() && !m.captured(3).contains(QLatin1Char('.'))))
        return std::nullopt;
    const int decimals = int(m.captured(4).size());
    if (decimals > 4)
        return std::nullopt;
    const bool negative = !m.captured(2).isEmpty();
    return m.captured(1) + ui::largestShown(Money::max(), decimals, !negative).toDisplay(decimals) + m.captured(5);
}

// The text a cell `width` dots wide paints for `text` in `font`: the text cut to its front and
// "…" where it does not fit, as the item views' style draws it.
QString paintedText(const QAbstractItemView *grid, int width, const QFont &font, const QString &text)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = QRect(0, 0, width, QFontMetrics(font).height() + 6);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.textElideMode = grid->textElideMode();
    option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    const QRect room = grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, grid);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return option.fontMetrics.elidedText(text, option.textElideMode, room.width() - 2 * margin);
}

// Where a figure column of `grid` paints other than the figure it holds: the largest its
// editor takes (a column of the program's figure editor), and every figure it shows (of a type
// the grid does not name, an amount, a rate or a count, so no larger one is made up for it).
QStringList cellsCuttingLargest(const QTableView *grid)
{
    QStringList out;
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return out;
    const QHeaderView *header = grid->horizontalHeader();
    const int rows = std::min(model->rowCount(), 20);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || header->sectionSize(c) == 0)
            continue;
        // The cell's room: its section less the grid line drawn at its right.
        const int width = header->sectionSize(c) - (grid->showGrid() ? 1 : 0);
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const auto check = [&](const QString &held, const QFont &font) {
            const QString painted = paintedText(grid, width, font, held);
            if (painted != held)
                out << QStringLiteral("%1 column \"%2\" paints \"%3\" for \"%4\"").arg(grid->objectName(), title, painted, held);
        };
        if (const auto *figures = qobject_cast<const FigureCellDelegate *>(grid->itemDelegateForColumn(c)))
            check(figures->largestText(), grid->font());
        for (int r = 0; r < rows; ++r) {
            const QModelIndex at = model->index(r, c);
            const auto *delegate = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForIndex(at));
            const QVariant value = at.data(Qt::DisplayRole);
            const QString shown = delegate ? delegate->displayText(value, grid->locale()) : value.toString();
            const QVariant fontRole = at.data(Qt::FontRole);
            const QFont font = fontRole.isValid() ? fontRole.value<QFont>() : grid->font();
            if (largestOfForm(shown))
                check(shown, font);
        }
    }
    return out;
}

// Where a box of `window` that shows a figure as plain text (a total under a grid) cuts the
// largest of the figure's form.
QStringList textBoxesCuttingLargest(QWidget *window)
{
    QStringList out;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!box->isVisible() || !box->isReadOnly() || qobject_cast<TSadrimoCurrencyEdit *>(box)
            || qobject_cast<QAbstractSpinBox *>(box->parentWidget()) || qobject_cast<QComboBox *>(box->parentWidget()))
            continue;
        const QString held = box->text();
        const std::optional<QString> largest = largestOfForm(held);
        if (!largest)
            continue;
        const QSignalBlocker quiet(box);
        box->setText(*largest);
        if (!tillscreens::showsWhole(box))
            out << QStringLiteral("%1 shows \"%2\" in %3 dots").arg(box->objectName(), *largest).arg(box->width());
        box->setText(held);
    }
    return out;
}

// What box, total or grid cell of `window` does not show the largest figure it is meant to
// show whole, with each page of its tabs brought forward in turn (a box of a page not shown
// is not laid out).
QStringList boxesCuttingLargest(QWidget *window)
{
    QStringList out;
    QSet<const TSadrimoCurrencyEdit *> seen;
    QSet<QString> said;
    const auto checkShown = [&] {
        settle();
        QStringList found = textBoxesCuttingLargest(window);
        for (const QTableView *grid : window->findChildren<QTableView *>())
            if (grid->isVisible())
                found << cellsCuttingLargest(grid);
        for (const QString &f : std::as_const(found))
            if (!said.contains(f)) {
                said.insert(f);
                out << f;
            }
        for (TSadrimoCurrencyEdit *box : window->findChildren<TSadrimoCurrencyEdit *>()) {
            if (!box->isVisible() || seen.contains(box))
                continue;
            seen.insert(box);
            // The figure only shown: the window's sums and checks take no part.
            const QSignalBlocker quiet(box);
            box->setValue(ui::largestShown(box));
            if (!tillscreens::showsWhole(box))
                out << QStringLiteral("%1 shows \"%2\" in %3 dots").arg(box->objectName(), box->text()).arg(box->width());
        }
    };
    checkShown();
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            checkShown();
        }
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Scene)

class TestLargeFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerAllWindows();
        openers::setModalRunner([](QWidget *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase() { openers::setModalRunner({}); }

    void figuresShowWhole_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<QString>("screen");
        const std::pair<const char *, Scene> scenes[] = {
            {"till", Scene::Till}, {"purchase", Scene::Purchase}, {"purchase list", Scene::PurchaseList}, {"loan", Scene::Loan},
            {"settlement", Scene::Settlement}, {"unit variants", Scene::Variants}};
        for (const auto &[name, scene] : scenes) {
            QTest::addRow("%s 1366", name) << scene << tillscreens::Wide;
            QTest::addRow("%s 1024", name) << scene << tillscreens::Narrow;
        }
    }
    void figuresShowWhole()
    {
        QFETCH(Scene, scene);
        TestEnv env;
        addGoods();
        QFETCH(QString, screen);
        QScreen *s = tillscreens::screen(screen);
        if (!s)
            QSKIP("the till screens need the offscreen platform");
        const std::unique_ptr<QWidget> host = tillscreens::hostOn(s);
        QVERIFY(host);
        std::unique_ptr<QWidget> window;
        std::unique_ptr<tillscreens::Frame> frame;
        switch (scene) {
        case Scene::Till: {
            // Blank lines ready for both codes, as a till is set up ([Setting] Style).
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("3"));
            auto *till = new TfrmJual2(host.get());
            window.reset(till);
            // A till starts its sale when it shows; each code entered as the grid's cell enters it.
            till->setWindowFlag(Qt::Window);
            QVERIFY(tillscreens::showOn(*till, s));
            BasketModel &basket = till->document().basket();
            for (const QString &code : {QStringLiteral("BRG901"), QStringLiteral("BRG902")})
                QVERIFY(basket.enterCode(basket.firstEmptyLine(), code).ok);
            break;
        }
        case Scene::Purchase:
        case Scene::PurchaseList: {
            auto *purchase = new TfrmBeli1(host.get(), PurchaseKind::Purchase);
            window.reset(purchase);
            purchasefixtures::fill(purchase->document(), 1, QStringLiteral("F-901"), {QStringLiteral("BRG903")});
            if (scene == Scene::Purchase)
                break;
            const SaveResult saved = purchasesave::save(env.dm(), purchasefixtures::session(), purchase->document().value());
            QVERIFY2(saved.ok(), qPrintable(saved.message));
            window.reset();
            frame = std::make_unique<tillscreens::Frame>(s);
            QVERIFY(QTest::qWaitForWindowExposed(&frame->main));
            QWidget *list = windows::create(QStringLiteral("TfrmDaftarBeli"), nullptr);
            QVERIFY(list);
            QVERIFY(frame->showMaximised(list));
            settle();
            QCOMPARE(list->findChild<QTableView *>(QStringLiteral("MDBGrid1"))->model()->rowCount(), 1);
            const QStringList cut = cutFigures(list);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
            return;
        }
        case Scene::Loan: {
            auto *loan = new TfrmTambahPinjaman(host.get());
            window.reset(loan);
            loan->edtPlafond->setValue(Money::fromRupiah(Basket));
            break;
        }
        case Scene::Settlement: {
            // A customer's note of the basket's amount, paid in full and so among the notes
            // chosen.
            const core::DbContext db(env.dm());
            const qint64 party = settlementfixtures::addParty(db, journals::PartyKind::Customer, QStringLiteral("Budi Santoso"));
            settlementfixtures::addNote(db, journals::PartyKind::Customer, party, QStringLiteral("N-901"), Basket);
            auto *settlement = new Tfrm2022(host.get());
            window.reset(settlement);
            settlement->PostingMode = QStringLiteral("KAS_PIU");
            settlement->BalanceMode = QStringLiteral("MYKAS");
            settlement->setWindowFlag(Qt::Window);
            QVERIFY(tillscreens::showOn(*settlement, s));
            QVERIFY(settlement->dbgrd1->rowCount() > 0);
            settlement->dbgrd1->setCurrentCell(0, 0);
            settlement->dbgrd1DblClick();
            settlement->edtJmlBayar->setValue(Money::fromRupiah(Basket));
            settlement->dbgrdMutasiAsal->setCurrentCell(0, 0);
            settlement->btn1Click();
            QCOMPARE(settlement->dbgrdMutasiTujuan->rowCount(), 1);
            break;
        }
        case Scene::Variants: {
            // A variant of the item sold for the basket, bought for 123.456.789.012: the
            // grid showed "123.456.789.…".
            auto *variants = new TfrmTambahVarianBarang(host.get());
            window.reset(variants);
            QVERIFY(variants->LoadItem(env.dm().scalar(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'BRG903'")).toInt()));
            variants->cHargaBeli->setValue(Money::fromRupiah(123'456'789'012));
            variants->btnTambahClick();
            QCOMPARE(variants->hjualtemp->rowCount(), 1);
            break;
        }
        }
        if (!window->isWindow())
            window->setWindowFlag(Qt::Window);
        if (!window->isVisible())
            QVERIFY(tillscreens::showOn(*window, s));
        settle();
        // The scene holds its figure: a box shows the basket, the cost or the loan.
        const Money shown = Money::fromRupiah(scene == Scene::Purchase ? Cost : Basket);
        const QList<TSadrimoCurrencyEdit *> boxes = window->findChildren<TSadrimoCurrencyEdit *>();
        QVERIFY(std::any_of(boxes.cbegin(), boxes.cend(), [&](const TSadrimoCurrencyEdit *b) { return b->value() == shown; }));
        const QString misfit = tillscreens::misfit(*window, s);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        // The settlement and the variants hold figures of twelve digits, as every box does
        // (everyBoxHoldsLargest).
        const QStringList cut = cutFigures(window.get(), scene != Scene::Settlement && scene != Scene::Variants);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    void everyBoxHoldsLargest_data() { tillscreens::addWindowScreenRows(windows::names()); }
    void everyBoxHoldsLargest()
    {
        TILLSCREENS_FETCH_WINDOW_ROW(s);
        TestEnv env;
        const std::unique_ptr<registeredwindow::Shown> shown = registeredwindow::show(window, s);
        QVERIFY(shown->window);
        QStringList found = boxesCuttingLargest(shown->window);
        if (!shown->misfit.isEmpty())
            found << shown->misfit;
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN_TILL_SCREENS(TestLargeFigures)
#include "tst_largefigures.moc"
