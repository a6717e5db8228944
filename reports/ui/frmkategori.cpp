/*
 * Fills two kinds of report window for the period chosen in their common base form: transaction
 * lines grouped under category headings, and a flat list of serials with a count and a total
 * below. Each mniE1Click() builds its statement from the window's kind and the period, reads it
 * under a wait cursor and replaces what was shown. Messages wait until that cursor is gone. A
 * failed or stopped read of the grouped lines leaves the tree empty, and a failed serial read
 * gives a footer counted from no prices.
 */
#include "reports/ui/frmkategori.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>

// The titles come from the same column list that mniE1Click() uses to place the values, so a
// column's position means the same in both.
TfrmKategori::TfrmKategori(analysis::LineKind kind, QWidget *parent)
    : TAnalysisForm(analysis::lineForm(kind).objectName, QStringLiteral("Refresh Tampil Data"), true, parent), m_kind(kind)
{
    cxGrid1 = new QTreeWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QStringList titles;
    for (const analysis::GridColumn &c : analysis::lineColumns(kind))
        titles << c.title;
    cxGrid1->setHeaderLabels(titles);
    cxGrid1->setRootIsDecorated(true);
    // Lets the tree skip measuring each row, which matters with very many lines; it holds only
    // while all rows are equally high.
    cxGrid1->setUniformRowHeights(true);
    popupOn(cxGrid1);
    body()->addWidget(cxGrid1);
}

// Makes one pass over the rows and opens a new heading whenever the category differs from the row
// before. It thus depends on the statement delivering a category's rows together: A, A, B gives
// "Kategori : A (2)" and "Kategori : B (1)", while A, B, A would give A two headings.
void TfrmKategori::mniE1Click()
{
    const QList<analysis::GridColumn> columns = analysis::lineColumns(m_kind);
    cxGrid1->clear();
    QString failed;
    bool stopped = false;
    {
        const ui::WaitCursor wait;
        const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Grouping"));
        try {
            // A year of a busy shop is a million lines: they are counted as they come.
            core::ProgressStage reading(progress.get(), QStringLiteral("Membaca baris transaksi"), 0, QStringLiteral("baris"));
            const BoundStatement s = analysis::lineStatement(m_kind, period());
            QSqlQuery q = liststatement::run(TDMInventory::mainDb(), s.sql, s.values);
            QTreeWidgetItem *group = nullptr;
            QString groupName;
            int lines = 0;
            // The number of lines is known only when a group ends, so its heading is written then.
            // At the first row there is no group yet and the call does nothing.
            const auto close = [&] {
                if (group)
                    group->setText(0, QStringLiteral("Kategori : %1 (%2)").arg(groupName).arg(lines));
            };
            while (q.next()) {
                const QString category = q.value(QStringLiteral("namakategori")).toString();
                // Testing for a missing group matters when the first category is empty: it equals
                // the initial groupName, and without the test its lines would have no heading to
                // hang on.
                if (!group || category != groupName) {
                    close();
                    group = new QTreeWidgetItem(cxGrid1);
                    group->setFirstColumnSpanned(true);
                    QFont bold = group->font(0);
                    bold.setBold(true);
                    group->setFont(0, bold);
                    groupName = category;
                    lines = 0;
                }
                auto *line = new QTreeWidgetItem(group);
                for (int c = 0; c < columns.size(); ++c) {
                    const QVariant v = q.value(columns.at(c).field);
                    line->setText(c, analysisui::cellText(v));
                    // The raw value is kept beside the formatted text, so the cell still holds the
                    // number or date itself.
                    line->setData(c, Qt::UserRole, v);
                    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                        line->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
                }
                ++lines;
                reading.tick();
            }
            // No further row follows to end the last group, so its heading is written here. An
            // empty result has no group and leaves the tree blank.
            close();
            cxGrid1->expandAll();
        } catch (const schema::DbError &e) {
            // Rows read before the error are dropped, headings included, so a partial list is not
            // taken for the whole.
            cxGrid1->clear();
            failed = e.message();
        } catch (const core::Cancelled &) {
            // Part of the lines would pass for the period's.
            cxGrid1->clear();
            stopped = true;
        }
    }
    // Shown only after the block above, when the progress and the wait cursor are gone.
    if (stopped)
        seams::info(core::StoppedText, QStringLiteral("Informasi"));
    if (!failed.isEmpty())
        seams::error(failed);
}

TfrmKategoriSeri::TfrmKategoriSeri(analysis::SerialKind kind, QWidget *parent)
    : TAnalysisForm(analysis::serialForm(kind).objectName, QStringLiteral("Tampil Refresh"), true, parent), m_kind(kind)
{
    qryMaster = new QSqlQueryModel(this);
    qryMaster->setObjectName(QStringLiteral("qryMaster"));
    cxGrid1 = analysisui::grid(this, QStringLiteral("cxGrid1"), qryMaster);
    popupOn(cxGrid1);
    body()->addWidget(cxGrid1, 1);
    auto *foot = new QHBoxLayout;
    lblJumlah = new QLabel(this);
    lblJumlah->setObjectName(QStringLiteral("lblJumlah"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    foot->addWidget(lblJumlah);
    foot->addStretch();
    foot->addWidget(lblTotal);
    body()->addLayout(foot);
}

// The footer is worked out on both paths. After a failure the price list is empty, so the labels
// do not keep the count and total of an earlier period.
void TfrmKategoriSeri::mniE1Click()
{
    QString failed;
    {
        const ui::WaitCursor wait;
        failed = analysisui::open(qryMaster, analysis::serialStatement(m_kind, period()));
    }
    QList<QVariant> prices;
    if (failed.isEmpty()) {
        QList<std::pair<QString, QString>> shown;
        for (const analysis::GridColumn &c : analysis::serialColumns(m_kind))
            shown.append({c.field, c.title});
        analysisui::showColumns(cxGrid1, shown);
        // The price is found by its field name in the result, which differs by kind, and not by
        // its position in the grid.
        const int price = qryMaster->record().indexOf(analysis::serialForm(m_kind).priceField);
        for (int r = 0; r < qryMaster->rowCount(); ++r)
            prices << qryMaster->index(r, price).data();
    }
    m_footer = analysis::serialFooter(prices);
    lblJumlah->setText(QStringLiteral("Jumlah : %1").arg(m_footer.count));
    lblTotal->setText(QStringLiteral("Total : %1").arg(m_footer.total.toDisplay()));
    if (!failed.isEmpty())
        seams::error(failed);
}

// One window is registered per kind, under the class name its form gives. The factories capture
// the kind by value since they run after the loops are over.
void registerLineGridWindows()
{
    for (analysis::LineKind kind : analysis::lineKinds())
        windows::registerWindow(analysis::lineForm(kind).formClass,
                                [kind](QWidget *parent) -> QWidget * { return new TfrmKategori(kind, parent); });
    for (analysis::SerialKind kind : analysis::serialKinds())
        windows::registerWindow(analysis::serialForm(kind).formClass,
                                [kind](QWidget *parent) -> QWidget * { return new TfrmKategoriSeri(kind, parent); });
}
