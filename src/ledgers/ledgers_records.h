#pragma once
// The records the ledger windows and the ledger logic share with the
// statements of ledger_store and balances_store: a ledger's lines, the rows of
// the printed ledgers and of the trial balance, and the groups that place an
// account in a statement.

#include <QDate>
#include <QString>
#include <optional>

#include "core/currency.h"

namespace qb::ledgers {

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

// An account the ledger print lists, with its address line.
struct PrintAccount {
    qint64 code = 0;
    QString name;
    QString city;
    QString address;  // addr1, addr2 and the telephone as the list shows them
};

// One printed line as led_sum of report.mdb holds it. A field left empty is
// written as NULL (a ledger line by voucher fills only one of debit and
// credit; a closing line has no amounts).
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

// One account's line of the trial balance.
struct TrialRow {
    qint64 code = 0;
    qint64 type = 0;
    Currency op_bal;
    Currency debit;
    Currency credit;
};

// A ledger group as the statements place its accounts.
struct GroupRow {
    qint64 code = 0;
    QString name;
    QString p_type;
    std::optional<qint64> eff_pl;  // eff_PL_act as stored; none when empty
};

}  // namespace qb::ledgers
