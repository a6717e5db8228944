#pragma once
// The cooperative window tests' record of the windows an opener shows modally, with the mode
// and the opener strings each was given, instead of running them.

#include "shell/ui/windowopeners.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace {

// The opener strings and mode a window was shown with.
QString openedWith(QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->property("Mode").toString()
           + QLatin1Char(' ') + w->property("PostingMode").toString() + QLatin1Char(' ') + w->property("BalanceMode").toString()
           + QLatin1Char(' ') + w->property("GlSuffix").toString();
}

// Records each window shown modally instead of running it.
struct ModalRecorder {
    QStringList shown;
    std::function<void(QWidget *)> onShow;
    int answer = QDialog::Accepted;   // how each window closes
    ModalRecorder()
    {
        openers::setModalRunner([this](QWidget *w) {
            shown << openedWith(w);
            if (onShow)
                onShow(w);
            return answer;
        });
    }
    ~ModalRecorder() { openers::setModalRunner({}); }
    ModalRecorder(const ModalRecorder &) = delete;
    ModalRecorder &operator=(const ModalRecorder &) = delete;
};

} // namespace
