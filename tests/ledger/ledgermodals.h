#pragma once
// Modal windows of the ledger's window tests run through a script: each is handed to
// `answer`, which returns the result; `shown` lists their classes in order.

#include "shell/ui/windowopeners.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

struct Modals {
    std::function<int(QWidget *)> answer = [](QWidget *) { return int(QDialog::Rejected); };
    QStringList shown;
    Modals()
    {
        openers::setModalRunner([this](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className());
            return answer(w);
        });
    }
    ~Modals() { openers::setModalRunner({}); }
    Modals(const Modals &) = delete;
    Modals &operator=(const Modals &) = delete;
};
