/*
 * Holds the current implementation of each outside service behind a pointer and hands it out by
 * reference, so that callers never know which one they use. The pointers start at the built-in
 * objects here, and every setter puts a default in place of null, so the accessors dereference
 * without a check. Message boxes and file dialogs have a second level, a replaceable default,
 * which setDefaults() changes without disturbing an implementation somebody installed. The
 * shortcuts at the end go through the same accessors and so follow whatever is installed.
 */
#include "shell/core/seams.h"

#include <QDesktopServices>
#include <QNetworkInformation>
#include <QProcess>
#include <QUrl>

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Without windows (a command-line run, a program that installed none) a notice goes to the
// error output and a question is escaped: nothing waits for a user who cannot answer.
class ConsoleMessages final : public Messages {
public:
    void show(const QString &text, const QString &caption, MsgIcon, const QColor &) override
    {
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
    }
    int ask(const QString &text, const QString &caption, MsgIcon, const QStringList &, const QColor &) override
    {
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
        // The value for an escaped question, which confirm() takes as a no.
        return -1;
    }
};

// Answers each request with an empty string, the same as a user who cancelled, so callers need no
// separate case for running without windows.
class NoFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
};

class SystemDesktop final : public Desktop {
public:
    // fromUserInput() also takes text without a scheme, such as a bare host name or a file path,
    // which the plain QUrl constructor would leave as a relative address.
    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl::fromUserInput(url)); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        // Detached, so the program goes on running after this one ends. True says only that it was
        // started, not how it finished.
        return QProcess::startDetached(program, arguments);
    }
};

// QNetworkInformation's view; where no backend can tell, the transfer itself finds out.
class SystemOnlineState final : public OnlineState {
public:
    bool isOnline() override
    {
        // A machine without a backend has none later either: looking again cost every sale
        // a search of the plugins.
        if (!QNetworkInformation::instance() && (m_noBackend || !QNetworkInformation::loadDefaultBackend())) {
            // Answering true lets the transfer be tried; false would block it on a machine that
            // merely cannot tell.
            m_noBackend = true;
            return true;
        }
        const auto r = QNetworkInformation::instance()->reachability();
        // Unknown counts as online for the same reason as a missing backend. Disconnected, Local
        // and Site count as offline, since none of them reaches the internet.
        return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
    }

private:
    bool m_noBackend = false;
};

SystemClock g_systemClock;
SystemOnlineState g_systemOnline;
OnlineState *g_online = &g_systemOnline;
SystemDesktop g_systemDesktop;
Desktop *g_desktop = &g_systemDesktop;
ConsoleMessages g_consoleMessages;
NoFileDialogs g_noDialogs;
Messages *g_defaultMessages = &g_consoleMessages;
FileDialogs *g_defaultDialogs = &g_noDialogs;
Clock *g_clock = &g_systemClock;
Messages *g_messages = &g_consoleMessages;
FileDialogs *g_dialogs = &g_noDialogs;

} // namespace

namespace seams {

Clock &clock() { return *g_clock; }
Messages &messages() { return *g_messages; }
FileDialogs &fileDialogs() { return *g_dialogs; }
Desktop &desktop() { return *g_desktop; }
OnlineState &onlineState() { return *g_online; }

void setClock(Clock *c) { g_clock = c ? c : &g_systemClock; }
// Null leads to the current default, which is the console only until setDefaults() has named
// another.
void setMessages(Messages *m) { g_messages = m ? m : g_defaultMessages; }
void setFileDialogs(FileDialogs *d) { g_dialogs = d ? d : g_defaultDialogs; }

void setDefaults(Messages *messages, FileDialogs *dialogs)
{
    // Both comparisons must come before the defaults change, as afterwards the old default could
    // no longer be recognised. Example: with scripted messages installed, the flag is false and
    // they stay in use, and the new default serves only after setMessages(nullptr).
    const bool messagesWereDefault = g_messages == g_defaultMessages;
    const bool dialogsWereDefault = g_dialogs == g_defaultDialogs;
    g_defaultMessages = messages ? messages : &g_consoleMessages;
    g_defaultDialogs = dialogs ? dialogs : &g_noDialogs;
    if (messagesWereDefault)
        g_messages = g_defaultMessages;
    if (dialogsWereDefault)
        g_dialogs = g_defaultDialogs;
}
void setDesktop(Desktop *d) { g_desktop = d ? d : &g_systemDesktop; }
void setOnlineState(OnlineState *s) { g_online = s ? s : &g_systemOnline; }

QString applicationTitle() { return QStringLiteral("Velmora Vazur"); }

void error(const QString &text) { messages().show(text, applicationTitle(), MsgIcon::Error); }
void info(const QString &text, const QString &caption) { messages().show(text, caption, MsgIcon::Information); }
void warning(const QString &text, const QString &caption) { messages().show(text, caption, MsgIcon::Warning); }

bool confirm(const QString &text, const QString &caption)
{
    // Index 0 is "Ya". "Tidak" gives 1 and an escaped question -1, so both count as no.
    return messages().ask(text, caption, MsgIcon::Question, {QStringLiteral("Ya"), QStringLiteral("Tidak")}) == 0;
}

bool openWebPage(const QString &url)
{
    if (desktop().openUrl(url))
        return true;
    messages().show(QStringLiteral("Web browser tidak ditemukan.\rHalaman %1 tidak dapat dibuka.").arg(url),
                    QStringLiteral("Informasi"), MsgIcon::Information);
    return false;
}

} // namespace seams
