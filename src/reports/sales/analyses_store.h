#pragma once
// The statements of the sales analyses, the revenue details, the batch-wise
// sales and the cash sales against credit notes.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::sales_reports::analyses_store {

// Manufacturers by name (`ordered`) or as stored, with their codes.
Choices manufacturers(db::Database& db, bool ordered);
// Products by name, with their codes.
Choices products(db::Database& db);
// Products by name as "name >> packing", with their codes.
Choices products_with_packing(db::Database& db);
// The doctors named on bill lines, in name order (an unnamed one as an empty text).
QStringList bill_doctors(db::Database& db);
// Sales men or categories by name, with their codes.
Choices employees(db::Database& db);
Choices categories(db::Database& db);
// The distinct batch texts of the product's bill lines.
QStringList batches_sold(db::Database& db, qint64 product);

// A day of cash bills: the sum of its lines' amounts.
struct CashDay {
    QDate day;
    Currency amount;
};
// The days from `from` to `to` with cash-bill lines (numbered above 0), in
// date order, each with the sum of its lines' amounts as the bills show them.
std::vector<CashDay> cash_days(db::Database& db, const QDate& from, const QDate& to, int tax_mode);
// The day's credit-note lots (op 3, by note date) with what a note works a
// line's amount from: pur_rate, extra1, sale_rate, pur_sqty, pur_fqty.
db::Rows credit_note_lots(db::Database& db, const QDate& day);

}  // namespace qb::sales_reports::analyses_store
