/*
 * Pure configuration: the table chosen here decides labels, lengths and rules; the base dialog
 * does the rest.
 */
#include "masters/ui/frmtambahmasterdivisi2.h"

TfrmTambahMasterDivisi2::TfrmTambahMasterDivisi2(QWidget *parent)
    : TfrmTambahMasterKodeNama(category::Table::CardBank, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterDivisi2"));
    setErrorBox(true);
}
