/*
 * Adds a button row at the foot of the party dialog built for customers; loading and saving stay
 * with the base.
 */
#include "masters/ui/frmtambahmasterpelanggan.h"

#include <QHBoxLayout>
#include <QPushButton>

TfrmTambahMasterPelanggan::TfrmTambahMasterPelanggan(QWidget *parent)
    : TfrmTambahMasterParty(party::Kind::Customer, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterPelanggan"));
    auto *row = new QHBoxLayout(footOfMainTab());
    row->setContentsMargins(0, 0, 0, 0);
    btnBrowse = new QPushButton(QStringLiteral("Browse Data Online"), footOfMainTab());
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    // A push button in a dialog is auto-default, so Enter could otherwise press it.
    btnBrowse->setAutoDefault(false);
    row->addWidget(btnBrowse);
    row->addStretch();
}
