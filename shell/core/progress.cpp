/*
 * Carries progress from long work to a display and cancel requests back. A ProgressStage announces
 * itself, passes its count on at a pace fitted to the speed of the work, and throws Cancelled
 * where it finds a request. A thread can also be marked as watched, so that waiting code reports
 * through reportWait() without being handed a Progress.
 */
#include "shell/core/progress.h"

#include <exception>
#include <limits>
#include <utility>

namespace core {

const QString CancelledText = QStringLiteral("Proses dibatalkan, tidak ada data yang diubah");
const QString StoppedText = QStringLiteral("Proses dibatalkan");

namespace {

constexpr qint64 Never = std::numeric_limits<qint64>::max();
// The reporter hears of a count about this often; more often only wastes the loop's time.
constexpr qint64 QuietMs = 20;
constexpr qint64 LateMs = 80;
constexpr qint64 MostUnitsBetween = qint64(1) << 20;

} // namespace

ProgressStage::ProgressStage(Progress *progress, const QString &text, qint64 total, const QString &unit, bool cancellable)
    : m_progress(progress), m_cancellable(cancellable), m_next(progress ? 1 : Never)
{
    if (!m_progress)
        return;
    m_progress->stage(text, total, unit, cancellable);
    m_since.start();
    // Thrown from the constructor, so the destructor does not run and nothing more is reported.
    if (m_cancellable && m_progress->cancelRequested())
        throw Cancelled();
}

ProgressStage::~ProgressStage()
{
    // Passes on the units since the last report, but not while an exception unwinds. Cancelling is
    // not asked, as a throw from a destructor would end the program.
    if (m_progress && m_done != m_reported && std::uncaught_exceptions() == 0)
        m_progress->advance(m_done);
}

void ProgressStage::report()
{
    if (!m_progress) {
        m_next = Never;
        return;
    }
    // As many units between reports as take a few hundredths of a second.
    const qint64 ms = m_since.restart();
    // With a step of 64 units, 5 ms since the last report doubles it to 128, 100 ms halves it to
    // 32, and 50 ms keeps it. The step stays at 1 or more.
    if (ms < QuietMs)
        m_every = std::min(m_every * 2, MostUnitsBetween);
    else if (ms > LateMs && m_every > 1)
        m_every /= 2;
    m_next = m_done + m_every;
    m_reported = m_done;
    m_progress->advance(m_done);
    if (m_cancellable && m_progress->cancelRequested())
        throw Cancelled();
}

void ProgressStage::check()
{
    if (!m_progress)
        return;
    // Reports at once and leaves the pace of report() alone.
    m_reported = m_done;
    m_progress->advance(m_done);
    if (m_cancellable && m_progress->cancelRequested())
        throw Cancelled();
}

void ProgressStage::finish()
{
    if (m_progress && m_done != m_reported)
        m_progress->advance(m_done);
    // Without the pointer, later calls and the destructor stay silent.
    m_progress = nullptr;
    m_next = Never;
}

void throwIfCancelled(Progress *progress)
{
    if (progress && progress->cancelRequested())
        throw Cancelled();
}

const QString WaitingText = QStringLiteral("Menunggu workstation lain ... %1 detik");

namespace {
thread_local Progress *t_watched = nullptr;
} // namespace

// Keeps the outer run's pointer, so nested runs must end in reverse order, on the same thread.
WatchedRun::WatchedRun(Progress *progress) : m_previous(std::exchange(t_watched, progress)) {}

WatchedRun::~WatchedRun() { t_watched = m_previous; }

bool runWatched() { return t_watched != nullptr; }

bool reportWait(qint64 waitedMs)
{
    if (!t_watched)
        return false;
    // Whole seconds only: 2900 ms shows as 2.
    t_watched->stage(WaitingText.arg(waitedMs / 1000), 0, QString(), true);
    throwIfCancelled(t_watched);
    return true;
}

} // namespace core

namespace {

ProgressDisplay *g_defaultDisplay = nullptr;
ProgressDisplay *g_display = nullptr;

} // namespace

namespace seams {

std::unique_ptr<core::Progress> startProgress(const QString &title)
{
    return g_display ? g_display->start(title) : nullptr;
}

void setProgressDisplay(ProgressDisplay *display) { g_display = display ? display : g_defaultDisplay; }

void setDefaultProgressDisplay(ProgressDisplay *display)
{
    // Compared before the default changes: a display chosen explicitly stays, while one that
    // followed the old default moves to the new.
    const bool wasDefault = g_display == g_defaultDisplay;
    g_defaultDisplay = display;
    if (wasDefault)
        g_display = g_defaultDisplay;
}

} // namespace seams
