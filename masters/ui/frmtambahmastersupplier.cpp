/*
 * Sets up the party dialog for suppliers and gives it its name.
 */
#include "masters/ui/frmtambahmastersupplier.h"

TfrmTambahMasterSupplier::TfrmTambahMasterSupplier(QWidget *parent)
    : TfrmTambahMasterParty(party::Kind::Supplier, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSupplier"));
}
