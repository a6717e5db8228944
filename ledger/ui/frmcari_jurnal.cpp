/*
 * Shows the stored templates of one journal kind and, for the current row, that template's lines.
 * reload() fills m_rows and the upper grid in the same order, so chosen() can use the grid row as
 * an index; showLines() follows each change of row. Choosing a template only accepts the dialog,
 * and the caller then asks chosen() for it. Deleting asks first and, when it succeeds, lists the
 * templates again.
 */
#include "ledger/ui/frmcari_jurnal.h"

#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmCari_Jurnal::TfrmCari_Jurnal(const QString &kind, QWidget *parent) : QDialog(parent), TemplateKind(kind)
{
    setObjectName(QStringLiteral("frmCari_Jurnal"));
    setWindowTitle(QStringLiteral("Default Jurnal"));
    resize(640, 480);
    auto *main = new QVBoxLayout(this);
    edtCari = new TSadrimoEdit(this);
    edtCari->setObjectName(QStringLiteral("edtCari"));
    main->addWidget(edtCari);
    qryJurnal = new QStandardItemModel(this);
    grdJurnal = ledgerui::rowGrid(this, "grdJurnal", qryJurnal);
    main->addWidget(grdJurnal, 1);
    qryDetail = new QStandardItemModel(this);
    grdDetail = ledgerui::linesGrid(this, "grdDetail", qryDetail);
    main->addWidget(grdDetail, 1);

    pmJurnal = ui::popupMenu(this, grdJurnal, "pmJurnal");
    Hapus = ui::menuItem(pmJurnal, "Hapus", QStringLiteral("Hapus"));
    connect(Hapus, &QAction::triggered, this, &TfrmCari_Jurnal::HapusClick);
    connect(grdJurnal, &QTableView::doubleClicked, this, &TfrmCari_Jurnal::grdJurnalDblClick);
    edtCari->installEventFilter(this);
    grdJurnal->installEventFilter(this);
    // Comes last, because it fills both models and connects to the selection model of the finished
    // grid.
    reload();
}

void TfrmCari_Jurnal::reload()
{
    m_rows = ledger::templates(ledgerui::dbOf(this), TemplateKind);
    // clear() drops the header along with the rows, so the label has to be set again on each
    // reload.
    qryJurnal->clear();
    qryJurnal->setHorizontalHeaderLabels({QStringLiteral("Keterangan")});
    for (const ledger::TemplateRow &t : m_rows) {
        auto *item = new QStandardItem(t.keterangan);
        // A standard item is editable unless told otherwise, and a double click here is meant to
        // choose the template, not to edit its text.
        item->setEditable(false);
        qryJurnal->appendRow(item);
    }
    // reload() runs again after each deletion; without the unique connection every run would add
    // one more call of showLines() per row change.
    connect(grdJurnal->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmCari_Jurnal::showLines,
            Qt::UniqueConnection);
    if (!m_rows.isEmpty())
        grdJurnal->selectRow(0);
    // Called directly as well, because an emptied list reports no new current row and the lines of
    // the deleted template would stay on show.
    showLines();
}

void TfrmCari_Jurnal::showLines()
{
    const Template t = chosen();
    ledgerui::fillLines(qryDetail, t.lines,
                        {QStringLiteral("Kode"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Debet"),
                         QStringLiteral("Kredit")});
}

TfrmCari_Jurnal::Template TfrmCari_Jurnal::chosen() const
{
    const int row = grdJurnal->currentIndex().row();
    // No current row gives -1 and so an empty Template, whose idjv of 0 is what HapusClick() tests
    // for.
    if (row < 0 || row >= m_rows.size())
        return {};
    const ledger::TemplateRow &r = m_rows.at(row);
    // The lines are not kept in m_rows: each call reads them from the database.
    return {r.idjv, r.keterangan, ledger::templateLines(ledgerui::dbOf(this), r.idjv)};
}

void TfrmCari_Jurnal::grdJurnalDblClick()
{
    if (!m_rows.isEmpty())
        accept();
}

void TfrmCari_Jurnal::HapusClick()
{
    const Template t = chosen();
    if (t.idjv == 0)
        return;
    // The answer is the position of the button in the list, so 0 is "Yes" and any other result
    // leaves the template in place.
    if (seams::messages().ask(ledger::templateDeleteQuestion(t.keterangan), QStringLiteral("Peringatan"),
                              MsgIcon::Information, {QStringLiteral("Yes"), QStringLiteral("No")}) != 0)
        return;
    const SaveResult r = ledger::deleteTemplate(ledgerui::dbOf(this), t.idjv);
    // After a failure the list is not read again, so the template stays listed and current.
    if (!r.ok()) {
        seams::error(saveFailureText(QStringLiteral("Data gagal dihapus !"), r.message));
        return;
    }
    // The list keeps its kind: a template of another journal kind is never offered here.
    reload();
}

bool TfrmCari_Jurnal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == grdJurnal && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The key is consumed here, so the dialog does not handle the same Enter a second
            // time.
            grdJurnalDblClick();
            return true;
        }
        if (watched == edtCari && key->key() == Qt::Key_Down) {
            grdJurnal->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
