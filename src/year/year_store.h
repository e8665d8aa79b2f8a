#pragma once
// Every statement of the rebuild commands and of the new financial year. The
// functions take an open handle and never open a file themselves.

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"

namespace qb::year::store {

// The tax mode of the file (super.sales_tax); 0 when the record is missing.
int tax_mode(db::Database& db);

// ---- the credit bills' sales entries

// Deletes the SR rows that carry neither a due date nor a bill date: the
// credit bills' postings (a sales voucher keyed by hand carries both).
// Returns how many.
int delete_bill_postings(db::Database& db);
// A saved credit bill's line as its bill's posting reads it.
struct CreditLine {
    qint64 number = 0;  // inv_no_credit
    QDate date;         // inv_date
    qint64 vno = 0;
    qint64 code = 0;  // the customer
    Currency amount;  // as the bill shows it under the tax mode
};
// Every saved credit bill's lines, read once in bill number and entry order.
void for_each_credit_line(db::Database& db, int tax_mode,
                          const std::function<void(const CreditLine&)>& line);

// ---- the cost per unit of the sold lines

bool has_stock_input(db::Database& db);
// Writes every sold line's pc from its batch by the batch cost rule, in one
// statement; lines of a batch whose packs add up to 0 or whose packing holds
// no number keep theirs (an opening-stock batch always gives its rate).
// Returns the lines written.
int write_line_costs(db::Database& db);

// ---- the batches' marks

// Opening-stock batches: ex_bool yes when put in before `day`, else no.
int mark_opening_batches(db::Database& db, const QDate& day);
// Purchase batches: ex_bool yes when the journal holds a PR voucher of the
// batch's register number, else no.
int mark_purchase_batches(db::Database& db);

// ---- the new financial year, on the copy of the old file

// Empties the journal and the bill lines.
void empty_documents(db::Database& db);
// The bills and notes whose lines hold units but were never saved (a serial,
// no number yet): kind, serial, whose, and how many lines.
struct UnsavedBill {
    int op = 0;
    qint64 srno = 0;
    QString user;
    qint64 lines = 0;
};
std::vector<UnsavedBill> unsaved_bills(db::Database& db);
// The stock carried forward: sold-out batches go (not an unconverted delivery
// note's); every batch but opening stock and delivery notes takes its cost per
// unit as its rate; every batch but delivery notes takes its units on hand as
// its bought units, input on `input_day`; a delivery note keeps its
// quantities and counts the units it sold as carried_sold; purchase batches
// become opening stock of one unit per pack.
void carry_stock(db::Database& db, const QDate& input_day);
// The new year's dates, the old counters at 0 and every account at 0.
void reset_year(db::Database& db, const QDate& first, const QDate& last);

struct Account {
    qint64 code = 0;
    QString name;
    QString p_type;  // of the account's own group; empty when the group is gone
    Currency opbal;
    Currency closbal;
};
// Every account in code order.
std::vector<Account> accounts(db::Database& db);
// Sets an account's opening balance (opbal and cur_opbal), its closbal and
// its opening date.
void set_opening(db::Database& db, qint64 code, Currency opening, Currency closing,
                 const QDate& op_dt);

// The VAT rates on sale of the batches, each once, to two decimals.
std::vector<double> sale_rates(db::Database& db);

// The state's 2011 VAT regime: the purchase and input VAT accounts renamed,
// super.pasword_tax, and credit-note batches made opening stock.
void apply_vat_2011_names(db::Database& db);

}  // namespace qb::year::store
