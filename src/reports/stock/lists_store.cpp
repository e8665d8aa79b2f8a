#include "reports/stock/lists_store.h"

namespace qb::stock_reports::lists_store {

namespace {
// The grouped pass reads the lots once in table order (walking a product
// index instead fetches every lot from the table) and sorts the groups.
const char* kExcess =
    "SELECT i.mcode AS mc, avg(money_to_number(i.unit_rate)) AS urate, "
    "sum((i.pur_sqty + i.pur_fqty) * val(i.packing)) AS tqty, sum(i.a_sqty) AS asqty, "
    "min(nullif(i.vdate, '')) AS \"v_date [DATE]\" "
    "FROM inventory AS i NOT INDEXED "
    "JOIN medicines AS m ON m.mcode = i.mcode "
    "JOIN manufacturers AS f ON f.man_code = m.manufacturer ";

Choices choices(db::Database& db, const QString& sql, const db::Params& params = {}) {
    Choices out;
    for (const db::Row& r : db.query(sql, params))
        out.push_back({r.text(QStringLiteral("name")), r.integer(QStringLiteral("code"))});
    return out;
}
}  // namespace

db::Rows excess_rows(db::Database& db, qint64 maker) {
    const QString order = QStringLiteral("GROUP BY i.mcode ORDER BY i.mcode");
    if (maker == 0) return db.query(QLatin1String(kExcess) + order);
    return db.query(QLatin1String(kExcess) + QStringLiteral("WHERE f.man_code = ? ") + order,
                    {maker});
}

void empty_orders(db::Database& orders) { orders.exec(QStringLiteral("DELETE FROM orders")); }

void add_excess_row(db::Database& orders, qint64 mcode, double qty, double stock, double rate) {
    orders.exec(QStringLiteral("INSERT INTO orders (mcode, qty, num1, num2) VALUES (?, ?, ?, ?)"),
                {mcode, qty, stock, rate});
}

QString not_sold_sql() {
    // Products first: one look into the lines of each product from the day
    // on, then the lots of those not sold. The cross join keeps that order on
    // a file without planner statistics, where SQLite would otherwise walk
    // every lot and look into the lines once per lot.
    return QStringLiteral(
        "SELECT i.mcode AS mcode, i.a_sqty AS a_sqty, i.mrp AS mrp, "
        "i.pur_bill_dt AS pur_bill_dt, i.pur_bill_no AS pur_bill_no, i.batch AS batch, "
        "i.exp_dt AS exp_dt, i.sup_code AS sup_code "
        "FROM medicines AS m CROSS JOIN inventory AS i ON i.mcode = m.mcode "
        "WHERE NOT EXISTS (SELECT 1 FROM bills AS b WHERE b.medcode = m.mcode "
        "AND b.inv_date >= ?1)");
}

int fill_sales_with_stock(db::Database& scratch, const QDate& from, const QDate& to) {
    scratch.exec(QStringLiteral("DELETE FROM main.inventory"));
    // Dates may carry a time: "up to the last day" is "before the next day".
    // The period's lines are read from the index that carries every column
    // they need (the planner otherwise walks the product-and-day index).
    return scratch.exec(
        QStringLiteral(
            "INSERT INTO main.inventory (mcode, pur_sqty, op, a_sqty) "
            "SELECT s.medcode, s.sal, s.op, "
            "coalesce((SELECT sum(l.a_sqty) FROM co.inventory AS l WHERE l.mcode = s.medcode), 0) "
            "FROM (SELECT medcode, op, sum(sqty) AS sal FROM co.bills INDEXED BY bills_day_sales "
            "WHERE inv_date >= ?1 AND inv_date < ?2 GROUP BY medcode, op) AS s "
            "ORDER BY s.medcode, s.op"),
        {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)});
}

Choices maker_products(db::Database& db, qint64 maker) {
    return choices(db,
                   QStringLiteral("SELECT mname AS name, mcode AS code FROM medicines "
                                  "WHERE manufacturer = ? ORDER BY mname"),
                   {maker});
}

Choices product_choices(db::Database& db) {
    return choices(
        db, QStringLiteral("SELECT mname AS name, mcode AS code FROM medicines ORDER BY mname"));
}

}  // namespace qb::stock_reports::lists_store
