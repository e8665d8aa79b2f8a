#pragma once
// A small shop holding a lot of every kind the stock reports meet, with the
// figures each lot should bring, worked out by hand.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/report/document.h"
#include "reports/stock/stock_now.h"
#include "support/shop.h"

namespace qb::testing {

struct LotsShop {
    LotsShop();
    Shop shop;
    qint64 cipla = 0, micro = 0;              // manufacturers
    qint64 tablets = 0, syrups = 0;           // categories
    qint64 medi = 0, dsouza = 0;              // supplier accounts
    qint64 crocin = 0, dolo = 0, obrien = 0;  // products with stock
    qint64 zincovit = 0;                      // below its minimum, no lots

    // The run a plan gives, rendered on the shop's file; nullopt when it failed
    // (the reason in `error`).
    std::optional<report::Document> render(const stock_reports::StockRun& run,
                                           QString* error = nullptr) const;
};

// The numbers of a line (its cells after the label), e.g. {295, 374.68}.
std::vector<double> numbers(const report::Line& line);
// The grand total line's numbers (empty when there is none).
std::vector<double> grand_total(const report::Document& doc);
// The group footers: label and numbers, in order.
std::vector<std::pair<QString, std::vector<double>>> footers(const report::Document& doc);

}  // namespace qb::testing
