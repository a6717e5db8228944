// Every window the program can open (from the main menu, the accounting window and the
// windows themselves), on the two common till screens (1366 x 768 and 1024 x 768): its frame
// with its title bar on the screen, its commands on the screen and not cut, every grid's
// column titles whole and its first columns in view without scrolling sideways, no form
// scrolling sideways, every label whole, every tab of a tab bar in view. Lists open maximised
// in the main window's frame, the rest as windows of their own over it.

#include "app/registerall.h"
#include "tests/support/registeredwindow.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <memory>

namespace {

// The first columns of a grid: what identifies a row and what it is about.
constexpr int FirstColumns = 3;

// What of `window` (shown on `screen`, inside `top`) does not fit: commands off the screen or
// cut, grids whose first columns need scrolling sideways.
QStringList misfits(const QWidget *top, const QWidget *window, const QScreen *screen)
{
    QStringList out;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // Buttons of another page of a tab are not shown; a grid's corner button is part of
        // the grid.
        if (!b->isVisible() || qobject_cast<const QAbstractItemView *>(b->parentWidget()))
            continue;
        const QString misfit = tillscreens::buttonMisfit(top, b, screen);
        if (!misfit.isEmpty())
            out << misfit;
    }
    for (const QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisible())
            continue;
        const QString misfit = tillscreens::firstColumnsMisfit(grid, FirstColumns);
        if (!misfit.isEmpty())
            out << misfit;
        if (grid->model()) {
            const QString cut = tillscreens::cutTitle(grid);
            if (!cut.isEmpty())
                out << grid->objectName() + QStringLiteral(" title cut: ") + cut;
        }
        if (!tillscreens::fitsOn(top, grid, screen))
            out << grid->objectName() + QStringLiteral(" off screen");
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // A label of another page is not shown; an empty one or a picture has no text to cut.
        if (!label->isVisible() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QString misfit = tillscreens::labelMisfit(label);
        if (!misfit.isEmpty())
            out << misfit;
    }
    // A form that scrolls sideways hides whole columns of fields: it may scroll down only.
    for (const QScrollArea *area : window->findChildren<QScrollArea *>())
        if (area->isVisible() && area->horizontalScrollBar()->isVisible())
            out << area->objectName() + QStringLiteral(" scrolls %1 dots sideways").arg(area->horizontalScrollBar()->maximum());
    for (const QTabBar *bar : window->findChildren<QTabBar *>()) {
        if (!bar->isVisible())
            continue;
        const QString misfit = tillscreens::tabMisfit(bar);
        if (!misfit.isEmpty())
            out << misfit;
    }
    return out;
}

} // namespace

class TestRegisteredScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }

    void fits_data()
    {
        tillscreens::addWindowScreenRows(windows::names());
    }
    void fits()
    {
        TILLSCREENS_FETCH_WINDOW_ROW(s);
        TestEnv env;
        const std::unique_ptr<registeredwindow::Shown> shown = registeredwindow::show(window, s);
        QVERIFY(shown->window);
        QStringList found;
        if (!shown->misfit.isEmpty())
            found << shown->misfit;
        found << misfits(shown->top, shown->window, s);
        QVERIFY2(found.isEmpty(), qPrintable(screen + QLatin1Char(' ') + found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN_TILL_SCREENS(TestRegisteredScreens)
#include "tst_registeredscreens.moc"
