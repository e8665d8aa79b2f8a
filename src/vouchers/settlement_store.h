#pragma once
// The statements of the bill-wise settlement and of the reports that read
// bills and accounts (the pending-bills reports, the voucher listing).

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "vouchers/settlement.h"

namespace qb::vouchers::settlement_store {

// One row per bill of the parties: its sums and maxima, the fields of its
// first row on the party's side, what is taken off and both sides of its
// settling rows. Columns: party, vouctype, vno, billno, bill_date, due_dt,
// amt, a1, a2, l1, l2, taken_off, settled_opposite, settled_same; by party,
// first due date (none first), type and number.
db::Rows bill_rows(db::Database& db, const SettlementRule& rule, const Parties& parties,
                   const std::optional<QDate>& due_by);

// Accounts of the receivables: those in groups under the credit-customer root,
// in one area or in all. Columns: code, zone.
db::Rows receivable_accounts(db::Database& db, const std::optional<QString>& area);
// Accounts of the payables: those in the group, or below it. Columns: code, zone.
db::Rows payable_accounts(db::Database& db, qint64 group);
// The distinct areas that hold a value, in order.
QStringList areas(db::Database& db);
// The supplier root and its subgroups by name (text the name, code the group).
db::Rows supplier_groups(db::Database& db);

// Every account (code, Name, city), for the voucher listing's account list.
db::Rows listing_accounts(db::Database& db);

// The scratch table of the pending-bills reports.
void clear_pending(db::Database& scratch);
struct PendingRow {
    QString num;
    QDate bdate;
    QDate due_dt;
    Currency bamount, nbamount, ramount, balamount, net_bal;
    QString type;
    QString zone;
    qint64 act = 0;
};
void add_pending(db::Database& scratch, const std::vector<PendingRow>& rows);

}  // namespace qb::vouchers::settlement_store
