// Every window the program can open, on the two common till screens (1366 x 768 and
// 1024 x 768): its commands on the screen and not cut, and the first columns of each grid in
// view without scrolling sideways. Lists open maximised in the main window's frame, the rest
// as windows of their own over it.

#include "app/registerall.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/mainmenu.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTableView>
#include <algorithm>
#include <memory>

namespace {

// The first columns of a grid: what identifies a row and what it is about.
constexpr int FirstColumns = 3;

bool opensAsList(const QString &className)
{
    const QList<mainmenu::Row> &rows = mainmenu::table();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const mainmenu::Row &r) { return r.act == mainmenu::Act::List && r.className == className; });
}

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
        if (!tillscreens::fitsOn(top, grid, screen))
            out << grid->objectName() + QStringLiteral(" off screen");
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
        QStringList found;
        if (opensAsList(window)) {
            tillscreens::Frame frame(s);
            QVERIFY(QTest::qWaitForWindowExposed(&frame.main));
            QWidget *list = windows::create(window, nullptr);
            QVERIFY(list);
            QVERIFY2(frame.showMaximised(list), "the list leaves the frame");
            found = misfits(&frame.main, list, s);
        } else {
            const std::unique_ptr<QWidget> host = tillscreens::hostOn(s);
            QVERIFY(host);
            const std::unique_ptr<QWidget> w(windows::create(window, host.get()));
            QVERIFY(w);
            // As the menu runs a window that is not a dialog: a window of its own.
            if (!w->isWindow())
                w->setWindowFlag(Qt::Window);
            QVERIFY(tillscreens::showOn(*w, s));
            const QString misfit = tillscreens::misfit(*w, s);
            if (!misfit.isEmpty())
                found << misfit;
            found << misfits(w.get(), w.get(), s);
        }
        QVERIFY2(found.isEmpty(), qPrintable(screen + QLatin1Char(' ') + found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN_TILL_SCREENS(TestRegisteredScreens)
#include "tst_registeredscreens.moc"
