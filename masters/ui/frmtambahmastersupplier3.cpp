/*
 * Sets up three boxes with the default rule and saves what they hold as one points rule.
 * btnSimpanClick() reads the boxes at that moment, and rulesChanged() tells the opener to look at
 * the stored rule again.
 */
#include "masters/ui/frmtambahmastersupplier3.h"

#include "masters/core/promologic.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowcontext.h"

#include <QFormLayout>

TfrmTambahMasterSupplier3::TfrmTambahMasterSupplier3(QWidget *parent) : MasterDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSupplier3"));
    setWindowTitle(QStringLiteral("Poin Belanja"));
    auto *form = new QFormLayout(pnl3);
    const auto amount = [this, form](const char *name, const char *label, Money value) {
        auto *e = new TSadrimoCurrencyEdit(pnl3);
        e->setObjectName(QString::fromLatin1(name));
        e->setValue(value);
        form->addRow(QString::fromLatin1(label), e);
        return e;
    };
    cHargaJual1 = amount("cHargaJual1", "Minimal Belanja", Money::fromRupiah(promo::DefaultMinimalBelanjaRupiah));
    cHargaJual2 = amount("cHargaJual2", "Nilai Point", Money::fromRupiah(promo::DefaultNilaiPointRupiah));
    cIsi = amount("cIsi", "Poin", Money::fromRupiah(1));
    cIsi->setDecimalPlaces(0);
    // Read-only, so a rule saved from here carries the 1 set above.
    cIsi->setReadOnly(true);
    colourEdits();
}

void TfrmTambahMasterSupplier3::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    if (!refuseTooLarge(this)) {
        // Units are counted in steps of Money::Scale, so 1 point is Scale units and Scale / Scale
        // gives 1. Rounding comes first because the integer division would cut a fraction off.
        const promo::PointsRule rule{cHargaJual1->value(), cHargaJual2->value(),
                                     int(cIsi->value().rounded().units() / Money::Scale)};
        showSaved(promo::savePointsRule(*dm, ui::contextOf(this).session, rule));
    }
    // Also sent when a too large amount was refused, but not when there is no data module.
    Q_EMIT rulesChanged();
}
