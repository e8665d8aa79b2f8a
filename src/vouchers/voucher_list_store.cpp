/*
 * Runs the SELECTs behind the voucher list and the check made before a voucher is opened, all on a
 * handle the caller has opened. The two posting tests only ask whether a matching row exists.
 */
#include "vouchers/voucher_list_store.h"

namespace qb::vouchers::list_store {

namespace {
// inventory.op of a purchase bill's batch
constexpr int kInPurchase = 0;
}  // namespace

// The SELECT list must keep the order of typed_col, since callers read by position. The left joins
// keep a journal row whose account is gone and report it through dr_found or cr_found.
void typed_rows(db::Database& db, const QString& vouctype, const std::optional<qint64>& account,
                const std::function<bool(const db::Row&)>& each) {
    QString sql = QStringLiteral(
        "SELECT d.billno AS billno, d.Date AS Date, d.amount AS amount, d.chqno AS chqno, "
        "d.narration AS narration, d.vno AS vno, d.rec_counter AS rec_counter, "
        "r.Name AS dr_name, r.city AS dr_city, r.code IS NOT NULL AS dr_found, "
        "p.Name AS cr_name, p.city AS cr_city, p.code IS NOT NULL AS cr_found "
        "FROM daybok d LEFT JOIN ledger_acts r ON r.code = d.recact "
        "LEFT JOIN ledger_acts p ON p.code = d.payact WHERE d.vouctype = ?");
    db::Params params{vouctype};
    if (account) {
        // The placeholders are positional, so the code is bound twice, after the type.
        sql += QStringLiteral(" AND (d.recact = ? OR d.payact = ?)");
        params.push_back(*account);
        params.push_back(*account);
    }
    // Rows of one date fall back to the higher rec_counter first.
    sql += QStringLiteral(" ORDER BY d.Date DESC, d.rec_counter DESC");
    db::Statement st(db, sql);
    st.bind_all(params);
    while (st.step())
        if (!each(st.row())) return;
}

db::Rows accounts_by_name(db::Database& db) {
    return db.query(QStringLiteral("SELECT Name, code, city FROM ledger_acts ORDER BY Name"));
}

bool is_credit_bill_posting(db::Database& db, qint64 vno) {
    return db.query_one(QStringLiteral("SELECT 1 FROM bills WHERE vno = ? LIMIT 1"), {vno})
        .has_value();
}

bool is_purchase_bill_posting(db::Database& db, qint64 vno) {
    return db
        .query_one(QStringLiteral("SELECT 1 FROM inventory WHERE prno = ? AND op = ? LIMIT 1"),
                   {vno, kInPurchase})
        .has_value();
}

}  // namespace qb::vouchers::list_store
