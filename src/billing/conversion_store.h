#pragma once
// The SQL of the operations on saved bills: counter bills converted to cash
// bills, and a bill's stock sent into another station's data file (attached
// to the event's handle under the schema name kStation).

#include <QDate>
#include <QString>
#include <optional>

#include "core/currency.h"
#include "core/db/database.h"

namespace qb::billing::store {

// ---- counter bills converted to cash bills

// The saved counter bills of a day, by number: cbn, amount (quantity times
// rate of the lines, before discount and VAT).
db::Rows counter_bills_of_day(db::Database& db, const QDate& day);
// Whether any counter bill's number lies between the two (on any date).
bool counter_bills_between(db::Database& db, double from, double to);
// The highest cash bill number (0 when there is none; read by the shared
// numbering, so under the exclusive open) and the date of that
// bill's first line.
struct LastCashBill {
    qint64 number = 0;
    QDate date;
};
LastCashBill last_cash_bill(db::Database& db);
// Makes every line of counter bill `counter_no` a line of cash bill
// `cash_no`; the lines changed (0: no such bill).
int counter_bill_to_cash(db::Database& db, double counter_no, qint64 cash_no);

// ---- stock transfer to another station

// The schema name another station's file is attached under.
inline const QString kStation = QStringLiteral("station");

// The Path of the station of that name (the first row found).
std::optional<QString> station_path(db::Database& db, const QString& name);
// The attached file holds the tables a company data file needs here.
bool station_is_company_file(db::Database& db);
// The station already holds a batch made by transferring bill `bill_no`.
bool station_has_transfer(db::Database& db, qint64 bill_no);

// The new opening-stock batch in the station's file, copied from the own
// file's batch `source` with what the bill line and the transfer give it. A
// line sold from an N.P. batch arrives with no supplier (0), as stock the
// station can sell, not as an N.P. batch none of its windows would list.
struct TransferredBatch {
    qint64 source = 0;  // the own file's inventory.counter
    QString batch;      // the line's batch
    double units = 0;   // the line's units
    Currency unit_cost;
    QDate vdate;  // the bill date
    qint64 usercode = 0;
    qint64 tr_no = 0;
};
void add_station_batch(db::Database& db, const TransferredBatch& b);
void mark_line_transferred(db::Database& db, qint64 count);

bool station_has_product(db::Database& db, qint64 mcode);
// Copies the own file's product into the station's file, or refreshes the
// station's row with it (its minimum stock and order level are kept).
void add_station_product(db::Database& db, qint64 mcode);
void refresh_station_product(db::Database& db, qint64 mcode);

bool own_has_manufacturer(db::Database& db, qint64 man_code);
bool station_has_manufacturer(db::Database& db, qint64 man_code);
void add_station_manufacturer(db::Database& db, qint64 man_code);
void refresh_station_manufacturer(db::Database& db, qint64 man_code);

}  // namespace qb::billing::store
