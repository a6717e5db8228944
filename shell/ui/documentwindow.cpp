#include "shell/ui/documentwindow.h"

#include "shell/core/cellformat.h"
#include "shell/core/helpers.h"
#include "shell/core/money.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/widgethelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QFocusEvent>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <limits>

// --- The grid -------------------------------------------------------------------------------------

namespace {

// Column titles "group|title" (a group over its columns, "Kemasan|Qty") are drawn on two
// lines, the group above; a column is never narrower than its title.
class DocumentGridHeader final : public QHeaderView {
public:
    explicit DocumentGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
        // The width of the lines is measured, not that of the title as one line.
        setTextElideMode(Qt::ElideNone);
    }
    int titleWidth(int logical) const { return sectionSizeFromContents(logical).width(); }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logical) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logical);
        option->text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    }
    QSize sectionSizeFromContents(int logical) const override
    {
        if (!model())
            return {};
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logical;
        option.text = model()->headerData(logical, orientation(), Qt::DisplayRole).toString();
        option.text.replace(QLatin1Char('|'), QLatin1Char('\n'));
        option.fontMetrics = fontMetrics();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

DocumentGrid::DocumentGrid(QWidget *parent) : QTableView(parent)
{
    setHorizontalHeader(new DocumentGridHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
}

void DocumentGrid::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    if (!model())
        return;
    QHeaderView *h = horizontalHeader();
    for (int c = 0; c < model()->columnCount(); ++c)
        h->setSectionHidden(c, positionOf(c) < 0);
    for (int p = 0; p < m_columns.size(); ++p) {
        const int logical = m_columns.at(p).modelColumn;
        h->moveSection(h->visualIndex(logical), p);
        if (m_columns.at(p).width > 0)
            h->resizeSection(logical, m_columns.at(p).width);
    }
    fitTitles();
}

void DocumentGrid::fitTitles()
{
    auto *h = static_cast<DocumentGridHeader *>(horizontalHeader());
    for (const Column &c : std::as_const(m_columns)) {
        int needed = h->titleWidth(c.modelColumn);
        // A basket of a return holds its amounts below zero.
        if (c.figure == Figure::Amount)
            needed = std::max(needed, ui::figureColumnWidth(this, Money::max()));
        else if (c.figure == Figure::Percent)
            needed = std::max(needed, ui::figureColumnWidth(this, Percent::max().toMoney()));
        if (h->sectionSize(c.modelColumn) < needed)
            h->resizeSection(c.modelColumn, needed);
    }
}

void DocumentGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // Another font or style measures the titles anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitTitles();
}

int DocumentGrid::positionOf(int modelColumn) const
{
    for (int p = 0; p < m_columns.size(); ++p)
        if (m_columns.at(p).modelColumn == modelColumn)
            return p;
    return -1;
}

int DocumentGrid::columnAt(int position) const
{
    return position >= 0 && position < m_columns.size() ? m_columns.at(position).modelColumn : -1;
}

bool DocumentGrid::isEditable(int modelColumn) const
{
    const int p = positionOf(modelColumn);
    return p >= 0 && m_columns.at(p).editable;
}

void DocumentGrid::setEditable(int modelColumn, bool editable)
{
    const int p = positionOf(modelColumn);
    if (p >= 0)
        m_columns[p].editable = editable;
}

void DocumentGrid::goTo(int row, int modelColumn, bool editNow)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex i = model()->index(row, modelColumn);
    setCurrentIndex(i);
    scrollTo(i);
    if (editNow && isEditable(modelColumn))
        edit(i);
}

void DocumentGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        event->accept();
        m_enterFromEditor = false;
        Q_EMIT enterPressed(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

bool DocumentGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && !isEditable(index.column()))
        return false;
    if (trigger != NoEditTriggers)
        m_refused = false;
    return QTableView::edit(index, trigger, event);
}

void DocumentGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Enter in an editor commits and closes it with this hint; Tab and Esc bring others.
    const bool byEnter = hint == QAbstractItemDelegate::SubmitModelCache && m_enterInEditor;
    const bool refused = m_refused;
    m_refused = false;
    m_enterInEditor = false;
    if (byEnter && !refused) {
        m_enterFromEditor = true;
        Q_EMIT enterPressed(currentIndex());
    }
}

// --- The editors ----------------------------------------------------------------------------------

namespace {

bool isFigure(const QVariant &v)
{
    return v.typeId() == qMetaTypeId<Money>() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int;
}

// The decimals a figure cell takes: the model's, or those of its figure.
int decimalsOf(const QModelIndex &index, const QVariant &v)
{
    const QVariant given = index.data(cellformat::FigureDecimalsRole);
    if (given.isValid())
        return given.toInt();
    return v.typeId() == QMetaType::Double ? 4 : 0;
}

} // namespace

QWidget *DocumentGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto it = m_choices.constFind(index.column());
    if (it != m_choices.cend()) {
        auto *box = new QComboBox(parent);
        box->setFrame(false);
        for (const Choice &c : (*it)(index))
            box->addItem(c.text, c.value);
        return box;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void DocumentGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const int at = box->findData(v);
        box->setCurrentIndex(at >= 0 ? at : 0);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    // A typing key that opened the editor has already put its character there.
    if (!edit->text().isEmpty())
        return;
    // A figure in the form it is typed in ("1234567,5"), which reads back as itself.
    const std::optional<Money> figure = v.typeId() == qMetaTypeId<Money>() ? std::optional<Money>(v.value<Money>())
                                        : isFigure(v)                      ? Money::tryFromDouble(v.toDouble())
                                                                           : std::nullopt;
    edit->setText(figure ? writtenfigure::typingText(*figure) : v.toString());
    edit->selectAll();
}

void DocumentGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    const QString text = edit->text();
    // A figure is read as every box reads one, and held to the decimals its cell shows (a
    // half to the even neighbour, as stored figures round); a text that is no figure reaches the model as it is, so the
    // model's own check refuses it and says why.
    const QVariant current = index.data(Qt::EditRole);
    QVariant value = text;
    if (isFigure(current)) {
        if (const std::optional<Money> typed = writtenfigure::read(text).value) {
            const Money held = writtenfigure::roundedTo(*typed, decimalsOf(index, current));
            if (current.typeId() == qMetaTypeId<Money>())
                value = QVariant::fromValue(held);
            else if (current.typeId() == QMetaType::Int) {
                // A whole number beyond an int reaches the model as typed, and is refused there.
                const qint64 whole = held.units() / Money::Scale;
                if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
                    value = QVariant(int(whole));
            }
            else
                value = QVariant(held.toDouble());
        }
    }
    model->setData(index, value, Qt::EditRole);
}

QString DocumentGridDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString figure = cellformat::figureText(value);
    return figure.isNull() ? QStyledItemDelegate::displayText(value, locale) : figure;
}

bool DocumentGridDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        auto *w = qobject_cast<QWidget *>(editor);
        // The keypad's decimal key types the decimal comma, as in every figure box.
        if ((press->modifiers() & Qt::KeypadModifier) && press->text() == QLatin1String(".") && w) {
            QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, press->modifiers(), QStringLiteral(","));
            QCoreApplication::sendEvent(w, &comma);
            return true;
        }
        // The editor lies on the grid's viewport.
        DocumentGrid *grid = w && w->parentWidget() ? qobject_cast<DocumentGrid *>(w->parentWidget()->parentWidget()) : nullptr;
        if (grid && (key == Qt::Key_Return || key == Qt::Key_Enter))
            grid->noteEnterInEditor();
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// --- The window -----------------------------------------------------------------------------------

namespace {

QFrame *area(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

TransactionDocumentWindow::TransactionDocumentWindow(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->setSpacing(2);
    m_header = area(this, "pnlDocumentHeader");
    main->addWidget(m_header);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(2);
    auto *gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    m_grid = new DocumentGrid(this);
    m_delegate = new DocumentGridDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    gridColumn->addWidget(m_grid, 1);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("lblGridFooter"));
    m_footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gridColumn->addWidget(m_footer);
    middle->addLayout(gridColumn, 1);
    m_side = area(this, "pnlDocumentSide");
    middle->addWidget(m_side);
    main->addLayout(middle, 1);

    m_totals = area(this, "pnlDocumentTotals");
    main->addWidget(m_totals);
    m_commands = area(this, "pnlDocumentCommands");
    main->addWidget(m_commands);

    connect(m_grid, &DocumentGrid::enterPressed, this, [this](const QModelIndex &i) { gridEnter(i); });
    // Every key of every control passes here first, whichever control has the focus.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasIn = old && (old == m_grid || m_grid->isAncestorOf(old));
        const bool isIn = now && (now == m_grid || m_grid->isAncestorOf(now));
        if (isIn && !wasIn)
            gridFocusChanged(true);
        else if (wasIn && !isIn && now && now->window() == this)
            gridFocusChanged(false);
        focusMoved(old, now);
    });
}

TransactionDocumentWindow::~TransactionDocumentWindow()
{
    // The grid's editors close while the children go: no walk runs on a window half gone.
    m_grid->disconnect(this);
    unbindDocument();
    QObject::disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

void TransactionDocumentWindow::setGridModel(QAbstractItemModel *model, const QList<DocumentGrid::Column> &columns)
{
    m_grid->setModel(model);
    m_grid->setColumns(columns);
}

void TransactionDocumentWindow::bindBasket(QObject *document, QAbstractItemModel *basket, const GridLayout &layout,
                                           DocumentGridDelegate::Choices unitChoices)
{
    unbindDocument();
    m_document = document;
    m_basket = basket;
    setGridModel(basket, layout.columns);
    m_grid->setObjectName(layout.name);
    if (layout.unitColumn >= 0)
        m_delegate->setChoices(layout.unitColumn, std::move(unitChoices));
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this, code = layout.codeColumn](const QModelIndex &i) {
        if (i.column() == code)
            searchItem();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showLine(current.row()); });
    connect(basket, &QAbstractItemModel::dataChanged, this, [this] { showLine(currentRow()); });
}

void TransactionDocumentWindow::unbindDocument()
{
    if (m_document)
        QObject::disconnect(m_document, nullptr, this, nullptr);
    if (m_basket)
        QObject::disconnect(m_basket, nullptr, this, nullptr);
}

int TransactionDocumentWindow::currentRow() const { return m_grid->currentIndex().row(); }

bool TransactionDocumentWindow::gridIsEditing() const
{
    const QWidget *f = QApplication::focusWidget();
    return f && f != m_grid && m_grid->isAncestorOf(f);
}

bool TransactionDocumentWindow::gridHasFocus() const
{
    const QWidget *f = QApplication::focusWidget();
    return f && (f == m_grid || m_grid->isAncestorOf(f));
}

void TransactionDocumentWindow::gridEnter(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QList<DocumentGrid::Column> &columns = m_grid->columns();
    for (int p = m_grid->positionOf(index.column()) + 1; p < columns.size(); ++p)
        if (columns.at(p).editable) {
            m_grid->goTo(index.row(), columns.at(p).modelColumn);
            return;
        }
    for (const DocumentGrid::Column &c : columns)
        if (c.editable) {
            m_grid->goTo(index.row() + 1, c.modelColumn);
            return;
        }
}

bool TransactionDocumentWindow::keyPressed(Key key, QKeyEvent *)
{
    if (key == Key::Escape) {
        reject();
        return true;
    }
    return false;
}

bool TransactionDocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // A button the window moves the focus to (the save after the paid amount) shows its
        // focus ring, as one reached with Tab does: the cashier sees what Enter will press.
        auto *b = qobject_cast<QAbstractButton *>(watched);
        if (b && b->window() == this && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason
            && !testAttribute(Qt::WA_KeyboardFocusChange)) {
            setAttribute(Qt::WA_KeyboardFocusChange);
            b->update();
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this || !isVisible())
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // A key a control ignored travels on to its parents: it is looked at once, where it
    // was typed.
    if (w != QApplication::focusWidget() && QApplication::focusWidget() && QApplication::focusWidget()->window() == this)
        return false;
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    std::optional<Key> key;
    if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12 && mods == Qt::NoModifier)
        key = Key(int(Key::F1) + (k->key() - Qt::Key_F1));
    else if (k->key() == Qt::Key_Insert && mods == Qt::NoModifier)
        key = Key::Insert;
    else if (k->key() == Qt::Key_Delete && mods == Qt::NoModifier)
        key = Key::Delete;
    else if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        key = Key::Escape;
    else if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))
        key = Key::NumpadPlus;
    if (key) {
        // Esc in a cell editor takes back what was typed there; it does not close the window.
        if (*key == Key::Escape && gridIsEditing())
            return false;
        return keyPressed(*key, k);
    }
    if (otherKeyPressed(k))
        return true;
    // Enter moves on to the next control, except where Enter has work of its own: the grid
    // walks its cells, buttons are pressed, a list opens.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !gridHasFocus() && mods == Qt::NoModifier) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button) {
            focusNextChild();
            return true;
        }
        // A push button is pressed whether or not it is the dialog's default one; a check
        // box or a radio button keeps Enter for itself.
        if ((qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void TransactionDocumentWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing && !confirmClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}

void TransactionDocumentWindow::reject()
{
    // Esc and the close box both ask first, once.
    if (!m_closing && !confirmClose())
        return;
    m_closing = true;
    QDialog::reject();
    m_closing = false;
}
