#pragma once
// The screens a window must serve, for tests of window sizes: "Layar1366" (1366 x 768, the
// common till screen) and "Layar1024" (1024 x 768), side by side. The offscreen platform
// reads its screens when the application starts, so a test that uses them replaces
// QTEST_MAIN with QTEST_MAIN_TILL_SCREENS. Under another platform the screens are whatever
// the machine has, and the tests that need them skip.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <memory>

namespace tillscreens {

inline const QString Wide = QStringLiteral("Layar1366");
inline const QString Narrow = QStringLiteral("Layar1024");

// Before the application: points the offscreen platform at a file naming the two screens.
inline void install()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform != "offscreen")
        return;
    const QString path = QDir::temp().filePath(QStringLiteral("tillscreens-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The platform makes the last screen of the list the primary one.
    file.write(R"({"screens": [
        {"name": "Layar1024", "x": 1366, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "Layar1366", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

// After the application started: the file has been read.
inline void removeFile()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray prefix = "offscreen:configfile=";
    if (platform.startsWith(prefix))
        QFile::remove(QFile::decodeName(platform.mid(prefix.size())));
}

inline QScreen *screen(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

// The data rows of a test run on both screens: a column "screen" with the screen's name.
inline void addScreenRows()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("1366 x 768") << Wide;
    QTest::newRow("1024 x 768") << Narrow;
}

// The data rows of a test run for each of `windows` on both screens: columns "window" and
// "screen".
inline void addWindowScreenRows(const QStringList &windows)
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("screen");
    for (const QString &name : windows) {
        QTest::newRow(qPrintable(name + QStringLiteral(" 1366"))) << name << Wide;
        QTest::newRow(qPrintable(name + QStringLiteral(" 1024"))) << name << Narrow;
    }
}

// Reads the row's window name into `window` and its screen into `screenVar`, and skips the row
// where the till screens are not there (only the offscreen platform has them).
#define TILLSCREENS_FETCH_WINDOW_ROW(screenVar)                                                             \
    QFETCH(QString, window);                                                                               \
    QFETCH(QString, screen);                                                                               \
    QScreen *screenVar = tillscreens::screen(screen);                                                      \
    if (!screenVar)                                                                                        \
        QSKIP("the till screens need the offscreen platform")

// Shows `window` on `screen` a little below its top left corner, as a window manager places
// it; true when it is exposed. The caller checks that its frame fits the free area.
inline bool showOn(QWidget &window, QScreen *screen)
{
    window.setScreen(screen);
    window.move(screen->availableGeometry().topLeft() + QPoint(20, 40));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(20);
    return true;
}

// The frame a window manager puts around `window`: its frame where the platform tells it,
// else a title bar and borders as a desktop's window manager draws them (the offscreen
// platform draws none, and a window that fits only without them puts its title bar off
// a real screen).
inline QRect decoratedFrame(const QWidget &window)
{
    if (window.frameGeometry() != window.geometry())
        return window.frameGeometry();
    return window.geometry().marginsAdded(QMargins(4, 32, 4, 4));
}

// Empty when `window`'s frame, title bar included, lies in the free area of `screen`, else
// what it needs.
inline QString misfit(const QWidget &window, const QScreen *screen)
{
    const QRect frame = decoratedFrame(window);
    if (screen->availableGeometry().contains(frame))
        return {};
    return QStringLiteral("%1: window %2 x %3 at %4,%5 (with its title bar) needs at least %6 x %7")
        .arg(screen->name())
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x() - screen->availableGeometry().x())
        .arg(frame.y() - screen->availableGeometry().y())
        .arg(window.minimumSizeHint().width())
        .arg(window.minimumSizeHint().height());
}

// A main window filling the free area of `screen`, shown: the parent a dialog opens over.
inline std::unique_ptr<QWidget> hostOn(QScreen *screen)
{
    auto host = std::make_unique<QWidget>();
    host->setScreen(screen);
    host->setGeometry(screen->availableGeometry().adjusted(8, 40, -8, -8));
    host->show();
    if (!QTest::qWaitForWindowExposed(host.get()))
        return nullptr;
    return host;
}

// `inner` (a widget of `window`) lies wholly inside the window and inside the free area
// of `screen`, and the window's frame does too.
inline bool fitsOn(const QWidget *window, const QWidget *inner, const QScreen *screen)
{
    const QRect area = screen->availableGeometry();
    const QRect innerRect(inner->mapTo(window, QPoint(0, 0)), inner->size());
    const QRect innerGlobal(inner->mapToGlobal(QPoint(0, 0)), inner->size());
    return area.contains(window->frameGeometry()) && window->rect().contains(innerRect) && area.contains(innerGlobal);
}

// `text` (the text of `edit` when not given) fits its box whole, nothing of it scrolled out
// of view: the room QLineEdit paints its text in (inside the frame and the text margins, 2
// pixels in either side) holds the text and the cursor.
inline bool showsWhole(const QLineEdit *edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    return edit->fontMetrics().horizontalAdvance(text) + 1 <= room.width() - 2 * 2;
}
inline bool showsWhole(const QLineEdit *edit) { return showsWhole(edit, edit->text()); }

// Empty when column `column` of `grid` (its sections in `header`) is as wide as its widest
// cell asks, so that no figure in it shows cut to its front and "…", else what it lacks.
inline QString cutColumn(const QAbstractItemView *grid, const QHeaderView *header, int column)
{
    const int needed = grid->sizeHintForColumn(column);
    if (header->sectionSize(column) >= needed)
        return {};
    return QStringLiteral("%1 column %2: %3 of %4 dots").arg(grid->objectName()).arg(column).arg(header->sectionSize(column)).arg(needed);
}

// Empty when `label` shows its whole text (on its lines, where it breaks them), else what
// it lacks.
inline QString labelMisfit(const QLabel *label)
{
    const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed <= label->height())
            return {};
        return QStringLiteral("%1 needs %2 dots of height, has %3").arg(label->objectName()).arg(needed).arg(label->height());
    }
    // With a buddy a lone "&" marks the mnemonic and "&&" shows one "&".
    QString shown = label->text();
    if (label->buddy())
        shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    int widest = 0;
    for (const QString &line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    if (widest <= room.width())
        return {};
    return QStringLiteral("%1 needs %2 dots, has %3: %4").arg(label->objectName()).arg(widest).arg(room.width()).arg(label->text());
}

// The first shown column of `grid` whose title is cut ("group|title" titles stand on two
// lines, each measured alone), as "title: width"; empty when every title shows whole.
inline QString cutTitle(const QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        // A header that wraps its titles shows one whole on several lines when every word fits
        // the column and the lines fit the header's height.
        const bool wraps = (int(header->defaultAlignment()) & int(Qt::TextWordWrap)) != 0;
        const QRegularExpression breaks(wraps ? QStringLiteral("[|\n ]") : QStringLiteral("[|\n]"));
        for (const QString &line : title.split(breaks)) {
            if (header->fontMetrics().horizontalAdvance(line) + margin > header->sectionSize(c))
                return QStringLiteral("%1: %2").arg(title).arg(header->sectionSize(c));
        }
        if (wraps) {
            const int width = std::max(1, header->sectionSize(c) - margin);
            const int height = header->fontMetrics().boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, title).height();
            if (height > header->height())
                return QStringLiteral("%1: %2 lines high in %3").arg(title).arg(height).arg(header->height());
        }
    }
    return {};
}

// Empty when every tab of `bar` shows whole within it (none behind scroll arrows), else the
// first that does not.
inline QString tabMisfit(const QTabBar *bar)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect tab = bar->tabRect(i);
        if (tab.left() < 0 || tab.right() >= bar->width())
            return QStringLiteral("%1: tab \"%2\" outside its bar of %3 dots")
                .arg(bar->parentWidget() ? bar->parentWidget()->objectName() : bar->objectName(), bar->tabText(i))
                .arg(bar->width());
    }
    return {};
}

// The main window as the program shows it: maximised on `screen`, with its menu bar and
// status bar around the frame that holds the list windows.
struct Frame {
    QMainWindow main;
    QMdiArea *area = new QMdiArea;

    explicit Frame(QScreen *screen)
    {
        main.setCentralWidget(area);
        main.menuBar()->addMenu(QStringLiteral("Master Data"));
        main.statusBar()->showMessage(QStringLiteral("Toko"));
        main.setScreen(screen);
        main.setGeometry(screen->availableGeometry().adjusted(4, 32, -4, -4));
        main.show();
    }

    // `list` as the program opens a list: maximised in the frame. False when it leaves it.
    bool showMaximised(QWidget *list)
    {
        QMdiSubWindow *sub = area->addSubWindow(list);
        list->show();
        sub->showMaximized();
        QTest::qWait(20);
        return area->viewport()->rect().contains(sub->geometry());
    }
};

// Empty when `grid` shows `rows` whole rows (of its data, or the height they take) and every
// shown column without scrolling sideways, else what it lacks.
inline QString gridMisfit(const QTableView *grid, int rows)
{
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    if (grid->viewport()->height() < rows * rowHeight)
        return QStringLiteral("%1 shows %2 rows").arg(grid->objectName()).arg(grid->viewport()->height() / rowHeight);
    if (grid->horizontalScrollBar()->maximum() > 0)
        return QStringLiteral("%1 scrolls %2 dots sideways").arg(grid->objectName()).arg(grid->horizontalScrollBar()->maximum());
    return {};
}

// Empty when the first `columns` shown columns of `grid` lie in its view without scrolling
// sideways (a wide report may scroll for the rest), else what is out of view.
inline QString firstColumnsMisfit(const QTableView *grid, int columns)
{
    const QHeaderView *header = grid->horizontalHeader();
    int right = 0;
    int seen = 0;
    for (int v = 0; v < header->count() && seen < columns; ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        ++seen;
        right = header->sectionPosition(logical) + header->sectionSize(logical);
    }
    if (right > grid->viewport()->width())
        return QStringLiteral("%1 needs %2 dots for its first %3 columns, shows %4")
            .arg(grid->objectName())
            .arg(right)
            .arg(seen)
            .arg(grid->viewport()->width());
    return {};
}

// The width of the widest line of `text`.
inline int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Empty when `button` lies inside `window` and inside the free area of `screen`, and is wide
// enough for its text (and its box, for check boxes and radio buttons).
inline QString buttonMisfit(const QWidget *window, const QAbstractButton *button, const QScreen *screen)
{
    QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(' ') + button->parentWidget()->objectName();
    if (!button->isVisible() || !fitsOn(window, button, screen))
        return name + QStringLiteral(" off screen");
    const int needed = qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)
        ? button->sizeHint().width()
        : widestLine(button->fontMetrics(), QString(button->text()).remove(QLatin1Char('&')));
    if (button->width() < needed)
        return QStringLiteral("%1 cut: %2 of %3 dots").arg(name).arg(button->width()).arg(needed);
    return {};
}

// Empty when each widget named in `names` is shown inside `window` and on `screen` (and a
// button is not cut), else the first that is not.
inline QString commandMisfit(const QWidget *window, const QStringList &names, const QScreen *screen)
{
    for (const QString &name : names) {
        const auto *c = window->findChild<QWidget *>(name);
        if (!c)
            return name + QStringLiteral(" missing");
        if (const auto *b = qobject_cast<const QAbstractButton *>(c)) {
            const QString misfit = buttonMisfit(window, b, screen);
            if (!misfit.isEmpty())
                return misfit;
        } else if (!c->isVisible() || !fitsOn(window, c, screen)) {
            return name + QStringLiteral(" off screen");
        }
    }
    return {};
}

} // namespace tillscreens

#define QTEST_MAIN_TILL_SCREENS(TestObject)                                                       \
    int main(int argc, char *argv[])                                                              \
    {                                                                                             \
        tillscreens::install();                                                                   \
        QTest::Internal::callInitMain<TestObject>();                                              \
        QApplication app(argc, argv);                                                             \
        tillscreens::removeFile();                                                                \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                  \
        TestObject tc;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&tc, argc, argv);                                                     \
    }
