/*
 * Reads the pick lists of a stock window afresh from the data file. Category and rack windows read
 * one list; the others start with manufacturers and go on to kits or suppliers as the window
 * needs. The first list found empty sets the message and ends the reading, while lists read before
 * it are still handed over.
 */
#include "reports/stock/stock_lists.h"

#include "core/messages.h"
#include "reports/stock/stock_store.h"
#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

namespace t = text;

namespace {
Outcome unavailable(const QString& message) {
    return Outcome::refuse(message, msg::title(t::kDataUnavailable), msg::Icon::Critical,
                           Field::Alphabetical);
}

void read(StockWindow w, db::Database& db, StockLists& out) {
    switch (w) {
        case StockWindow::Category: {
            Choices c = category_choices(db);
            if (c.empty())
                out.message = unavailable(t::kNoCategoryList);
            else
                out.list = std::move(c);
            return;
        }
        case StockWindow::Rack: {
            Choices racks = rack_choices(db);
            // The test is for products, not racks: with products on file, an empty rack list is a
            // valid answer and is passed on.
            if (db.query(QStringLiteral("SELECT 1 FROM medicines LIMIT 1")).empty())
                out.message = unavailable(t::kNoRackList);
            else
                out.list = std::move(racks);
            return;
        }
        default:
            break;
    }
    out.empty_first = w == StockWindow::Kit;
    Choices makers = maker_choices(db);
    if (makers.empty()) {
        out.message = unavailable(t::kNoManufacturerList);
        return;
    }
    out.makers = std::move(makers);
    // This window picks by manufacturer alone, so suppliers are not read and cannot cause a
    // message.
    if (w == StockWindow::MinStock) return;
    if (w == StockWindow::Kit) {
        Choices kits = kit_choices(db);
        if (kits.empty())
            out.message = unavailable(t::kNoKits);
        else
            out.list = std::move(kits);
        return;
    }
    Choices suppliers = supplier_choices(db);
    if (suppliers.empty())
        out.message =
            unavailable(w == StockWindow::AsOn ? t::kNoSupplierFound : t::kNoSupplierList);
    else
        out.suppliers = std::move(suppliers);
}
}  // namespace

StockLists refresh_stock_lists(StockWindow w, const QString& data_file) {
    StockLists out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        read(w, *db, out);
    } catch (const db::DbError& e) {
        // Starts from a fresh answer so that lists read before the error are dropped and the
        // window keeps what it has.
        StockLists failed;
        failed.message = Outcome::read_failed(e.message());
        return failed;
    }
    return out;
}

}  // namespace qb::stock_reports
