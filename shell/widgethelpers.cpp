/*
 * Shared pieces for list windows: colours, row grids, models filled from the database and context
 * menus. rowGrid puts a view on a model, openModel runs a statement and loads its rows through
 * fillModel, and showColumns then picks and titles the columns, so it needs a model that is
 * already loaded.
 */
#include "widgethelpers.h"

#include "dminventory.h"
#include "liststatement.h"
#include "seams.h"

#include <sqlexec.h>

#include <QHeaderView>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace ui {

void setColorRole(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette pal = widget->palette();
    pal.setColor(role, color);
    widget->setPalette(pal);
}

void fillBackground(QWidget *widget, const QColor &color)
{
    if (!color.isValid())
        return;
    // Without auto-fill a plain child widget lets its parent's background show through and the
    // Window colour has no effect.
    widget->setAutoFillBackground(true);
    setColorRole(widget, QPalette::Window, color);
}

void setSelectionColor(QAbstractItemView *grid, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Highlight, color);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    grid->setPalette(pal);
}

QTableView *rowGrid(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

void fillModel(QSqlQueryModel *model, QSqlQuery &&query)
{
    model->setQuery(std::move(query));
    // The model fetches rows in batches; fetching to the end makes rowCount() the full count.
    while (model->canFetchMore())
        model->fetchMore();
}

bool openModel(QSqlQueryModel *model, const BoundStatement &statement)
{
    const TDMInventory *dm = TDMInventory::instance();
    if (!dm || statement.sql.isEmpty()) {
        // Clearing here and after a database error keeps the rows of an earlier statement from
        // passing for the new result.
        model->clear();
        return false;
    }
    try {
        fillModel(model, dm->exec(statement.sql, statement.values));
        return true;
    } catch (const schema::DbError &e) {
        model->clear();
        seams::error(e.message());
        return false;
    }
}

// Columns keep the order of the query, not of the list. With fields id, kode, nama and a list of
// nama and KODE, id is hidden and kode stays before nama.
void showColumns(QTableView *grid, QSqlQueryModel *model, const QList<QPair<QString, QString>> &columns)
{
    const QSqlRecord rec = model->record();
    for (int c = 0; c < rec.count(); ++c) {
        bool listed = false;
        for (const auto &[field, title] : columns) {
            if (field.compare(rec.fieldName(c), Qt::CaseInsensitive) == 0) {
                model->setHeaderData(c, Qt::Horizontal, title);
                listed = true;
            }
        }
        grid->setColumnHidden(c, !listed);
    }
}

QMenu *popupMenu(QWidget *owner, QWidget *target, const char *name)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu, [menu, target](const QPoint &pos) {
        // An item view reports the position relative to its viewport; mapping it from the view
        // itself would shift the menu by the headers.
        auto *view = qobject_cast<QAbstractItemView *>(target);
        menu->popup((view ? view->viewport() : target)->mapToGlobal(pos));
    });
    return menu;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace ui
