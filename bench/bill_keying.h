#pragma once
// A cash-bill line as the bill windows' entry fields hold it, for benchmarks
// that key lines through ADD: `quantity` units from batch `counter` of
// `product`, which the state's batch list then holds as its only row.
//
//   const qint64 product = qb::bench::product_of(path, counter);
//   add_line(bill, qb::bench::keyed_line(bill, counter, product, "2"), ...);

#include <map>
#include <vector>

#include "billing/bill_entry.h"
#include "core/db/database.h"

namespace qb::bench {

// The product of a batch of the data file at `path`: every batch's product is
// read once per file, before a clock runs on it; 0 for an unknown batch.
inline qint64 product_of(const QString& path, int counter) {
    static std::map<QString, std::vector<qint64>> files;
    auto it = files.find(path);
    if (it == files.end()) {
        std::vector<qint64> products;
        auto db = db::open_with_retry(path, db::OpenMode::SharedReadOnly);
        db::Statement st(*db, QStringLiteral("SELECT counter, mcode FROM inventory"));
        while (st.step()) {
            const qint64 c = st.integer(0);
            if (c < 0) continue;
            if (static_cast<size_t>(c) >= products.size())
                products.resize(static_cast<size_t>(c) + 1);
            products[static_cast<size_t>(c)] = st.integer(1);
        }
        it = files.emplace(path, std::move(products)).first;
    }
    const auto& products = it->second;
    return counter >= 0 && static_cast<size_t>(counter) < products.size()
               ? products[static_cast<size_t>(counter)]
               : 0;
}

inline billing::LineEntry keyed_line(billing::BillState& bill, int counter, qint64 product,
                                     const QString& quantity) {
    billing::BatchRow row;
    row.counter = counter;
    bill.batch_rows = {row};
    billing::LineEntry e;
    e.product = product;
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
