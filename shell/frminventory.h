#pragma once
// The main window: the multiple-document frame of the program.

#include <QMainWindow>

class QMdiArea;

class TfrmInventory : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmInventory(QWidget *parent = nullptr);
    static TfrmInventory *instance();

    QMdiArea *mdiArea() const { return m_mdi; }

private:
    QMdiArea *m_mdi;
};
