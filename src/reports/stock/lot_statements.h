#pragma once
// The lists and statements that select lots of the company file and leave
// the listing to their layouts: expiry by supplier or manufacturer, the
// purchases of a period, the statement for the bank, the five statements for
// VAT and the opening-stock list.

#include <QString>
#include <optional>

#include "reports/stock/stock_now.h"

namespace qb::stock_reports {

// ---- Expiry: lots expiring before, in or after a month.

enum class ExpiryTest { Equal, Less, Greater };
struct ExpiryRequest {
    bool by_maker = false;  // exp_man_rpt; else exp_rpt by supplier
    ListChoice list;
    ExpiryTest test = ExpiryTest::Less;
    QString test_caption;  // the chosen option's caption, for the title
    QString month;         // the month box as typed, "mm/yyyy"
    Display display = Display::Screen;
};
// The first day of a month typed "mm/yyyy"; invalid when it is no date.
QDate expiry_month(const QString& typed);
std::optional<StockRun> plan_expiry(const ExpiryRequest& r, Outcome* refusal);

// ---- Purchases: lots of supplier bills dated in a period.

struct PurchaseRequest {
    QDate from, to;  // invalid: the box holds no date
    ListChoice suppliers;
};
std::optional<StockRun> plan_purchases(const PurchaseRequest& r, Outcome* refusal);

// ---- The statement for the bank: stock valued at the unit rate raised by a
// typed percentage (none when empty or no number).
StockRun plan_bank_statement(const QString& percent, Display display);
// The factor a typed percentage gives: 1 + p / 100.
double bank_factor(const QString& percent);

// ---- The statements for VAT, one per button.

enum class VatStatement {
    Purchases,
    PreviousYear,
    DeliveryNotes,
    DeliveryNotesBlank,
    PreviousYearBlank
};
StockRun plan_vat_statement(VatStatement s, bool printer);
// The button's caption.
QString vat_statement_caption(VatStatement s);

// ---- The opening-stock list, with or without what has been sold since.

std::optional<StockRun> plan_opening_stock(const ListChoice& maker, bool with_sold, Display display,
                                           Outcome* refusal);

}  // namespace qb::stock_reports
