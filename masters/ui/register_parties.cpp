/*
 * Enters the windows for customers, suppliers, sales people, categories and related picks into the
 * window registry, each under its class name as text. It also registers TfrmCari, whose header
 * lies in the shell rather than with the masters.
 */
#include "masters/ui/registermasters.h"

#include "masters/ui/frmambilfoto.h"
#include "masters/ui/frmcarikat.h"
#include "masters/ui/frmmasterpelanggan.h"
#include "masters/ui/frmmastersales.h"
#include "masters/ui/frmmastersupplier.h"
#include "masters/ui/frmtambahmasterdivisi2.h"
#include "masters/ui/frmtambahmasterkategori.h"
#include "masters/ui/frmtambahmasterpelanggan.h"
#include "masters/ui/frmtambahmastersales.h"
#include "masters/ui/frmtambahmastersupplier.h"
#include "masters/ui/frmtambahmastersupplier2.h"
#include "masters/ui/frmtambahmastersupplier3.h"

#include "shell/ui/frmcari.h"
#include "shell/core/windowregistry.h"

// No included header bears the name of TfrmTambahMasterKategori2 or TfrmTambahMasterDepartemen, so
// both come in through a header named after another class; keep that in mind before dropping an
// include that looks unneeded.
void registerPartyWindows()
{
    windows::add<TfrmMasterPelanggan>("TfrmMasterPelanggan");
    windows::add<TfrmTambahMasterPelanggan>("TfrmTambahMasterPelanggan");
    windows::add<TfrmMasterSupplier>("TfrmMasterSupplier");
    windows::add<TfrmTambahMasterSupplier>("TfrmTambahMasterSupplier");
    windows::add<TfrmTambahMasterSupplier2>("TfrmTambahMasterSupplier2");
    windows::add<TfrmTambahMasterSupplier3>("TfrmTambahMasterSupplier3");
    windows::add<TfrmMasterSales>("TfrmMasterSales");
    windows::add<TfrmTambahMasterSales>("TfrmTambahMasterSales");
    windows::add<TfrmAmbilFoto>("TfrmAmbilFoto");
    windows::add<TfrmCari>("TfrmCari");
    windows::add<TfrmCariKat>("TfrmCariKat");
    windows::add<TfrmTambahMasterKategori>("TfrmTambahMasterKategori");
    windows::add<TfrmTambahMasterKategori2>("TfrmTambahMasterKategori2");
    windows::add<TfrmTambahMasterDepartemen>("TfrmTambahMasterDepartemen");
    windows::add<TfrmTambahMasterDivisi2>("TfrmTambahMasterDivisi2");
}
