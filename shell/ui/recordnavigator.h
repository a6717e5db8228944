#pragma once
// The record navigator of a grid: the buttons "First", "Prior", "Next" and "Last" move the
// current row of the grid it is bound to, keeping the column. A window whose pages show
// different grids binds it to the grid of the page shown.

#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget *parent, const QString &name = QStringLiteral("dbnvgr1"));

    void setView(QAbstractItemView *view) { m_view = view; }
    QAbstractItemView *view() const { return m_view; }

private:
    void move(int (*target)(int current, int count));

    QPointer<QAbstractItemView> m_view;
};
