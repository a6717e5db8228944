#pragma once
// What the master data's add/edit dialogs add to the base dialog: the origin marker
// `OpenedFrom` that the opener sets ("Master", "Cari", "Barang"), F2 for the save and a
// size that fits the screen.

#include "shell/ui/frmtambahmaster.h"

class MasterDialog : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(QString OpenedFrom MEMBER OpenedFrom)
public:
    using TfrmTambahMaster::TfrmTambahMaster;

    QString OpenedFrom;

protected:
    // The key of the row an "Edit" dialog saves (RecordId); null for a new row.
    QVariant ownKey() const;
    // The edits of the dialog take the selection colour of the settings file as focus colour.
    void colourEdits();
    void keyPressEvent(QKeyEvent *event) override;
    // The base's show step, then the dialog fitted to its screen.
    void FormShow() override;
};
