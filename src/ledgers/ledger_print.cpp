/*
 * Builds the rows of the printed ledgers and the day book, and sets up the report runs that print
 * them. A row builder reads the company file, gives each row its running total and page, and
 * passes it to a sink; the sink writes it to led_sum in a scratch database inside one transaction.
 * The print functions check the request first, then fill, then set up the report control, so a
 * refused or failed print leaves the control alone. Page numbers are worked out here from fixed
 * line counts, so those counts must agree with the layouts.
 */
#include "ledgers/ledger_print.h"

#include <QDir>
#include <QRegularExpression>

#include "core/dates.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "ledgers/ledger.h"
#include "ledgers/ledger_store.h"
#include "ledgers/ledgers_text.h"

namespace qb::ledgers {

namespace t = text;

// The narration format gets half the lines of the others, 29 against 58. Both page_of_line and
// closing_page depend on this count.
int lines_a_page(PrintFormat f) { return f == PrintFormat::DetailedNarration ? 29 : 58; }

QString single_layout(PrintFormat f) {
    switch (f) {
        case PrintFormat::Summary:
            return QStringLiteral("prt_led_sin.qrb");
        case PrintFormat::Detailed:
            return QStringLiteral("prt_led_sin_det.qrb");
        case PrintFormat::DetailedNarration:
            return QStringLiteral("prt_led_sin_ndet.qrb");
    }
    return {};
}

PagePlace page_of_line(int n, int per_page, int start) {
    const int page = (n - 1) / per_page;
    return {1 + page, start + page};
}

// Divides the full count, without the - 1 of page_of_line, because the closing line follows the
// last one. From start 5 with 58 a page, 57 lines leave it on page 5, but 58 lines fill that page
// and push it to page 6.
int closing_page(int lines, int per_page, int start) { return start + lines / per_page; }

namespace {

// The rows of one print, numbered in the order they are made and carrying
// the running total of the account being written; each is handed over as
// soon as it is placed.
class Rows {
  public:
    // The opening line of an account; `run` starts at its balance.
    LedSumRow opening(qint64 code, qint64 grp, Currency x) {
        // The total must be set before add(), which copies it into the row. The other row makers
        // keep the same order, so a row shows the balance after its own amount.
        run_ = x;
        LedSumRow r = add(code);
        r.vtype = t::kOpBal;
        const Split s = split_debit_credit(x);
        r.debit = s.debit;
        r.credit = s.credit;
        r.grp = grp;
        return r;
    }
    LedSumRow by_voucher(qint64 code, qint64 grp, const VoucherLine& l) {
        run_ = run_ + l.eff_amt;
        LedSumRow r = add(code);
        r.date = l.fdate;
        r.vtype = l.fvtype;
        const Split s = split_debit_credit(l.eff_amt);
        r.debit = s.debit;
        r.credit = s.credit;
        r.billno = l.fbillno;
        r.chqno = l.fchqno;
        // The other side of the entry goes in recact; the account whose ledger this is goes in
        // party_act, set by add().
        r.recact = l.pact;
        r.grp = grp;
        return r;
    }
    LedSumRow by_row(qint64 code, qint64 grp, const store::RowLine& l) {
        // amount2 is the debit and amount1 the credit, so a balance of 100 with amount2 of 0 and
        // amount1 of 30 becomes 70. Both amounts are passed on as they are, where a voucher line
        // fills one side only.
        run_ = run_ + l.amount2 - l.amount1;
        LedSumRow r = add(code);
        r.date = l.fdate;
        r.vtype = l.fvtype;
        r.debit = l.amount2;
        r.credit = l.amount1;
        r.billno = l.fbillno;
        r.chqno = l.fchqno;
        r.recact = l.recact;
        r.payact = l.payact;
        r.grp = grp;
        return r;
    }
    // The closing line: no amounts; the running total is the closing balance.
    LedSumRow closing(qint64 code) {
        LedSumRow r = add(code);
        r.vtype = t::kClBal;
        return r;
    }

  private:
    // Numbers rows from 0 in the order they are made, so callers must hand them over in that same
    // order. The number is not reset by opening(), which keeps it unique when one Rows serves
    // several accounts.
    LedSumRow add(qint64 code) {
        LedSumRow r;
        r.line = line_++;
        r.party_act = code;
        r.run_bal = run_;
        return r;
    }
    int line_ = 0;
    Currency run_;
};

struct Opening {
    Currency x;
    qint64 grp = 0;
};
// A missing account opens at 0 with no group.
Opening opening_of(db::Database& db, qint64 code, const QDate& from) {
    const auto a = store::account(db, code);
    if (!a) return {};
    return {period_opening_balance(db, code, from).value_or(Currency{}), a->type};
}

void place(LedSumRow& r, const PagePlace& p) {
    r.pgcnt = p.pgcnt;
    r.pgnum = p.pgnum;
}

// Runs a streaming builder and keeps its rows in a vector. Moving each row out is allowed because
// the builders do not use a row again after handing it to the sink.
std::vector<LedSumRow> collected(const std::function<void(const LedSumSink&)>& make) {
    std::vector<LedSumRow> out;
    make([&](LedSumRow& r) { out.push_back(std::move(r)); });
    return out;
}

}  // namespace

// Streams an opening line, the period's lines and a closing line. The format decides whether a
// voucher gives one line or one line per journal row, and the running total follows the same
// account either way.
void single_ledger_rows(db::Database& db, qint64 code, const PrintPeriod& p, PrintFormat f,
                        int start, const LedSumSink& out) {
    const int per_page = lines_a_page(f);
    const Opening op = opening_of(db, code, p.from);
    // Every line prints, so that the all-accounts layout prints this fill too.
    const auto shown = [&](LedSumRow& r) {
        r.show = true;
        out(r);
    };
    Rows rows;
    LedSumRow first = rows.opening(code, op.grp, op.x);
    // The opening is dated the day before the financial year and the closing the day after it,
    // whatever the period printed. For a year from 1 April the opening carries 31 March, so the
    // two dates fall outside those of the year's own entries.
    first.date = p.fy_start.addDays(-1);
    place(first, {1, start});
    shown(first);
    // Counts the period's lines alone. The opening line is placed on the first page by hand and
    // does not use up one of the per-page lines.
    int n = 0;
    const auto placed = [&](LedSumRow& r) {
        // n is raised before it is used, since page_of_line expects the first line to be 1.
        place(r, page_of_line(++n, per_page, start));
        shown(r);
    };
    if (f == PrintFormat::Summary) {
        for (const VoucherLine& l : store::lines_by_voucher(db, code, p.from, p.to)) {
            LedSumRow r = rows.by_voucher(code, op.grp, l);
            placed(r);
        }
    } else {
        store::each_line_by_row(db, code, p.from, p.to, store::SalesEntries::Included,
                                [&](store::RowLine& l) {
                                    LedSumRow r = rows.by_row(code, op.grp, l);
                                    // The narration is handed on for the one layout that prints
                                    // it; in the plain detailed format the row's nar stays unset.
                                    if (f == PrintFormat::DetailedNarration)
                                        r.nar = std::move(l.narration);
                                    placed(r);
                                });
    }
    LedSumRow last = rows.closing(code);
    last.date = p.fy_end.addDays(1);
    last.pgnum = closing_page(n, per_page, start);
    shown(last);
}

std::vector<LedSumRow> single_ledger_rows(db::Database& db, qint64 code, const PrintPeriod& p,
                                          PrintFormat f, int start) {
    return collected([&](const LedSumSink& out) { single_ledger_rows(db, code, p, f, start, out); });
}

void many_ledger_rows(db::Database& db, const std::vector<qint64>& codes, const QDate& from,
                      const QDate& to, int start, const LedSumSink& out) {
    constexpr int kPerPage = 58;
    // One Rows serves all the accounts so that line numbers continue through the whole print;
    // opening() sets the running total afresh for each account.
    Rows rows;
    int c = 1, pg = start;
    for (const qint64 code : codes) {
        const Opening op = opening_of(db, code, from);
        LedSumRow first = rows.opening(code, op.grp, op.x);
        place(first, {c, pg});
        // A zero opening is still written but marked as not shown, so every account has its
        // opening row in led_sum.
        first.show = op.x != Currency{};
        out(first);
        const std::vector<VoucherLine> lines = store::lines_by_voucher(db, code, from, to);
        int n = 0;
        for (const VoucherLine& l : lines) {
            LedSumRow r = rows.by_voucher(code, op.grp, l);
            place(r, {c, pg});
            r.show = true;
            out(r);
            // The page turns straight after its 58th line, so whatever follows, another line or
            // the closing, lands on the next page. This matches closing_page.
            if (++n % kPerPage == 0) ++c, ++pg;
        }
        // An account with no opening balance and no lines gets no closing row and uses up no page:
        // skipping the step below leaves c and pg for the next account.
        if (op.x == Currency{} && lines.empty()) continue;
        LedSumRow last = rows.closing(code);
        place(last, {c, pg});
        last.grp = op.grp;
        last.show = true;
        out(last);
        ++c, ++pg;
    }
}

std::vector<LedSumRow> many_ledger_rows(db::Database& db, const std::vector<qint64>& codes,
                                        const QDate& from, const QDate& to, int start) {
    return collected([&](const LedSumSink& out) { many_ledger_rows(db, codes, from, to, start, out); });
}

// Writes the journal rows first and the sales entries after them, voucher by voucher. Both parts
// share one Rows, so the running total carries over and reaches the full closing balance only once
// the sales entries are in.
void book_rows(db::Database& db, qint64 code, const PrintPeriod& p, const LedSumSink& out) {
    constexpr int kPerPage = 29;
    const Opening op = opening_of(db, code, p.from);
    const auto shown = [&](LedSumRow& r) {
        r.show = true;
        out(r);
    };
    Rows rows;
    LedSumRow first = rows.opening(code, op.grp, op.x);
    first.date = p.fy_start.addDays(-1);
    place(first, {1, 1});
    shown(first);
    int n = 0;
    // Sales entries are left out of this pass because the second one adds them; taking them in
    // both would count them twice in the running total.
    store::each_line_by_row(db, code, p.from, p.to, store::SalesEntries::Left,
                            [&](store::RowLine& l) {
                                LedSumRow r = rows.by_row(code, op.grp, l);
                                r.nar = std::move(l.narration);
                                r.vno = l.fvno;
                                place(r, page_of_line(++n, kPerPage, 1));
                                shown(r);
                            });
    // The sales entries: the page count starts again, the page number goes on.
    const int after_rows = closing_page(n, kPerPage, 1);
    int m = 0;
    for (const VoucherLine& l :
         store::lines_by_voucher(db, code, p.from, p.to, store::SalesEntries::Only)) {
        LedSumRow r = rows.by_voucher(code, op.grp, l);
        // by_voucher puts the other account in recact; the sales entries of the book go without
        // it.
        r.recact.reset();
        r.vno = l.fvno;
        place(r, page_of_line(++m, kPerPage, after_rows));
        shown(r);
    }
    LedSumRow last = rows.closing(code);
    last.date = p.fy_end.addDays(1);
    last.pgnum = closing_page(m, kPerPage, after_rows);
    shown(last);
}

std::vector<LedSumRow> book_rows(db::Database& db, qint64 code, const PrintPeriod& p) {
    return collected([&](const LedSumSink& out) { book_rows(db, code, p, out); });
}

// ---------------------------------------------------------------- the runs

namespace {

PrintOutcome invalid(const QString& text, PrintField f, msg::Icon icon = msg::Icon::Information) {
    return PrintOutcome::refuse(text, msg::title(t::kInvalidData), icon, f);
}

// led_sum of this program's report.mdb, opened at the first line written
// and filled in one transaction.
class LedSumFill {
  public:
    explicit LedSumFill(const QString& program_dir, QString* scratch)
        : program_dir_(program_dir), scratch_(scratch) {}
    void add(const LedSumRow& r) {
        open();
        writer_->add(r);
    }
    void commit() {
        // Opens the file even when no row came, so that an empty fill goes through the same
        // transaction as any other.
        open();
        // The writer works inside the transaction, so it is ended before the commit.
        writer_.reset();
        tx_->commit();
    }

  private:
    void open() {
        // The writer is made last, so its presence means that the database and the transaction are
        // there too.
        if (writer_) return;
        *scratch_ = scratch_db_path(program_dir_, ScratchDb::Report);
        db_ = db::open_with_retry(*scratch_, db::OpenMode::Shared);
        tx_.emplace(*db_);
        writer_.emplace(*db_);
    }
    // Held by reference, so the caller's string must outlive this object.
    const QString& program_dir_;
    QString* scratch_;
    // The order of these three members matters: they are destroyed from the last to the first, so
    // the writer goes before its transaction and the transaction before its database.
    std::unique_ptr<db::Database> db_;
    std::optional<db::Transaction> tx_;
    std::optional<store::LedSumWriter> writer_;
};

// A failure of the scratch file while the company file is read.
struct WriteFailed {
    QString message;
};

// Reads the rows from the company file and writes each into led_sum as it is
// read: a print of a year's hundreds of thousands of lines holds none of them
// in memory. Wholly written or, when a read or a write fails, the last fill
// left as it was. `read` hands its lines to the sink it is given; it answers
// false, before it hands over any, to stop with `stop` (a refusal it set),
// and nothing is written.
template <typename Read>
PrintOutcome fill(const QString& data_file, const QString& program_dir, Read read,
                  QString* scratch) {
    PrintOutcome stop = PrintOutcome::done();
    LedSumFill out(program_dir, scratch);
    const LedSumSink sink = [&](LedSumRow& r) {
        try {
            out.add(r);
        } catch (const db::DbError& e) {
            throw WriteFailed{e.message()};
        }
    };
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        // Returning here skips the commit. Since the reader handed over no row, the scratch file
        // has not been opened either.
        if (!read(*db, sink, &stop)) return stop;
    } catch (const db::DbError& e) {
        return PrintOutcome::read_failed(e.message());
    } catch (const WriteFailed& e) {
        return PrintOutcome::write_failed(e.message);
    }
    // The company file is already closed at this point, as db went out of scope with the block
    // above; the commit does not hold it open.
    try {
        out.commit();
    } catch (const db::DbError& e) {
        return PrintOutcome::write_failed(e.message());
    }
    return PrintOutcome::done();
}

// Callers set their formulas after this call, because it clears slots 0 to last_formula. That
// number must reach the highest slot the layout uses, or a formula from an earlier run would stay
// in place.
void set_up_run(report::ReportControl& crpt, const QString& scratch, const QString& data_file,
                const QString& program_dir, const QString& layout, int last_formula) {
    crpt.data_files.clear();
    crpt.data_files[0] = scratch;
    crpt.data_files[1] = data_file;
    crpt.report_file_name = QDir(program_dir).filePath(layout);
    crpt.destination = report::kToPreview;
    crpt.selection_formula.clear();
    crpt.group_selection_formula.clear();
    crpt.clear_formulas(0, last_formula);
}

// The checks of every print, in order: an account chosen, From, To.
std::optional<PrintOutcome> check_period(bool chosen, const QString& from_text,
                                         const QString& to_text, QDate* from, QDate* to) {
    if (!chosen) return invalid(t::kInvalidSelectionPlain, PrintField::Account);
    *from = parse_dmy(from_text);
    if (!from->isValid()) return invalid(t::kInvalidDatePlain, PrintField::From);
    *to = parse_dmy(to_text);
    if (!to->isValid()) return invalid(t::kInvalidDatePlain, PrintField::To);
    return std::nullopt;
}

QString date_formula(const char* name, const QDate& d) {
    return QLatin1String(name) + QStringLiteral("=") + report::date_literal(d);
}

}  // namespace

PrintOutcome print_single(const SinglePrintRequest& r, const QString& data_file,
                          const QString& program_dir, const QDate& fy_start, const QDate& fy_end,
                          report::ReportControl& crpt) {
    QDate from, to;
    if (auto refused = check_period(r.account.has_value(), r.from_text, r.to_text, &from, &to))
        return *refused;
    QString scratch;
    const PrintOutcome o = fill(
        data_file, program_dir,
        [&](db::Database& db, const LedSumSink& out, PrintOutcome*) {
            single_ledger_rows(db, *r.account, {from, to, fy_start, fy_end}, r.format,
                               r.start_page, out);
            return true;
        },
        &scratch);
    if (!o.ok) return o;
    // Done after the fill has succeeded, with slots up to 10 cleared because the two dates go into
    // slots 9 and 10.
    set_up_run(crpt, scratch, data_file, program_dir, single_layout(r.format), 10);
    crpt.formulas[9] = date_formula("dt1", from);
    crpt.formulas[10] = date_formula("dt2", to);
    crpt.formulas[1] = r.format == PrintFormat::DetailedNarration ? QStringLiteral("nar=1")
                                                                  : QStringLiteral("nar=0");
    crpt.formulas[2] = QStringLiteral("pagepass=") + QString::number(r.start_page);
    return PrintOutcome::done();
}

// Prepares the index layout over the rows of many accounts. Rows come from a new fill or, with
// use_last, from whatever the last fill left in led_sum; then the company file is not read here
// and the accounts and group in the request play no part.
PrintOutcome fill_many(const ManyPrintRequest& r, const QString& data_file,
                       const QString& program_dir, report::ReportControl& crpt) {
    QDate from, to;
    // No single account is chosen for this print, so the first check is passed as met and only the
    // dates are tested.
    if (auto refused = check_period(true, r.from_text, r.to_text, &from, &to)) return *refused;
    if (r.start_text.isEmpty())
        return invalid(t::kInvalidPageNo, PrintField::StartPage, msg::Icon::Question);
    QString scratch;
    if (r.use_last) {
        try {
            scratch = scratch_db_path(program_dir, ScratchDb::Report);
        } catch (const db::DbError& e) {
            return PrintOutcome::read_failed(e.message());
        }
    } else {
        const PrintOutcome o = fill(
            data_file, program_dir,
            [&](db::Database& db, const LedSumSink& out, PrintOutcome* stop) {
                std::vector<qint64> codes = r.accounts;
                if (r.group) {
                    // A group takes the place of the listed accounts. An empty group stops before
                    // any row is handed over, so the last fill stays and can still be printed.
                    codes = store::group_accounts(db, *r.group);
                    if (codes.empty()) {
                        *stop =
                            PrintOutcome::refuse(t::kNoGroupAccounts, msg::title(t::kDataNotFound));
                        return false;
                    }
                }
                many_ledger_rows(db, codes, from, to, start_page_of(r.start_text), out);
                return true;
            },
            &scratch);
        if (!o.ok) return o;
    }
    set_up_run(crpt, scratch, data_file, program_dir, QStringLiteral("prt_led_idx.qrb"), 3);
    return PrintOutcome::done();
}

// Switches the control from the index to the ledgers themselves. It sets neither data files nor
// selection, so fill_many must have set up the same control first. The dates are parsed again
// without a check, relying on fill_many having accepted this same request.
void set_up_ledgers_run(const ManyPrintRequest& r, const QString& program_dir,
                        report::ReportControl& crpt) {
    crpt.report_file_name = QDir(program_dir).filePath(QStringLiteral("prt_led_all.qrb"));
    crpt.formulas[0] = date_formula("dt1", parse_dmy(r.from_text));
    crpt.formulas[1] = date_formula("dt2", parse_dmy(r.to_text));
    crpt.formulas[2] = QStringLiteral("pagepass=") + QString::number(start_page_of(r.start_text));
}

PrintOutcome print_book(const BookRequest& r, const QString& data_file, const QString& program_dir,
                        const QDate& fy_start, const QDate& fy_end, report::ReportControl& crpt) {
    QDate from, to;
    if (auto refused = check_period(r.account.has_value(), r.from_text, r.to_text, &from, &to))
        return *refused;
    QString scratch;
    const PrintOutcome o = fill(
        data_file, program_dir,
        [&](db::Database& db, const LedSumSink& out, PrintOutcome*) {
            book_rows(db, r.account->code, {from, to, fy_start, fy_end}, out);
            return true;
        },
        &scratch);
    if (!o.ok) return o;
    // Slots 0 to 10 are cleared although the heading in slot 0 is the one formula set here, so the
    // dates of a single ledger print do not linger in 9 and 10.
    set_up_run(crpt, scratch, data_file, program_dir, QStringLiteral("daybok_new.qrb"), 10);
    crpt.formulas[0] =
        QStringLiteral("hd=") +
        report::quote_text(t::kBookHead + r.account->text + t::kBookFrom + r.from_text +
                           t::kBookTo + r.to_text + t::kBookWithNarration);
    return PrintOutcome::done();
}

// All lists come from one open of the file, and the result is wholly filled or empty: a failure
// halfway clears what was already read, so a window does not offer accounts without their groups.
Outcome read_print_lists(const QString& data_file, PrintLists* out) {
    *out = PrintLists{};
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        out->accounts = store::print_accounts(*db);
        out->groups = store::print_groups(*db);
        out->cash_bank = store::cash_bank_accounts(*db);
        out->year_start = store::year_start(*db);
        return Outcome::done();
    } catch (const db::DbError& e) {
        *out = PrintLists{};
        return Outcome::read_failed(e.message());
    }
}

// Takes the leading digits and ignores what follows: " 12a" gives 12, and text that does not begin
// with a digit, such as "-3", gives 0. At most nine digits are taken, so the value stays within an
// int; "1234567890" gives 123456789.
int start_page_of(const QString& text) {
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d{1,9})"));
    const QRegularExpressionMatch m = lead.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace qb::ledgers
