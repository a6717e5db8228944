#pragma once
// The cashier window's side of the order boards: the board opened over the sale, and what
// it hands over put into the sale and shown on the window.

#include "cashier/core/serviceboardpay.h"

class TfrmJual2;

namespace servicehandover {

// Shows the board of `mode` modally over the cashier window; after OK or "BAYAR KASIR" the
// sale takes the board's order or merged bill. The save is left to the cashier.
void runBoard(TfrmJual2 &window, serviceboard::Mode mode);
// Puts `handOver` into the window's sale and shows the customer, salesman, guide and due date.
void apply(TfrmJual2 &window, const serviceboard::SaleHandOver &handOver);

} // namespace servicehandover
