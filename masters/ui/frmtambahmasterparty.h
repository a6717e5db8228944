#pragma once
// The add/edit dialog of a customer or a supplier: the boxes of tab "Utama" with their
// counting labels, the radio groups, the figures of the second tab (shown, never saved) and
// the save: checks, one statement through the base save, the audit record after the commit,
// and the re-list of the opener on the saved code.
//
// The opener sets Mode, OpenedFrom ("Master" from a list, "Cari" from the party search) and,
// to edit, calls fillFrom() with the row (RecordId and OldCode come from it). It connects
// relistRequested() to show the rows with the saved (or refused) code. A dialog opened from
// the search closes after a save.

#include "masters/core/partylogic.h"

#include "masters/ui/masterdialog.h"

#include <QHash>
#include <QSqlRecord>

class QLabel;
class QPushButton;
class QTabWidget;
class TRadioGroup;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterParty : public MasterDialog {
    Q_OBJECT
public:
    TfrmTambahMasterParty(party::Kind kind, QWidget *parent);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;

    TSadrimoEdit *box(const QString &name) const { return m_boxes.value(name); }
    QLabel *boxLabel(const QString &name) const { return m_labels.value(name); }
    TRadioGroup *choice(const QString &name) const { return m_choices.value(name); }
    TSadrimoCurrencyEdit *figure(const QString &name) const { return m_figures.value(name); }

    // Loads the row being edited: its key becomes RecordId, its code OldCode.
    Q_INVOKABLE void fillFrom(const QSqlRecord &row);
    // What the boxes and groups hold now.
    party::Input input() const;

public Q_SLOTS:
    void btnSimpanClick() override;

Q_SIGNALS:
    // The opener shows the rows with this code.
    void relistRequested(const QString &code);

protected:
    // The place of a descendant's own controls at the foot of tab "Utama".
    QWidget *footOfMainTab() const { return m_foot; }

private:
    void buildMainTab();
    void buildOtherTab();

    party::Kind m_kind;
    QHash<QString, TSadrimoEdit *> m_boxes;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, TRadioGroup *> m_choices;
    QHash<QString, TSadrimoCurrencyEdit *> m_figures;
    QWidget *m_foot;
};
