#pragma once
// The statements of balances as on a date: every account's balance in one pass
// per side, the accounts and groups a statement places, the balance columns
// written back, the rows the statement and list layouts read from this
// program's report.mdb, and what the carry from last year's file reads and
// writes.

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "ledgers/ledgers_records.h"

namespace qb::ledgers::store {

// The grouped form of the balance rule over the whole journal: for every
// account, the amounts of the rows debiting it less those crediting it, dated
// before `end` (every row when `end` is not valid). Accounts without rows are
// absent; the opening balance is not included.
std::map<qint64, Currency> journal_effects(db::Database& db, const QDate& end);

struct AccountRow {
    qint64 code = 0;
    QString name;
    QString city;
    qint64 group = 0;
    Currency opbal;
};
// Every account, in the order the table holds them.
std::vector<AccountRow> account_rows(db::Database& db);

std::vector<GroupRow> group_rows(db::Database& db);

// The code of the group of this name (names compare without case), if any.
std::optional<qint64> group_by_name(db::Database& db, const QString& name);
bool account_exists(db::Database& db, qint64 code);

// Writes one balance column (tclosebal or closbal) of every account given.
enum class BalanceColumn { Statement, ClosingList };
void write_balances(db::Database& db, BalanceColumn column,
                    const std::vector<std::pair<qint64, Currency>>& balances);

// The statement's printed rows in report.mdb: emptied, then one row per line.
struct StatementLine {
    int grid = 0;  // 1 upper, 2 lower, 3 summary
    int line = 0;
    QString c0, c1, c2;
};
void write_statement_lines(db::Database& scratch, const QDate& as_on,
                           const std::vector<StatementLine>& lines);

// The closing list's copy of the accounts in report.mdb (table ledger_acts).
struct ListedAccount {
    qint64 code = 0;
    QString name;
    QString city;
    qint64 group = 0;
    Currency opbal;
    Currency closbal;
};
void write_listed_accounts(db::Database& scratch, const std::vector<ListedAccount>& rows);

// Every account's opening balance (code -> opbal).
std::map<qint64, Currency> opening_balances(db::Database& db);
// True when the file holds the tables and columns the carry reads.
bool is_company_file(db::Database& db);
// Current accounts (code, old_code) with an old code above 0.
std::vector<std::pair<qint64, qint64>> accounts_with_old_code(db::Database& db);
// Current products (mcode, old_code) with an old code above 0.
std::vector<std::pair<qint64, qint64>> products_with_old_code(db::Database& db);
// Every product's rack (mcode -> ext2).
std::map<qint64, QString> racks(db::Database& db);
void write_opening_balances(db::Database& db,
                            const std::vector<std::pair<qint64, Currency>>& balances);
void write_racks(db::Database& db, const std::vector<std::pair<qint64, QString>>& racks);

}  // namespace qb::ledgers::store
