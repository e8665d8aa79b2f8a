#pragma once
// The stock line the second-station programs key: one pack of product
// `product` in batch `batch` at 10 with MRP 15, expiring 06/2028, put in on
// 01/05/26, no tax types. Each program adds what its window asks beside.
#include <QString>

#include "purchases/stock_entry.h"

namespace qb::testing {

inline purchases::EntryLine station_line(qint64 product, const QString& batch) {
    purchases::EntryLine l;
    l.product = product;
    l.product_text = QStringLiteral("P");
    l.batch = batch;
    l.expiry = QStringLiteral("06/2028");
    l.paid = QStringLiteral("1");
    l.rate = QStringLiteral("10");
    l.mrp = QStringLiteral("15");
    l.unit_price = QStringLiteral("1.5");
    l.input_date = QStringLiteral("01/05/26");
    l.tax_type1 = l.tax_type2 = l.tax_type3 = 0;
    return l;
}

}  // namespace qb::testing
