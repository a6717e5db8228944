#pragma once
// "Daftar Mutasi": the branch transfers this store made (pos/core/transferlist.h) on the one
// transaction-list window, with the send to the online database, the clearing of the sent
// mark, the reconnect and the openers of a new transfer and of the receipt of transfers.

#include "shell/ui/frmdaftartransaksi.h"

class QPushButton;

class TfrmDaftarJual_Mutasi : public TfrmDaftarTransaksi {
    Q_OBJECT
public:
    explicit TfrmDaftarJual_Mutasi(QWidget *parent = nullptr);

    QPushButton *mniM1;
    QPushButton *mniPenerimaanMutasi1;
    QAction *R2;
    QAction *Upload;
    QAction *s1;
    QAction *krimutasi;

public Q_SLOTS:
    // The current transfer in the transfer kind of the cashier window, whose save replaces
    // it; a sent transfer is refused.
    void EditClick() override;
    void mniM1Click();
    void mniPenerimaanMutasi1Click();
    void R2Click();
    void UploadClick();
    // The current transfer's delivery note in the preview.
    void s1Click();
    void krimutasiClick();
    void transferPopup();
};

void registerTransferList();
