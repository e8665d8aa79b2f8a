#pragma once
// The records the purchase registration shares with the stock store.

#include <QDate>
#include <QString>
#include <optional>

#include "core/currency.h"

namespace qb::purchases {

// One row of a purchase voucher ('PR'), as the registration writes it.
struct PrRow {
    qint64 vno = 0;
    QDate date;
    Currency amount;
    qint64 recact = 0;
    qint64 payact = 0;
    QString billno;
    QDate bill_dt;
    QDate due_dt;
    QString narration;
    std::optional<Currency> add2_amt;
    std::optional<Currency> add3_amt;
};

}  // namespace qb::purchases
