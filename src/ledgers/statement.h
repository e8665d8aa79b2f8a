#pragma once
// Balances as on a date and the two statements built from them: the balance
// sheet and the profit-and-loss account. One run reads every account's
// balance in one transaction of the company file (and writes it back to
// tclosebal in the same event); the grids, Explore and the print all use that
// run's figures.
//
// An account is placed by its own group: p_type gives the side, and for the
// profit-and-loss account eff_PL_act (-1 gross, 0 net) the section. Debit
// balances stand in the upper grid, credit balances in the lower one, both as
// positive amounts; a group's sum is rounded to two decimals account by
// account, a side's sum is not.

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"
#include "core/report/report_control.h"
#include "ledgers/ledgers_records.h"

namespace qb::ledgers {

struct AccountBalance {
    qint64 code = 0;
    QString name;
    QString city;
    qint64 group = 0;
    Currency opbal;
    Currency balance;
};

// Every account's balance as on one day, with the groups that place them.
struct BalancesAsOn {
    QDate as_on;  // not valid: over every row of the journal
    std::vector<AccountBalance> accounts;
    std::vector<GroupRow> groups;
    Currency opening_sum() const;
    std::vector<std::pair<qint64, Currency>> balances() const;
};
// Reads every account's balance on an open file by the grouped rule: the
// opening balance and the rows dated on or before `as_on` (every row when it
// is not valid). Run it inside one transaction so that all figures agree.
BalancesAsOn read_balances(db::Database& db, const QDate& as_on);

// The same rule by account code alone (the carry reads an old file with it).
std::map<qint64, Currency> balances_by_code(db::Database& db, const QDate& as_on);

enum class StatementKind { BalanceSheet, ProfitAndLoss };

// One row of Grid1 or Grid2: group name, account name, amount, account code.
struct GridRow {
    std::array<QString, 4> cells;
    int height = 0;  // twips; 0 the grid's default
};
using Grid = std::vector<GridRow>;  // row 0 the headings

struct Statement {
    StatementKind kind = StatementKind::BalanceSheet;
    Grid upper;  // Grid1, the debit side
    Grid lower;  // Grid2, the credit side
    // Grid3 rows 1 to 4 (index 0 stands for the heading row and stays empty).
    std::array<std::array<QString, 2>, 5> summary;
};

// Builds the statement's grids from the balances; with `with_accounts` every
// group row is followed by its accounts, as Explore shows them.
Statement build_statement(StatementKind kind, const BalancesAsOn& b, bool with_accounts = false);

// What one press of Show leaves: the date, the balances and the grids.
struct StatementRun {
    BalancesAsOn balances;
    Statement statement;
};

enum class StatementField { None, Date };
using StatementOutcome = BasicOutcome<StatementField>;

// Show: checks the date (a date, not after the year's last day), then in one
// exclusive event reads every balance as on the date and writes it to
// tclosebal, and builds the statement.
StatementOutcome build_balance_sheet(const QString& date_text, const QDate& fy_end,
                                     StatementKind kind, const QString& data_file,
                                     StatementRun* out);

// Explore on grid 1 (upper) or 2 (lower) at a cell: unfolds a group row's
// accounts with this run's balances under it. Refusals carry their box.
Outcome explore(const QString& data_file, const StatementRun& run, int which, int row, int column,
                Grid& grid);
// Hide at a cell: folds the account rows under a group row.
Outcome hide(const QString& data_file, int row, int column, Grid& grid);

// Print: writes this run's statement (every group unfolded) into this
// program's report.mdb and sets up the run of "balnce sheet" or "profit".
Outcome prepare_statement_print(const StatementRun& run, const QString& data_file,
                                const QString& program_dir, report::ReportControl& crpt);

}  // namespace qb::ledgers
