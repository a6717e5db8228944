#pragma once
// Waiting for another workstation's lock without standing the windows still. On a server a
// statement of a save that meets a row another workstation holds waits for it up to the
// session's lock wait: one try of the save's one retry loop, which tells its user of the wait
// between tries. On the windows' thread each try would be a second in which the window neither
// paints nor runs its timers. While a watched run (a long posting) lasts, its statements run on
// a thread beside the windows' thread, one at a time, and the windows' thread takes its events
// meanwhile; the user's input is held until the statement ends, as while any work of the
// program runs beside it, so that "Batal" is taken at the next report, between two tries.
//
// The statement is the same one, on the same connection, in the same transaction, only run
// from another thread while this one waits for it: a try that gave up leaves what it left
// before, and the retry loop takes the whole transaction back and runs the save again from its
// start, never the statement alone.

class QSqlQuery;

namespace lockwait {

// While it lasts, the statements this thread runs through schema::execPrepared() run beside
// it while it takes its events. An event that runs a statement meanwhile waits for the one
// running beside: a connection serves one statement at a time. Without an application object
// (a tool's plain run) the statements run right here.
class EventsWhileWaiting {
public:
    EventsWhileWaiting();
    ~EventsWhileWaiting();
    EventsWhileWaiting(const EventsWhileWaiting &) = delete;
    EventsWhileWaiting &operator=(const EventsWhileWaiting &) = delete;

private:
    using Runner = bool (*)(QSqlQuery &);
    Runner m_previous;
};

} // namespace lockwait
