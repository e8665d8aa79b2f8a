#pragma once
// Refresh Lists of the stock-now windows: which lists a window refills and
// which message it shows when the data file has nothing for one of them.

#include <QString>
#include <optional>

#include "core/outcome.h"
#include "reports/stock/stock_now.h"

namespace qb::stock_reports {

struct StockLists {
    bool empty_first = false;  // the kit window empties both lists before reading
    // A list to refill (without "ALL"); nullopt: the list keeps what it has.
    std::optional<Choices> suppliers;
    std::optional<Choices> makers;
    std::optional<Choices> list;  // categories, racks or kits
    Outcome message;              // a list the data file has nothing for, or a failed read
};

// Reads the window's lists from the company data file, opened shared and
// read-only (retried while another station holds it).
StockLists refresh_stock_lists(StockWindow w, const QString& data_file);

}  // namespace qb::stock_reports
