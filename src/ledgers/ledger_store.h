#pragma once
// Every statement of the ledgers: an account's lines of a period (by voucher
// and by row), every account's sums before and within a period, and the rows the
// layouts read from this program's private report.mdb. A period runs from the
// first day to the last, both whole days: Date >= From and Date < To + 1 day,
// so a row stamped with a time on To belongs to it.

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::ledgers::store {

// Which journal rows an account's list takes: every one, only the sales
// entries (type SR), or all but them (the cash and bank book lists them apart).
enum class SalesEntries { Included, Only, Left };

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
struct PrintAccount {
    qint64 code = 0;
    QString name;
    QString city;
    QString address;  // addr1, addr2 and the telephone as the list shows them
};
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

// The led_sum rows of report.mdb: emptied, then one row per printed line. A
// field left empty is written as NULL (a ledger line by voucher fills only
// one of debit and credit; a closing line has no amounts).
struct LedSumRow {
    int line = 0;               // the line's place in the print, from 0
    std::optional<QDate> date;  // Dat
    QString vtype;
    std::optional<Currency> debit;
    std::optional<Currency> credit;
    std::optional<Currency> run_bal;  // the running total after the line
    QString billno;
    QString chqno;
    std::optional<qint64> vno;
    std::optional<qint64> recact;
    std::optional<qint64> payact;
    std::optional<QString> nar;
    std::optional<qint64> party_act;  // the account whose ledger the line belongs to
    std::optional<qint64> grp;
    std::optional<qint64> pgcnt;
    std::optional<qint64> pgnum;
    std::optional<bool> show;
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
