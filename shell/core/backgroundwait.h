#pragma once
// Waiting for work that depends on something slow outside the program (the online server)
// without freezing the window: the work runs on a thread of its own while the calling thread's
// event loop keeps running, so windows repaint and timers tick. The user's input is held back
// until the work is done (it is not lost), and the wait cursor says that the program is busy.

#include <functional>
#include <memory>

namespace background {

// Runs `work` away from the calling thread and returns when it is done; an exception of the
// work is thrown again here. `work` must not touch a window or a connection of the calling
// thread. Without an application object (a tool's plain run) the work runs right here.
void run(const std::function<void()> &work);

// Runs `f` on the thread that waits in run() for the work calling this, and returns when it
// is done; an exception of `f` is thrown again here. A work reports its progress this way
// (a progress dialog, a progress bar, a stop asked for there). Called outside such a work,
// `f` runs right here.
void onWaitingThread(const std::function<void()> &f);

// Lets go of `held` on a thread of the program's pool: what a large run read (a hundred
// thousand documents, each with its texts) takes a few tenths of a second to free, which the
// window that ended or stopped the run need not wait for. `held` must need no thread of its
// own (no window, no connection); the pool is waited for when the program ends.
void letGo(std::shared_ptr<const void> held);

} // namespace background
