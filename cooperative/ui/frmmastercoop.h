#pragma once
// The cooperative's plain lists: members ("Master Pelanggan KSP"), savings types ("Master
// Simpanan") and loan types ("Master Kredit - Pinjaman"). Each reloads on show and on
// "Refresh"; "Tambah" and "Edit" open the editor of its rows. Types are never deleted.

#include "cooperative/core/types.h"
#include "shell/ui/frmmaster.h"

class TfrmMasterKSPMember : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterKSPMember(QWidget *parent = nullptr);

public Q_SLOTS:
    void TambahClick() override;
    void EditClick() override;
    // Deletes the member with its picture, refused while it holds savings or loans.
    void btnHapusClick() override;
    void showCode(const QString &code);

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
};

class CoopTypeDialog;

// A list of types: its table's rows with the columns it shows, and the editor of its rows.
class CoopTypeList : public TfrmMaster {
    Q_OBJECT
public:
    struct Layout {
        const char *objectName;
        QString title;
        const coop::types::Definition &definition;
        QList<QPair<QString, QString>> columns;   // column, title
        QString noun;                             // "Simpanan", "Pinjaman"
        CoopTypeDialog *(*makeDialog)(QWidget *parent);
    };

    CoopTypeList(Layout layout, QWidget *parent);

public Q_SLOTS:
    void TambahClick() override;
    void EditClick() override;
    void btnHapusClick() override {}

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;

private:
    void runDialog(bool edit);

    Layout m_layout;
};

class TfrmMasterSimpan : public CoopTypeList {
    Q_OBJECT
public:
    explicit TfrmMasterSimpan(QWidget *parent = nullptr);
};

class TfrmMasterPinjam : public CoopTypeList {
    Q_OBJECT
public:
    explicit TfrmMasterPinjam(QWidget *parent = nullptr);
};
