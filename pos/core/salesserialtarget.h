#pragma once
// The basket of a sales document as the place serial-numbered units go: each unit becomes
// one line of its own (two units of one item never merge), with the unit's key and prices.

#include "masters/core/serialbasket.h"

class SalesDocument;

class SalesSerialTarget final : public serial::UnitBasket {
public:
    explicit SalesSerialTarget(SalesDocument &document) : m_document(document) {}

    void removeBlankLines() override;
    void addUnit(const serial::Unit &unit) override;

private:
    SalesDocument &m_document;
};
