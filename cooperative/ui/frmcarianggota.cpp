/*
 * Searches members as the user types and keeps the record of the chosen row. The base dialog
 * gathers the search text, field caption, status and savings kind into a request, loads the
 * resulting statement into qryCari and has the derived dialog title the columns. The field
 * searched is the caption held in the hidden lbl1; the combo box merely sets it. Enter in the grid
 * or a double click leads to btnOkClick, which stores the record and accepts the dialog.
 */
#include "cooperative/ui/frmcarianggota.h"

#include "shell/core/liststatement.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

// The two lists must run parallel: an index in the combo box is used to look up the caption in
// m_captions.
CoopMemberSearch::CoopMemberSearch(const QStringList &fieldItems, const QStringList &fieldCaptions, QWidget *parent)
    : QDialog(parent), m_captions(fieldCaptions)
{
    setWindowTitle(QStringLiteral("Pencarian"));
    resize(760, 520);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    rg1 = new TRadioGroup(QString(), this);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setColumns(2);
    rg1->setItems({QStringLiteral("Anggota"), QStringLiteral("Non Anggota")});
    rg1->setItemIndex(0);
    top->addWidget(rg1);
    cbb1 = new QComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->addItems(fieldItems);
    top->addWidget(cbb1);
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    // Never laid open to the user, the label serves as storage for the caption that search puts in
    // the request.
    lbl1->hide();
    top->addWidget(lbl1);
    top->addWidget(new QLabel(QStringLiteral("Kata Kunci"), this));
    edtCari = new TSadrimoEdit(this);
    edtCari->setObjectName(QStringLiteral("edtCari"));
    // The filter sees Enter before the edit does, which lets it run a search and not move the
    // focus.
    edtCari->installEventFilter(this);
    top->addWidget(edtCari, 1);
    qryCari = new QSqlQueryModel(this);
    qryCari->setObjectName(QStringLiteral("qryCari"));
    DBGrid1 = ui::rowGrid(this, "DBGrid1", qryCari);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);
    btnOk = new QPushButton(QStringLiteral("Cari"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Both buttons are connected but hidden, so choosing and closing go through the grid and the
    // keyboard.
    btnOk->hide();
    BitBtn2 = new QPushButton(QStringLiteral("Tutup"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->hide();
    connect(edtCari, &QLineEdit::textChanged, this, &CoopMemberSearch::edtCariChange);
    // activated reports only the user's picks, so the setCurrentIndex in showEvent does not write
    // back to lbl1.
    connect(cbb1, &QComboBox::activated, this, &CoopMemberSearch::cbb1Change);
    connect(rg1, &TRadioGroup::itemClicked, this, &CoopMemberSearch::edtCariChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &CoopMemberSearch::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &CoopMemberSearch::btnOkClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

int CoopMemberSearch::rowCount() const { return qryCari->rowCount(); }

// Does nothing at all, leaving the old rows, when SearchMode is not one modeOf knows.
void CoopMemberSearch::search(bool enter)
{
    const std::optional<coop::membersearch::Mode> mode = coop::membersearch::modeOf(SearchMode);
    if (!mode)
        return;
    coop::membersearch::Request r;
    r.mode = *mode;
    r.caption = lbl1->text();
    r.text = edtCari->text();
    // No selection gives -1, which is treated as the first item.
    r.status = qMax(0, rg1->itemIndex());
    r.savingsKind = savingsKind();
    r.enter = enter;
    const std::optional<BoundStatement> statement = coop::membersearch::statement(r);
    // Cleared first, so a request that yields no statement ends with an empty list and a matching
    // window title, not with the rows of the previous search.
    qryCari->clear();
    if (statement)
        ui::openModel(qryCari, *statement);
    titleColumns();
    setWindowTitle(coop::membersearch::resultCaption(qryCari->rowCount()));
}

// The flag tells the statement builder whether the search came from typing or a radio click
// (false) or from the Enter key (true).
void CoopMemberSearch::edtCariChange() { search(false); }
void CoopMemberSearch::edtCariEnter() { search(true); }

void CoopMemberSearch::cbb1Change(int index)
{
    // The next search takes the new column; the rows on show stay.
    if (index >= 0 && index < m_captions.size())
        lbl1->setText(m_captions.at(index));
    titleColumns();
}

// An empty result keeps the dialog open. Without a current row the first one is taken. The record
// is copied into m_chosen before accept, so it outlives later changes to the model.
void CoopMemberSearch::btnOkClick()
{
    if (qryCari->rowCount() == 0)
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    m_chosen = qryCari->record(current.isValid() ? current.row() : 0);
    accept();
}

void CoopMemberSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Lines the combo box up with lbl1, which decides the field. A caption not in the list gives
    // -1 and leaves the combo without a selection.
    cbb1->setCurrentIndex(int(m_captions.indexOf(lbl1->text())));
    titleColumns();
}

void CoopMemberSearch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Moves to the next widget and stops there, so QDialog does not get to look for a default
        // button to press. Enter from the search box or the grid is taken by eventFilter and does
        // not arrive here.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CoopMemberSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edtCari)
                edtCariEnter();
            else if (watched == DBGrid1)
                btnOkClick();
            // Swallows the key; passed on, it could reach keyPressEvent and shift the focus after
            // the search.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Members alone -------------------------------------------------------------------------

TfrmCariAnggota::TfrmCariAnggota(QWidget *parent)
    : CoopMemberSearch(coop::membersearch::memberFieldItems(), coop::membersearch::memberFieldCaptions(), parent)
{
    setObjectName(QStringLiteral("frmCariAnggota"));
    SearchMode = QStringLiteral("Pinjam");
}

void TfrmCariAnggota::titleColumns()
{
    // The fourth column follows the search field: occupation for the first four.
    static const QList<QPair<QString, QString>> fourth{
        {QStringLiteral("pekerjaan"), QStringLiteral("Pekerjaan")}, {QStringLiteral("pekerjaan"), QStringLiteral("Pekerjaan")},
        {QStringLiteral("pekerjaan"), QStringLiteral("Pekerjaan")}, {QStringLiteral("pekerjaan"), QStringLiteral("Pekerjaan")},
        {QStringLiteral("sim"), QStringLiteral("SIM")},             {QStringLiteral("ktp"), QStringLiteral("KTP")},
        {QStringLiteral("nopegawai"), QStringLiteral("No Pegawai")}};
    // The list runs parallel to the field items: item 5 shows ktp, item 0 pekerjaan. No selection
    // (-1) counts as item 0.
    const int item = cbb1->currentIndex();
    ui::showColumns(DBGrid1, qryCari,
                    {{QStringLiteral("kode"), QStringLiteral("No Induk")},
                     {QStringLiteral("nama"), QStringLiteral("Nama")},
                     {QStringLiteral("alamat1"), QStringLiteral("Alamat")},
                     fourth.value(item >= 0 ? item : 0)});
}

// --- Members with a loan or an account -----------------------------------------------------

TfrmCari3::TfrmCari3(QWidget *parent)
    : CoopMemberSearch(coop::membersearch::accountFieldItems(), coop::membersearch::accountFieldCaptions(), parent)
{
    setObjectName(QStringLiteral("frmCari3"));
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *panel = new QHBoxLayout(Panel3);
    rgPWS = new TRadioGroup(QString(), Panel3);
    rgPWS->setObjectName(QStringLiteral("rgPWS"));
    rgPWS->setColumns(3);
    rgPWS->setItems({QStringLiteral("Simpanan Pokok"), QStringLiteral("Simpanan Wajib"), QStringLiteral("Simpanan Sukarela")});
    rgPWS->setItemIndex(0);
    panel->addWidget(rgPWS);
    // The cast holds because the base constructor installed a QVBoxLayout. Index 1 puts the panel
    // between the search row at 0 and the grid.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, Panel3);
    Panel3->hide();
    connect(rgPWS, &TRadioGroup::itemClicked, this, &CoopMemberSearch::edtCariChange);
}

// Goes into each request even while Panel3 is hidden; the first item is then in force unless
// another was set.
int TfrmCari3::savingsKind() const { return qMax(0, rgPWS->itemIndex()); }

// These columns are the same for every search field, unlike those of TfrmCariAnggota.
void TfrmCari3::titleColumns()
{
    ui::showColumns(DBGrid1, qryCari,
                    {{QStringLiteral("kode"), QStringLiteral("No Induk")},
                     {QStringLiteral("nomerkartu"), CardTitle},
                     {QStringLiteral("nama"), QStringLiteral("Nama")},
                     {QStringLiteral("alamat1"), QStringLiteral("Alamat")}});
}
