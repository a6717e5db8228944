#pragma once
// The seams between the system's logic and the outside world: the clock, message boxes
// and questions, file dialogs. The program installs the real ones at start; tests install
// scripted ones. No logic calls QDateTime::currentDateTime, QMessageBox or QFileDialog
// directly. The raw printer's seam is in rawprint.h.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

class QWidget;

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

enum class MsgIcon { None, Information, Warning, Error, Question };

class Messages {
public:
    virtual ~Messages() = default;
    // A notice with one OK button; `background` colours the dialog when valid.
    virtual void show(const QString &text, const QString &caption, MsgIcon icon,
                      const QColor &background = QColor()) = 0;
    // A question with the given button captions, the first being the default. Returns the
    // index of the chosen button, or -1 when the user escaped the dialog.
    virtual int ask(const QString &text, const QString &caption, MsgIcon icon, const QStringList &buttons,
                    const QColor &background = QColor()) = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Empty result: the user cancelled.
    virtual QString saveFileName(const QString &caption, const QString &startPath, const QString &filter) = 0;
    virtual QString openFileName(const QString &caption, const QString &startPath, const QString &filter) = 0;
    virtual QString existingFolder(const QString &caption, const QString &startPath) = 0;
};

// The desktop: web pages and documents opened with their default program, other programs started.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QString &url) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
};

// The workstation's internet-connection state, asked before a remote transfer.
class OnlineState {
public:
    virtual ~OnlineState() = default;
    virtual bool isOnline() = 0;
};

namespace seams {

Clock &clock();
Messages &messages();
FileDialogs &fileDialogs();
Desktop &desktop();
OnlineState &onlineState();

// Installation; the seam does not take ownership. Passing nullptr restores the default.
void setClock(Clock *clock);
void setMessages(Messages *messages);
void setFileDialogs(FileDialogs *dialogs);
void setDesktop(Desktop *desktop);
void setOnlineState(OnlineState *state);
// The messages and file dialogs used when none is installed (the windows' real ones, see
// shell/ui/widgetseams.h); without them notices go to the error output and questions are
// escaped.
void setDefaults(Messages *messages, FileDialogs *dialogs);

// The caption of message boxes that carry the application title.
QString applicationTitle();

// Shortcuts used all over the system.
void error(const QString &text);                      // application title, error icon
void info(const QString &text, const QString &caption); // information icon
void warning(const QString &text, const QString &caption);
// "Ya"/"Tidak" question; true for "Ya".
bool confirm(const QString &text, const QString &caption);
// Opens `url` in the workstation's web browser; where none opens it, says so. True when opened.
bool openWebPage(const QString &url);

} // namespace seams
