#pragma once
// The window every transaction document is entered in (a sale, a return, a transfer, a
// purchase ...): a header area, the basket grid over the document's line model, a totals
// area, a side panel and a command row. The window previews the keys of all its controls
// (F1 to F12, Insert, Delete, Esc, the numeric-pad plus) and hands them to virtual handlers,
// walks the grid's editable cells with Enter, presses the focused button with Enter (showing
// its focus ring however the focus came there), and offers the hooks new, save, cancel and
// print. What a document does with them belongs to the window built on this one.

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>
#include <QList>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractItemModel;
class QFrame;
class QKeyEvent;
class QLabel;

// The basket grid: Enter, on a cell or in the cell's editor once its value is taken, is
// reported as enterPressed(); a value the model refused keeps the cell where it was.
class DocumentGrid : public QTableView {
    Q_OBJECT
public:
    explicit DocumentGrid(QWidget *parent = nullptr);

    // What the values of a column are, for its width.
    enum class Figure { None, Amount, Percent };
    // Columns of the model shown, in this order (the others are hidden), and the ones among
    // them that can be typed into.
    struct Column {
        int modelColumn;
        bool editable = true;
        int width = 0;   // 0: the grid's default
        Figure figure = Figure::None;
    };
    // A column narrower than its title, or than the largest figure of its kind, grows to it.
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    // Position (0 = first shown) of a model column, or -1 when it is not shown.
    int positionOf(int modelColumn) const;
    // The model column shown at a position, or -1.
    int columnAt(int position) const;
    bool isEditable(int modelColumn) const;
    void setEditable(int modelColumn, bool editable);

    // The current cell moves to (row, model column) and, when `edit`, opens its editor.
    void goTo(int row, int modelColumn, bool editNow = false);
    // Set by the window when the model refused the last value: the walk stays on the cell.
    void setRefused(bool refused) { m_refused = refused; }
    // Enter was pressed in a cell editor: its closing is a step of the walk (an editor also
    // closes when the current cell moves to another line).
    void noteEnterInEditor() { m_enterInEditor = true; }
    // The Enter being walked was typed in a cell editor (false: on a cell at rest).
    bool enterFromEditor() const { return m_enterFromEditor; }

    using QTableView::edit;

Q_SIGNALS:
    void enterPressed(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void fitTitles();

    QList<Column> m_columns;
    bool m_refused = false;
    bool m_enterInEditor = false;
    bool m_enterFromEditor = false;
};

// Editors of the grid: a plain line edit for every cell, so that the model's own checks see
// exactly what was typed; a column with choices gets a drop-down list instead.
class DocumentGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Choice {
        QString text;
        QVariant value;
    };
    using Choices = std::function<QList<Choice>(const QModelIndex &index)>;

    explicit DocumentGridDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    // The cells of `modelColumn` are chosen from a list.
    void setChoices(int modelColumn, Choices choices) { m_choices.insert(modelColumn, std::move(choices)); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    QHash<int, Choices> m_choices;
};

class TransactionDocumentWindow : public QDialog {
    Q_OBJECT
public:
    explicit TransactionDocumentWindow(QWidget *parent = nullptr);
    ~TransactionDocumentWindow() override;

    // Areas the document window fills: header on top, grid and side panel in the middle,
    // totals and commands below.
    QFrame *headerArea() const { return m_header; }
    QFrame *sideArea() const { return m_side; }
    QFrame *totalsArea() const { return m_totals; }
    QFrame *commandArea() const { return m_commands; }
    DocumentGrid *grid() const { return m_grid; }
    // The line under the grid with the sums of its columns.
    QLabel *gridFooter() const { return m_footer; }
    DocumentGridDelegate *gridDelegate() const { return m_delegate; }

    // The grid over `model` with the given columns.
    void setGridModel(QAbstractItemModel *model, const QList<DocumentGrid::Column> &columns);

    // How the grid shows a document's basket.
    struct GridLayout {
        QString name;                          // objectName of the grid
        QList<DocumentGrid::Column> columns;
        int codeColumn = -1;                   // a double click on it searches the item
        int unitColumn = -1;                   // chosen from the units of the line's item
    };
    // Binds the document `doc` (a sale or purchase document: a basket() with unitChoices(row),
    // and the signal amountsChanged()): the grid shows its basket, the line under the cursor is
    // shown with showLine(), the amounts with showAmounts(), and a double click on the item
    // code runs searchItem(). The window stops listening to the document when it goes.
    template <typename Document>
    void bindDocument(Document &doc, const GridLayout &layout)
    {
        auto &basket = doc.basket();
        bindBasket(&doc, &basket, layout, [&basket](const QModelIndex &index) {
            QList<DocumentGridDelegate::Choice> out;
            for (const auto &p : basket.unitChoices(index.row()))
                out << DocumentGridDelegate::Choice{p.satuan, p.idhargajual};
            return out;
        });
        connect(&doc, &Document::amountsChanged, this, [this] { showAmounts(); });
    }
    // The window no longer hears of its document (an open cell editor still hands its value to
    // the basket while the window's children go).
    void unbindDocument();

    // The keys the window previews. A handler returns true when it used the key; an unused
    // key goes on to the control that has the focus.
    enum class Key { F1 = 1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Insert, Delete, Escape, NumpadPlus };

public Q_SLOTS:
    // The hooks of the document's life.
    virtual void newDocument() {}
    virtual void saveDocument() {}
    virtual void cancelDocument() {}
    virtual void printDocument() {}

protected:
    virtual bool keyPressed(Key key, QKeyEvent *event);
    // A key the window sees before the focused control, for keys beyond the list (Space,
    // arrows, Ctrl combinations); true when used.
    virtual bool otherKeyPressed(QKeyEvent *) { return false; }
    // Enter in the grid: the default moves to the next editable column of the line, after the
    // last one to the first editable column of the next line.
    virtual void gridEnter(const QModelIndex &index);
    // Esc and the close box: true lets the window close.
    virtual bool confirmClose() { return true; }
    // The focus came into the grid (or a cell editor) from elsewhere (`entered`), or went
    // from the grid to another control of this window.
    virtual void gridFocusChanged(bool entered) { Q_UNUSED(entered); }
    // The focus moved from `old` to `now` (either may be null), after gridFocusChanged().
    virtual void focusMoved(QWidget *old, QWidget *now)
    {
        Q_UNUSED(old);
        Q_UNUSED(now);
    }
    // What the bound document's changes show; the current line of the grid (-1: none).
    virtual void showAmounts() {}
    virtual void showLine(int row) { Q_UNUSED(row); }
    virtual void searchItem() {}
    int currentRow() const;

    // The focused control is the grid or one of its cell editors.
    bool gridHasFocus() const;
    // The focused control is a cell editor of the grid.
    bool gridIsEditing() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void bindBasket(QObject *document, QAbstractItemModel *basket, const GridLayout &layout,
                    DocumentGridDelegate::Choices unitChoices);

    QObject *m_document = nullptr;
    QAbstractItemModel *m_basket = nullptr;
    QFrame *m_header;
    QFrame *m_side;
    QFrame *m_totals;
    QFrame *m_commands;
    DocumentGrid *m_grid;
    QLabel *m_footer;
    DocumentGridDelegate *m_delegate;
    bool m_closing = false;
};
