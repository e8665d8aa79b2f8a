/*
 * Holds the SQL for product ordering: stock and sales totals, the order and supplier columns of
 * medicines, and the rows of orders and o. Each function runs on a database the caller has opened
 * and begins no transaction itself, so writes that belong together, such as empty_orders followed
 * by add_order_row, must share the caller's. Values are bound as parameters; only fixed column
 * names and one fixed condition are put into the SQL text. The run_query calls go by a query name
 * and depend on that query's own parameters and columns.
 */
#include "purchases/order_store.h"

namespace qb::purchases::store {

db::Rows manufacturers(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT man_code, man_name FROM manufacturers ORDER BY man_name"));
}

// Units in are the paid plus free quantity times val(packing): 10 and 2 with packing 10 make 120,
// while a_sqty is summed as it stands. SQLite has no built-in val, so the connection must supply
// it. An aggregate has no declared type, hence the [DATE] tag in the alias, which
// refill_order_list reads as v_date.
db::Rows product_outflow(db::Database& db, qint64 maker) {
    // Every product: one pass over the lots in table order, the groups sorted
    // (walking the product index would fetch each lot from the table). One
    // maker's few products go by the indexes.
    if (maker == 0)
        return db.query(
            QStringLiteral("SELECT mcode AS mc, sum((pur_sqty + pur_fqty) * val(packing)) AS tqty, "
                           "sum(a_sqty) AS asqty, min(vdate) AS \"v_date [DATE]\" "
                           "FROM inventory NOT INDEXED GROUP BY mcode ORDER BY mcode"));
    // These inner joins drop lots whose product or manufacturer record is absent, which the query
    // for all products still counts.
    return db.query(
        QStringLiteral("SELECT inventory.mcode AS mc, "
                       "sum((inventory.pur_sqty + inventory.pur_fqty) * val(inventory.packing)) "
                       "AS tqty, sum(inventory.a_sqty) AS asqty, "
                       "min(inventory.vdate) AS \"v_date [DATE]\" "
                       "FROM inventory, medicines, manufacturers "
                       "WHERE inventory.mcode = medicines.mcode "
                       "AND manufacturers.man_code = medicines.manufacturer "
                       "AND manufacturers.man_code = ? "
                       "GROUP BY inventory.mcode ORDER BY inventory.mcode"),
        {maker});
}

void empty_orders(db::Database& orders) { orders.exec(QStringLiteral("DELETE FROM orders")); }

void add_order_row(db::Database& orders, qint64 mcode, double qty, double stock) {
    orders.exec(QStringLiteral("INSERT INTO orders (mcode, qty, num1) VALUES (?, ?, ?)"),
                {mcode, qty, stock});
}

}  // namespace qb::purchases::store

namespace qb::purchases::store {

namespace {
// The order quantity column of a preference, from a fixed list.
QString order_column(int preference) {
    switch (preference) {
        case 2:
            return QStringLiteral("ord2");
        case 3:
            return QStringLiteral("ord3");
        default:
            return QStringLiteral("ord1");
    }
}
}  // namespace

db::Rows order_candidates(db::Database& db, qint64 supplier, bool by_maker) {
    return db.run_query(by_maker ? QStringLiteral("query4") : QStringLiteral("query7"),
                        {supplier, supplier, supplier});
}

void set_order_quantity(db::Database& db, qint64 mcode, int preference, double qty) {
    db.exec(
        QStringLiteral("UPDATE medicines SET %1 = ? WHERE mcode = ?").arg(order_column(preference)),
        {qty, mcode});
}

void clear_order_quantities(db::Database& db, qint64 mcode) {
    db.exec(QStringLiteral("UPDATE medicines SET ord1 = 0, ord2 = 0, ord3 = 0 WHERE mcode = ?"),
            {mcode});
}

void add_order_line(db::Database& db, qint64 ono, qint64 mcode, qint64 supcode, double qty,
                    const QDate& day) {
    db.exec(QStringLiteral("INSERT INTO o (ono, mcode, supcode, qty, Date) VALUES (?, ?, ?, ?, ?)"),
            {ono, mcode, supcode, qty, day});
}

// The start day counts, unlike in sales_between. With no matching bill SUM is NULL, which COALESCE
// turns into 0.
double cash_and_counter_sales(db::Database& db, qint64 mcode, const QDate& from) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(sqty), 0) FROM bills WHERE op < 3 "
                               "AND medcode = ? AND inv_date >= ?"),
                {mcode, from})
        .toDouble();
}

// A NULL level counts as 0, so a delta of -5 gives -5; nothing here stops the level at zero. No
// updated row means the product code is unknown, and nullopt tells that apart from a level of 0.
std::optional<double> move_stock_level(db::Database& db, qint64 mcode, double delta) {
    if (db.exec(QStringLiteral("UPDATE medicines SET stock_Level = COALESCE(stock_Level, 0) + ? "
                               "WHERE mcode = ?"),
                {delta, mcode}) == 0)
        return std::nullopt;
    return db.scalar(QStringLiteral("SELECT stock_Level FROM medicines WHERE mcode = ?"), {mcode})
        .toDouble();
}

// The codes are all collected and the statement closed before the caller gets them, so it can
// update medicines without this read still open.
std::vector<qint64> product_codes(db::Database& db) {
    std::vector<qint64> out;
    db::Statement s(db, QStringLiteral("SELECT mcode FROM medicines ORDER BY mcode"));
    while (s.step()) out.push_back(s.integer(0));
    return out;
}

std::vector<qint64> best_suppliers(db::Database& db, qint64 mcode) {
    std::vector<qint64> out;
    for (const db::Row& r : db.run_query(QStringLiteral("query6"), {mcode}))
        out.push_back(r.integer(QStringLiteral("sup")));
    return out;
}

void set_preference_suppliers(db::Database& db, qint64 mcode, const std::vector<qint64>& sups) {
    static const char* const kColumns[] = {"sup1", "sup2", "sup3"};
    // Only the first three suppliers are used, and columns beyond the list keep their old value:
    // with two suppliers sup3 is untouched.
    for (size_t i = 0; i < sups.size() && i < 3; ++i)
        db.exec(QStringLiteral("UPDATE medicines SET %1 = ? WHERE mcode = ?")
                    .arg(QLatin1String(kColumns[i])),
                {sups[i], mcode});
}

// Both bounds are exclusive: after the 1st and before the 5th covers the 2nd to the 4th. Products
// without a sale in between have no row.
db::Rows sales_between(db::Database& db, const QDate& after, const QDate& before) {
    return db.query(QStringLiteral("SELECT medcode, SUM(sqty) AS sold FROM bills "
                                   "WHERE inv_date > ? AND inv_date < ? GROUP BY medcode"),
                    {after, before});
}

// The bound is exclusive, and a lot with a NULL expiry date is left out because the comparison is
// not true. A product with no lot left has no row rather than a 0.
db::Rows stock_expiring_after(db::Database& db, const QDate& after) {
    // Most lots expire after a month ago: read in table order, not by the
    // expiry index.
    return db.query(QStringLiteral("SELECT mcode, SUM(a_sqty) AS stock FROM inventory NOT INDEXED "
                                   "WHERE exp_dt > ? GROUP BY mcode"),
                    {after});
}

// Ranked by paid quantity alone; free quantity is returned but does not lift a supplier. Equal
// quantities go by supplier code, so the order is repeatable.
db::Rows purchases_by_supplier(db::Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT sup_code AS scode, SUM(pur_sqty) AS p_sqty, "
                                   "SUM(pur_fqty) AS p_fqty FROM inventory WHERE mcode = ? "
                                   "GROUP BY sup_code ORDER BY SUM(pur_sqty) DESC, sup_code"),
                    {mcode});
}

std::optional<db::Row> trial_order_fields(db::Database& db, qint64 mcode) {
    return db.query_one(QStringLiteral("SELECT ord1, ord1_sup, ord2, ord3, ord2_sup FROM medicines "
                                       "WHERE mcode = ?"),
                        {mcode});
}

// Writes the same five columns trial_order_fields reads, all at once, so a caller changing one
// must pass the other four as they were read.
void set_trial_order_fields(db::Database& db, qint64 mcode, double ord1, qint64 ord1_sup,
                            double ord2, double ord3, qint64 ord2_sup) {
    db.exec(QStringLiteral("UPDATE medicines SET ord1 = ?, ord1_sup = ?, ord2 = ?, ord3 = ?, "
                           "ord2_sup = ? WHERE mcode = ?"),
            {ord1, ord1_sup, ord2, ord3, ord2_sup, mcode});
}

std::optional<QDate> latest_bill_date(db::Database& db) {
    const auto r =
        db.query_one(QStringLiteral("SELECT inv_date FROM bills WHERE inv_date IS NOT "
                                    "NULL ORDER BY inv_date DESC LIMIT 1"));
    if (!r) return std::nullopt;
    return r->date(QStringLiteral("inv_date"));
}

db::Rows sales_lines_between(db::Database& db, const QDate& after, const QDate& before) {
    // The left joins keep sales whose product or maker record is absent, with NULL names that
    // SQLite sorts first. The code after the name keeps products of the same name from mixing
    // their lines.
    return db.query(
        QStringLiteral("SELECT bills.medcode AS medcode, medicines.mname AS mname, "
                       "medicines.packing AS packing, manufacturers.shortname AS maker, "
                       "bills.inv_date AS inv_date, bills.sqty AS sqty "
                       "FROM bills LEFT JOIN medicines ON medicines.mcode = bills.medcode "
                       "LEFT JOIN manufacturers ON manufacturers.man_code = medicines.manufacturer "
                       "WHERE bills.inv_date > ? AND bills.inv_date < ? "
                       "ORDER BY upper(medicines.mname), bills.medcode"),
        {after, before});
}

db::Rows old_suppliers(db::Database& db) {
    return db.query(QStringLiteral("SELECT supplier, supcode FROM suppliers ORDER BY supplier"));
}

db::Rows ordered_from_supplier(db::Database& db, qint64 supcode) {
    return db.run_query(QStringLiteral("query3"), {supcode, supcode, supcode});
}

void clear_order_placed(db::Database& db, qint64 mcode) {
    db.exec(QStringLiteral("UPDATE medicines SET ord1_plcd = 0, ord2_plcd = 0, ord3_plcd = 0 "
                           "WHERE mcode = ?"),
            {mcode});
}

db::Rows products(db::Database& db) {
    return db.query(QStringLiteral("SELECT mname, packing, mcode FROM medicines"));
}

db::Rows product_inputs(db::Database& db, qint64 mcode, int op, bool in_stock_only) {
    // The optional condition goes in directly before ORDER BY, so it must end with a space. A lot
    // whose supplier has no ledger account is still listed, with a NULL sup_name.
    return db.query(
        QStringLiteral(
            "SELECT inventory.cr_name AS cr_name, inventory.sup_code AS sup_code, "
            "inventory.counter AS counter, inventory.pur_bill_no AS pur_bill_no, "
            "inventory.pur_bill_dt AS pur_bill_dt, inventory.pur_sqty AS pur_sqty, "
            "inventory.pur_fqty AS pur_fqty, inventory.batch AS batch, "
            "inventory.a_sqty AS a_sqty, inventory.exp_dt AS exp_dt, "
            "inventory.unit_rate AS unit_rate, inventory.del_note_no AS del_note_no, "
            "inventory.op AS op, ledger_acts.Name AS sup_name "
            "FROM inventory LEFT JOIN ledger_acts ON ledger_acts.code = inventory.sup_code "
            "WHERE inventory.mcode = ? AND inventory.op = ? AND inventory.purchased = 0 %1"
            "ORDER BY inventory.pur_bill_dt DESC, inventory.counter DESC")
            .arg(in_stock_only ? QStringLiteral("AND inventory.a_sqty > 0 ") : QString()),
        {mcode, op});
}

std::optional<db::Row> batch_by_counter(db::Database& db, qint64 counter) {
    return db.query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {counter});
}

}  // namespace qb::purchases::store
