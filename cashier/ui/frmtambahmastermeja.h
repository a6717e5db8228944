#pragma once
// Adding and renaming the places and staff of an order board: restaurant tables,
// technicians, care staff. "Tambah" stays open for the next row; "Edit" saves once and closes.

#include "cashier/core/serviceplaces.h"
#include "shell/ui/frmtambahmaster.h"

class QLabel;
class TSadrimoEdit;

class TfrmTambahMasterMeja : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(int ServiceMode READ serviceMode WRITE setServiceMode)
    Q_PROPERTY(QString NameLabel MEMBER NameLabel)
public:
    explicit TfrmTambahMasterMeja(QWidget *parent = nullptr);

    QString NameLabel = QStringLiteral("Nama");
    int serviceMode() const { return int(m_mode); }
    void setServiceMode(int mode) { m_mode = serviceboard::Mode(mode); }

    // As the boards open it: caption, mode, name label and the description preset.
    void openForAdd(serviceboard::Mode mode);
    void openForEdit(serviceboard::Mode mode, const serviceboard::PlaceRow &row);

    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    QLabel *lbl1;
    QLabel *lbl2;

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void edtKodeChange();
    void edtNamaChange();

Q_SIGNALS:
    // After every save that passed the required fields: the board reloads its list.
    void saveAttempted();

private:
    serviceboard::Mode m_mode = serviceboard::Mode::Restaurant;
};
