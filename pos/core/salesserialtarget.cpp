/*
 * Each unit is copied into the basket's own SerialUnit and goes through the document's basket, so
 * the document must outlive this object.
 */
#include "pos/core/salesserialtarget.h"

#include "pos/core/salesdocument.h"

void SalesSerialTarget::removeBlankLines() { m_document.basket().removeBlankLines(); }

void SalesSerialTarget::addUnit(const serial::Unit &unit)
{
    BasketModel &basket = m_document.basket();
    SerialUnit picked;
    picked.kode = unit.kode;
    picked.idbarang = int(unit.idbarang);
    picked.namabarang = unit.namabarang;
    picked.imeinoseri = unit.imeinoseri;
    picked.nourut = int(unit.nourut);
    picked.hjual = unit.hjual;
    picked.hbeli = unit.hbeli;
    // The line is appended first because applySerialUnit needs its place.
    basket.applySerialUnit(basket.appendBlankLine(), picked);
}
