#pragma once
// The statements of the sorted voucher list and of opening a voucher for
// modification. They take an open handle and never open the file themselves.

#include <QString>
#include <functional>
#include <optional>

#include "core/db/database.h"

namespace qb::vouchers::list_store {

// Every journal row of a type, newest first, with the names and cities of the
// account it debits and credits, read by one statement and handed to `each`
// as it is read (a listing can run to tens of thousands of rows); `each`
// answers false to stop. The columns, in this order:
namespace typed_col {
enum : int {
    kBillNo,
    kDate,
    kAmount,
    kChequeNo,
    kNarration,
    kVno,
    kRecCounter,
    kDebitName,
    kDebitCity,
    kDebitFound,  // 0 when the debited account does not exist
    kCreditName,
    kCreditCity,
    kCreditFound,
};
}  // namespace typed_col
// With an account, only the rows that debit or credit it.
void typed_rows(db::Database& db, const QString& vouctype, const std::optional<qint64>& account,
                const std::function<bool(const db::Row&)>& each);

// Every account by name: Name, code, city.
db::Rows accounts_by_name(db::Database& db);

// True when a credit bill's lines carry this number as their sales posting.
bool is_credit_bill_posting(db::Database& db, qint64 vno);
// True when a purchase bill's batches carry this number as their register
// number: the PR voucher is the bill's posting.
bool is_purchase_bill_posting(db::Database& db, qint64 vno);

}  // namespace qb::vouchers::list_store
