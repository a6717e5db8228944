#pragma once
// Small widget pieces the windows share: the wait cursor, the settings' colours on widgets
// and grids, read-only row grids over statements, and their popup menus; windows that fit
// the screen, and the way to a field named by a failed check.

#include "shell/core/money.h"
#include "shell/core/waitcursor.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPalette>
#include <QScrollArea>
#include <QString>
#include <QSet>
#include <QStyledItemDelegate>

struct BoundStatement;

class ListSort;
class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QLineEdit;
class QMenu;
class QSqlQuery;
class QSqlQueryModel;
class QHeaderView;
class QTableView;
class QWidget;

namespace ui {


// One colour of a widget's palette; an invalid colour (an empty or bad setting) leaves the
// widget's own.
void setColorRole(QWidget *widget, QPalette::ColorRole role, const QColor &color);
// The widget's background painted in `color`; an invalid colour leaves the widget's own.
void fillBackground(QWidget *widget, const QColor &color);
// The selected rows of a grid in `color` with black text; an invalid colour leaves the grid's own.
void setSelectionColor(QAbstractItemView *grid, const QColor &color);

// The cells of a grid over stored rows in the shop's custom (cellformat): amounts of currency
// columns and other fractions in Indonesian form, right-aligned. Every list grid draws with
// it; a grid that draws more of its own (row colours, check boxes) derives from it.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the cell at `index` shows.
    QString cellText(const QModelIndex &index) const;
    // True when the cell shows a flag as a check mark (`checked`: whether it is set). A flag
    // is a column the catalogue keeps as a boolean, or one named with setFlagColumn().
    bool showsCheckMark(const QModelIndex &index, bool *checked = nullptr) const;
    // Column `column` of the model holds a flag (0 or 1) under a name of the statement's own.
    void setFlagColumn(int column, bool flag);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // Whether column `column`, showing `field`, holds a flag (0 or 1).
    bool isFlag(int column, const QString &field) const;

    QSet<int> m_flagColumns;
};

// A read-only grid over `model` choosing whole rows, one at a time, without row numbers.
QTableView *rowGrid(QWidget *parent, const char *name, QAbstractItemModel *model);
// Puts every row of `query` into `model` at once (heldrows::hold), so that no statement stays
// half read while a save commits. A query run forward-only fills it fastest.
void fillModel(QSqlQueryModel *model, QSqlQuery &&query);
// Opens `model` on the statement over the data module's connection, every row read. A failure
// is shown and leaves the model empty, as does an empty statement (silently); false then.
bool openModel(QSqlQueryModel *model, const BoundStatement &statement);
// A column title as every grid shows it: a "|" breaks the line ("Jumlah|Sisa Piutang" is
// "Jumlah" over "Sisa Piutang").
QString columnTitle(QString title);
// Titles the listed columns of the grid (field, title; field names in any letter case) and
// hides the others.
void showColumns(QTableView *grid, QSqlQueryModel *model, const QList<QPair<QString, QString>> &columns);
// The width a section of `header` needs to show `title` whole (each of its lines, with the
// header's margins and room for a sort mark).
int titleWidth(const QHeaderView *header, const QString &title);
// Every shown column of `grid` at least as wide as its title (on its lines, or its longest
// word where the header breaks titles), now and whenever its titles, its columns or its rows
// change or code narrows a column; a column the user narrows by hand stays as narrow.
void keepTitlesWhole(QTableView *grid);
// Every shown column of `grid` as wide as its title and its values, column `stretch` (a model
// column) the rest of the width. Where that is wider than the grid the titles break between
// their words onto more lines and each column keeps only the width of its values and its
// longest word. Call again when the rows or the grid's width change.
void fitColumns(QTableView *grid, int stretch);

// The width a grid column needs to show the largest amount it can hold (the money type's,
// fifteen whole digits, with `decimals` decimals) whole in the grid's font, cell margins
// included: the column never cuts an amount, whatever it holds.
int amountColumnWidth(const QAbstractItemView *grid, int decimals = 2);
// The width a grid column needs to show `largest` (the largest figure of its kind: an amount,
// a percent) whole with `decimals` decimals, a "-" before it, cell margins included.
int figureColumnWidth(const QAbstractItemView *grid, Money largest, int decimals = 2);
// The width a cell of `grid` needs to show `text` whole in the grid's font, cell margins
// included: the one measure of every figure column.
int cellWidth(const QAbstractItemView *grid, const QString &text);
// Columns `columns` (model columns) of `grid` at least amountColumnWidth() wide.
void widenAmountColumns(QTableView *grid, const QList<int> &columns, int decimals = 2);
// The same now and whenever the grid's columns are made again (a model cleared and filled).
void keepAmountsWhole(QTableView *grid, const QList<int> &columns, int decimals = 2);

// The marks of a sorted grid on its titles: the marked column of `sort` blue with its arrow,
// every other column in the title colour without one.
void showSortMarks(QTableView *grid, QAbstractItemModel *model, const ListSort &sort);

// A popup menu of `target`, shown on its context-menu request.
QMenu *popupMenu(QWidget *owner, QWidget *target, const char *name);
QAction *menuItem(QMenu *menu, const char *name, const QString &caption);

// A scroll area that asks for the whole of its widget, so that a window shows everything
// where the screen has room and scrolls where it has not (a plain QScrollArea asks for a
// small fixed size). Its frame is off: it is a window's working area, not a list.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};

// A label that breaks its text onto lines and is never given less height than its lines take
// at its width: a layout short of room shrinks its other parts, never the label's first and
// last lines (a plain label breaking its lines asks for the height of one).
class WholeLinesLabel : public QLabel {
    Q_OBJECT
public:
    explicit WholeLinesLabel(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// The window as large as its contents ask, or as it was made when that is larger, but within
// the free area of its screen (title bar and frame included), and placed inside that area.
// For a window being shown.
void fitToScreen(QWidget *window);

// The width a line edit needs to show `textWidth` pixels of text whole: frame, inner
// margins and the cursor included.
int lineEditWidth(const QLineEdit *edit, int textWidth);

// The field a failed check names takes the focus: every tab on the way to it is brought
// forward first and every scroll area scrolls it into view, so the user sees what to mend.
void focusField(QWidget *field);
// What a message calls a field: its accessible name, else the text of the label that names
// it (its buddy or its form row), else its objectName.
QString fieldCaption(const QWidget *field);

// `edit` takes at most as many characters as the text column `table`.`column` holds in the
// schema catalogue (a column of another type leaves it as it is).
void limitToColumn(QLineEdit *edit, const QString &table, const QString &column);

} // namespace ui
