#pragma once
// What the savings-type and loan-type editors share: the name box, the number prefix with the
// preview of the numbers it gives, the account choices on the pages "Anggota" and
// "Non Anggota" (and below them) and the save through the core with its checks in order.

#include "cooperative/core/types.h"

#include "masters/ui/masterdialog.h"

#include <QHash>
#include <QSqlRecord>

class QComboBox;
class QFormLayout;
class QLabel;
class QTabWidget;
class TSadrimoEdit;

class CoopTypeDialog : public MasterDialog {
    Q_OBJECT
public:
    CoopTypeDialog(const coop::types::Definition &definition, QWidget *parent);

    TSadrimoEdit *edtKode;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;   // "Anggota"
    QWidget *TabSheet2;   // "Non Anggota"
    QLineEdit *edtAwalan;
    QLineEdit *edtThn;

    QComboBox *accountBox(const QString &name) const { return m_boxes.value(name); }
    QLabel *accountLabel(const QString &name) const { return m_labels.value(name); }
    // Chooses the account `id` in the box of `column`; none when the box does not list it.
    void chooseAccount(const QString &column, int id);
    // Loads the type being edited: its key becomes RecordId, its name OldCode.
    virtual void fillFrom(const QSqlRecord &row);

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;

Q_SIGNALS:
    // After a save, and after a refusal of a name that is taken: the opener reloads its list.
    void refreshRequested();

protected:
    // The descendant's controls of the header group, above the pages.
    QFormLayout *header() const { return m_header; }
    // The prefix edit, placed by the descendant in its header.
    TSadrimoEdit *prefixEdit() const { return m_prefix; }
    // The other columns of the descendant's row.
    virtual QVariantHash otherValues() const = 0;
    // The preview of the numbers; the descendant's own format.
    virtual void showNumberPreview() = 0;
    void FormShow() override;
    int m_fiscalYear = 0;

private:
    void loadAccounts();

    const coop::types::Definition &m_def;
    QFormLayout *m_header;
    TSadrimoEdit *m_prefix;
    QHash<QString, QComboBox *> m_boxes;
    QHash<QString, QLabel *> m_labels;
};
