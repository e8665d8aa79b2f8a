#pragma once
// The printed ledgers: the finished ledger of one account, of many accounts
// one after another, or the book of a cash or bank account, written into
// led_sum of this program's private report.mdb with the page each line
// prints on, and the runs of the layouts that read it.
//
// The company file is read in one shared read-only open (one read
// transaction, so every figure comes from the same state of the journal and
// no posting waits on the print); the scratch file is written in one
// transaction. A failed read or write fails the print: nothing runs.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"
#include "core/report/report_control.h"
#include "ledgers/ledgers_records.h"

namespace qb::ledgers {

enum class PrintFormat { Summary, Detailed, DetailedNarration };

// The lines a page holds: 58, or 29 with the narration.
int lines_a_page(PrintFormat f);
// The layout of a one-account print.
QString single_layout(PrintFormat f);

// Where the n-th line of a ledger (from 1) prints: page count from 1 and the
// page number from the start page.
struct PagePlace {
    int pgcnt = 1;
    int pgnum = 1;
};
PagePlace page_of_line(int n, int per_page, int start);
// The closing line's page number after `lines` lines: the start page plus
// lines div per_page (a page further when the last page is full).
int closing_page(int lines, int per_page, int start);

// The rows of one account's ledger as the one-account print writes them.
struct PrintPeriod {
    QDate from;
    QDate to;
    QDate fy_start;  // the opening line is dated the day before
    QDate fy_end;    // the closing line the day after
};
// Each line is handed to a sink as soon as it is placed (the vector forms
// keep them all).
using LedSumSink = std::function<void(LedSumRow&)>;
void single_ledger_rows(db::Database& db, qint64 code, const PrintPeriod& p, PrintFormat f,
                        int start, const LedSumSink& out);
std::vector<LedSumRow> single_ledger_rows(db::Database& db, qint64 code, const PrintPeriod& p,
                                          PrintFormat f, int start);
// The rows of many accounts' ledgers (summary lines), each account starting
// on a new page and the page counters running on across accounts. An account
// with a zero opening and no lines leaves only its hidden opening line.
void many_ledger_rows(db::Database& db, const std::vector<qint64>& codes, const QDate& from,
                      const QDate& to, int start, const LedSumSink& out);
std::vector<LedSumRow> many_ledger_rows(db::Database& db, const std::vector<qint64>& codes,
                                        const QDate& from, const QDate& to, int start);
// The book of a cash or bank account: its journal rows other than sales
// entries one line each, then its sales entries one line per voucher.
void book_rows(db::Database& db, qint64 code, const PrintPeriod& p, const LedSumSink& out);
std::vector<LedSumRow> book_rows(db::Database& db, qint64 code, const PrintPeriod& p);

// ---------------------------------------------------------------- the runs

enum class PrintField { None, Account, From, To, StartPage };
using PrintOutcome = BasicOutcome<PrintField>;

struct SinglePrintRequest {
    std::optional<qint64> account;  // none: nothing chosen
    QString from_text;              // as typed, dd/mm/yy
    QString to_text;
    PrintFormat format = PrintFormat::Summary;
    int start_page = 1;
};
// Checks, fills led_sum and sets up the run of the format's layout.
PrintOutcome print_single(const SinglePrintRequest& r, const QString& data_file,
                          const QString& program_dir, const QDate& fy_start, const QDate& fy_end,
                          report::ReportControl& crpt);

struct ManyPrintRequest {
    std::vector<qint64> accounts;  // the accounts to print, in order
    std::optional<qint64> group;   // set: every account of this group instead
    QString from_text;
    QString to_text;
    QString start_text;  // the start page as typed
    bool use_last = false;
};
// Checks and, unless the last fill is to be printed, fills led_sum; then sets
// up the run of the index. set_up_ledgers_run sets up the ledgers after it.
PrintOutcome fill_many(const ManyPrintRequest& r, const QString& data_file,
                       const QString& program_dir, report::ReportControl& crpt);
void set_up_ledgers_run(const ManyPrintRequest& r, const QString& program_dir,
                        report::ReportControl& crpt);

struct BookRequest {
    std::optional<Choice> account;
    QString from_text;
    QString to_text;
};
// Checks, fills led_sum with the book and sets up the run of its layout.
PrintOutcome print_book(const BookRequest& r, const QString& data_file, const QString& program_dir,
                        const QDate& fy_start, const QDate& fy_end, report::ReportControl& crpt);

// What the print windows list, read in one shared read-only open.
struct PrintLists {
    std::vector<PrintAccount> accounts;         // outside the cash and bank groups
    Choices groups;                             // other than the cash and bank roots
    Choices cash_bank;                          // the cash and bank accounts
    QDate year_start;                           // the firm's financial year (super.dt1)
};
Outcome read_print_lists(const QString& data_file, PrintLists* out);

// The start page as typed: its leading whole number, 0 when there is none.
int start_page_of(const QString& text);

}  // namespace qb::ledgers
