/*
 * Stores each warehouse's id as its entry's item data, so the box itself holds the choice;
 * database errors end here as a message.
 */
#include "stock/ui/warehousebox.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "schema/sqlexec.h"

#include <QComboBox>

namespace ui {

void fillWarehouseBox(QComboBox *box, const std::function<QList<stock::Warehouse>()> &read, int start)
{
    box->clear();
    try {
        for (const stock::Warehouse &w : read())
            box->addItem(w.namagudang, w.idgudang);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // findData gives -1 for an unlisted id: with ids 4 and 7, start 0 picks index 0.
    const int at = box->findData(start);
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

int chosenWarehouse(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

std::optional<stock::CountItem> lookUpInWarehouse(QComboBox *box, const QString &code)
{
    // Stays disabled even when the lookup finds nothing or fails; nothing here enables it again.
    box->setEnabled(false);
    try {
        return stock::findCountItem(*TDMInventory::instance(), chosenWarehouse(box), code.trimmed());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    return std::nullopt;
}

} // namespace ui
