#pragma once
// The lists of the stock-now windows, read from an open company data file.
// Each list comes without its "ALL" entry, in the order of its query.

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::stock_reports {

// The supplier accounts: accounts whose group descends from the suppliers'
// root group, by name, each with its account code.
Choices supplier_choices(db::Database& db);
// The manufacturers by name, each with its code.
Choices maker_choices(db::Database& db);
// The product categories by name, each with its code.
Choices category_choices(db::Database& db);
// The distinct racks of the products in ascending order (no code); a product
// without a rack value adds none, the empty mark "-" is listed.
Choices rack_choices(db::Database& db);
// The names of the ready kits (the kit bills' customer name), in order.
Choices kit_choices(db::Database& db);

}  // namespace qb::stock_reports
