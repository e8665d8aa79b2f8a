#pragma once
// Every statement of the ledgers: an account's lines of a period (by voucher
// and by row), every account's sums before and within a period, and the rows the
// layouts read from this program's private report.mdb. A period runs from the
// first day to the last, both whole days: Date >= From and Date < To + 1 day,
// so a row stamped with a time on To belongs to it.

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"
#include "ledgers/ledgers_records.h"

namespace qb::ledgers::store {

// Which journal rows an account's list takes: every one, only the sales
// entries (type SR), or all but them (the cash and bank book lists them apart).
enum class SalesEntries { Included, Only, Left };

// The account's lines of the period, one per voucher.
std::vector<VoucherLine> lines_by_voucher(db::Database& db, qint64 code, const QDate& from,
                                          const QDate& to,
                                          SalesEntries sales = SalesEntries::Included);

// One line per journal row.
struct RowLine {
    QDate fdate;
    QString fvtype;
    qint64 fvno = 0;
    Currency amount2;  // the amount when the account is debited, else 0
    Currency amount1;  // the amount when the account is credited, else 0
    QString fbillno;
    QString fchqno;
    qint64 recact = 0;
    qint64 payact = 0;
    QString narration;
    qint64 pact = 0;
};
std::vector<RowLine> lines_by_row(db::Database& db, qint64 code, const QDate& from, const QDate& to,
                                  SalesEntries sales = SalesEntries::Included);
// The same lines handed over one at a time as they are read, none kept: a
// cash book's year is hundreds of thousands of rows.
void each_line_by_row(db::Database& db, qint64 code, const QDate& from, const QDate& to,
                      SalesEntries sales, const std::function<void(RowLine&)>& each);

// The grouped form of the rule: for every account of ledger_acts, the amounts
// of the rows debiting (or crediting) it dated before From, and dated From to To.
struct SideSums {
    Currency before;
    Currency within;
};
struct PeriodSums {
    std::map<qint64, SideSums> debits;   // by recact
    std::map<qint64, SideSums> credits;  // by payact
};
PeriodSums period_sums(db::Database& db, const QDate& from, const QDate& to);

struct Account {
    qint64 code = 0;
    qint64 type = 0;
    Currency opbal;
};
// Every account, in the order the table holds them.
std::vector<Account> accounts(db::Database& db);
// One account's group and opening balance; nullopt when there is none.
std::optional<Account> account(db::Database& db, qint64 code);
// The accounts the ledger print lists: every account whose group is not one
// of the cash and bank groups, by name, with its address line.
std::vector<PrintAccount> print_accounts(db::Database& db);
// The accounts whose own group is `group`, by name.
std::vector<qint64> group_accounts(db::Database& db, qint64 group);
// The ledger groups other than the cash and bank groups, upper-cased, by name.
Choices print_groups(db::Database& db);
// The first day of the firm's financial year (super.dt1).
QDate year_start(db::Database& db);
// The cash and bank accounts, by name as stored.
Choices cash_bank_accounts(db::Database& db);
// Every account by name, written as the lists show them.
Choices account_choices(db::Database& db);
// Every ledger group by name.
Choices groups(db::Database& db);

// Empties led_sum of report.mdb, then writes one row per printed line.
void write_led_sum(db::Database& scratch, const std::vector<LedSumRow>& rows);
// led_sum written a line at a time, inside the caller's transaction: made,
// it empties the table; add() writes one printed line.
class LedSumWriter {
  public:
    explicit LedSumWriter(db::Database& scratch);
    void add(const LedSumRow& r);

  private:
    db::Statement ins_;
};
void write_trial_bal(db::Database& scratch, const std::vector<TrialRow>& rows);

}  // namespace qb::ledgers::store
