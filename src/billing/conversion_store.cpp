/*
 * Runs the SQL that turns counter bills into cash bills and that copies a bill line's stock into a
 * second SQLite file attached as station. Each function works on the handle it is given and begins
 * no transaction, so making several calls succeed or fail together is up to the caller. For
 * products and manufacturers the caller first tests whether the station has the row, then inserts
 * or updates it. Those writes read from main and go to station, so both schemas must be on the
 * same handle.
 */
#include "billing/conversion_store.h"

#include "billing/bill_kinds.h"
#include "core/db/numbering.h"

namespace qb::billing::store {

// ---- counter bills converted to cash bills

db::Rows counter_bills_of_day(db::Database& db, const QDate& day) {
    // Lines of 2 at 10.50 and 1 at 4.00 under one number give one row of 25.00. The test for a
    // number above 0 also drops converted lines, since counter_bill_to_cash sets theirs to 0.
    return db.query(
        QStringLiteral(
            "SELECT inv_no_counter AS cbn, "
            "number_to_money(SUM(sqty * money_to_number(rate))) AS \"amount [CURRENCY]\" "
            "FROM bills WHERE inv_date = ? AND inv_no_counter > 0 "
            "GROUP BY inv_no_counter ORDER BY inv_no_counter"),
        {day});
}

bool counter_bills_between(db::Database& db, double from, double to) {
    // BETWEEN takes in both ends: 5 to 5 tests bill 5 alone, and a from above to finds nothing.
    return !db.scalar(QStringLiteral("SELECT 1 FROM bills WHERE inv_no_counter BETWEEN ? AND ? "
                                     "LIMIT 1"),
                      {from, to})
                .isNull();
}

LastCashBill last_cash_bill(db::Database& db) {
    LastCashBill out;
    // The numbering gives the next free number, so 121 here means the last bill is 120.
    out.number = db::next_number(db, db::Numbered::CashBillNo) - 1;
    if (out.number > 0) {
        const auto first = db.query_one(
            QStringLiteral(
                "SELECT inv_date FROM bills WHERE inv_no_cash = ? ORDER BY count LIMIT 1"),
            {out.number});
        // The date stays null when no line is found, as it does for number 0, so check it before
        // use.
        if (first) out.date = first->date(QStringLiteral("inv_date"));
    }
    return out;
}

int counter_bill_to_cash(db::Database& db, double counter_no, qint64 cash_no) {
    // Clearing inv_no_counter in the same statement takes the lines off the counter bill, so a
    // second call with the same number changes 0 lines. Pass a real bill number: 0 is what
    // converted lines hold.
    return db.exec(QStringLiteral("UPDATE bills SET inv_no_cash = ?, op = ?, inv_no_counter = 0 "
                                  "WHERE inv_no_counter = ?"),
                   {cash_no, kOutCashBill, counter_no});
}

// ---- stock transfer to another station

std::optional<QString> station_path(db::Database& db, const QString& name) {
    // Ordering by rowid makes the choice repeatable when several computers share a Description.
    const auto row = db.query_one(
        QStringLiteral("SELECT Path FROM computers WHERE Description = ? ORDER BY rowid LIMIT 1"),
        {name});
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("Path"));
}

bool station_is_company_file(db::Database& db) {
    // Names are lowered and counted once each, so the result is 3 only when all three tables
    // exist, in whatever case; two of them give 2 and fail.
    return db.scalar(QStringLiteral("SELECT COUNT(DISTINCT lower(name)) FROM station.sqlite_master "
                                    "WHERE type = 'table' AND lower(name) IN "
                                    "('inventory', 'medicines', 'manufacturers')"))
               .toInt() == 3;
}

bool station_has_transfer(db::Database& db, qint64 bill_no) {
    // add_station_batch writes tr_no on the rows it inserts, so one match shows the bill was
    // already sent.
    return !db.scalar(QStringLiteral("SELECT 1 FROM station.inventory WHERE tr_no = ? LIMIT 1"),
                      {bill_no})
                .isNull();
}

void add_station_batch(db::Database& db, const TransferredBatch& b) {
    // The placeholders are positional, and the source key comes last because WHERE follows the
    // select list. Packing is fixed at '1' because the quantities are single units: 30 units
    // arrive as 30 bought and 30 in stock. If no own batch has that counter, the SELECT is empty
    // and nothing is inserted.
    db.exec(QStringLiteral(
                "INSERT INTO station.inventory (op, mcode, batch, exp_dt, pur_sqty, a_sqty, "
                "packing, pur_rate, sale_rate, mrp, unit_rate, unit_mrp, ch_vat, sup_code, prno, "
                "pur_bill_no, pur_bill_dt, vdate, ex_long, med_pak, bar_code, bar_pre, usercode, "
                "tr_no) "
                "SELECT ?, mcode, ?, exp_dt, ?, ?, '1', ?, ?, mrp, unit_rate, unit_mrp, ch_vat, "
                "CASE WHEN sup_code = ? THEN 0 ELSE sup_code END, prno, pur_bill_no, pur_bill_dt, "
                "?, ex_long, med_pak, bar_code, bar_pre, ?, ? FROM main.inventory "
                "WHERE counter = ?"),
            {kInOpeningStock, b.batch, b.units, b.units, QVariant::fromValue(b.unit_cost),
             b.unit_cost.to_double(), kSupNpBatch, b.vdate, b.usercode, b.tr_no, b.source});
}

void mark_line_transferred(db::Database& db, qint64 count) {
    // Copying the batch does not set this flag; the line counts as transferred only once this has
    // run.
    db.exec(QStringLiteral("UPDATE main.bills SET transfer = -1 WHERE count = ?"), {count});
}

bool station_has_product(db::Database& db, qint64 mcode) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM station.medicines WHERE mcode = ?"), {mcode})
                .isNull();
}

void add_station_product(db::Database& db, qint64 mcode) {
    // Meant for a product the station lacks, as there is no check for an existing row. An mcode
    // unknown to main inserts nothing.
    db.exec(QStringLiteral("INSERT INTO station.medicines (mname, mcode, manufacturer, "
                           "order_Level, stock_Level, ext1, ext2, packing) "
                           "SELECT mname, mcode, manufacturer, order_Level, stock_Level, ext1, "
                           "ext2, packing FROM main.medicines WHERE mcode = ?"),
            {mcode});
}

void refresh_station_product(db::Database& db, qint64 mcode) {
    // The product must exist in main: an empty subquery would set all five columns to NULL.
    db.exec(QStringLiteral("UPDATE station.medicines SET (mname, manufacturer, ext1, ext2, "
                           "packing) = (SELECT mname, manufacturer, ext1, ext2, packing FROM "
                           "main.medicines WHERE mcode = ?) WHERE mcode = ?"),
            {mcode, mcode});
}

bool own_has_manufacturer(db::Database& db, qint64 man_code) {
    // Ask this before the two functions below, which both take their values from the own file's
    // row.
    return !db.scalar(QStringLiteral("SELECT 1 FROM main.manufacturers WHERE man_code = ?"),
                      {man_code})
                .isNull();
}

bool station_has_manufacturer(db::Database& db, qint64 man_code) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM station.manufacturers WHERE man_code = ?"),
                      {man_code})
                .isNull();
}

void add_station_manufacturer(db::Database& db, qint64 man_code) {
    db.exec(QStringLiteral("INSERT INTO station.manufacturers (man_code, man_name, shortname) "
                           "SELECT man_code, man_name, shortname FROM main.manufacturers "
                           "WHERE man_code = ?"),
            {man_code});
}

void refresh_station_manufacturer(db::Database& db, qint64 man_code) {
    // As with products, a man_code absent from main would turn both names into NULL.
    db.exec(QStringLiteral("UPDATE station.manufacturers SET (man_name, shortname) = (SELECT "
                           "man_name, shortname FROM main.manufacturers WHERE man_code = ?) "
                           "WHERE man_code = ?"),
            {man_code, man_code});
}

}  // namespace qb::billing::store
