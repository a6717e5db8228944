// Every window the program can open, offscreen: texts no figure is typed and pasted into every
// writable amount, percent and quantity box, every spin box, and every grid cell that takes a
// figure, plain cells and cells Qt edits itself included (the rows a "Tampilkan" button shows
// too). After each the program goes on, the box or cell reads as the figure it shows, and
// what it holds stays inside its type's range; a window with a save is saved then, and nothing
// stored lies beyond its type. No window holds a Qt spin box of decimals, nor a cell edited in
// one, nor a plain text box it reads a figure from: a figure is the program's own edit, read in
// Indonesian form whatever the machine's locale. The test
// runs under the locale its environment names (C.UTF-8 and id_ID.UTF-8 both).

#include "app/registerall.h"
#include "schema/schema.h"
#include "shell/core/cellformat.h"
#include "shell/core/dminventory.h"
#include "shell/core/writtenfigure.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"
#include "tests/support/hostileentry.h"
#include "tests/support/testenv.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// What a box holds at rest against what it shows, or why they differ: a box shows the figure it
// holds, and when that is not the figure entered (to the decimals it shows) it has said why.
QString mismatch(const TSadrimoCurrencyEdit *box, const QString &entered, bool said)
{
    const QString where = box->objectName() + QStringLiteral(" after \"") + entered + QStringLiteral("\": ");
    const Money held = box->value();
    if (held > box->maximum() || held < -box->maximum())
        return where + QStringLiteral("holds %1 beyond %2").arg(held.toPlain(), box->maximum().toPlain());
    if (box->isTooLarge())
        return held.isZero() ? QString() : where + QStringLiteral("too large but holds ") + held.toPlain();
    const std::optional<Money> shown = writtenfigure::read(box->text()).value;
    if (!shown || *shown != held)
        return where + QStringLiteral("shows \"%1\" but holds %2").arg(box->text(), held.toPlain());
    const std::optional<Money> written = writtenfigure::read(entered).value;
    if (!said && (!written || writtenfigure::roundedTo(*written, box->decimalPlaces()) != held))
        return where + QStringLiteral("holds %1 without a word").arg(held.toPlain());
    return {};
}

// A cell's figure as its model holds it, text or number.
std::optional<Money> cellFigure(const QModelIndex &index)
{
    const QVariant v = index.data(Qt::EditRole);
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>();
    return v.typeId() == QMetaType::QString ? writtenfigure::read(v.toString()).value : Money::tryFromDouble(v.toDouble());
}

// What a failure message says a cell holds.
QString heldText(const std::optional<Money> &figure)
{
    return figure ? figure->toPlain() : QStringLiteral("no figure");
}

// A cell's value that is a figure: an amount or a number.
bool isFigure(const QVariant &v)
{
    return v.typeId() == qMetaTypeId<Money>() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
           || v.typeId() == QMetaType::LongLong;
}

// Whether the cell's figure is what was entered into it: the figure written (to the decimals
// its editor takes), or, when nothing of it was taken, the figure it had.
bool holdsEntered(const QModelIndex &index, const QString &entered, int decimals)
{
    const std::optional<Money> held = cellFigure(index);
    const std::optional<Money> written = writtenfigure::read(entered).value;
    return held && written && writtenfigure::roundedTo(*written, decimals) == *held;
}

// A counter of what a model says it refused (its entryRefused signal, whatever it carries).
class RefusalCount : public QObject {
public:
    explicit RefusalCount(QAbstractItemModel *model)
    {
        const QMetaObject *meta = model->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() == QMetaMethod::Signal && m.name() == "entryRefused")
                m_spies.push_back(std::make_unique<QSignalSpy>(model, m));
        }
    }
    qsizetype count() const
    {
        qsizetype n = 0;
        for (const auto &spy : m_spies)
            n += spy->count();
        return n;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// Why a figure cell does not hold a figure of its type: an amount within the range of Money, a
// number within that of a quantity and on its smallest step.
QString cellMismatch(const QModelIndex &index)
{
    const QVariant v = index.data(Qt::EditRole);
    if (v.typeId() == qMetaTypeId<Money>())
        return {};
    const std::optional<Money> held = cellFigure(index);
    if (!held)
        return QStringLiteral("holds no figure (%1)").arg(v.toString());
    if (v.typeId() != QMetaType::Double)
        return {};
    const double d = v.toDouble();
    const std::optional<Quantity> kept = Quantity::tryFromDouble(d);
    if (!kept)
        return QStringLiteral("holds %1, beyond any quantity or percent").arg(d, 0, 'g', 17);
    if (kept->toDouble() != d)
        return QStringLiteral("holds %1, between the steps of a quantity or percent").arg(d, 0, 'g', 17);
    return {};
}

// `text` typed or pasted into `box`; false when an exception came out of a handler, which
// the program's guard would have had to catch.
bool entered(QLineEdit *box, const QString &text, bool pasted)
{
    try {
        pasted ? hostile::paste(box, text) : hostile::type(box, text);
        settle();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The stored figures beyond their type: a currency column past any amount, a floating one
// (quantities, percents) past any quantity.
QStringList storedBeyondTheirType(TDMInventory &dm)
{
    QStringList out;
    const double amounts = Money::max().toDouble();
    const double quantities = Quantity::max().toDouble();
    for (const schema::Table &table : schema::catalogue()) {
        QStringList beyond;
        QVariantList bounds;
        for (const schema::Column &c : table.columns) {
            if (c.type != schema::ColType::Currency && c.type != schema::ColType::Float)
                continue;
            const double bound = c.type == schema::ColType::Currency ? amounts : quantities;
            beyond << QStringLiteral("%1 > ? OR %1 < ?").arg(c.name);
            bounds << bound << -bound;
        }
        if (beyond.isEmpty())
            continue;
        const int rows = dm.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table.name, beyond.join(QStringLiteral(" OR "))),
                                   bounds)
                             .toInt();
        if (rows > 0)
            out << QStringLiteral("%1 rows of %2 hold a figure beyond its type").arg(rows).arg(table.name);
    }
    return out;
}

// What a spin box holds against what it shows at rest, or why they differ.
QString spinMismatch(QSpinBox *box, const QString &entered)
{
    const QString where = box->objectName() + QStringLiteral(" after \"") + entered + QStringLiteral("\": ");
    box->clearFocus();
    QCoreApplication::processEvents();
    bool ok = false;
    const int shown = box->locale().toInt(box->cleanText(), &ok);
    if (!ok || shown != box->value())
        return where + QStringLiteral("shows \"%1\" but holds %2").arg(box->text()).arg(box->value());
    if (box->value() < box->minimum() || box->value() > box->maximum())
        return where + QStringLiteral("holds %1 outside %2 to %3").arg(box->value()).arg(box->minimum()).arg(box->maximum());
    return {};
}

// The window's writable spin boxes that can take the focus now.
QList<QPointer<QSpinBox>> spinBoxesOf(const QWidget *window)
{
    QList<QPointer<QSpinBox>> out;
    for (QSpinBox *box : window->findChildren<QSpinBox *>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly())
            out << box;
    return out;
}

// The window's writable figure boxes that can take the focus now.
QList<QPointer<TSadrimoCurrencyEdit>> boxesOf(const QWidget *window)
{
    QList<QPointer<TSadrimoCurrencyEdit>> out;
    for (TSadrimoCurrencyEdit *box : window->findChildren<TSadrimoCurrencyEdit *>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly())
            out << box;
    return out;
}

// Why the figure a grid cell shows follows the locale it is drawn in, or nothing.
QString localeBound(const QAbstractItemView *grid, const QModelIndex &index)
{
    const QVariant shown = index.data(Qt::DisplayRole);
    if (!isFigure(shown) && shown.typeId() != QMetaType::Float)
        return {};
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
    if (!delegate)
        return {};
    const QString c = delegate->displayText(shown, QLocale::c());
    const QString german = delegate->displayText(shown, QLocale(QLocale::German));
    if (c == german)
        return {};
    return grid->objectName() + QStringLiteral(" column %1 shows \"%2\" in one locale and \"%3\" in another").arg(index.column()).arg(c, german);
}

// The window's writable plain text boxes: line edits that are not the program's figure edit,
// nor the text part of a spin box, a combo box or a date box, nor a password.
QList<QPointer<QLineEdit>> plainBoxesOf(const QWidget *window)
{
    QList<QPointer<QLineEdit>> out;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (qobject_cast<TSadrimoCurrencyEdit *>(box) || qobject_cast<QAbstractSpinBox *>(box->parentWidget())
            || qobject_cast<QComboBox *>(box->parentWidget()) || box->echoMode() != QLineEdit::Normal)
            continue;
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly())
            out << box;
    }
    return out;
}

// The figures the window's other boxes show, by box: what a figure typed into `typedInto`
// may change.
QStringList figuresShown(const QWidget *window, const QLineEdit *typedInto)
{
    QStringList out;
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        if (box != typedInto && box->isVisible() && !box->text().trimmed().isEmpty() && writtenfigure::read(box->text()).value)
            out << box->objectName() + QLatin1Char('=') + box->text();
    return out;
}

// The first row of `column` whose cell takes an entry (row 0 when none does).
int firstEditableRow(const QAbstractItemModel *model, int column)
{
    for (int row = 0; row < std::min(model->rowCount(), 500); ++row)
        if (model->index(row, column).flags() & Qt::ItemIsEditable)
            return row;
    return 0;
}

// A plain cell that holds a figure: one a person edits, drawn to the right as figures are.
bool isPlainFigureCell(const QModelIndex &index)
{
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    return (index.flags() & Qt::ItemIsEditable) && alignment.isValid() && (alignment.toInt() & Qt::AlignRight);
}

// The window's button `name` clicked, when it is there to click; an exception out of its
// handler is found.
bool clickedIfThere(QWidget *window, const char *name, QStringList &found)
{
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    try {
        button->click();
        settle();
    } catch (const std::exception &) {
        found << QString::fromLatin1(name) + QStringLiteral(": an exception");
    }
    return true;
}

// The registered window `name`, shown and active; none when it cannot be.
std::unique_ptr<QWidget> opened(const QString &name)
{
    std::unique_ptr<QWidget> w(windows::create(name, nullptr));
    if (!w)
        return w;
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w.get()) || !QTest::qWaitForWindowActive(w.get()))
        w.reset();
    return w;
}

} // namespace

class TestHostileEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The locale the environment names is the one the windows meet.
        const QString named = qEnvironmentVariable("LC_ALL");
        qInfo("locale %s", qPrintable(QLocale::system().name()));
        if (!named.isEmpty() && !named.startsWith(QLatin1String("C")))
            QCOMPARE(QLocale::system().name(), named.section(QLatin1Char('.'), 0, 0));
        registerAllWindows();
        // A window a handler opens is closed at once instead of waiting for a user.
        openers::setModalRunner([](QWidget *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase() { openers::setModalRunner({}); }

    // A rate, a count, a price, a cost or a wage takes no "-", typed or pasted, and says so; the till's
    // discount does, a card's surcharge.
    void ratesAndCountsTakeNoNegative_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("negativeTaken");
        const struct {
            const char *window;
            const char *box;
            bool taken;
        } boxes[] = {
            {"TfrmJual2", "edtPpnPct", false},       {"TfrmJual2", "edtServicePct", false},
            {"TfrmJual2", "edtPct", true},           {"TfrmJual2", "EdtDisctRp", true},
            {"TfrmTambahMasterBarang3", "cdiskon", false}, {"TfrmTambahMasterBarang3", "cdiskonrp", false},
            {"TfrmTambahMasterBarang3", "Voucher1", false}, {"TfrmTambahMasterBarang3", "NPoin1", false},
            {"TfrmTambahMasterBarang3", "JmlPoint1", false}, {"TfrmTambahMasterBarang3", "cStokMin", false},
            {"TfrmTambahMasterBarang3", "cHargaJual1", false}, {"TfrmTambahPinjaman", "edtBunga", false},
            {"TfrmTambahPinjaman", "edtPlafond", false},    {"TfrmTambahSetoran", "cEdtSetoran", false},
            {"TfrmTambahPinjaman", "edtAdm", false},        {"TfrmTambahPinjaman", "edtNilai1", false},
            {"TfrmTambahPinjaman", "edtNilai2", false},     {"TfrmTambahPinjaman", "edtNilai3", false},
            {"TfrmTambahMasterBarang3", "cHargaBeli", false}, {"TfrmTambahMasterBarang3", "cHargaPokok", false},
            {"TfrmTambahMasterBarang3", "P1", false},       {"TfrmTambahMasterBarang3", "P5", false},
            {"TfrmGaji", "cGajiPokok", false},              {"TfrmGaji", "cTunjanganKerja", false},
            {"TfrmGaji", "cPotLain", false},                {"TfrmTambahVarianBarang", "cHargaBeli", false},
            {"TfrmTambahVarianBarang", "cHargaJual1", false},
        };
        for (const auto &b : boxes)
            QTest::addRow("%s %s", b.window, b.box) << QString::fromLatin1(b.window) << QString::fromLatin1(b.box) << b.taken;
    }
    void ratesAndCountsTakeNoNegative()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(bool, negativeTaken);
        TestEnv env;
        const std::unique_ptr<QWidget> w = opened(window);
        QVERIFY(w);
        auto *edit = w->findChild<TSadrimoCurrencyEdit *>(box);
        QVERIFY(edit);
        for (const QString &negative : {QStringLiteral("-5"), QStringLiteral("(5)")}) {
            for (const bool pasted : {false, true}) {
                edit->setValue(Money::fromRupiah(3));
                QSignalSpy refused(edit, &TSadrimoCurrencyEdit::refused);
                QVERIFY(entered(edit, negative, pasted));
                edit->clearFocus();
                settle();
                QCOMPARE(edit->value() < Money(), negativeTaken);
                QCOMPARE(refused.isEmpty(), negativeTaken);
            }
        }
    }

    void everyFigureHoldsItsType_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyFigureHoldsItsType()
    {
        QFETCH(QString, window);
        TestEnv env;
        const std::unique_ptr<QWidget> w = opened(window);
        QVERIFY(w);
        QStringList found;
        for (const QPointer<TSadrimoCurrencyEdit> &box : boxesOf(w.get())) {
            for (const QString &text : hostile::texts()) {
                for (const bool pasted : {false, true}) {
                    // A handler may take the box away or turn it read-only.
                    if (!box || !box->isVisible() || box->isReadOnly())
                        break;
                    QSignalSpy refused(box.data(), &TSadrimoCurrencyEdit::refused);
                    const qsizetype messages = env.messages.shown.size();
                    if (!entered(box, text, pasted)) {
                        found << box->objectName() + QStringLiteral(" after \"") + text + QStringLiteral("\": an exception");
                        continue;
                    }
                    // At rest: a text left halfway has given its figure back by then.
                    box->clearFocus();
                    settle();
                    if (!box)
                        break;
                    const QString wrong = mismatch(box, text, !refused.isEmpty() || env.messages.shown.size() > messages);
                    if (!wrong.isEmpty())
                        found << wrong;
                }
            }
        }
        for (const QDoubleSpinBox *box : w->findChildren<QDoubleSpinBox *>())
            found << box->objectName() + QStringLiteral(": a Qt spin box of decimals, in the machine's locale");
        for (const QPointer<QSpinBox> &box : spinBoxesOf(w.get())) {
            auto *edit = box->findChild<QLineEdit *>();
            for (const QString &text : hostile::texts()) {
                for (const bool pasted : {false, true}) {
                    if (!box || !edit || !box->isVisible() || box->isReadOnly())
                        break;
                    try {
                        box->setFocus();
                        edit->selectAll();
                        pasted ? hostile::paste(edit, text) : hostile::keyClicks(box, text);
                        settle();
                    } catch (const std::exception &) {
                        found << box->objectName() + QStringLiteral(" after \"") + text + QStringLiteral("\": an exception");
                        continue;
                    }
                    if (!box)
                        break;
                    const QString wrong = spinMismatch(box, text);
                    if (!wrong.isEmpty())
                        found << wrong;
                }
            }
        }
        // A plain text box that other figures follow is a figure box under another name: it is
        // the program's figure edit, which reads, refuses and says why as every figure box does.
        for (const QPointer<QLineEdit> &box : plainBoxesOf(w.get())) {
            if (!box || !box->isVisible() || box->isReadOnly())
                continue;
            const QStringList before = figuresShown(w.get(), box);
            if (!entered(box, QStringLiteral("1.000"), false)) {
                found << box->objectName() + QStringLiteral(" after \"1.000\": an exception");
                continue;
            }
            if (!box)
                continue;
            box->clearFocus();
            settle();
            if (box && figuresShown(w.get(), box) != before)
                found << box->objectName() + QStringLiteral(": a plain text box the window reads a figure from");
            if (box) {
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                settle();
            }
        }
        // A window that shows its rows by a button shows them first; one whose lists start
        // empty takes a line by its add button.
        clickedIfThere(w.get(), "btnTampilkan", found);
        const QList<QAbstractItemView *> grids = w->findChildren<QAbstractItemView *>();
        if (!grids.isEmpty() && std::all_of(grids.begin(), grids.end(), [](const QAbstractItemView *g) {
                return !g->isVisible() || !g->model() || g->model()->rowCount() == 0;
            }))
            clickedIfThere(w.get(), "btnTambah", found);
        for (QAbstractItemView *grid : w->findChildren<QAbstractItemView *>()) {
            if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() == 0)
                continue;
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const int row = firstEditableRow(grid->model(), column);
                const QModelIndex first = grid->model()->index(row, column);
                // A figure a grid shows is written by the program, not in the machine's locale.
                if (const QString wrong = localeBound(grid, first); !wrong.isEmpty())
                    found << wrong;
                // The figure cells, of the program's figure edit or of a document's grid.
                const bool figureCell = qobject_cast<FigureCellDelegate *>(grid->itemDelegateForIndex(first));
                const bool documentCell = qobject_cast<DocumentGridDelegate *>(grid->itemDelegateForIndex(first))
                                          && isFigure(first.data(Qt::EditRole));
                // A plain cell that holds a figure, or one Qt edits in a number box of its own, in
                // a grid a person can edit.
                const bool editable = grid->editTriggers() != QAbstractItemView::NoEditTriggers;
                const bool numberCell = editable && (first.flags() & Qt::ItemIsEditable) && isFigure(first.data(Qt::EditRole));
                const bool plainCell = editable && !figureCell && !documentCell && !numberCell && isPlainFigureCell(first);
                if (!figureCell && !documentCell && !numberCell && !plainCell)
                    continue;
                const RefusalCount modelRefused(grid->model());
                bool qtNumberBox = false;
                for (const QString &text : hostile::texts()) {
                    if (qtNumberBox)
                        break;
                    for (const bool pasted : {false, true}) {
                        if (row >= grid->model()->rowCount())
                            break;
                        const QModelIndex index = grid->model()->index(row, column);
                        if (!(index.flags() & Qt::ItemIsEditable))
                            break;
                        const qsizetype said = modelRefused.count() + env.messages.shown.size();
                        // A line the model takes away or renews (an amount on a line without an
                        // account) is the window's own rule, not a figure cell's.
                        QSignalSpy removed(grid->model(), &QAbstractItemModel::rowsRemoved);
                        QSignalSpy reset(grid->model(), &QAbstractItemModel::modelReset);
                        const std::optional<Money> before = cellFigure(index);
                        grid->setFocus();
                        grid->setCurrentIndex(index);
                        grid->edit(index);
                        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                        if (!editor)
                            break;
                        if (auto *number = qobject_cast<QAbstractSpinBox *>(editor->parentWidget())) {
                            found << grid->objectName() + QStringLiteral(" column %1: a Qt number box (%2) in the machine's locale")
                                                              .arg(column)
                                                              .arg(QString::fromLatin1(number->metaObject()->className()));
                            QTest::keyClick(number, Qt::Key_Escape);
                            settle();
                            qtNumberBox = true;
                            break;
                        }
                        auto *figureEditor = qobject_cast<TSadrimoCurrencyEdit *>(editor.data());
                        const QVariant given = index.data(cellformat::FigureDecimalsRole);
                        // A plain cell's text holds what the window makes of it, to the last decimal.
                        const int decimals = figureEditor ? figureEditor->decimalPlaces()
                                             : given.isValid() ? given.toInt()
                                             : plainCell ? 4
                                             : index.data(Qt::EditRole).typeId() == QMetaType::Double ? 4
                                                                                                       : 0;
                        const std::unique_ptr<QSignalSpy> editorRefused(
                            figureEditor ? new QSignalSpy(figureEditor, &TSadrimoCurrencyEdit::refused) : nullptr);
                        const QString where = grid->objectName() + QStringLiteral(" column %1 after \"%2\" %3: ")
                                                                       .arg(column)
                                                                       .arg(text, pasted ? QStringLiteral("pasted") : QStringLiteral("typed"));
                        try {
                            pasted ? hostile::paste(editor, text) : hostile::type(editor, text);
                            const bool wordFromEditor = editorRefused && !editorRefused->isEmpty();
                            if (editor)
                                QTest::keyClick(editor, Qt::Key_Return);
                            settle();
                            // A model may have dropped the row the cell was on.
                            if (grid->model()->rowCount() <= row)
                                break;
                            const QModelIndex after = grid->model()->index(row, column);
                            const bool word = wordFromEditor || modelRefused.count() + env.messages.shown.size() > said
                                              || !removed.isEmpty() || !reset.isEmpty();
                            if (!word && !holdsEntered(after, text, decimals) && cellFigure(after) != before)
                                found << where + QStringLiteral("holds %1 without a word").arg(heldText(cellFigure(after)));
                            else if (!word && !holdsEntered(after, text, decimals))
                                found << where + QStringLiteral("stays as it was without a word");
                        } catch (const std::exception &) {
                            found << where + QStringLiteral("an exception");
                            continue;
                        }
                        // Whatever the cell holds, it shows as the program writes it.
                        if (grid->model()->rowCount() <= row)
                            break;
                        const QModelIndex after = grid->model()->index(row, column);
                        const auto *delegate = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForIndex(after));
                        const QString shown = delegate ? delegate->displayText(after.data(Qt::DisplayRole), QLocale())
                                                       : after.data(Qt::DisplayRole).toString();
                        const QString wrong = cellMismatch(after);
                        if (!wrong.isEmpty())
                            found << where + wrong;
                        else if (writtenfigure::read(shown).value != cellFigure(after))
                            found << where + QStringLiteral("shows \"%1\" but holds %2").arg(shown, heldText(cellFigure(after)));
                    }
                }
            }
        }
        // Saved as it stands, where the window has a save: nothing beyond a type is stored.
        if (clickedIfThere(w.get(), "btnSimpan", found)) {
            found << storedBeyondTheirType(env.dm());
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestHostileEntry)
#include "tst_hostileentry.moc"
