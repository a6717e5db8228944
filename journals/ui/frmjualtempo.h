#pragma once
// The due monitors docked in the accounting window: receivables (TfrmJualTempo) and payables
// (TfrmBeliTempo), one widget given its party kind. Five grids: totals per due date, per note
// type, per year and month and per year of the due date, and the notes of the due date chosen
// in the first grid. Nothing is read until "Refresh"; a title click sorts a summary grid,
// descending first.

#include "journals/core/duemonitor.h"

#include <QHash>
#include <QWidget>

class QAction;
class QTableWidget;

class DueMonitor : public QWidget {
    Q_OBJECT
public:
    DueMonitor(journals::PartyKind kind, QWidget *parent);

    QTableWidget *MDBGrid1;   // notes of the chosen due date
    QTableWidget *MDBGrid2;   // per year
    QTableWidget *MDBGrid3;   // per note type
    QTableWidget *MDBGrid4;   // per due date
    QTableWidget *MDBGrid5;   // per year and month
    QAction *mniE1;

public Q_SLOTS:
    void mniE1Click();
    void qryMaster2AfterScroll();

private:
    void load(QTableWidget *grid);
    void titleClick(QTableWidget *grid, int column);

    journals::PartyKind m_kind;
    QList<journals::DueSummary> m_dueDates;
    struct Sort {
        QString column;
        bool descending = false;
    };
    QHash<QTableWidget *, Sort> m_sort;
};

class TfrmJualTempo : public DueMonitor {
    Q_OBJECT
public:
    explicit TfrmJualTempo(QWidget *parent = nullptr);
};

class TfrmBeliTempo : public DueMonitor {
    Q_OBJECT
public:
    explicit TfrmBeliTempo(QWidget *parent = nullptr);
};
