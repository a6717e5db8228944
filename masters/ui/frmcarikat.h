#pragma once
// The category search (caption "Pencarian"): the search dialog over G5_kategori (code and
// name), "&Baru" and "&Edit" through the category dialog, and "Transfer Online", which sends
// the listed categories to the remote online-data database. The opener reads the chosen
// category's id from the first column of currentRecord() after OK.

#include "shell/ui/frmcari.h"

class TfrmCariKat : public TfrmCariBase {
    Q_OBJECT
public:
    explicit TfrmCariKat(QWidget *parent = nullptr);

    QAction *TransferOnline;

public Q_SLOTS:
    void btnTambahClick() override;
    void btnEditClick() override;
    void TransferOnlineClick();
    // After a save attempt in the category dialog: the categories with this name.
    void showName(const QString &code, const QString &name);

protected:
    BoundStatement listStatement() const override;
    BoundStatement searchStatement(int keyIndex, const QString &text) const override;
    QList<QPair<QString, QString>> gridColumns() const override;

private:
    void runDialog(const QString &caption, const QString &mode, const QSqlRecord &row);
};
