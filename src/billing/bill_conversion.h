#pragma once
// Counter bills converted to cash bills (the convertsales window): a day's
// counter bills listed with their amounts, the listed bills of a range given
// the next cash bill numbers, and a range of cash bills printed.

#include <QDate>
#include <QString>
#include <vector>

#include "billing/bill_entry.h"
#include "core/currency.h"
#include "core/report/report_control.h"

namespace qb::billing {

// The boxes of convertsales the operations send the focus to.
enum class ConvertField { None, Date, Grid, From, To, PrintFrom, PrintTo };
using ConvertOutcome = qb::BasicOutcome<ConvertField>;

// ---- Show

struct CounterBill {
    qint64 number = 0;
    Currency amount;   // quantity times rate of its lines
    Currency running;  // the sum of the amounts so far
};
struct CounterDay {
    ConvertOutcome outcome;
    std::vector<CounterBill> bills;
};
// `day` invalid: "INVALID DATA".
CounterDay counter_bills_of(const QDate& day, const BillContext& c);

// ---- Convert

struct ConvertInput {
    QString from;                // Text1, a negative number: -12 for counter bill 12
    QString to;                  // Text2
    QDate date;                  // tex (invalid when it holds no date)
    std::vector<double> listed;  // column 0 of the grid's rows from row 1 on
};
struct ConvertResult {
    ConvertOutcome outcome;
    bool numbered = false;  // Text3 and Text4 take the numbers below
    qint64 first = 0;       // the first cash number given
    qint64 last = 0;        // the last one (first - 1 when none was given)
};
// The question is asked before the data file is opened; then, under one
// exclusive open held to the end, each listed counter bill of the range in
// ascending order becomes the next cash bill, one transaction per bill. A
// bill that cannot be converted stays a counter bill and the run stops there;
// the bills before it stay converted.
ConvertResult convert_counter_bills(const ConvertInput& in, const BillContext& c, const Ask& ask);

// ---- Print Cash Bills

// The checks and the question before printing cash bills From..To.
ConvertOutcome check_cash_print(const QString& from, const QString& to, const Ask& ask);
// Prints each cash bill of the range with s1e.qrb, opening the data file per
// bill, so other stations can save between two bills; numbers without a cash
// bill are passed over. The bills printed.
int print_cash_bills(const QString& from, const QString& to, const BillContext& c,
                     report::ReportControl& crpt1);

}  // namespace qb::billing
