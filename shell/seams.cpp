/*
 * Gives the program its clock, message boxes, file dialogs, desktop and network state through
 * replaceable interfaces. Each interface has a built-in implementation here and a pointer that
 * starts at it; the accessors in `seams` follow that pointer on each call, and the setters repoint
 * it. The message helpers at the end go through messages() as well, so a replacement receives
 * their texts too.
 */
#include "seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class BoxMessages final : public Messages {
public:
    static QMessageBox::Icon icon(MsgIcon i)
    {
        switch (i) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::None: break;
        }
        return QMessageBox::NoIcon;
    }

    // An invalid colour leaves the box in the application's theme. A valid one also fixes the text
    // to black, since the light text of a dark theme could vanish on it.
    static void colour(QMessageBox &box, const QColor &background)
    {
        if (!background.isValid())
            return;
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::WindowText, Qt::black);
        box.setPalette(pal);
        box.setAutoFillBackground(true);
    }

    void show(const QString &text, const QString &caption, MsgIcon i, const QColor &background) override
    {
        QMessageBox box(icon(i), caption, text, QMessageBox::Ok, QApplication::activeWindow());
        colour(box, background);
        box.exec();
    }

    // Returns the index in `buttons` of the one pressed, whatever order the platform lays them out
    // in, or -1 when the box closed with none of them.
    int ask(const QString &text, const QString &caption, MsgIcon i, const QStringList &buttons,
            const QColor &background) override
    {
        QMessageBox box(icon(i), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        colour(box, background);
        QList<QAbstractButton *> added;
        for (int n = 0; n < buttons.size(); ++n) {
            // The last of several buttons gets the reject role, which makes it the one Escape
            // presses: with {"Ya", "Tidak"}, Escape returns 1. A single button keeps the accept
            // role.
            const auto role = n == buttons.size() - 1 && buttons.size() > 1 ? QMessageBox::RejectRole
                                                                           : QMessageBox::AcceptRole;
            QPushButton *b = box.addButton(buttons.at(n), role);
            if (n == 0)
                box.setDefaultButton(b);
            added << b;
        }
        box.exec();
        return int(added.indexOf(box.clickedButton()));
    }
};

class NativeFileDialogs final : public FileDialogs {
public:
    // As with the other two dialogs here, a cancelled dialog gives an empty string.
    QString saveFileName(const QString &caption, const QString &start, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, start, filter);
    }
    QString openFileName(const QString &caption, const QString &start, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, start, filter);
    }
    QString existingFolder(const QString &caption, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
    }
};

class SystemDesktop final : public Desktop {
public:
    // fromUserInput completes what a user would type, so a bare host name gets an http scheme.
    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl::fromUserInput(url)); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        // True means the program was started, not that it succeeded; it runs on independently of
        // this process.
        return QProcess::startDetached(program, arguments);
    }
};

// QNetworkInformation's view; where no backend can tell, the transfer itself finds out.
class SystemOnlineState final : public OnlineState {
public:
    bool isOnline() override
    {
        // The instance is null until a backend is loaded, so the first call loads one and later
        // calls find it there.
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
            return true;
        const auto r = QNetworkInformation::instance()->reachability();
        // Unknown counts as online, so only a definite report of less than full reachability gives
        // false.
        return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
    }
};

SystemClock g_systemClock;
SystemOnlineState g_systemOnline;
OnlineState *g_online = &g_systemOnline;
SystemDesktop g_systemDesktop;
Desktop *g_desktop = &g_systemDesktop;
BoxMessages g_boxMessages;
NativeFileDialogs g_nativeDialogs;
Clock *g_clock = &g_systemClock;
Messages *g_messages = &g_boxMessages;
FileDialogs *g_dialogs = &g_nativeDialogs;

} // namespace

namespace seams {

// The accessors dereference without a check because no setter stores null. A reference kept by a
// caller does not follow a later set call.
Clock &clock() { return *g_clock; }
Messages &messages() { return *g_messages; }
FileDialogs &fileDialogs() { return *g_dialogs; }
Desktop &desktop() { return *g_desktop; }
OnlineState &onlineState() { return *g_online; }

// The setters take no ownership: the object passed must live until another is set. Null brings
// back the built-in one.
void setClock(Clock *c) { g_clock = c ? c : &g_systemClock; }
void setMessages(Messages *m) { g_messages = m ? m : &g_boxMessages; }
void setFileDialogs(FileDialogs *d) { g_dialogs = d ? d : &g_nativeDialogs; }
void setDesktop(Desktop *d) { g_desktop = d ? d : &g_systemDesktop; }
void setOnlineState(OnlineState *s) { g_online = s ? s : &g_systemOnline; }

QString applicationTitle() { return QStringLiteral("Velmora Vazur"); }

void error(const QString &text) { messages().show(text, applicationTitle(), MsgIcon::Error); }
void info(const QString &text, const QString &caption) { messages().show(text, caption, MsgIcon::Information); }
void warning(const QString &text, const QString &caption) { messages().show(text, caption, MsgIcon::Warning); }

bool confirm(const QString &text, const QString &caption)
{
    // "Ya" is index 0, so "Tidak", Escape and a -1 all give false.
    return messages().ask(text, caption, MsgIcon::Question, {QStringLiteral("Ya"), QStringLiteral("Tidak")}) == 0;
}

} // namespace seams
