/*
 * Builds tab widgets whose captions go onto two lines when one line each would not fit, and fills
 * their pages with views created by class name. The bar watches its parent's width and chooses one
 * or two lines for all tabs together. A page starts empty; placeGuest() creates its view on the
 * first call and hands back the same one afterwards.
 */
#include "shell/ui/tabpages.h"

#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QEvent>
#include <QLayout>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include <cstdlib>
#include <exception>

namespace ui {

namespace {

// `text` on two lines, broken at the blank nearest its middle; a single word stays as it is.
QString twoLines(const QString &text)
{
    const QString plain = text.trimmed();
    int best = -1;
    for (int i = 0; i < plain.size(); ++i) {
        // The strict < keeps the earlier of two equally near blanks. "Data Barang Masuk" has 17
        // characters and its middle at 8; the blanks at 4 and 11 lie 4 and 3 away, so it breaks
        // after "Barang".
        if (plain.at(i) == QLatin1Char(' ') && (best < 0 || std::abs(i - plain.size() / 2) < std::abs(best - plain.size() / 2)))
            best = i;
    }
    if (best < 0)
        return text;
    return plain.left(best).trimmed() + QLatin1Char('\n') + plain.mid(best + 1).trimmed();
}

class WrappingTabBar final : public QTabBar {
public:
    explicit WrappingTabBar(QWidget *parent) : QTabBar(parent)
    {
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(true);
    }

    QSize tabSizeHint(int index) const override
    {
        const QSize one = QTabBar::tabSizeHint(index);
        if (!m_wrap)
            return one;
        return {twoLineWidth(index), one.height() + fontMetrics().lineSpacing()};
    }

    // Room for every tab with its caption on two lines: no tab hides behind a scroll arrow.
    QSize minimumSizeHint() const override
    {
        QSize least = QTabBar::minimumSizeHint();
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += isTabVisible(i) ? twoLineWidth(i) : 0;
        least.setWidth(std::max(least.width(), width));
        return least;
    }

protected:
    void initStyleOption(QStyleOptionTab *option, int index) const override
    {
        QTabBar::initStyleOption(option, index);
        if (m_wrap)
            option->text = twoLines(option->text);
    }

    bool event(QEvent *e) override
    {
        // The parent's width counts only once the bar has a visible parent, so both events look
        // again.
        if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
            watchParent();
        return QTabBar::event(e);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // A bar moved to another parent still gets the old one's events; only the present parent's
        // width matters.
        if (watched == parentWidget() && e->type() == QEvent::Resize)
            fitCaptions();
        return QTabBar::eventFilter(watched, e);
    }

    void tabInserted(int index) override
    {
        QTabBar::tabInserted(index);
        fitCaptions();
    }

private:
    // The width of tab `index` with its caption on two lines.
    int twoLineWidth(int index) const
    {
        const QString text = tabText(index);
        const QFontMetrics metrics = fontMetrics();
        int widest = 0;
        for (const QString &line : twoLines(text).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // The base hint less the caption leaves the tab's padding: a 100 wide tab with a 70 wide
        // caption whose longer line takes 45 needs 75.
        return QTabBar::tabSizeHint(index).width() - metrics.horizontalAdvance(text) + widest;
    }

    void watchParent()
    {
        if (parentWidget() && parentWidget() != m_watched) {
            parentWidget()->installEventFilter(this);
            // Kept only to compare with, so that the filter is not installed again at every show.
            m_watched = parentWidget();
        }
        fitCaptions();
    }

    // Two lines where one line each would need more than the width there is.
    void fitCaptions()
    {
        if (!parentWidget() || !parentWidget()->isVisible())
            return;
        // Summed from the base class's one-line hints, not the override: the sum does not depend
        // on m_wrap, so captions return to one line when the width allows.
        int needed = 0;
        for (int i = 0; i < count(); ++i)
            needed += QTabBar::tabSizeHint(i).width();
        const bool wrap = needed > parentWidget()->width();
        if (wrap == m_wrap)
            return;
        m_wrap = wrap;
        // The tabs are laid out again from their new sizes (setting the icon size marks the
        // layout for it).
        setIconSize(iconSize());
    }

    bool m_wrap = false;
    QWidget *m_watched = nullptr;
};

class WrappingTabWidget final : public QTabWidget {
public:
    // setTabBar() is protected in QTabWidget, hence this class, and it must come before the first
    // tab is added.
    explicit WrappingTabWidget(QWidget *parent) : QTabWidget(parent) { setTabBar(new WrappingTabBar(this)); }
};

} // namespace

QTabWidget *tabWidget(QWidget *parent, const char *name)
{
    auto *tabs = new WrappingTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    return tabs;
}

QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, caption);
    return page;
}

QWidget *guestOf(const QWidget *page)
{
    // The first direct child widget counts as the guest, so a page must hold no other widget of
    // its own. Its layout is no widget and does not count.
    const auto children = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.first();
}

QWidget *placeGuest(QWidget *page, const QString &className, const std::function<void(QWidget *)> &prepare)
{
    // A page already filled keeps its view, whatever className says, and prepare() is not run
    // again.
    if (QWidget *placed = guestOf(page))
        return placed;
    QWidget *view = nullptr;
    {
        const WaitCursor wait;
        try {
            view = windows::create(className, contextOf(page), page);
        } catch (const std::exception &e) {
            seams::error(QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
    if (!view)
        return nullptr;
    // Runs before the view is laid out and shown in the page.
    if (prepare)
        prepare(view);
    // Qt::Widget drops any window flags, so that the view sits inside the page. setParent() also
    // hides it, hence the show() below.
    view->setParent(page, Qt::Widget);
    // The caller must have given the page a layout by now; addPage() sets none.
    page->layout()->addWidget(view);
    view->show();
    return view;
}

} // namespace ui
