#pragma once
// Long work that tells how far it is and may be stopped. A core function that can run for
// seconds on a busy shop's year of data (posting a period's documents, the interest run, the
// year-end close, a backup, laying out thousands of report pages) takes a Progress pointer;
// nullptr, the default, costs nothing. The function announces each stage of its work and
// counts its units through a ProgressStage; the program shows them in a progress dialog whose
// "Batal" asks the work to stop (shell/ui/progressdialog.h), tests record them.
//
// Stopping: at its next count the stage throws core::Cancelled. A save's transaction is rolled
// back by it (runSave turns it into a refusal that says so), so a stopped run leaves nothing
// behind; a stage in which stopping is not safe says so and is never stopped.
//
// The reporter is called on the thread the work runs on; the windows' work runs on the
// window's thread, so the dialog keeps the window alive by processing events between counts.

#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace core {

// Thrown by a stage whose user asked to stop.
struct Cancelled {};

// What a stopped run tells its user.
extern const QString CancelledText;     // a run that writes: nothing of it was stored
extern const QString StoppedText;       // a run that only reads or shows

class Progress {
public:
    virtual ~Progress() = default;
    // A new stage: what it does, how many `unit`s ("faktur", "rekening") it has (0: not known
    // beforehand) and whether stopping it is safe.
    virtual void stage(const QString &text, qint64 total, const QString &unit, bool cancellable) = 0;
    // How many units of the current stage are done.
    virtual void advance(qint64 done) = 0;
    // Whether the user asked the run to stop.
    virtual bool cancelRequested() = 0;
};

// One stage of a run as its loop sees it. Counting a unit is an increment and a comparison;
// the reporter hears of the count only every so many units, as many as take a few
// hundredths of a second, so a loop of a million rows pays nothing for being watched.
class ProgressStage {
public:
    ProgressStage(Progress *progress, const QString &text, qint64 total = 0, const QString &unit = QString(),
                  bool cancellable = true);
    // A stage that ends normally reports its last count, so that the count shown ends exact
    // (a stage followed by another in the same scope calls finish() first).
    ~ProgressStage();
    ProgressStage(const ProgressStage &) = delete;
    ProgressStage &operator=(const ProgressStage &) = delete;

    // One unit done; throws Cancelled when the user asked to stop a cancellable stage.
    void tick()
    {
        if (++m_done >= m_next)
            report();
    }
    // The count is `done` (a stage whose units come in batches).
    void set(qint64 done)
    {
        m_done = done;
        if (m_done >= m_next)
            report();
    }
    // Reports the count now and asks whether to stop (between the statements of a stage).
    void check();
    // The count is `done`, reported now: a stage that waits for work done elsewhere (another
    // thread, another program) keeps the windows alive this way while the count stands still.
    void update(qint64 done)
    {
        m_done = done;
        check();
    }
    // The stage is over before the next one begins: its last count is reported, and nothing
    // after it.
    void finish();
    qint64 done() const { return m_done; }

private:
    void report();

    Progress *m_progress;
    bool m_cancellable;
    qint64 m_done = 0;
    qint64 m_reported = 0;
    qint64 m_next;
    qint64 m_every = 1;
    QElapsedTimer m_since;
};

// Throws Cancelled when the user asked `progress` to stop (nullptr: never).
void throwIfCancelled(Progress *progress);

// The run that the work on this thread belongs to, for the waits inside it that no stage of
// its own can count: taking the lock another workstation holds, before its first stage. Set
// for the life of the object (nullptr: nobody watches); runs nest.
class WatchedRun {
public:
    explicit WatchedRun(Progress *progress);
    ~WatchedRun();
    WatchedRun(const WatchedRun &) = delete;
    WatchedRun &operator=(const WatchedRun &) = delete;

private:
    Progress *m_previous;
};

// Whether a run is watched on this thread.
bool runWatched();

// What a run shows while it waits for another workstation, with the whole seconds waited.
extern const QString WaitingText;

// Tells the watched run that its work has waited `waitedMs` so far for another workstation,
// as a stage of its own that may be stopped; throws Cancelled when its user asked to stop.
// False when no run is watched: the caller waits without telling.
bool reportWait(qint64 waitedMs);

} // namespace core

// Where a window's long run reports: the program installs the progress dialog, tests a
// recorder. Each run gets its own reporter, which ends with the run.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual std::unique_ptr<core::Progress> start(const QString &title) = 0;
};

namespace seams {

// A reporter for one run titled `title`; nullptr when no display is installed (a run without
// windows), which the core functions take as "nobody watches".
std::unique_ptr<core::Progress> startProgress(const QString &title);
// Installation; the seam does not take ownership. nullptr restores the default.
void setProgressDisplay(ProgressDisplay *display);
// The display used when none is installed (the program's progress dialog).
void setDefaultProgressDisplay(ProgressDisplay *display);

} // namespace seams
