/*
 * Three thin variants of one code-and-name dialog: each constructor picks the table whose
 * definition supplies labels, lengths and rules, and the base class builds the fields and saves.
 */
#include "masters/ui/frmtambahmasterkategori.h"

TfrmTambahMasterKategori::TfrmTambahMasterKategori(QWidget *parent)
    : TfrmTambahMasterKodeNama(category::Table::Category, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterKategori"));
}

TfrmTambahMasterKategori2::TfrmTambahMasterKategori2(QWidget *parent)
    : TfrmTambahMasterKodeNama(category::Table::SubCategory, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterKategori2"));
}

TfrmTambahMasterDepartemen::TfrmTambahMasterDepartemen(QWidget *parent)
    : TfrmTambahMasterKodeNama(category::Table::Department, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterDepartemen"));
    // A refused save then goes through tell() and focuses the refused field, bypassing
    // showSaved().
    setErrorBox(true);
}
