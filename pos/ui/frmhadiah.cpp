#include "pos/ui/frmhadiah.h"

#include "pos/core/salesdocument.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmHadiah::TfrmHadiah(const SalesDocument &document, QWidget *parent) : QDialog(parent), m_rows(document.gifts())
{
    setObjectName(QStringLiteral("frmHadiah"));
    setWindowTitle(QStringLiteral("Hadiah"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 260);
    auto *v = new QVBoxLayout(this);
    lbl1 = new QLabel(QStringLiteral("Selamat Anda Dapat Hadiah"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont big = lbl1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lbl1->setFont(big);
    lbl2 = new QLabel(QStringLiteral("Dari Supplier"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    qryHadiah = new QStandardItemModel(0, 2, this);
    qryHadiah->setHorizontalHeaderLabels({QStringLiteral("Supplier"), QStringLiteral("Hadiah")});
    for (const GiftRow &g : std::as_const(m_rows)) {
        auto *name = new QStandardItem(g.nama);
        auto *gift = new QStandardItem(g.ket_hadiah);
        name->setEditable(false);
        gift->setEditable(false);
        qryHadiah->appendRow({name, gift});
    }
    grdHadiah = new QTableView(this);
    grdHadiah->setObjectName(QStringLiteral("grdHadiah"));
    grdHadiah->setModel(qryHadiah);
    grdHadiah->verticalHeader()->hide();
    grdHadiah->horizontalHeader()->setStretchLastSection(true);
    grdHadiah->setColumnWidth(0, 180);
    v->addWidget(lbl1);
    v->addWidget(lbl2);
    v->addWidget(grdHadiah, 1);
}

TfrmHadiah *TfrmHadiah::showFor(const SalesDocument &document, QWidget *parent)
{
    auto *notice = new TfrmHadiah(document, parent);
    if (notice->m_rows.isEmpty()) {
        delete notice;
        return nullptr;
    }
    notice->show();
    return notice;
}

void TfrmHadiah::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
