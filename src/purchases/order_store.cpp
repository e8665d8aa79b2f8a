#include "purchases/order_store.h"

namespace qb::purchases::store {

db::Rows manufacturers(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT man_code, man_name FROM manufacturers ORDER BY man_name"));
}

db::Rows product_outflow(db::Database& db, qint64 maker) {
    if (maker == 0)
        return db.query(
            QStringLiteral("SELECT mcode AS mc, sum((pur_sqty + pur_fqty) * val(packing)) AS tqty, "
                           "sum(a_sqty) AS asqty, min(vdate) AS \"v_date [DATE]\" FROM inventory "
                           "GROUP BY mcode ORDER BY mcode"));
    return db.query(
        QStringLiteral("SELECT inventory.mcode AS mc, "
                       "sum((inventory.pur_sqty + inventory.pur_fqty) * val(inventory.packing)) "
                       "AS tqty, sum(inventory.a_sqty) AS asqty, "
                       "min(inventory.vdate) AS \"v_date [DATE]\" "
                       "FROM inventory, medicines WHERE inventory.mcode = medicines.mcode "
                       "AND medicines.manufacturer = ? "
                       "GROUP BY inventory.mcode ORDER BY inventory.mcode"),
        {maker});
}

void empty_orders(db::Database& orders) { orders.exec(QStringLiteral("DELETE FROM orders")); }

void add_order_row(db::Database& orders, qint64 mcode, double qty, double stock) {
    orders.exec(QStringLiteral("INSERT INTO orders (mcode, qty, num1) VALUES (?, ?, ?)"),
                {mcode, qty, stock});
}

}  // namespace qb::purchases::store
