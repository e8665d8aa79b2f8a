#pragma once
// The two checks every test that writes stock or journal rows ends with:
//
//   EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
//   EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
//
// Each opens the file shared and read-only (or uses a handle you pass) and
// returns an AssertionResult whose message lists every row that breaks the
// rule, so a failure says which batch or voucher is wrong and by how much.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "core/currency.h"

namespace qb::db {
class Database;
}

namespace qb::testing {

// The stock rule, batch by batch. With L = the units (bills.sqty) of every
// bill and debit-note line drawn from the batch (bills.invt_ref = counter),
// plus the units sold in earlier years that the batch carries (carried_sold):
//  - a batch that is not an N.P. batch:
//      a_sqty = (pur_sqty + pur_fqty) x units per pack - L, and t_sqty = 0;
//  - an N.P. batch (sup_code -1): a_sqty = 0 and t_sqty = L.
// Units per pack are the leading number of inventory.packing. A line that
// names no existing batch is reported too.
::testing::AssertionResult stock_agrees(db::Database& db);
::testing::AssertionResult stock_agrees(const QString& data_file);

// The journal rule, voucher by voucher (rows sharing vouctype and vno): the
// debits (rows whose recact names a ledger account) equal the credits (rows
// whose payact names one), no row has a zero amount or debits and credits the
// same account, and all rows of a voucher carry one Date. Every row names two
// ledger accounts that exist and a voucher number above 0.
::testing::AssertionResult journal_balances(db::Database& db);
::testing::AssertionResult journal_balances(const QString& data_file);

// An account's balance as the code under test computes it (nullopt: no such
// account), compared for every account with the opening balance plus the
// amounts debited minus the amounts credited, summed here row by row.
using BalanceOf = std::function<std::optional<Currency>(db::Database&, qint64 code)>;
::testing::AssertionResult balances_agree(db::Database& db, const BalanceOf& balance_of);
::testing::AssertionResult balances_agree(const QString& data_file, const BalanceOf& balance_of);

// Bill-wise settlement. A party's bills are the vouchers of `types` with a row
// on the party's side (recact when `party_debited`, else payact); a bill's
// balance, summed here row by row, is its rows on the party's side, less its
// own rows on the other side, less the rows settling it (adj1_vtype, adj1) on
// the other side, plus those settling it on the party's side. `listed` (by
// type and vno, as the code under test lists the open bills) must hold exactly
// the bills above 0, each at that balance.
using ListedBills = std::map<std::pair<QString, qint64>, Currency>;
::testing::AssertionResult open_bills_agree(db::Database& db, const QStringList& types,
                                            bool party_debited, qint64 party,
                                            const ListedBills& listed);

}  // namespace qb::testing
