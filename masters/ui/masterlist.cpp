/*
 * Builds and colours the search panel of a list window and prints the rows the list shows.
 * addSearchPanel() comes first, as colourSearchPanel() works on the widgets it returns; Qt parents
 * own these, the struct only points to them.
 */
#include "masters/ui/masterlist.h"

#include "shell/ui/frmmaster.h"
#include "shell/ui/frmpreview.h"
#include "masters/core/reports_masters.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

SearchPanel addSearchPanel(TfrmMaster *list)
{
    SearchPanel s{};
    s.panel = new QFrame(list);
    s.panel->setObjectName(QStringLiteral("pnlCari"));
    s.panel->setAutoFillBackground(true);
    auto *top = new QHBoxLayout(s.panel);
    s.group = new QGroupBox(QStringLiteral("Pencarian"), s.panel);
    s.group->setObjectName(QStringLiteral("rg1"));
    s.group->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(s.group);
    s.field = new QComboBox(s.group);
    s.field->setObjectName(QStringLiteral("cbb1"));
    s.field->addItems({QStringLiteral("Kode"), QStringLiteral("Nama")});
    s.text = new TSadrimoEdit(s.group);
    s.text->setObjectName(QStringLiteral("edtCari"));
    s.text->setToolTip(QStringLiteral("ketik kata kunci kemudian enter"));
    row->addWidget(s.field);
    row->addWidget(s.text, 1);
    top->addWidget(s.group, 1);
    // The cast is unchecked: the list's own layout has to be a QVBoxLayout.
    auto *main = static_cast<QVBoxLayout *>(list->layout());
    // Inserting at the tabs' index moves them one place down: with the tabs at 2, the panel
    // becomes 2 and the tabs 3.
    main->insertWidget(main->indexOf(list->PageControl1), s.panel);
    return s;
}

void colourSearchPanel(const SearchPanel &search, const QColor &font)
{
    // The panel's present colour is the fallback. The window role shows because addSearchPanel()
    // switched on autoFillBackground for both widgets.
    const QColor panel = Settings().color(keys::PanelMaster, search.panel->palette().color(QPalette::Window));
    for (QWidget *w : std::initializer_list<QWidget *>{search.panel, search.group})
        ui::setColorRole(w, QPalette::Window, panel);
    ui::setColorRole(search.group, QPalette::WindowText, font);
}

void previewListedRows(QAbstractItemModel &rows, const QString &pss)
{
    try {
        // The report is built before the preview is touched, so an error here leaves the shared
        // preview window with its former report and unopened.
        const reports::Report report = reports::masterListReport(rows, pss);
        TfrmPreview *preview = TfrmPreview::instance();
        preview->setReport(reports::prepare(report));
        openers::runModal(preview);
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}
