/*
 * Writes one purchase line's shared columns into a row writer, so that the tables using it keep
 * the same names and meanings.
 */
#pragma once
// The columns a purchase line and a held-order line store alike.

#include "purchasing/core/purchaseline.h"

#include "shell/core/rowwriter.h"

inline RowWriter &setLineColumns(RowWriter &w, const PurchaseLine &l, int idgudang, qint64 idbeli)
{
    // Returns the same writer without inserting: the caller adds its own columns, such as the
    // quantity jml, and then calls insert().
    return w.set("kode_var", storedText(l.kdBarang))
        .set("nama_var", storedText(l.namaBrg))
        .set("satuan_var", storedText(l.satuanVar))
        .set("hsatuan", l.hSatuan)
        .set("hbeli1", l.hBeli1)
        .set("hbeli2", l.hBeli2)
        .set("discrp", l.discRp)
        .set("jumlahtotal", l.jumlahTotal())
        .set("jml_var", l.jmlIsi1)
        .set("total_jml_var", l.jmlIsi2())
        .set("idgudang", idgudang)
        .set("idbarang", l.idBarang)
        .set("idkodeharga", l.idKodeHarga)
        .set("idbeli", idbeli);
}
