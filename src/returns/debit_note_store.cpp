/*
 * Reads debit-note data with bound-parameter SELECTs on a database the caller has already opened,
 * so opening, locking and retrying stay with the caller.
 */
#include "returns/debit_note_store.h"

namespace qb::returns::store {

namespace {
constexpr int kGrpSuppliers = 23;
}  // namespace

db::Rows suppliers(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT ledger_acts.code, ledger_acts.Name FROM ledger_acts, ledger_grps "
                       "WHERE ledger_grps.code = ledger_acts.Type AND ledger_grps.Parent = ?"),
        {kGrpSuppliers});
}

// Both limits are strict: a batch expiring on `before` itself stays out, and a negative sup_code
// yields no rows.
db::Rows expiring_batches(db::Database& db, qint64 sup_code, const QDate& before) {
    return db.query(
        QStringLiteral(
            "SELECT * FROM inventory WHERE sup_code = ? AND a_sqty > 0 AND purchased = 0 "
            "AND sup_code > -1 AND exp_dt < ?"),
        {sup_code, before});
}

}  // namespace qb::returns::store
