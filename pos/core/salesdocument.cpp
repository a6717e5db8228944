#include "pos/core/salesdocument.h"

#include "pos/core/receiptnumber.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/lookups.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"

#include <QSqlQuery>
#include <algorithm>

QString SaleHeader::dayName() const { return saletexts::dayName(tgljual); }

int SaleHeader::weekNumber() const { return saletexts::weekNumber(tgljual); }

QString SaleHeader::monthName() const { return saletexts::monthName(tgljual.month()); }

SalesDocument::SalesDocument(TDMInventory &dm, SalesKind kind, QObject *parent)
    : QObject(parent), m_dm(dm), m_kind(&SalesDocumentKind::of(kind)), m_items(dm), m_basket(&m_items)
{
    connect(&m_basket, &BasketModel::totalsChanged, this, [this](const BasketTotals &t) {
        m_amounts.setBasketTotals(t, m_kind->paidFollowsTotal);
        Q_EMIT amountsChanged();
    });
}

void SalesDocument::open(const Session &session, int blankRows)
{
    m_header.session = session;
    QSqlQuery rule = m_dm.exec(QStringLiteral("SELECT point_belanja, nilai_pont FROM %1 ORDER BY id_point")
                                   .arg(m_dm.names().Tbl_G8_belanja_poin));
    const bool hasRule = rule.next();
    m_amounts.setSpendPerPoint(hasRule ? Money::fromVariant(rule.value(0)).units() / Money::Scale : 0);
    m_pointValue = hasRule ? Money::fromVariant(rule.value(1)) : Money();
    // The warehouse marked for sales comes first.
    const QList<lookups::Choice> warehouses = lookups::warehouses(m_dm.db(), lookups::WarehouseUse::Sale);
    m_header.idgudang = warehouses.isEmpty() ? 0 : int(warehouses.first().id);
    startNew(blankRows);
}

void SalesDocument::startNew(int blankRows)
{
    const shopprofile::Profile profile = shopprofile::load(m_dm.db());
    m_header.tgljual = seams::clock().today();
    m_header.jam = seams::clock().time();
    m_header.companyYear = profile.tahun;
    m_header.storedId = 0;
    m_amounts.setNewDocument(true);
    m_amounts.reset();
    m_basket.resetEntry();
    m_basket.setPriceEditable(profile.editHargaJual);
    m_directPosting = profile.langsungPostingJual;
    m_header.alatbayar = QStringLiteral("UANG");
    m_header.noKartu.clear();
    m_header.runningText = m_kind->runningText.isEmpty() ? profile.pesan : m_kind->runningText;
    m_header.tgljatuhtempo = QDate();
    m_header.idsalesman = 0;
    m_header.serviceBillLoaded = false;
    // The walk-in customer, at its own price level.
    setParty(1);
    m_header.nojual = m_kind->counterTable.isEmpty() ? QString() : receiptnumber::provisional(m_dm, core::DbContext(m_dm).settings().receiptPrefix);
    m_basket.reset(std::max(1, blankRows));
}

void SalesDocument::setParty(int idpembeli)
{
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT nama, status FROM %1 WHERE idpembeli = ?").arg(m_kind->partyTable),
                            {idpembeli});
    const bool found = q.next();
    m_header.idpembeli = idpembeli;
    m_header.partyName = found ? q.value(0).toString() : QString();
    if (isNew())
        m_basket.setPriceLevel(priceLevelFromStatus(found ? q.value(1).toInt() : 0));
}

void SalesDocument::setSaleType(SaleType type)
{
    m_amounts.setSaleType(type);
    m_header.tgljatuhtempo = type == SaleType::Tunai ? QDate() : seams::clock().today().addDays(7);
    Q_EMIT amountsChanged();
}

void SalesDocument::setPaymentMeans(const QString &means, const QString &cardNumber)
{
    m_header.alatbayar = means;
    m_header.noKartu = cardNumber;
}

SalesDocument::PartyStanding SalesDocument::partyStanding() const
{
    PartyStanding out;
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT kode, poin_nota, tglakhirbelanja FROM %1 WHERE idpembeli = ?")
                                .arg(m_kind->partyTable),
                            {m_header.idpembeli});
    if (q.next()) {
        out.kode = q.value(0).toString();
        out.points = q.value(1).toInt();
        out.lastVisit = q.value(2).toDate();
    }
    return out;
}

QList<GiftRow> SalesDocument::gifts() const { return giftRows(m_dm, m_basket.lines()); }

QString SalesDocument::stockCaption(int idbarang) const
{
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT sum(s.jumlah), b.jenis FROM %1 s JOIN %2 b ON b.idbarang = s.idbarang "
                                           "WHERE s.idbarang = ? GROUP BY s.idbarang, b.jenis")
                                .arg(m_dm.names().Tbl_G6_mbarang_1, m_dm.names().Tbl_G5_barang),
                            {idbarang});
    if (!q.next())
        return QString();
    const double stock = q.value(0).toDouble();
    // A service has no stock: its sales show as a falling figure.
    if (q.value(1).toString() == QLatin1String("Jasa"))
        return QStringLiteral(" :: Jasa Terjual = ") + QString::number(-stock) + QLatin1Char(' ');
    return QStringLiteral(" :: Stok Barang = ") + QString::number(stock) + QLatin1Char(' ');
}
