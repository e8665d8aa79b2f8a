#include "reports/stock/as_on_store.h"

namespace qb::stock_reports::as_on_store {

void attach_company(db::Database& scratch, const QString& data_file) {
    scratch.exec(QStringLiteral("ATTACH DATABASE ? AS co"), {data_file});
}

void detach_company(db::Database& scratch) { scratch.exec(QStringLiteral("DETACH DATABASE co")); }

void clear(db::Database& scratch) { scratch.exec(QStringLiteral("DELETE FROM main.stk_rpt")); }

int fill(db::Database& scratch, const QDate& day) {
    // Dates are stored as ISO text, some with a time: "up to the day" is
    // "before the next day". A lot without an input date is never selected.
    // Units a delivery-note lot sold in earlier years, whose lines the new
    // year dropped, count as sold on every day the lot is listed.
    const QString next = day.addDays(1).toString(Qt::ISODate);
    return scratch.exec(
        QStringLiteral(
            "INSERT INTO main.stk_rpt (ref, sup_code, mcode, manu, batch, Exp, packing, t_sqty, "
            "t_fqty, p_rate, disc, b_sqty, b_fqty) "
            "SELECT i.counter, i.sup_code, i.mcode, m.manufacturer, i.batch, i.exp_dt, "
            "i.packing, val(i.pur_sqty) * val(i.packing), val(i.pur_fqty) * val(i.packing), "
            "i.mrp, val(i.extra1), COALESCE(s.sqty, 0) + COALESCE(i.carried_sold, 0), "
            "COALESCE(s.fqty, 0) "
            "FROM co.inventory i JOIN co.medicines m ON m.mcode = i.mcode "
            "LEFT JOIN (SELECT invt_ref, SUM(sqty) AS sqty, SUM(fqty) AS fqty FROM co.bills "
            "WHERE inv_date < ?1 AND inv_date <> '' GROUP BY invt_ref) s "
            "ON s.invt_ref = i.counter "
            "WHERE i.vdate < ?1 AND i.vdate <> '' ORDER BY i.counter"),
        {next});
}

}  // namespace qb::stock_reports::as_on_store
