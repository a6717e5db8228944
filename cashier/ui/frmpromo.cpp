/*
 * Provides two read-only promotion views: a tree of price tiers grouped by item code, and the
 * shopping-points rule with a button for its editor. Both take their statement from promoviews,
 * run it through the data module and turn a database error into a message. They differ in when
 * they load: the tree is filled only by r1Click, while the rule is read at every show and again
 * after the editor closes.
 */
#include "cashier/ui/frmpromo.h"

#include "cashier/core/promoviews.h"
#include "cashier/ui/cashierwidgets.h"
#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowopeners.h"
#include "schema/sqlexec.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A null becomes an empty text before any conversion, so a missing amount is not presented as a
// figure.
QString amountText(const QVariant &v) { return v.isNull() ? QString() : Money::fromVariant(v).toDisplay(0); }

} // namespace

// ---- Item tiers with a voucher or gift --------------------------------------------------------

TfrmPromo::TfrmPromo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPromo"));
    setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblHeader = cashierwidgets::headerLine(this, QStringLiteral("Promo Per Barang"));
    layout->addWidget(lblHeader);
    qryPromo = new QStandardItemModel(this);
    qryPromo->setObjectName(QStringLiteral("qryPromo"));
    // The titles stand in the order of the add() calls in r1Click; a column added or moved here
    // has to be changed there too, or values land under the wrong title.
    qryPromo->setHorizontalHeaderLabels({QStringLiteral("Nama Barang"), QStringLiteral("Min Qty"), QStringLiteral("Maks Qty"),
                                         QStringLiteral("Markup"), QStringLiteral("No"), QStringLiteral("Disc"),
                                         QStringLiteral("Disk Rp"), QStringLiteral("Poin"), QStringLiteral("Nilai Poin"),
                                         QStringLiteral("Voucher"), QStringLiteral("Hadiah")});
    grdPromo = new QTreeView(this);
    grdPromo->setObjectName(QStringLiteral("grdPromo"));
    grdPromo->setModel(qryPromo);
    grdPromo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This policy makes the tree emit customContextMenuRequested instead of handling the menu
    // itself. For a scrolling view the position counts from the viewport, hence the viewport's
    // mapToGlobal when the menu pops up.
    grdPromo->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grdPromo, 1);
    pmGrid = new QMenu(this);
    r1 = pmGrid->addAction(QStringLiteral("Refresh"));
    r1->setObjectName(QStringLiteral("r1"));
    connect(r1, &QAction::triggered, this, &TfrmPromo::r1Click);
    connect(grdPromo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmGrid->popup(grdPromo->viewport()->mapToGlobal(pos)); });
}

void TfrmPromo::r1Click()
{
    // removeRows() keeps the column titles, which clear() would drop as well. It runs before the
    // other checks, so without a data module the list ends up empty instead of showing old rows.
    qryPromo->removeRows(0, qryPromo->rowCount());
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    try {
        const BoundStatement s = promoviews::itemPromotions();
        QSqlQuery q = dm->exec(s.sql, s.values);
        QStandardItem *group = nullptr;
        while (q.next()) {
            const QString kode = q.value(QStringLiteral("kode")).toString();
            // A new group starts whenever the code differs from the previous row's, so the rows of
            // one item must arrive together. Codes A, A, B give two groups with two and one tiers;
            // A, B, A would give three groups, two of them named A.
            if (!group || group->text() != kode) {
                group = new QStandardItem(kode);
                qryPromo->appendRow(group);
            }
            QList<QStandardItem *> row;
            // The cells are appended in call order, so the sequence of calls below fixes the
            // column of each value.
            auto add = [&row](const QString &text) {
                auto *i = new QStandardItem(text);
                row << i;
            };
            add(q.value(QStringLiteral("namabarang")).toString());
            add(q.value(QStringLiteral("jumlah1")).toString());
            add(q.value(QStringLiteral("jumlah2")).toString());
            add(q.value(QStringLiteral("markup")).toString());
            add(q.value(QStringLiteral("nourut")).toString());
            add(q.value(QStringLiteral("disc_h1")).toString());
            add(amountText(q.value(QStringLiteral("dich_rp1"))));
            add(q.value(QStringLiteral("point")).toString());
            add(amountText(q.value(QStringLiteral("nilaipoint"))));
            add(amountText(q.value(QStringLiteral("voucher"))));
            add(q.value(QStringLiteral("hadiah")).toString());
            // From here the group owns the cells, and the model owns the group since its
            // appendRow, so nothing has to be deleted by hand.
            group->appendRow(row);
        }
        // Groups start collapsed and would show only item codes. If the query fails halfway this
        // is skipped, and the groups read so far stay in the list.
        grdPromo->expandAll();
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

// ---- The shopping-points rule -----------------------------------------------------------------

TfrmPromo2::TfrmPromo2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPromo2"));
    setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblHeader = cashierwidgets::headerLine(this, QStringLiteral("Promo"));
    layout->addWidget(lblHeader);
    auto *frame = new QGroupBox(this);
    auto *row = new QHBoxLayout(frame);
    auto *form = new QFormLayout;
    // The fields only display the rule; changes go through the editor behind Button1.
    auto field = [frame](const char *name) {
        QLineEdit *e = cashierwidgets::readOnlyField(frame, name);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edtPointBelanja = field("edtPointBelanja");
    edtNilaiPont = field("edtNilaiPont");
    edtJmlPoint = field("edtJmlPoint");
    form->addRow(QStringLiteral("Total Belanja"), edtPointBelanja);
    form->addRow(QStringLiteral("Nilai Point"), edtNilaiPont);
    form->addRow(QStringLiteral("Jml Point"), edtJmlPoint);
    row->addLayout(form);
    row->addWidget(new QLabel(QStringLiteral("Berlaku Kelipatan"), frame));
    Button1 = new QPushButton(QStringLiteral("Setting Promosi"), frame);
    Button1->setObjectName(QStringLiteral("Button1"));
    row->addWidget(Button1);
    row->addStretch();
    layout->addWidget(frame);
    layout->addStretch();
    connect(Button1, &QPushButton::clicked, this, &TfrmPromo2::Button1Click);
}

// Reading at each show picks up a rule that was changed elsewhere while the view was hidden.
void TfrmPromo2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmPromo2::FormShow()
{
    // Cleared first, so a missing data module, an empty result or an error leaves blank fields and
    // not the figures of an earlier read.
    edtPointBelanja->clear();
    edtNilaiPont->clear();
    edtJmlPoint->clear();
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    try {
        const BoundStatement s = promoviews::pointsRule();
        QSqlQuery q = dm->exec(s.sql, s.values);
        // Only the first row is used. No row means no rule is stored, which is not treated as an
        // error.
        if (!q.next())
            return;
        edtPointBelanja->setText(amountText(q.value(QStringLiteral("point_belanja"))));
        edtNilaiPont->setText(amountText(q.value(QStringLiteral("nilai_pont"))));
        // The number of points is shown as stored, without the money formatting of the two amounts
        // above.
        edtJmlPoint->setText(q.value(QStringLiteral("jml_point")).toString());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmPromo2::Button1Click()
{
    const QString editor = QStringLiteral("TfrmTambahMasterSupplier3");
    // Tested before creating, so that an editor that is not registered gives a message with the
    // button's caption instead of a click without effect.
    if (!windows::isRegistered(editor)) {
        seams::error(openers::notAvailableText(Button1->text()));
        return;
    }
    QWidget *window = windows::create(editor, this);
    // Title and mode are applied before the editor is shown; if that fails it is not run at all,
    // but still deleted below.
    if (openers::applyOrShowFault(window, {openers::title(QStringLiteral("Poin Belanja")),
                                           openers::property(QStringLiteral("Mode"), QStringLiteral("Tambah"))}))
        openers::runModal(window);
    delete window;
    // The rule the editor stored shows at once.
    FormShow();
}
