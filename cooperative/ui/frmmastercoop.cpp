/*
 * Drives three list windows on top of TfrmMaster, which supplies the grid, the query model and the
 * reload. Each list sets BaseSql and BaseValues and then lets the base class load, and
 * qryMasterAfterOpen picks the columns to show. Members have their own add, edit and delete steps.
 * The two type lists share CoopTypeList and differ only in the Layout they pass to it. Editors run
 * modally and signal back while open, so the list reloads behind them.
 */
#include "cooperative/ui/frmmastercoop.h"

#include "cooperative/core/members.h"
#include "cooperative/core/types.h"
#include "cooperative/ui/frmtambahmasteraksp.h"
#include "cooperative/ui/frmtambahmasterjns.h"

#include "shell/core/dminventory.h"
#include "shell/core/listdelete.h"
#include "shell/core/seams.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <memory>

namespace {

// The statement replaces the list's base query and stays there, so the list remains narrowed to it
// until FormShow puts the full statement back.
void showRows(TfrmMaster *list, const BoundStatement &statement)
{
    list->BaseSql = statement.sql;
    list->BaseValues = statement.values;
    list->RefreshClick();
}

// Opens a type editor for a new type or for the list's current row; the list reloads after
// its saves.
void runTypeDialog(TfrmMaster *list, CoopTypeDialog *dialog, const QString &caption, bool edit)
{
    // Takes ownership before the first return, so the dialog is also destroyed when Edit finds no
    // current row. Callers must pass a dialog made with new and not use it afterwards.
    const std::unique_ptr<CoopTypeDialog> owned(dialog);
    if (edit) {
        const int row = list->currentRow();
        if (row < 0)
            return;
        dialog->fillFrom(list->qryMaster->record(row));
    }
    dialog->setWindowTitle(caption);
    dialog->Mode = edit ? QStringLiteral("Edit") : QStringLiteral("Tambah");
    dialog->OpenedFrom = QStringLiteral("Master");
    // Connected before the modal run, since the signal comes while the dialog is still open.
    QObject::connect(dialog, &CoopTypeDialog::refreshRequested, list, &TfrmMaster::RefreshClick);
    openers::runModal(dialog);
}

} // namespace

// --- Members -------------------------------------------------------------------------------

TfrmMasterKSPMember::TfrmMasterKSPMember(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmMasterKSPMember"));
    setWindowTitle(QStringLiteral("Belanja Pelanggan"));
    lblMaster->setText(QStringLiteral("Master Pelanggan KSP"));
}

void TfrmMasterKSPMember::FormShow()
{
    // The statement must be in place before the base FormShow, which loads the list from it. This
    // also undoes a narrowing left by showCode.
    const BoundStatement all = coop::members::allRows();
    BaseSql = all.sql;
    BaseValues = all.values;
    TfrmMaster::FormShow();
}

void TfrmMasterKSPMember::qryMasterAfterOpen()
{
    // Only sandi gets a title of its own; the other fields use their column name as title, so
    // "kota" is headed "kota". The key idanggota is not among them, yet Edit and delete read it
    // from the record, so the statement must go on returning it.
    QList<QPair<QString, QString>> columns{{QStringLiteral("sandi"), QStringLiteral("Kode")}};
    for (const char *c : {"nama", "telpon", "email", "fax", "ktp", "sim", "npwp", "tgl_lahir", "alamat1", "alamat2", "kota",
                          "kodepos", "desa", "kecamatan", "propinsi", "tgldaftar"})
        columns.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    ui::showColumns(grd1, qryMaster, columns);
}

void TfrmMasterKSPMember::showCode(const QString &code) { showRows(this, coop::members::withCode(code)); }

void TfrmMasterKSPMember::TambahClick()
{
    const std::unique_ptr<TfrmTambahMasterAKSP> dialog(new TfrmTambahMasterAKSP(this));
    dialog->setWindowTitle(QStringLiteral("Tambah Master Pelanggan KSP"));
    dialog->Mode = QStringLiteral("Tambah");
    // The code sent by the dialog goes to showCode, which leaves the list showing just the rows
    // for that code.
    connect(dialog.get(), &TfrmTambahMasterAKSP::relistRequested, this, &TfrmMasterKSPMember::showCode);
    openers::runModal(dialog.get());
}

void TfrmMasterKSPMember::EditClick()
{
    const int row = currentRow();
    TDMInventory *dm = TDMInventory::instance();
    if (row < 0 || !dm)
        return;
    // A copy of the row, so a relist while the dialog is open cannot change what was taken from
    // it.
    const QSqlRecord rec = qryMaster->record(row);
    const std::unique_ptr<TfrmTambahMasterAKSP> dialog(new TfrmTambahMasterAKSP(this));
    QImage picture;
    try {
        // Read separately by the member's key. When this throws, picture stays a null QImage and
        // the dialog opens all the same.
        picture = coop::members::picture(dm->db(), rec.value(QStringLiteral("idanggota")).toLongLong());
    } catch (const schema::DbError &) {
        // An unreadable picture is shown as none.
    }
    dialog->fillFrom(rec, picture);
    dialog->setWindowTitle(QStringLiteral("Edit Master Pelanggan KSP"));
    dialog->Mode = QStringLiteral("Edit");
    connect(dialog.get(), &TfrmTambahMasterAKSP::relistRequested, this, &TfrmMasterKSPMember::showCode);
    openers::runModal(dialog.get());
}

void TfrmMasterKSPMember::btnHapusClick()
{
    const int row = currentRow();
    TDMInventory *dm = TDMInventory::instance();
    if (row < 0 || !dm)
        return;
    const QSqlRecord rec = qryMaster->record(row);
    // The name serves only for the question; the delete itself goes by idanggota, so two members
    // with the same name are not confused.
    ListDelete question;
    question.tableCaption = QStringLiteral("pelanggan KSP");
    question.rowName = rec.value(QStringLiteral("nama")).toString();
    if (!confirmDelete(question.question()))
        return;
    ShowDeleted(coop::members::remove(*dm, ui::contextOf(this).session, rec.value(QStringLiteral("idanggota")).toLongLong()));
}

// --- Savings and loan types ----------------------------------------------------------------

CoopTypeList::CoopTypeList(Layout layout, QWidget *parent) : TfrmMaster(parent), m_layout(std::move(layout))
{
    // The parameter was moved into m_layout by the initializer list, so the body must read the
    // member and not the emptied parameter.
    setObjectName(QString::fromLatin1(m_layout.objectName));
    setWindowTitle(m_layout.title);
    lblMaster->setText(m_layout.title);
}

void CoopTypeList::FormShow()
{
    // The definition is held by reference in the layout and read again at each load, so it has to
    // outlive the list.
    const BoundStatement all = coop::types::allRows(m_layout.definition);
    BaseSql = all.sql;
    BaseValues = all.values;
    TfrmMaster::FormShow();
}

void CoopTypeList::qryMasterAfterOpen() { ui::showColumns(grd1, qryMaster, m_layout.columns); }

void CoopTypeList::TambahClick() { runDialog(false); }

void CoopTypeList::EditClick() { runDialog(true); }

void CoopTypeList::runDialog(bool edit)
{
    // With the noun "Simpanan" this gives "Tambah Jenis Simpanan" for a new type and "Edit Jenis
    // Simpanan" for an existing one.
    const QString caption = QStringLiteral("%1 Jenis %2").arg(edit ? QStringLiteral("Edit") : QStringLiteral("Tambah"), m_layout.noun);
    // The dialog is made with the list as parent, but runTypeDialog owns it and deletes it when
    // the modal run ends, so editors do not pile up under the list.
    runTypeDialog(this, m_layout.makeDialog(this), caption, edit);
}

// The layout is filled by position, so its values must follow the field order of Layout. The
// lambda captures nothing and names the base type as its return type; both are needed for it to
// convert to the makeDialog function pointer.
TfrmMasterSimpan::TfrmMasterSimpan(QWidget *parent)
    : CoopTypeList({"frmMasterSimpan",
                    QStringLiteral("Master Simpanan"),
                    coop::types::savingsTypes(),
                    {{QStringLiteral("namatabungan"), QStringLiteral("Nama Simpanan")},
                     {QStringLiteral("bunga"), QStringLiteral("Jasa (Bunga)")},
                     {QStringLiteral("formatnotabungan"), QStringLiteral("Format No Simpanan")},
                     {QStringLiteral("counter"), QStringLiteral("Counter")}},
                    QStringLiteral("Simpanan"),
                    [](QWidget *p) -> CoopTypeDialog * { return new TfrmTambahMasterJnsSimpanan(p); }},
                   parent)
{
}

// Differs from the savings list in data only. The first string of each pair must match a field of
// the loan type rows, the second is the heading the user sees.
TfrmMasterPinjam::TfrmMasterPinjam(QWidget *parent)
    : CoopTypeList({"frmMasterPinjam",
                    QStringLiteral("Master Kredit - Pinjaman"),
                    coop::types::loanTypes(),
                    {{QStringLiteral("keterangan"), QStringLiteral("Keterangan")},
                     {QStringLiteral("periode"), QStringLiteral("Periode")},
                     {QStringLiteral("jumlahhari"), QStringLiteral("Jumlah Hari")},
                     {QStringLiteral("format"), QStringLiteral("Format")},
                     {QStringLiteral("counter"), QStringLiteral("Counter")}},
                    QStringLiteral("Pinjaman"),
                    [](QWidget *p) -> CoopTypeDialog * { return new TfrmTambahMasterJnsPinjaman(p); }},
                   parent)
{
}
