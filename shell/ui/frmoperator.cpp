#include "shell/ui/frmoperator.h"

#include "shell/ui/admindialog.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmsecurity.h"
#include "shell/core/listdelete.h"
#include "shell/core/operators.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmOperator::TfrmOperator(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOperator"));
    setWindowTitle(QStringLiteral("Operator"));
    resize(560, 360);
    auto *main = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    qrySecurity = new QSqlQueryModel(this);
    qrySecurity->setObjectName(QStringLiteral("qrySecurity"));
    DBGrid1 = ui::rowGrid(this, "DBGrid1", qrySecurity);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(DBGrid1, 1);
    img2 = makeEmployeePhoto(this, QSize(150, 180));
    body->addWidget(img2);
    main->addLayout(body, 1);

    pnlButton = new QFrame(this);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    auto *buttons = new QHBoxLayout(pnlButton);
    BitBtn1 = entryButton(pnlButton, QStringLiteral("BitBtn1"), QStringLiteral("&Tambah"));
    btnEdit = entryButton(pnlButton, QStringLiteral("btnEdit"), QStringLiteral("&Edit"));
    BitBtn3 = entryButton(pnlButton, QStringLiteral("BitBtn3"), QStringLiteral("&Hapus"));
    for (QPushButton *b : {BitBtn1, btnEdit, BitBtn3})
        buttons->addWidget(b);
    buttons->addStretch();
    main->addWidget(pnlButton);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmOperator::BitBtn1Click);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmOperator::btnEditClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmOperator::BitBtn3Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmOperator::DBGrid1DblClick);

    // FormCreate: the [View] Grid colour on the button panel and the grid's titles.
    const QColor grid = Settings().color(keys::Grid, QColor());
    if (grid.isValid()) {
        ui::fillBackground(pnlButton, grid);
        DBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(grid.name()));
    }
    refresh();
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmOperator::DBGrid1CellClick);
}

void TfrmOperator::refresh(int id)
{
    try {
        ui::fillModel(qrySecurity, operators::list(TDMInventory::mainDb()));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    qrySecurity->setHeaderData(1, Qt::Horizontal, QStringLiteral("Nama"));
    qrySecurity->setHeaderData(2, Qt::Horizontal, QStringLiteral("Username"));
    DBGrid1->setColumnHidden(0, true);
    DBGrid1->setColumnHidden(3, true);
    int row = 0;
    for (int r = 0; r < qrySecurity->rowCount(); ++r)
        if (qrySecurity->index(r, 0).data().toInt() == id)
            row = r;
    if (qrySecurity->rowCount() > 0)
        DBGrid1->setCurrentIndex(qrySecurity->index(row, 1));
    DBGrid1CellClick();
}

int TfrmOperator::currentId() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? qrySecurity->index(i.row(), 0).data().toInt() : 0;
}

void TfrmOperator::DBGrid1CellClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    showEmployeePhoto(img2, i.isValid() ? qrySecurity->index(i.row(), 3).data().toInt() : 0);
}

void TfrmOperator::DBGrid1DblClick() { btnEditClick(); }

void TfrmOperator::openSecurity(int id)
{
    auto *dialog = new TfrmSecurity(this, id);
    openers::runModal(dialog);
    const int stored = dialog->operatorId();
    delete dialog;
    refresh(stored != 0 ? stored : id);
}

void TfrmOperator::BitBtn1Click() { openSecurity(0); }

void TfrmOperator::btnEditClick()
{
    if (const int id = currentId())
        openSecurity(id);
}

void TfrmOperator::BitBtn3Click()
{
    const int id = currentId();
    if (id == 0)
        return;
    TDMInventory &dm = *TDMInventory::instance();
    const TfrmInventory *main = TfrmInventory::instance();
    const int loggedIn = main ? main->session().operatorId : 0;
    try {
        operators::Fault fault = operators::checkDelete(dm.db(), id, loggedIn);
        if (fault == operators::Fault::None) {
            ListDelete question;
            question.tableCaption = QStringLiteral("operator");
            question.rowName = qrySecurity->index(DBGrid1->currentIndex().row(), 2).data().toString();
            if (!confirmDelete(question.question()))
                return;
            fault = operators::remove(dm, id, loggedIn);
        }
        switch (fault) {
        case operators::Fault::None:
            refresh();
            return;
        // Without a word the user would take the refusal for a button that does nothing.
        case operators::Fault::OnlyOperator:
        case operators::Fault::HasSales:
        case operators::Fault::LastAdministratorDelete:
            seams::warning(operators::message(fault), QStringLiteral("Peringatan"));
            return;
        default:
            seams::error(operators::message(fault));
            return;
        }
    } catch (const schema::DbError &e) {
        seams::error(ListDelete::failureText(e.message()));
    }
}

void TfrmOperator::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
