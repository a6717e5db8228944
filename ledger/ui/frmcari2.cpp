/*
 * Runs an account search dialog in which the search field, the grid and m_rows move together. Both
 * constructors build the widgets and then show a first list; from then on each change of the text
 * queries again within the same mode and scope. The key filter on the field sees a key before the
 * field does, so the query that follows a typed character already uses the search kind that
 * character chose. Accepting only closes the dialog, and chosen() then maps the current grid row
 * back to its account.
 */
#include "ledger/ui/frmcari2.h"

#include "ledger/ui/ledgerwidgets.h"

#include "shell/ui/sadrimoedit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString ByCode = QStringLiteral("Cari Kode Perkiraan");
const QString ByName = QStringLiteral("Cari Nama Perkiraan");

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

TfrmCari2::TfrmCari2(ledger::PickMode mode, ledger::AccountScope scope, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_scope(scope)
{
    build();
    const core::DbContext db = ledgerui::dbOf(this);
    // The JournalLines scope takes its first list from a query of its own; the other scopes start
    // with a code search for an empty text.
    list(scope == ledger::AccountScope::JournalLines
             ? ledger::journalLineAccounts(db)
             : ledger::searchAccounts(db, QString(), ledger::SearchBy::Code, mode, scope));
}

TfrmCari2::TfrmCari2(ledger::PickMode mode, ledger::AccountScope scope, const QList<ledger::Account> &firstList,
                     QWidget *parent)
    : QDialog(parent), m_mode(mode), m_scope(scope)
{
    // build() has to come first, because list() writes to the model and the grid it creates.
    build();
    list(firstList);
}

void TfrmCari2::build()
{
    setObjectName(QStringLiteral("frmCari2"));
    setWindowTitle(QStringLiteral("Pencarian"));
    move(359, 15);
    resize(620, 460);
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    lblCari = new QLabel(ByCode, this);
    lblCari->setObjectName(QStringLiteral("lblCari"));
    edtCari = new TSadrimoEdit(this);
    edtCari->setObjectName(QStringLiteral("edtCari"));
    lblCari->setBuddy(edtCari);
    btnCari = new QPushButton(QStringLiteral("Cari"), this);
    btnCari->setObjectName(QStringLiteral("btnCari"));
    // Push buttons in a dialog are auto-default unless told otherwise; switched off, Enter in the
    // search field cannot click this one and accept the dialog.
    btnCari->setAutoDefault(false);
    btnCari->hide();
    top->addWidget(lblCari);
    top->addWidget(edtCari, 1);
    top->addWidget(btnCari);
    main->addLayout(top);

    qryCari = new QStandardItemModel(this);
    qryCari->setObjectName(QStringLiteral("qryCari"));
    DBGrid1 = ledgerui::rowGrid(this, "DBGrid1", qryCari);
    main->addWidget(DBGrid1, 1);
    StatusBar1 = new QLabel(QStringLiteral("1. Aktiva    2. Kewajiban    3. Modal    4. Pendapatan    5. Biaya"), this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    main->addWidget(StatusBar1);

    edtCari->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(edtCari, &QLineEdit::textChanged, this, &TfrmCari2::edtCariChange);
    // Enter searches again with the text as it stands, which matters when a key changed the search
    // kind but not the text, such as Backspace in an empty field.
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmCari2::edtCariChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCari2::DBGrid1DblClick);
    connect(btnCari, &QPushButton::clicked, this, &TfrmCari2::btnCariClick);
}

void TfrmCari2::list(const QList<ledger::Account> &accounts)
{
    // chosen() uses the grid row as an index into m_rows, so the rows and the model are replaced
    // together and must keep the same order.
    m_rows = accounts;
    ledgerui::fillAccounts(qryCari, accounts);
    DBGrid1->setColumnWidth(0, 110);
    DBGrid1->setColumnWidth(1, 300);
    if (!accounts.isEmpty())
        DBGrid1->selectRow(0);
}

int TfrmCari2::rowCount() const { return int(m_rows.size()); }

ledger::Account TfrmCari2::chosen() const
{
    // Without a current index row() is -1, and the range check turns that into a default Account.
    const int row = DBGrid1->currentIndex().row();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : ledger::Account();
}

void TfrmCari2::edtCariChange()
{
    // The typed search keeps the restriction of the caller's first list.
    list(ledger::searchAccounts(ledgerui::dbOf(this), edtCari->text(), m_by, m_mode, m_scope));
}

void TfrmCari2::DBGrid1DblClick()
{
    // With nothing listed the dialog stays open, so OK is not given without an account to return.
    if (m_rows.isEmpty())
        return;
    // Rows are listed but none is current: the first one is taken, so that chosen() finds a row
    // after accept().
    if (!DBGrid1->currentIndex().isValid())
        DBGrid1->selectRow(0);
    accept();
}

bool TfrmCari2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == edtCari) {
            // Other keys leave the search kind alone: "1" selects the code search and "k" the name
            // search, while "-" or a letter outside ASCII changes nothing.
            const QString t = key->text();
            // A digit chooses the code search, a letter the name search; Backspace passes
            // through both and ends in the name search.
            if (key->key() == Qt::Key_Backspace || (t.size() == 1 && t.at(0).isLetter() && t.at(0).unicode() < 128))
                m_by = ledger::SearchBy::Name;
            else if (t.size() == 1 && t.at(0).isDigit())
                m_by = ledger::SearchBy::Code;
            lblCari->setText(m_by == ledger::SearchBy::Code ? ByCode : ByName);
            // Down leaves the field for the grid, where the arrow keys move the row and Enter
            // accepts it.
            if (key->key() == Qt::Key_Down) {
                DBGrid1->setFocus();
                return true;
            }
        } else if (watched == DBGrid1 && isEnter(key)) {
            DBGrid1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
