#pragma once
// A cash-bill line as the bill windows' entry fields hold it, for benchmarks
// that key lines through ADD: `quantity` units from batch `counter`, which the
// state's batch list then holds as its only row.

#include "billing/bill_entry.h"

namespace qb::bench {

inline billing::LineEntry keyed_line(billing::BillState& bill, int counter,
                                     const QString& quantity) {
    billing::BatchRow row;
    row.counter = counter;
    bill.batch_rows = {row};
    billing::LineEntry e;
    e.product = 1;
    e.product_name = QStringLiteral("PRODUCT");
    e.batch_index = 0;
    e.batch_id = counter;
    e.batch_text = QStringLiteral("B");
    e.expiry = QStringLiteral("06/2027");
    e.rate = QStringLiteral("2.50");
    e.quantity = quantity;
    e.bill_date = QDate(2026, 12, 13);
    e.mrp = QStringLiteral("30.00");
    e.vat = QStringLiteral("12.50");
    e.cost = QStringLiteral("2.00");
    return e;
}

}  // namespace qb::bench
