#include "cooperative/ui/registercooperative.h"

#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmcarianggota.h"
#include "cooperative/ui/frmdaftarpinjaman.h"
#include "cooperative/ui/frmgaji.h"
#include "cooperative/ui/frmlapgridangsuran.h"
#include "cooperative/ui/frmmastercoop.h"
#include "cooperative/ui/frmtambahmasteraksp.h"
#include "cooperative/ui/frmtambahberibunga.h"
#include "cooperative/ui/frmtambahmasterjns.h"
#include "cooperative/ui/frmtambahperdana.h"
#include "cooperative/ui/frmtambahpinjaman.h"
#include "cooperative/ui/frmtambahsetoran.h"
#include "cooperative/core/loanslip.h"
#include "cooperative/core/savingsslip.h"

#include "shell/core/listpages.h"
#include "shell/core/windowregistry.h"

void registerCooperativeWindows()
{
    windows::add<TfrmTambahMasterAKSP>("TfrmTambahMasterAKSP");
    windows::add<TfrmMasterKSPMember>("TfrmMasterKSPMember");
    windows::add<TfrmMasterSimpan>("TfrmMasterSimpan");
    windows::add<TfrmTambahMasterJnsSimpanan>("TfrmTambahMasterJnsSimpanan");
    windows::add<TfrmMasterPinjam>("TfrmMasterPinjam");
    windows::add<TfrmTambahMasterJnsPinjaman>("TfrmTambahMasterJnsPinjaman");
    windows::add<TfrmCariAnggota>("TfrmCariAnggota");
    windows::add<TfrmCari3>("TfrmCari3");
    windows::add<TfrmAnggotaSP>("TfrmAnggotaSP");
    windows::add<TfrmTambahPerdana>("TfrmTambahPerdana");
    windows::add<TfrmTambahSetoran>("TfrmTambahSetoran");
    windows::add<TfrmTambahPinjaman>("TfrmTambahPinjaman");
    windows::add<TfrmTambahPengambilan>("TfrmTambahPengambilan");
    windows::add<TfrmTambahBeriBunga>("TfrmTambahBeriBunga");
    coop::savings::registerSavingsLayouts();
    coop::loans::registerLoanLayouts();
    windows::add<TfrmJurnalGaji>("TfrmJurnalGaji");
    windows::add<TfrmGaji>("TfrmGaji");
    windows::add<TfrmRiwayatGaji>("TfrmRiwayatGaji");
    payroll::registerLayouts();
    // The loan list and the installment history it docks.
    windows::add<TfrmDaftarPinjaman>("TfrmDaftarPinjaman");
    windows::add<TfrmLapGridAngsuran>("TfrmLapGridAngsuran");
    listpages::setHostedWindow(QStringLiteral("TfrmDaftarPinjaman"), QStringLiteral("Riwayat Angsuran"),
                               QStringLiteral("TfrmLapGridAngsuran"));
}
