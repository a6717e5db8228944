#pragma once
// "Detail Perkiraan": the chart as a tree of main types, sub-types and accounts. Selecting a
// sub-type or an account chooses where a new account goes and proposes its number; the name
// is typed above the tree. An account's pop-up renames or deletes it and marks it as a cash or
// a bank account (asked first). Every change goes through the chart's core.

#include "ledger/core/chart.h"

#include "shell/ui/frmtambahmaster.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmTambahMasterPerkiraanGL : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterPerkiraanGL(QWidget *parent = nullptr);

    enum NodeKind { TypeNode = 1, SubTypeNode, AccountNode };
    static constexpr int KindRole = Qt::UserRole + 1;
    static constexpr int IdRole = Qt::UserRole + 2;

    QComboBox *cbJenis;
    QComboBox *cbSubJenis;
    QLineEdit *edKodeSub;
    QLineEdit *edKode;
    QLineEdit *edNama;
    QGroupBox *grpPeri;
    QButtonGroup *rgPeri;
    QLabel *lblKasBank;
    QTreeWidget *tvPerkiraan;
    QMenu *pmAkun;
    QAction *Baru;
    QAction *Edit;
    QAction *Hapus;
    QMenu *mnuJenis;
    QAction *UbahKas;
    QAction *UbahBank;
    QAction *UbahBukan;

    // The node of account `id`, or nullptr.
    QTreeWidgetItem *accountNode(int id) const;
    // The node of sub-type `id`, or nullptr.
    QTreeWidgetItem *subTypeNode(int id) const;

public Q_SLOTS:
    void btnSimpanClick() override;
    void BaruClick();
    void EditClick();
    void HapusClick();
    // Marks the selected account "Kas", "Bank" or neither (empty), after asking.
    void markSelected(const QString &mark);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildTree();
    void nodeSelected(QTreeWidgetItem *node);
    void applyType(int type);
    void applySubType(int idsub);
    void setMode(const QString &mode, const QString &caption);
    int chosenType() const;
    int chosenSubType() const;
    QTreeWidgetItem *selectedAccount() const;

    QTreeWidgetItem *m_editing = nullptr;
    int m_editId = 0;
    bool m_asChild = true;
};
