#pragma once
// What the tests of the party and category windows share: a script that runs in place of a
// modal window opened by the window under test, and row lookups in a list's model.

#include "shell/ui/windowopeners.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <functional>

// While it lives, every window opened modally is shown, handed to `script`, hidden again
// and answered with its dialog result.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget *)> script)
    {
        openers::setModalRunner([script = std::move(script), this](QWidget *w) {
            ++opened;
            titles << w->windowTitle();
            w->show();
            script(w);
            auto *dialog = qobject_cast<QDialog *>(w);
            const int result = dialog ? dialog->result() : 0;
            w->hide();
            return result;
        });
    }
    ~ModalScript() { openers::setModalRunner({}); }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    int opened = 0;
    QStringList titles;
};

// The row of `model` whose field `field` holds `value`, or -1.
inline int rowWith(const QSqlQueryModel &model, const QString &field, const QVariant &value)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.record(r).value(field) == value)
            return r;
    }
    return -1;
}

// Makes that row the grid's current row; false when there is none.
inline bool selectRow(QAbstractItemView &grid, const QSqlQueryModel &model, const QString &field, const QVariant &value)
{
    const int r = rowWith(model, field, value);
    if (r < 0)
        return false;
    grid.setCurrentIndex(model.index(r, 1));
    return true;
}

inline QStringList columnValues(const QSqlQueryModel &model, const QString &field)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.record(r).value(field).toString();
    return out;
}
