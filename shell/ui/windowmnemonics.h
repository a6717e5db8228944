#pragma once
// Alt and a letter in a window of the main window's frame (a list) presses that window's own
// button of that letter ("&Tambah" for Alt+T), as in a window of its own. Without this the
// frame's windows and the main window share their letters: Qt then presses none of them and
// only moves the focus between their buttons.

#include <QObject>

class QMdiArea;

namespace ui {

class WindowMnemonics final : public QObject {
    Q_OBJECT
public:
    // Watches the keys typed in the windows of `area`; lives as long as the area.
    explicit WindowMnemonics(QMdiArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiArea *m_area;
};

} // namespace ui
