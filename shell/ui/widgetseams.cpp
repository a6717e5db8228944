#include "shell/ui/widgetseams.h"

#include "shell/core/displaytext.h"
#include "shell/core/seams.h"
#include "shell/ui/progressdialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// The caption a box shows for the button `caption`: the standard buttons' English words
// ("&Yes", "No", "Cancel" ...) in Indonesian, any other caption as it is.
QString buttonText(const QString &caption)
{
    static const QHash<QString, QString> indonesian{
        {QStringLiteral("yes"), QStringLiteral("&Ya")},
        {QStringLiteral("no"), QStringLiteral("&Tidak")},
        {QStringLiteral("ok"), QStringLiteral("OK")},
        {QStringLiteral("cancel"), QStringLiteral("Batal")},
        {QStringLiteral("abort"), QStringLiteral("&Batalkan")},
        {QStringLiteral("retry"), QStringLiteral("&Ulangi")},
        {QStringLiteral("ignore"), QStringLiteral("&Abaikan")},
        {QStringLiteral("all"), QStringLiteral("&Semua")},
        {QStringLiteral("no to all"), QStringLiteral("Tidak untuk &Semua")},
        {QStringLiteral("yes to all"), QStringLiteral("Ya untuk S&emua")},
        {QStringLiteral("help"), QStringLiteral("&Bantuan")},
        {QStringLiteral("close"), QStringLiteral("&Tutup")},
    };
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return indonesian.value(plain.trimmed().toLower(), caption);
}

// Runs `box` over the window that was active and then gives that window the keyboard back:
// closing a modal box does not always activate the window below it (never without a window
// manager, nor on the offscreen platform), and keys typed next would reach no window.
void runOverActiveWindow(QMessageBox &box, QWidget *owner)
{
    const QPointer<QWidget> window = owner;
    box.exec();
    if (window && window->isVisible() && !QApplication::activeModalWidget())
        window->activateWindow();
    else if (QWidget *modal = QApplication::activeModalWidget())
        modal->activateWindow();
}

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
        QWidget *owner = QApplication::activeWindow();
        QMessageBox box(icon(i), caption, displaytext::withLineBreaks(text), QMessageBox::Ok, owner);
        colour(box, background);
        box.button(QMessageBox::Ok)->setText(buttonText(QStringLiteral("OK")));
        runOverActiveWindow(box, owner);
    }

    int ask(const QString &text, const QString &caption, MsgIcon i, const QStringList &buttons,
            const QColor &background) override
    {
        QWidget *owner = QApplication::activeWindow();
        QMessageBox box(icon(i), caption, displaytext::withLineBreaks(text), QMessageBox::NoButton, owner);
        colour(box, background);
        QList<QAbstractButton *> added;
        for (int n = 0; n < buttons.size(); ++n) {
            const auto role = n == buttons.size() - 1 && buttons.size() > 1 ? QMessageBox::RejectRole
                                                                           : QMessageBox::AcceptRole;
            QPushButton *b = box.addButton(buttonText(buttons.at(n)), role);
            if (n == 0)
                box.setDefaultButton(b);
            added << b;
        }
        runOverActiveWindow(box, owner);
        return int(added.indexOf(box.clickedButton()));
    }
};

class NativeFileDialogs final : public FileDialogs {
public:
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


} // namespace

namespace seams {

Messages &boxMessages()
{
    static BoxMessages boxes;
    return boxes;
}

void installWidgetDefaults()
{
    static NativeFileDialogs dialogs;
    setDefaults(&boxMessages(), &dialogs);
    ui::installProgressDialog();
}

} // namespace seams
