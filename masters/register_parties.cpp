/*
 * Enters fifteen window classes in the window registry, each under a string that must be kept
 * equal to its class name by hand.
 */
#include "registermasters.h"

#include "frmambilfoto.h"
#include "frmcarikat.h"
#include "frmmasterpelanggan.h"
#include "frmmastersales.h"
#include "frmmastersupplier.h"
#include "frmtambahmasterdivisi2.h"
#include "frmtambahmasterkategori.h"
#include "frmtambahmasterpelanggan.h"
#include "frmtambahmastersales.h"
#include "frmtambahmastersupplier.h"
#include "frmtambahmastersupplier2.h"
#include "frmtambahmastersupplier3.h"

#include <frmcari.h>
#include <windowregistry.h>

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
    // This class comes from the shared frmcari.h, not from one of the headers of this folder.
    windows::add<TfrmCari>("TfrmCari");
    windows::add<TfrmCariKat>("TfrmCariKat");
    windows::add<TfrmTambahMasterKategori>("TfrmTambahMasterKategori");
    // This class and TfrmTambahMasterDepartemen have no header named after them in the list above;
    // their declarations arrive through one of the headers included there.
    windows::add<TfrmTambahMasterKategori2>("TfrmTambahMasterKategori2");
    windows::add<TfrmTambahMasterDepartemen>("TfrmTambahMasterDepartemen");
    windows::add<TfrmTambahMasterDivisi2>("TfrmTambahMasterDivisi2");
}
