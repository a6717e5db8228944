/*
 * Builds its tabs and combo boxes from the field table of journals::defaultAccountFields, so the
 * layout, the loading and the saving all follow that table. The constructor creates one box per
 * field and files it in boxes under the field's column name. FormShow fills each box and selects
 * the stored id, and btnSimpanClick turns the selections back into a map from column to id.
 */
#include "journals/ui/frmtambahmastersettingakun.h"

#include "journals/core/cashform.h"
#include "journals/core/defaultaccounts.h"
#include "ledger/core/chart.h"

#include "shell/core/dminventory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmTambahMasterSettingAkun::TfrmTambahMasterSettingAkun(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSettingAkun"));
    setWindowTitle(QStringLiteral("Setting Perkiraan"));
    auto *layout = new QVBoxLayout(pnl3);
    PageControl1 = new QTabWidget(pnl3);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    QMap<QString, QFormLayout *> tabs;
    for (const QString &name : journals::defaultAccountTabs()) {
        auto *page = new QWidget(PageControl1);
        // The object name is the tab title without its spaces, after the prefix "ts".
        page->setObjectName(QStringLiteral("ts") + QString(name).remove(QLatin1Char(' ')));
        tabs.insert(name, new QFormLayout(page));
        PageControl1->addTab(page, name);
    }
    for (const journals::DefaultAccountField &f : journals::defaultAccountFields()) {
        auto *box = new QComboBox(PageControl1);
        box->setObjectName(f.column);
        box->setMinimumWidth(320);
        // Each field's tab has to be one of defaultAccountTabs(), because value() gives a null
        // layout for an unknown name.
        tabs.value(f.tab)->addRow(f.label, box);
        boxes.insert(f.column, box);
    }
}

void TfrmTambahMasterSettingAkun::FormShow()
{
    TfrmTambahMaster::FormShow();
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const QMap<QString, int> stored = journals::readDefaultAccounts(*dm);
    // Read once before the loop, since every category field offers the same list.
    const QList<journals::CategoryChoice> categories = journals::visibleCategoriesOf(*dm, 0);
    for (const journals::DefaultAccountField &f : journals::defaultAccountFields()) {
        QComboBox *box = boxes.value(f.column);
        box->clear();
        if (f.category()) {
            for (const journals::CategoryChoice &c : categories)
                box->addItem(c.nama, c.id);
        } else {
            for (const ledger::Account &a : ledger::defaultAccountList(*dm, f.type, f.withoutCashBank))
                box->addItem(a.name, a.id);
        }
        // findData gives -1 for an id that is not in the list, which leaves the box empty. A
        // column with no stored value is looked up as 0.
        box->setCurrentIndex(box->findData(stored.value(f.column)));
    }
}

void TfrmTambahMasterSettingAkun::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    if (!isEditMode()) {
        QMap<QString, int> accounts;
        // Each column is passed on, with 0 for an empty box, so emptying a box and saving hands
        // over 0 for that column.
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            accounts.insert(it.key(), it.value()->currentIndex() >= 0 ? it.value()->currentData().toInt() : 0);
        showSaved(journals::saveDefaultAccounts(*dm, accounts));
    }
    // The dialog closes after storing, whether or not it was stored.
    close();
}

// Changes the boxes alone; the stored accounts stay as they are until a save.
void TfrmTambahMasterSettingAkun::btnBatalClick()
{
    for (QComboBox *box : std::as_const(boxes))
        box->setCurrentIndex(-1);
}

void TfrmTambahMasterSettingAkun::keyPressEvent(QKeyEvent *event)
{
    // F2 ends here and is not passed on to the base form.
    if (event->key() == Qt::Key_F2) {
        btnSimpanClick();
        return;
    }
    TfrmTambahMaster::keyPressEvent(event);
}
