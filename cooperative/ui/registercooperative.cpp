/*
 * Makes the cooperative's windows known to the shell under their class names, given as strings.
 * The same call has the core register the installment, savings, loan and payroll layouts, and ties
 * the installment history to the loan list as its hosted window.
 */
#include "cooperative/ui/registercooperative.h"

#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmbelitemposimp.h"
#include "cooperative/ui/frmdaftarsimprekap.h"
#include "cooperative/ui/frmcarianggota.h"
#include "cooperative/ui/frmdaftarsimpanan2.h"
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
#include "cooperative/ui/frmtambahangsuran.h"
#include "cooperative/core/installmentslip.h"
#include "cooperative/core/loanslip.h"
#include "cooperative/core/savingsslip.h"

#include "shell/core/listpages.h"
#include "shell/core/windowregistry.h"

void registerCooperativeWindows()
{
    // The template argument gives the class and the string its key. The compiler does not compare
    // the two, so renaming a class means changing its string here as well.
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
    // This class and TfrmTambahPengambilan below share the base SavingsMovementDialog but are
    // registered apart. The base itself, whose constructor also needs a kind, gets no entry.
    windows::add<TfrmTambahSetoran>("TfrmTambahSetoran");
    windows::add<TfrmTambahPinjaman>("TfrmTambahPinjaman");
    // Installment payments.
    windows::add<TfrmTambahAngsuran>("TfrmTambahAngsuran");
    coop::installments::registerInstallmentLayouts();
    windows::add<TfrmTambahPengambilan>("TfrmTambahPengambilan");
    windows::add<TfrmTambahBeriBunga>("TfrmTambahBeriBunga");
    windows::add<TfrmDaftarSimpanan2>("TfrmDaftarSimpanan2");
    coop::savings::registerSavingsLayouts();
    coop::loans::registerLoanLayouts();
    windows::add<TfrmJurnalGaji>("TfrmJurnalGaji");
    windows::add<TfrmGaji>("TfrmGaji");
    windows::add<TfrmRiwayatGaji>("TfrmRiwayatGaji");
    // The payroll layouts come from their own namespace, outside coop, although their windows are
    // registered among the cooperative's.
    payroll::registerLayouts();
    // The savings recap and monitor, docked by the savings list and the accounting window.
    windows::add<TfrmDaftarSimpRekap>("TfrmDaftarSimpRekap");
    windows::add<TfrmBeliTempoSimp>("TfrmBeliTempoSimp");
    // The loan list and the installment history it docks.
    windows::add<TfrmDaftarPinjaman>("TfrmDaftarPinjaman");
    windows::add<TfrmLapGridAngsuran>("TfrmLapGridAngsuran");
    // Host and hosted window are named by the same strings as in the two registrations just above;
    // a name changed there must be changed here too, or the link points to a window that is not
    // registered.
    listpages::setHostedWindow(QStringLiteral("TfrmDaftarPinjaman"), QStringLiteral("Riwayat Angsuran"),
                               QStringLiteral("TfrmLapGridAngsuran"));
}
