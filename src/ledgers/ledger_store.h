#pragma once
// Every statement of the ledgers: an account's lines of a period (by voucher
// and by row), all accounts' sums in one pass per side, and the rows the
// layouts read from this program's private report.mdb. A period runs from the
// first day to the last, both whole days: Date >= From and Date < To + 1 day,
// so a row stamped with a time on To belongs to it.

#include <QDate>
#include <QString>
#include <map>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::ledgers::store {

// One line by voucher: the rows touching the account that share one Date, vno
// and vouctype. billno, chqno and party_act are those of the voucher's first
// row (lowest rec_counter) touching the account.
struct VoucherLine {
    QDate fdate;
    QString fvtype;
    qint64 fvno = 0;
    Currency eff_amt;  // debits less credits of the account
    QString fbillno;
    QString fchqno;
    qint64 pact = 0;
};
std::vector<VoucherLine> lines_by_voucher(db::Database& db, qint64 code, const QDate& from,
                                          const QDate& to);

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
std::vector<RowLine> lines_by_row(db::Database& db, qint64 code, const QDate& from,
                                  const QDate& to);

// The grouped form of the rule: for every account, the amounts of the rows
// debiting (or crediting) it dated before From, and dated From to To.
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
// Every account by name, written as the lists show them.
Choices account_choices(db::Database& db);
// Every ledger group by name.
Choices groups(db::Database& db);

// The led_sum rows of report.mdb: emptied, then one row per ledger line.
struct LedSumRow {
    int line = 0;
    std::optional<QDate> date;  // none on the opening line
    QString vtype;
    Currency debit;
    Currency credit;
    Currency run_bal;
    QString billno;
    QString chqno;
    qint64 vno = 0;
    qint64 account = 0;  // recact
};
void write_led_sum(db::Database& scratch, const std::vector<LedSumRow>& rows);

struct TrialRow {
    qint64 code = 0;
    qint64 type = 0;
    Currency op_bal;
    Currency debit;
    Currency credit;
};
void write_trial_bal(db::Database& scratch, const std::vector<TrialRow>& rows);

}  // namespace qb::ledgers::store
