#pragma once
// The report picker of the journal menu's "Laporan" page: the ledger reports as a tree; a
// double click opens the report's dialog, modally, as the accounting window's own menu does.
// A report whose window this program does not have says so and opens nothing.

#include <QWidget>

class QTreeWidget;

class TfrmLaporan2 : public QWidget {
    Q_OBJECT
    // The group of reports to list; the journal menu passes "jurnal".
    Q_PROPERTY(QString ReportGroup MEMBER ReportGroup)
public:
    explicit TfrmLaporan2(QWidget *parent = nullptr);

    QString ReportGroup;
    QTreeWidget *tvlap;

    // Lists the reports of ReportGroup.
    void fillTree();

public Q_SLOTS:
    void tvlapDblClick();

protected:
    void showEvent(QShowEvent *event) override;
};
