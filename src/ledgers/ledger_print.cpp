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

int closing_page(int lines, int per_page, int start) { return start + lines / per_page; }

namespace {

// The rows of one print, numbered in the order they are written and carrying
// the running total of the account being written.
class Rows {
  public:
    std::vector<LedSumRow> out;

    // The opening line of an account; `run` starts at its balance.
    LedSumRow& opening(qint64 code, qint64 grp, Currency x) {
        run_ = x;
        LedSumRow& r = add(code);
        r.vtype = t::kOpBal;
        const Split s = split_debit_credit(x);
        r.debit = s.debit;
        r.credit = s.credit;
        r.grp = grp;
        return r;
    }
    LedSumRow& by_voucher(qint64 code, qint64 grp, const VoucherLine& l) {
        run_ = run_ + l.eff_amt;
        LedSumRow& r = add(code);
        r.date = l.fdate;
        r.vtype = l.fvtype;
        const Split s = split_debit_credit(l.eff_amt);
        r.debit = s.debit;
        r.credit = s.credit;
        r.billno = l.fbillno;
        r.chqno = l.fchqno;
        r.recact = l.pact;
        r.grp = grp;
        return r;
    }
    LedSumRow& by_row(qint64 code, qint64 grp, const store::RowLine& l) {
        run_ = run_ + l.amount2 - l.amount1;
        LedSumRow& r = add(code);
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
    LedSumRow& closing(qint64 code) {
        LedSumRow& r = add(code);
        r.vtype = t::kClBal;
        return r;
    }

  private:
    LedSumRow& add(qint64 code) {
        LedSumRow r;
        r.line = static_cast<int>(out.size());
        r.party_act = code;
        r.run_bal = run_;
        out.push_back(std::move(r));
        return out.back();
    }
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

}  // namespace

std::vector<LedSumRow> single_ledger_rows(db::Database& db, qint64 code, const PrintPeriod& p,
                                          PrintFormat f, int start) {
    const int per_page = lines_a_page(f);
    const Opening op = opening_of(db, code, p.from);
    std::vector<VoucherLine> by_voucher;
    std::vector<store::RowLine> by_row;
    if (f == PrintFormat::Summary)
        by_voucher = store::lines_by_voucher(db, code, p.from, p.to);
    else
        by_row = store::lines_by_row(db, code, p.from, p.to);
    Rows rows;
    rows.out.reserve(by_voucher.size() + by_row.size() + 2);
    LedSumRow& first = rows.opening(code, op.grp, op.x);
    first.date = p.fy_start.addDays(-1);
    place(first, {1, start});
    int n = 0;
    const auto placed = [&](LedSumRow& r) { place(r, page_of_line(++n, per_page, start)); };
    for (const VoucherLine& l : by_voucher) placed(rows.by_voucher(code, op.grp, l));
    for (store::RowLine& l : by_row) {
        LedSumRow& r = rows.by_row(code, op.grp, l);
        if (f == PrintFormat::DetailedNarration) r.nar = std::move(l.narration);
        placed(r);
    }
    LedSumRow& last = rows.closing(code);
    last.date = p.fy_end.addDays(1);
    last.pgnum = closing_page(n, per_page, start);
    // Every line prints, so that the all-accounts layout prints this fill too.
    for (LedSumRow& r : rows.out) r.show = true;
    return std::move(rows.out);
}

std::vector<LedSumRow> many_ledger_rows(db::Database& db, const std::vector<qint64>& codes,
                                        const QDate& from, const QDate& to, int start) {
    constexpr int kPerPage = 58;
    Rows rows;
    int c = 1, pg = start;
    for (const qint64 code : codes) {
        const Opening op = opening_of(db, code, from);
        LedSumRow& first = rows.opening(code, op.grp, op.x);
        place(first, {c, pg});
        first.show = op.x != Currency{};
        const std::vector<VoucherLine> lines = store::lines_by_voucher(db, code, from, to);
        int n = 0;
        for (const VoucherLine& l : lines) {
            LedSumRow& r = rows.by_voucher(code, op.grp, l);
            place(r, {c, pg});
            r.show = true;
            if (++n % kPerPage == 0) ++c, ++pg;
        }
        if (op.x == Currency{} && lines.empty()) continue;
        LedSumRow& last = rows.closing(code);
        place(last, {c, pg});
        last.grp = op.grp;
        last.show = true;
        ++c, ++pg;
    }
    return std::move(rows.out);
}

std::vector<LedSumRow> book_rows(db::Database& db, qint64 code, const PrintPeriod& p) {
    constexpr int kPerPage = 29;
    const Opening op = opening_of(db, code, p.from);
    std::vector<store::RowLine> entries =
        store::lines_by_row(db, code, p.from, p.to, store::SalesEntries::Left);
    const std::vector<VoucherLine> sales =
        store::lines_by_voucher(db, code, p.from, p.to, store::SalesEntries::Only);
    Rows rows;
    rows.out.reserve(entries.size() + sales.size() + 2);
    LedSumRow& first = rows.opening(code, op.grp, op.x);
    first.date = p.fy_start.addDays(-1);
    place(first, {1, 1});
    int n = 0;
    for (store::RowLine& l : entries) {
        LedSumRow& r = rows.by_row(code, op.grp, l);
        r.nar = std::move(l.narration);
        r.vno = l.fvno;
        place(r, page_of_line(++n, kPerPage, 1));
    }
    // The sales entries: the page count starts again, the page number goes on.
    const int after_rows = closing_page(n, kPerPage, 1);
    int m = 0;
    for (const VoucherLine& l : sales) {
        LedSumRow& r = rows.by_voucher(code, op.grp, l);
        r.recact.reset();
        r.vno = l.fvno;
        place(r, page_of_line(++m, kPerPage, after_rows));
    }
    LedSumRow& last = rows.closing(code);
    last.date = p.fy_end.addDays(1);
    last.pgnum = closing_page(m, kPerPage, after_rows);
    for (LedSumRow& r : rows.out) r.show = true;
    return std::move(rows.out);
}

// ---------------------------------------------------------------- the runs

namespace {

PrintOutcome invalid(const QString& text, PrintField f, msg::Icon icon = msg::Icon::Information) {
    return PrintOutcome::refuse(text, msg::title(t::kInvalidData), icon, f);
}

// Reads the rows in one read transaction of the company file and writes them
// into led_sum of this program's report.mdb. `read` answers nullopt to stop
// with `stop` (a refusal it set).
template <typename Read>
PrintOutcome fill(const QString& data_file, const QString& program_dir, Read read,
                  QString* scratch) {
    std::optional<std::vector<LedSumRow>> rows;
    PrintOutcome stop = PrintOutcome::done();
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        rows = read(*db, &stop);
    } catch (const db::DbError& e) {
        return PrintOutcome::read_failed(e.message());
    }
    if (!rows) return stop;
    try {
        *scratch = scratch_db_path(program_dir, ScratchDb::Report);
        auto db = db::open_with_retry(*scratch, db::OpenMode::Shared);
        store::write_led_sum(*db, *rows);
    } catch (const db::DbError& e) {
        return PrintOutcome::write_failed(e.message());
    }
    return PrintOutcome::done();
}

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
        [&](db::Database& db, PrintOutcome*) {
            return std::optional(single_ledger_rows(db, *r.account, {from, to, fy_start, fy_end},
                                                    r.format, r.start_page));
        },
        &scratch);
    if (!o.ok) return o;
    set_up_run(crpt, scratch, data_file, program_dir, single_layout(r.format), 10);
    crpt.formulas[9] = date_formula("dt1", from);
    crpt.formulas[10] = date_formula("dt2", to);
    crpt.formulas[1] = r.format == PrintFormat::DetailedNarration ? QStringLiteral("nar=1")
                                                                  : QStringLiteral("nar=0");
    crpt.formulas[2] = QStringLiteral("pagepass=") + QString::number(r.start_page);
    return PrintOutcome::done();
}

PrintOutcome fill_many(const ManyPrintRequest& r, const QString& data_file,
                       const QString& program_dir, report::ReportControl& crpt) {
    QDate from, to;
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
            [&](db::Database& db, PrintOutcome* stop) -> std::optional<std::vector<LedSumRow>> {
                std::vector<qint64> codes = r.accounts;
                if (r.group) {
                    codes = store::group_accounts(db, *r.group);
                    if (codes.empty()) {
                        *stop =
                            PrintOutcome::refuse(t::kNoGroupAccounts, msg::title(t::kDataNotFound));
                        return std::nullopt;
                    }
                }
                return many_ledger_rows(db, codes, from, to, start_page_of(r.start_text));
            },
            &scratch);
        if (!o.ok) return o;
    }
    set_up_run(crpt, scratch, data_file, program_dir, QStringLiteral("prt_led_idx.qrb"), 3);
    return PrintOutcome::done();
}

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
        [&](db::Database& db, PrintOutcome*) {
            return std::optional(book_rows(db, r.account->code, {from, to, fy_start, fy_end}));
        },
        &scratch);
    if (!o.ok) return o;
    set_up_run(crpt, scratch, data_file, program_dir, QStringLiteral("daybok_new.qrb"), 10);
    crpt.formulas[0] =
        QStringLiteral("hd=") +
        report::quote_text(t::kBookHead + r.account->text + t::kBookFrom + r.from_text +
                           t::kBookTo + r.to_text + t::kBookWithNarration);
    return PrintOutcome::done();
}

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

int start_page_of(const QString& text) {
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d{1,9})"));
    const QRegularExpressionMatch m = lead.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace qb::ledgers
